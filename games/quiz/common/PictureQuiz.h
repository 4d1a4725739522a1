#pragma once
// The picture quiz, written once for the flag, landmark and logo quizzes: a picture above four
// answer rows; a right row passes the level, a wrong one is marked, the shell's fail overlay
// shows briefly and the same question is asked again.
//
// Each quiz instantiates these classes with a variant type of its own namespace, so every
// class, its instance and its state belong to that quiz alone. A variant gives:
//   using QuestionType = ...;                 with correctIndex and options
//   static const std::string& Key(const QuestionType&);   the picture's key
//   static const PictureDict* Pictures();    the picture container's dictionary, or null
//   static constexpr const char* kScene;
//   static constexpr float kOffscreen;       where the rows wait left of their place
//   static constexpr bool kFirstRowWaits;    the slide-in starts one frame late
//   static constexpr float kActiveDelay;     from the slide-in to taking answers, seconds
//   static constexpr float kRetrySeconds;    the fail overlay and the retry countdown
//   static constexpr bool kWhitePicture;     the picture is drawn in opaque white
//   static constexpr bool kCloseRestarts;    the countdown's end goes through the tester
//   static constexpr int kLogs;              which log lines the quiz writes (LogLines)
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "engine/render/Curve.h"
#include "engine/render/Glyphs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "games/common/LevelIndex.h"
#include "games/quiz/common/QuizRules.h"
#include "shell/GameManager.h"
#include "shell/PrefsManager.h"

namespace quiz {

using PictureDict = std::map<std::string, engine::Sprite>;

enum class GameState : int32_t { GAME_ACTIVE = 0, DECIDE_STATE = 1 };

// The stored pass count picks the question modulo this.
inline constexpr int32_t kQuestionCycle = 10;
inline constexpr int kRowCount = 4;
inline constexpr float kSlideSeconds = 0.3f;
inline constexpr float kHintSeconds = 1.5f;

enum LogLines : int {
    kLogSteps = 1,       // "Start", "Prepare Question - ", "Refresh", "Start with delay - ", ...
    kLogLeftToRight = 2, // "Left to right"
    kLogDeactive = 4,    // "Deactive"
    kLogAwake = 8,       // "Awake" when the picture container registers
    kLogKey = 16,        // "Landmark -" and the key
    kLogNull = 32,       // "Null" when there is no picture container
};

template <class V> void Log(int kind, const std::string& line) {
    if (V::kLogs & kind) engine::EngineLog::Info(line);
}

template <class V> class GameManagerT;
template <class V> class AnswersUIInterfaceT;
template <class V> class TryAgainPanelT;
template <class V> class ScriptTesterT;

template <class V> class QuestionContainerT : public engine::Behaviour {
  public:
    std::vector<typename V::QuestionType> questions;
};

// One answer row.
template <class V> class OptionT : public engine::Behaviour {
  public:
    engine::ObjectRef<engine::ui::Text> text;
    engine::ObjectRef<engine::ui::Image> background;
    engine::ObjectRef<engine::ui::Image> outerBackground;
    int32_t index = 0;

    void Refresh(const engine::Sprite& inner, const engine::Sprite& outer) {
        Log<V>(kLogSteps, "Refresh");
        Set(inner, outer);
    }
    void RightAnswer(const engine::Sprite& inner, const engine::Sprite& outer) {
        Set(inner, outer);
    }
    void WrongAnswer(const engine::Sprite& inner, const engine::Sprite& outer) {
        Set(inner, outer);
    }

    void OnPointerDown(const engine::PointerEventData&) override {
        if (auto* manager = GameManagerT<V>::Instance()) manager->OptionSelected(*this);
    }

  private:
    void Set(const engine::Sprite& inner, const engine::Sprite& outer) {
        if (auto* b = background.Get()) b->sprite = inner;
        if (auto* o = outerBackground.Get()) o->sprite = outer;
    }
};

template <class V>
class GameManagerT : public engine::Behaviour, public engine::Singleton<GameManagerT<V>> {
  public:
    typename V::QuestionType currentQuestion;
    GameState state = GameState::DECIDE_STATE;
    engine::Sprite trueSprite, trueOuterSprite, wrongSprite, wrongOuterSprite;

    void Awake() override { this->ClaimInstance(*this, false); }

