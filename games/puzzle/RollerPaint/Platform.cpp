/*
 * Prepares the floor and the view for the current layout, then hands over to PlatformController.
 * GameManager::Start calls it after Awake has chosen the layout index.
 */
#include "games/puzzle/RollerPaint/Platform.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "games/puzzle/RollerPaint/GameManager.h"
#include "games/puzzle/RollerPaint/PlatformController.h"

namespace RollerPaint {

void Platform::CreatePlatform() {
    auto* manager = GameManager::Instance();
    if (!manager) return;
    auto layout = ParsePlatform(manager->level.GetPlatforms(manager->currentLvl));
    if (!layout) {
        engine::EngineLog::Error("RollerPaint: layout " + std::to_string(manager->currentLvl) +
                                 " has no grid size");
        return;
    }
    column = layout->column;
    row = layout->row;

    // The slab spans the grid; cell (i, j) sits at x = i, z = j.
    _offsetColumn = column * 0.5f - 0.5f;
    // Half a cell less than half the size centres the slab on whole-number cells: 5 columns cover
    // 0 to 4, so the centre is 2.
    _offsetRow = row * 0.5f - 0.5f;
    engine::SceneObject* slab = trans ? trans.Get() : &Owner();
    slab->GetTransform().SetLocalScale({column, 1, row});
    slab->GetTransform().SetPosition({_offsetColumn, 0, _offsetRow});

    if (auto* camera = cam.Get()) {
        if (auto* c = camera->GetComponent<engine::Camera>())
            c->orthographicSize = layout->viewSize;
        camera->GetTransform().SetParent(&slab->GetTransform(), true);
        // This offset is local to the slab, so it must be set after parenting, and the slab's
        // scale stretches it.
        camera->GetTransform().SetLocalPosition({0, 21.5f, -0.03f});
    }

    // GeneratePlatform reads its dimensions from these two values, so they must be written before
    // the call.
    PlatformController::Row() = row;
    PlatformController::Column() = column;
    if (auto* controller = PlatformController::Instance()) controller->GeneratePlatform();
}

} // namespace RollerPaint
