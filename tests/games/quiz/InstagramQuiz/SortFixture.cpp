/*
 * Finds the sorting scene's live objects for tests and lets a test swap the data the scene reads.
 * The readers all start from the controller's instance, so a scene must be loaded first; slots and
 * cards are matched by name, and drags go through screen positions. For other data, a test builds
 * an AssetsWithData, sets OtherDataName() and registers the scene with RegisterWithOtherData
 * before loading it.
 */
#include "SortFixture.h"

#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/Scenes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace InstagramQuiz::testing {

namespace fs = std::filesystem;

SortingController& SortScene::Controller() {
    SortingController* c = SortingController::Instance();
    if (!c) throw std::runtime_error("no sorting controller in the scene");
    return *c;
}

// An index outside the list throws from at(), while an empty reference throws the error below.
DraggableUI& SortScene::Card(int index) {
    DraggableUI* card = Controller().DraggableUis.at(static_cast<size_t>(index)).Get();
    if (!card) throw std::runtime_error("card missing");
    return *card;
}

DraggableUI& SortScene::CardNamed(const std::string& name) {
    for (int i = 0; i < 3; ++i)
        if (Card(i).data == name) return Card(i);
    throw std::runtime_error("no card named " + name);
}

// Gives -1 when no slot wants the card's name.
int SortScene::RightSlot(const DraggableUI& card) {
    for (int i = 0; i < 3; ++i)
        if (Controller()._Slots[static_cast<size_t>(i)].Name == card.data) return i;
    return -1;
}

// Takes the next slot round: right slot 2 gives (2 + 1) % 3 = 0.
int SortScene::WrongSlot(const DraggableUI& card) {
    return (RightSlot(card) + 1) % 3;
}

engine::Vec2 SortScene::SlotScreen(int slot) {
    engine::ui::RectTransform* rect = Controller()._Slots.at(static_cast<size_t>(slot)).Rect.Get();
    rect->SyncChain();
    return engine::ui::Canvas::Find(rect->Owner())->WorldToScreen(rect->GetTransform().Position());
}

void SortScene::DragCard(DraggableUI& card, engine::Vec2 to) {
    Drag(card.ScreenPosition(), to, 8);
}

AssetsWithData::AssetsWithData(const std::string& name, const std::string& text) {
    // Five steps up from this source file pass InstagramQuiz, quiz, games and tests to reach the
    // root that holds assets, so moving the file changes the count needed.
    const fs::path source =
        fs::path(__FILE__).parent_path().parent_path().parent_path().parent_path().parent_path() /
        "assets";
    fs::copy(source, _dir.Path(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    const fs::path file = _dir.Path() / name;
    fs::create_directories(file.parent_path());
    // The temporary stream closes at the end of this statement, so the text is written out before
    // the variable below points to the folder.
    std::ofstream(file, std::ios::binary) << text;
    _env = std::make_unique<testing_support::ScopedEnv>("MINIGAMES_ASSETS", _dir.Path().c_str());
}

// Members go in reverse order of declaration: _env is destroyed before the folder it names.
AssetsWithData::~AssetsWithData() = default;

// One string for the whole process: a name set by one test stays until another sets it.
std::string& OtherDataName() {
    static std::string name = kDataName;
    return name;
}

void RegisterWithOtherData() {
    // The name is read when the scene is built, not when it is registered, so it can still change
    // between the two.
    engine::Scenes::Register(kSceneName, [] {
        BuildScene();
        if (auto* c = engine::Engine::Current().GetWorld().FindComponent<SortingController>())
            c->data = OtherDataName();
    });
}

engine::Color CardColor(const DraggableUI& card) {
    return card.image.Get()->color;
}

} // namespace InstagramQuiz::testing