    // A press on a row: judged at once unless an answer is being judged or the question is
    // over.
    void OptionSelected(OptionT<V>& option) {
        if (state == GameState::DECIDE_STATE) return;
        state = GameState::DECIDE_STATE;
        if (option.index != currentQuestion.correctIndex) {
            option.WrongAnswer(wrongSprite, wrongOuterSprite);
            if (auto* panel = TryAgainPanelT<V>::Instance()) panel->OpenUp();
            return;
        }
        PassLevel(option);
        option.RightAnswer(trueSprite, trueOuterSprite);
    }
    void PassLevel(OptionT<V>&) { ::GameManager::PassLevel(engine::Vec2{0.5f, 0.5f}); }
    void ResetQuestions() {
        if (auto* answers = AnswersUIInterfaceT<V>::Instance())
            answers->ResetAnswers(currentQuestion);
    }
};

template <class V>
class AnswersUIInterfaceT : public engine::Behaviour,
                            public engine::Singleton<AnswersUIInterfaceT<V>> {
  public:
    std::array<engine::ObjectRef<engine::ui::RectTransform>, kRowCount> rects;
    engine::Curve curve;
    engine::ObjectRef<engine::ui::Image> flag;
    engine::Sprite normalBackground, normalOuterBackground;

    void Awake() override { this->ClaimInstance(*this, false); }

    void PrepareQuestion(const typename V::QuestionType& q) {
        const std::string& key = V::Key(q);
        Log<V>(kLogSteps, "Prepare Question - " + key);
        Log<V>(kLogSteps, "Country code - " + key);
        Log<V>(kLogKey, "Landmark -" + key);
        RefreshInitialOptionState();
        if (engine::ui::Image* picture = flag.Get()) {
            picture->sprite = PictureFor(key);
            if (V::kWhitePicture) picture->color = engine::Color::White();
        }
        for (int i = 0; i < kRowCount; ++i) {
            OptionT<V>* option = OptionAt(i);
            if (!option) continue;
            // A record with fewer options shows fewer rows.
            const bool used = static_cast<size_t>(i) < q.options.size();
            option->Owner().SetActive(used);
            if (!used) continue;
            option->index = i;
            if (auto* t = option->text.Get()) t->SetText(q.options[static_cast<size_t>(i)]);
            option->Refresh(normalBackground, normalOuterBackground);
        }
    }
    void RefreshInitialOptionState() {
        for (auto& rect : rects)
            Place(rect, {V::kOffscreen, 0});
    }
    void ResetAnswers(const typename V::QuestionType&) {
        for (int i = 0; i < kRowCount; ++i)
            if (OptionT<V>* option = OptionAt(i))
                option->Refresh(normalBackground, normalOuterBackground);
    }
    void GameStartAnimation() { this->StartRoutine(StartWithDelay(0)); }

    // The slide-in: the rows start one frame apart.
    engine::Routine StartWithDelay(float delay) {
        Log<V>(kLogSteps, "Start with delay - " + std::to_string(delay));
        if (V::kFirstRowWaits) co_await engine::NextFrame{};
        for (int i = 0; i < kRowCount; ++i) {
            Log<V>(kLogSteps, "Time - " + std::to_string(engine::Time::DeltaTime()));
            this->StartRoutine(LeftToRight(rects[static_cast<size_t>(i)], kSlideSeconds));
            co_await engine::NextFrame{};
        }
    }
    engine::Routine LeftToRight(engine::ObjectRef<engine::ui::RectTransform> rect, float duration) {
        Log<V>(kLogLeftToRight, "Left to right");
        float t = 0;
        const engine::Vec2 from{V::kOffscreen, 0}, to{0, 0};
        while (t <= duration) {
            // Not clamped: the curve may overshoot.
            Place(rect, from + (to - from) * curve.Evaluate(t / duration));
            co_await engine::NextFrame{};
            t += engine::Time::DeltaTime();
        }
        Place(rect, to);
    }

    OptionT<V>* OptionAt(int row) const {
        if (row < 0 || row >= kRowCount) return nullptr;
        engine::ui::RectTransform* rect = rects[static_cast<size_t>(row)].Get();
        return rect ? rect->Owner().template GetComponent<OptionT<V>>() : nullptr;
    }
    // Every shown row has come to rest in its place.
    bool RowsInPlace() const {
        for (const auto& ref : rects)
            if (const engine::ui::RectTransform* rect = ref.Get())
                if (rect->Owner().ActiveSelf() && !(rect->OffsetMin() == engine::Vec2{0, 0} &&
                                                    rect->OffsetMax() == engine::Vec2{0, 0}))
                    return false;
        return true;
    }
    // Screen pixels of the middle of the shown row for an option index, if there is one.
    std::optional<engine::Vec2> RowCentre(int32_t optionIndex) const {
        for (int i = 0; i < kRowCount; ++i) {
            OptionT<V>* option = OptionAt(i);
            if (!option || !option->Owner().ActiveInHierarchy() || option->index != optionIndex)
                continue;
            const auto corners = rects[static_cast<size_t>(i)]->GetWorldCorners();
            const engine::Vec3 mid = (corners[0] + corners[2]) * 0.5f;
            const engine::ui::Canvas* canvas = engine::ui::Canvas::Find(option->Owner());
            return canvas ? canvas->WorldToScreen(mid) : engine::Vec2{mid.x, mid.y};
        }
        return std::nullopt;
    }

  private:
    static void Place(const engine::ObjectRef<engine::ui::RectTransform>& ref, engine::Vec2 at) {
        if (engine::ui::RectTransform* rect = ref.Get()) {
            rect->SetOffsetMin(at);
            rect->SetOffsetMax(at);
        }
    }
    static engine::Sprite PictureFor(const std::string& key) {
        if (const PictureDict* dict = V::Pictures()) {
            auto it = dict->find(key);
            if (it != dict->end()) return it->second;
        }
        engine::EngineLog::Warning(std::string(V::kScene) + ": no picture for '" + key + "'");
        return engine::Glyphs::Placeholder();
    }
};

template <class V>
class TryAgainPanelT : public engine::Behaviour, public engine::Singleton<TryAgainPanelT<V>> {
  public:
    // The running countdown; cleared when it ends.
    engine::RoutineHandle countDown;

