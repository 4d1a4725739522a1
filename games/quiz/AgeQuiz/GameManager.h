#pragma once
// The age quiz: shows one random person, takes a two-digit guess from the keypad, and either
// passes the level or shows the fail overlay and moves the hot-cold meter to say how far off
// and in which direction the guess was, then lets the player guess again.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Singleton.h"
#include "engine/render/Texture.h"

namespace engine::ui {
class Image;
class RectTransform;
class Text;
} // namespace engine::ui

namespace AgeQuiz {

class Celeb;

class GameManager : public engine::Behaviour, public engine::Singleton<GameManager> {
  public:
    std::vector<engine::Template> celebs;
    engine::ObjectRef<engine::SceneObject> celebHolder;
    engine::ObjectRef<engine::SceneObject> currentCeleb;
    std::vector<engine::ObjectRef<engine::SceneObject>> buttons;
    engine::ObjectRef<engine::ui::Text> onlar;  // tens digit, "" until entered
    engine::ObjectRef<engine::ui::Text> birler; // ones digit, "" until entered
    engine::ObjectRef<engine::ui::RectTransform> pointer;
    engine::ObjectRef<engine::ui::Image> coldHot;
    engine::Sprite lower, higher, perfect; // guess too high, too low, right
    engine::ObjectRef<engine::SceneObject> tutorialHolder;
    engine::ObjectRef<engine::SceneObject> holder;

    void Awake() override;
    void Start() override;

    void AddAge(int32_t num);
    void CheckAge(int32_t age);
    void GameWin();
    void UpdateCelebMeter();
    void GetRandomCeleb();
    // The age of the person in play, or -1 without one.
    int32_t CurrentAge() const;
    // The last guess being judged (0 after a miss).
    float CurrentGuess() const { return _currentAge; }
    bool Won() const { return _won; }

  private:
    engine::Routine WrongAnswer();
    engine::Routine Yay();
    engine::Routine CloseTutorialAtFirstPress();
    void ShowButtons(bool shown);

    float _point = 40; // meter units per year of error
    float _currentAge = 0;
    bool _won = false;
};

} // namespace AgeQuiz
