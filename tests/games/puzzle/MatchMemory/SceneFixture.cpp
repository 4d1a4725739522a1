#include "SceneFixture.h"

#include <map>

#include "engine/core/Scenes.h"
#include "engine/render/RenderSystem.h"
#include "games/puzzle/MatchMemory/PuzzleGenerator.h"

namespace MatchMemory::testing {

MemoryScene::MemoryScene(uint64_t seed, bool draw) {
    engine::EngineConfig config;
    config.seed = seed;
    engine = std::make_unique<engine::Engine>(config);
    input = &engine->AddSystem(std::make_unique<engine::InputSystem>());
    engine->AddSystem(engine::PrefStore::InMemory());
    if (draw) {
        engine::RenderConfig config;
        config.screenWidth = 720;
        config.screenHeight = 1280;
        engine->AddSystem(std::make_unique<engine::RenderSystem>(config));
    }
    RegisterGame_MatchMemory();
}

MemoryScene::~MemoryScene() {
    engine.reset();
}

void MemoryScene::Load(int passCount) {
    engine::PlayerPrefs::SetInt(std::string(kSceneName) + "_level", passCount);
    Reload();
}

void MemoryScene::Reload() {
    engine->GetScenes().LoadNow(kSceneName);
    engine->RunFrames(1);
}

std::vector<Face*> MemoryScene::Cards() const {
    std::vector<Face*> out;
    PuzzleGenerator* generator = PuzzleGenerator::Instance.Get();
    if (!generator) return out;
    for (auto& slot : generator->slots)
        if (slot && slot->ActiveInHierarchy())
            if (Face* f = slot->GetComponentInChildren<Face>()) out.push_back(f);
    return out;
}

std::vector<Face*> MemoryScene::CardsWithId(int32_t id) const {
    std::vector<Face*> out;
    for (Face* f : Cards())
        if (f->id == id) out.push_back(f);
    return out;
}

std::pair<Face*, Face*> MemoryScene::Mismatch() const {
    auto cards = Cards();
    for (Face* f : cards)
        if (f->id != cards.front()->id) return {cards.front(), f};
    ADD_FAILURE() << "no two different pictures";
    return {cards.front(), cards.front()};
}

void MemoryScene::Tap(const Face& card) {
    input->Tap(0, ScreenPointOf(card.GetTransform().Position()));
    engine->RunFrames(2);
}

float MemoryScene::SlotWidth(const Face& card) {
    return card.Owner().Parent()->GetTransform().LocalScale().x;
}

int WinCount(const engine::LogCapture& log) {
    int n = 0;
    for (auto& line : log.Lines())
        if (line.text == "GameWin") ++n;
    return n;
}

} // namespace MatchMemory::testing
