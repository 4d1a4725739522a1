/*
 * Puts the quiz's scene together and registers its builder under the scene name. The builder makes
 * the camera, fills a container with one picture per question, and then passes the look and the
 * same questions to the shared quiz builder. The pictures go in first, so they are ready before
 * any of the shared quiz objects exist.
 */
#include "games/quiz/LandmarkQuiz/LandmarkQuizScene.h"

#include "engine/core/Scenes.h"
#include "engine/render/Camera.h"
#include "games/quiz/LandmarkQuiz/LandmarkArt.h"
#include "games/quiz/LandmarkQuiz/LandmarkQuizData.h"
#include "games/quiz/common/QuizScene.h"

namespace LandmarkQuiz {

void BuildScene() {
    const quiz::QuizLook look{
        .title = "Which landmark is this?",
        .top = engine::Color::RGBA8(92, 170, 255),
        .bottom = engine::Color::RGBA8(62, 96, 214),
        .pictureSize = {320, 320},
        .rowFrame = engine::Color::RGBA8(196, 222, 255),
        .hintText = "Tap the landmark's name",
    };
    engine::SceneObject& cameraObj = engine::SceneObject::Create("Main Camera");
    cameraObj.SetTag("MainCamera");
    cameraObj.GetTransform().SetPosition({0, 0, -10});
    cameraObj.AddComponent<engine::Camera>().backgroundColor = look.bottom;

    auto& container =
        engine::SceneObject::Create("LandmarkContainer").AddComponent<LandmarkContainer>();
    const std::vector<LandmarkQuestion> questions = Questions();
    // Pictures are stored under the question's own key; two questions with the same key would
    // share one entry.
    for (const LandmarkQuestion& q : questions)
        container.landmarkDict[q.landmark] = LandmarkArt::Picture(q.landmark);
    quiz::BuildQuizScene<Variant>(look, questions);
}

} // namespace LandmarkQuiz

void RegisterGame_LandmarkQuiz() {
    engine::Scenes::Register(LandmarkQuiz::kSceneName, LandmarkQuiz::BuildScene);
}