    void Awake() override { this->ClaimInstance(*this, false); }

    void OpenUp() {
        ::GameManager::FailCallback(V::kRetrySeconds);
        countDown = this->StartRoutine(StartCountDown(V::kRetrySeconds));
    }
    engine::Routine StartCountDown(float duration) {
        float t = 0;
        while (true) {
            t += engine::Time::DeltaTime();
            if (t > duration) {
                countDown = {};
                Close();
                co_return;
            }
            co_await engine::NextFrame{};
        }
    }
    void Close() {
        GameManagerT<V>* manager = GameManagerT<V>::Instance();
        if (!manager) return;
        if (V::kCloseRestarts) {
            if (auto* tester = ScriptTesterT<V>::Instance())
                tester->Restart(manager->currentQuestion);
            manager->state = GameState::GAME_ACTIVE;
        } else {
            manager->state = GameState::GAME_ACTIVE;
            manager->ResetQuestions();
        }
    }
};

// Sets the question up when the scene starts.
template <class V>
class ScriptTesterT : public engine::Behaviour, public engine::Singleton<ScriptTesterT<V>> {
  public:
    engine::ObjectRef<QuestionContainerT<V>> container;

    void Awake() override { this->ClaimInstance(*this, false); }
    void Start() override {
        Log<V>(kLogSteps, "Start");
        this->StartRoutine(AnswersUITest());
    }

    engine::Routine AnswersUITest() {
        if (!V::Pictures()) {
            Log<V>(kLogNull, "Null");
            engine::EngineLog::Error(std::string(V::kScene) + ": no picture container");
            co_return;
        }
        QuestionContainerT<V>* box = container.Get();
        GameManagerT<V>* manager = GameManagerT<V>::Instance();
        AnswersUIInterfaceT<V>* answers = AnswersUIInterfaceT<V>::Instance();
        if (!box || !manager || !answers) {
            engine::EngineLog::Error(std::string(V::kScene) + ": the quiz's objects are missing");
            co_return;
        }
        const auto index =
            static_cast<size_t>(games::LevelIndex(PrefsManager::GetLevel(), kQuestionCycle));
        if (index >= box->questions.size()) {
            engine::EngineLog::Error(std::string(V::kScene) + ": no question " +
                                     std::to_string(index));
            co_return;
        }
        manager->currentQuestion = box->questions[index];
        answers->PrepareQuestion(manager->currentQuestion);
        answers->StartRoutine(answers->StartWithDelay(0));
        co_await engine::WaitSeconds{V::kActiveDelay};
        if (GameManagerT<V>* m = GameManagerT<V>::Instance()) m->state = GameState::GAME_ACTIVE;
    }
    void StartNext() { this->StartRoutine(AnswersUITest()); }
    void Restart(const typename V::QuestionType& q) {
        if (auto* answers = AnswersUIInterfaceT<V>::Instance()) answers->ResetAnswers(q);
        if (auto* manager = GameManagerT<V>::Instance()) manager->state = GameState::GAME_ACTIVE;
    }
};

// The intro hint: shown on the scene's first visit for a moment, then hidden.
template <class V>
class InitialAnimatorT : public engine::Behaviour, public engine::Singleton<InitialAnimatorT<V>> {
  public:
    engine::ObjectRef<engine::SceneObject> hint;
    bool initialState = false;

    void Awake() override {
        if (!this->ClaimInstance(*this, false)) return;
        _firstVisit = PrefsManager::GetTutorialReady();
        if (!_firstVisit) Hide();
    }
    void Start() override {
        if (_firstVisit) this->StartRoutine(Deactivate());
    }
    engine::Routine Deactivate() {
        co_await engine::WaitSeconds{kHintSeconds};
        Hide();
        initialState = true;
    }
    void Deactive() {
        Log<V>(kLogDeactive, "Deactive");
        Hide();
        initialState = true;
    }
    bool HintShown() const {
        engine::SceneObject* h = hint.Get();
        return h && h->ActiveSelf();
    }

  private:
    void Hide() {
        if (engine::SceneObject* h = hint.Get()) h->SetActive(false);
    }
    bool _firstVisit = false;
};

// Chooses how the quiz's UI scales with the screen, once, when the scene starts.
template <class V> class ScreenFitterT : public engine::Behaviour {
  public:
    engine::ObjectRef<engine::ui::CanvasScaler> scaler;

    void Start() override {
        if (engine::ui::CanvasScaler* s = scaler.Get())
            s->matchWidthOrHeight = MatchWeightFor(GetDeviceScreenRatio());
    }
    int32_t GetDeviceScreenRatio() const {
        const engine::Vec2 screen = engine::ui::Canvas::ScreenSize();
        return ScreenRatioClass(screen.x, screen.y);
    }
};

} // namespace quiz
