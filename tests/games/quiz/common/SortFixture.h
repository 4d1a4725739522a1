#pragma once
// A sorting quiz on the shared game fixture, with readers for its slots and cards and a drag
// helper. A scene variant reads another data file, from a copy of the assets folder, for the
// cases a shipped file never has. Written once over a quiz's traits:
//   using V = ...;                            the quiz's tag
//   static constexpr const char* kScene;      the scene's name
//   static constexpr const char* kDataName;   the shipped data file
//   static void Register();                   registers the scene
//   static void Build();                      builds the scene
//   static constexpr bool kShowsNumber;       a right drop shows the entry's number
//   static std::vector<std::string> RefusedFiles();   data texts the quiz must refuse
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scenes.h"
#include "engine/platform/TempDir.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "games/quiz/common/SortingQuiz.h"
#include "games/support/GameScene.h"

namespace quiztest {

template <class G> class SortScene : public gametest::GameScene {
  public:
    using ControllerType = quiz::SortingControllerT<typename G::V>;
    using CardType = quiz::DraggableUIT<typename G::V>;
    using Bot = quiz::SortingBotT<typename G::V>;

    explicit SortScene(gametest::GameOptions options = {}, void (*registerGame)() = &G::Register)
        : GameScene(G::kScene, registerGame, options) {}

    static ControllerType& Controller() {
        ControllerType* c = ControllerType::Instance();
        if (!c) throw std::runtime_error("no sorting controller in the scene");
        return *c;
    }
    static CardType& Card(int index) {
        CardType* card = Controller().DraggableUis.at(static_cast<size_t>(index)).Get();
        if (!card) throw std::runtime_error("card missing");
        return *card;
    }
    // The card showing this name.
    static CardType& CardNamed(const std::string& name) {
        for (int i = 0; i < 3; ++i)
            if (Card(i).data == name) return Card(i);
        throw std::runtime_error("no card named " + name);
    }
    // The index of the slot that wants this card's name.
    static int RightSlot(const CardType& card) {
        for (int i = 0; i < 3; ++i)
            if (Controller()._Slots[static_cast<size_t>(i)].Name == card.data) return i;
        return -1;
    }
    // A slot other than the card's own.
    static int WrongSlot(const CardType& card) { return (RightSlot(card) + 1) % 3; }
    static engine::Vec2 SlotScreen(int slot) {
        engine::ui::RectTransform* rect =
            Controller()._Slots.at(static_cast<size_t>(slot)).Rect.Get();
        rect->SyncChain();
        return engine::ui::Canvas::Find(rect->Owner())
            ->WorldToScreen(rect->GetTransform().Position());
    }
    static engine::Color CardColor(const CardType& card) { return card.image.Get()->color; }
    static bool AtHome(const CardType& card) {
        return card.Rect().AnchoredPosition() == card.firstPos;
    }

    // Drags the card by its centre to `to` (screen pixels) and releases it there.
    void DragCard(CardType& card, engine::Vec2 to) { Drag(card.ScreenPosition(), to, 8); }
    void DragToSlot(CardType& card, int slot) { DragCard(card, SlotScreen(slot)); }

    // The data file the scene registered by RegisterWithOtherData reads.
    static std::string& OtherDataName() {
        static std::string name = G::kDataName;
        return name;
    }
    // Registers the quiz reading OtherDataName() instead of its own file.
    static void RegisterWithOtherData() {
        engine::Scenes::Register(G::kScene, [] {
            G::Build();
            if (auto* c = engine::Engine::Current().GetWorld().FindComponent<ControllerType>())
                c->data = OtherDataName();
        });
    }
};

// A copy of the shipped assets with one data file more, used by the scene while it lives.
class AssetsWithData {
  public:
    AssetsWithData(const std::string& name, const std::string& text) {
        namespace fs = std::filesystem;
        const fs::path source = fs::path(__FILE__)
                                    .parent_path()
                                    .parent_path()
                                    .parent_path()
                                    .parent_path()
                                    .parent_path() /
                                "assets";
        fs::copy(source, _dir.Path(),
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        const fs::path file = _dir.Path() / name;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
        _env =
            std::make_unique<testing_support::ScopedEnv>("MINIGAMES_ASSETS", _dir.Path().c_str());
    }

  private:
    testing_support::TempDir _dir;
    std::unique_ptr<testing_support::ScopedEnv> _env;
};

// The traits the shared game contract asks for, made from a sorting quiz's traits.
template <class G> struct SortContractTraits {
    using Play = SortScene<G>;
    static constexpr const char* kScene = G::kScene;
    static void Register() { G::Register(); }
    using Bot = typename Play::Bot;

    static bool Won(const gametest::GameScene&) { return Play::ControllerType::GameOver(); }
    static bool HintShown() {
        auto* c = Play::ControllerType::Instance();
        return c && c->Tutorial && c->Tutorial->ActiveInHierarchy();
    }
    static std::string State() {
        std::string s;
        for (int i = 0; i < 3; ++i) {
            const auto& card = Play::Card(i);
            const engine::Vec2 at = card.Rect().AnchoredPosition();
            s += std::to_string(int(at.x)) + "," + std::to_string(int(at.y)) +
                 (card.inCorrectPos ? "+" : "-") + ";";
        }
        return s;
    }
    static void PlayOnce(gametest::GameScene& play) {
        auto& card = Play::Card(0);
        play.Drag(card.ScreenPosition(), Play::SlotScreen(Play::RightSlot(card)), 8);
    }
};

} // namespace quiztest
