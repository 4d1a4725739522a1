/*
 * Fills the scene and partList from the layout's cell strings. GeneratePlatform relies on the
 * sizes Platform has already published through Row and Column; it sizes partList, splits the cell
 * list and calls GenerateParts, which places walls and ball first and then puts a counted tile in
 * each cell still empty. InputController later asks PartAt where a roll must stop.
 */
#include "games/puzzle/RollerPaint/PlatformController.h"

#include "engine/core/EngineState.h"
#include "engine/core/Log.h"
#include "games/puzzle/RollerPaint/GameManager.h"
#include "games/puzzle/RollerPaint/InputController.h"

namespace RollerPaint {

namespace {
struct GridSize {
    float row = 0, column = 0;
};
} // namespace

float& PlatformController::Row() {
    return engine::EngineState<GridSize>().row;
}
float& PlatformController::Column() {
    return engine::EngineState<GridSize>().column;
}

void PlatformController::Awake() {
    ClaimInstance(*this, false);
}

void PlatformController::GeneratePlatform() {
    partList.assign(static_cast<size_t>(Columns()),
                    std::vector<engine::ObjectRef<Part>>(static_cast<size_t>(Rows())));
    auto* manager = GameManager::Instance();
    // Without a manager the split still yields one empty piece, which GenerateParts logs as a bad
    // cell.
    _level = Split(manager ? manager->level.GetParts(manager->currentLvl) : std::string{}, ':');
    GenerateParts();
}

bool PlatformController::CheckEdges(int column, int row) const {
    return column == 0 || column == Columns() - 1 || row == 0 || row == Rows() - 1;
}

Part* PlatformController::PartAt(int column, int row) const {
    // The test uses partList itself, not the published size, so a call before the grid is built
    // returns null.
    if (column < 0 || row < 0 || column >= static_cast<int>(partList.size())) return nullptr;
    const auto& col = partList[column];
    if (row >= static_cast<int>(col.size())) return nullptr;
    return col[row].Get();
}

Part* PlatformController::CreateWall(int column, int row) {
    if (!part) return nullptr;
    auto& wall = engine::Instantiate(part, partHolder.Get());
    wall.GetTransform().SetPosition({static_cast<float>(column), 0.75f, static_cast<float>(row)});
    auto* p = wall.GetComponent<Part>();
    // A template without a Part gets one, because rolls recognise a wall by its Part in partList.
    if (!p) p = &wall.AddComponent<Part>();
    p->column = column;
    p->row = row;
    // There is no range check here: callers must pass a cell inside the grid, as both loops in
    // GenerateParts do.
    partList[column][row] = p;
    return p;
}

void PlatformController::CreateTile(int column, int row) {
    if (!block) return;
    auto& tile = engine::Instantiate(block, blockHolder.Get());
    tile.GetTransform().SetPosition({static_cast<float>(column), 0.1f, static_cast<float>(row)});
}

void PlatformController::GenerateParts() {
    const int columns = Columns(), rows = Rows();
    for (int i = 0; i < columns; ++i)
        for (int j = 0; j < rows; ++j)
            if (CheckEdges(i, j)) CreateWall(i, j);

    for (size_t k = 0; k < _level.size(); ++k) {
        auto cell = ParseCell(_level[k]);
        // The built-in layouts are well formed; a bad cell is skipped rather than indexed.
        if (!cell || cell->column < 0 || cell->row < 0 || cell->column >= columns ||
            cell->row >= rows) {
            engine::EngineLog::Error("RollerPaint: bad cell \"" + _level[k] + "\"");
            continue;
        }
        const int c = cell->column, r = cell->row;
        if (k == 0) {
            auto* input = InputController::Instance();
            Part* ball = input ? input->playerPart.Get() : nullptr;
            if (ball) {
                // Occupying the cell keeps the last loop from laying a second, counted tile there.
                // InputController::Move clears the entry after the first roll.
                partList[c][r] = ball;
                ball->column = c;
                ball->row = r;
            }
            if (auto* p = player.Get())
                p->GetTransform().SetPosition({static_cast<float>(c), 1, static_cast<float>(r)});
            CreateTile(c, r); // painted by the ball's first contact, but not counted
        } else {
            CreateWall(c, r);
        }
    }

    // Must come last, since an empty entry now means floor. A 5 by 6 grid has 12 inner cells; two
    // inner walls and the ball leave 9 counted tiles.
    for (int i = 0; i < columns; ++i)
        for (int j = 0; j < rows; ++j)
            if (!partList[i][j]) {
                CreateTile(i, j);
                ++GameManager::blockCounter();
            }
}

} // namespace RollerPaint
