/*
 * Sets the flag quiz's look, camera and pictures, then leaves the widgets to the shared
 * picture-quiz builder. Pictures and builder get the same question list, so each question's code
 * has an entry in the dictionary.
 */
#include "games/quiz/FlagQuiz/FlagQuizScene.h"

#include "engine/core/Scenes.h"
#include "engine/render/Camera.h"
#include "engine/render/Glyphs.h"
#include "games/quiz/FlagQuiz/FlagQuizData.h"
#include "games/quiz/common/QuizScene.h"

namespace FlagQuiz {

void BuildScene() {
    const quiz::QuizLook look{
        .title = "Which country's flag is this?",
        .top = engine::Color::RGBA8(255, 138, 128),
        .bottom = engine::Color::RGBA8(214, 72, 120),
        .pictureSize = {420, 320},
        .rowFrame = engine::Color::RGBA8(255, 204, 214),
        .hintText = "Tap the country's name",
    };
    engine::SceneObject& cameraObj = engine::SceneObject::Create("Main Camera");
    cameraObj.SetTag("MainCamera");
    cameraObj.GetTransform().SetPosition({0, 0, -10});
    // Uses the gradient's lower colour, so the camera's background matches the look.
    cameraObj.AddComponent<engine::Camera>().backgroundColor = look.bottom;

    auto& container = engine::SceneObject::Create("FlagContainer").AddComponent<FlagContainer>();
    const std::vector<Question> questions = Questions();
    // Only the flags being asked about are made, not those of the wrong options. The key is the
    // code that Variant::Key returns.
    for (const Question& q : questions)
        container.myDict[q.countryCode] = engine::Glyphs::Flag(q.countryCode);
    quiz::BuildQuizScene<Variant>(look, questions);
}

} // namespace FlagQuiz

void RegisterGame_FlagQuiz() {
    engine::Scenes::Register(FlagQuiz::kSceneName, FlagQuiz::BuildScene);
}
