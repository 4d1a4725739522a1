/*
 * Builds the logo quiz's scene and registers that builder under the scene name. The camera comes
 * first, cleared to the lower background colour, then the container with a picture for each
 * question's key. The shared quiz builder runs last with the same question list, so every key it
 * is given already has its picture.
 */
#include "games/quiz/LogoQuiz/LogoQuizScene.h"

#include "engine/core/Scenes.h"
#include "engine/render/Camera.h"
#include "games/quiz/LogoQuiz/LogoQuizData.h"
#include "games/quiz/common/QuizScene.h"

namespace LogoQuiz {

void BuildScene() {
    const quiz::QuizLook look{
        .title = "Which brand is this logo?",
        .top = engine::Color::RGBA8(255, 206, 96),
        .bottom = engine::Color::RGBA8(246, 132, 52),
        .pictureSize = {300, 300},
        .rowFrame = engine::Color::RGBA8(255, 226, 168),
        .hintText = {},
    };
    engine::SceneObject& cameraObj = engine::SceneObject::Create("Main Camera");
    cameraObj.SetTag("MainCamera");
    cameraObj.GetTransform().SetPosition({0, 0, -10});
    cameraObj.AddComponent<engine::Camera>().backgroundColor = look.bottom;

    auto& container =
        engine::SceneObject::Create("LandmarkContainer").AddComponent<LandmarkContainer>();
    const std::vector<LandmarkQuestion> questions = Questions();
    // LogoPicture is called with its default side of 300, which matches pictureSize above. A key
    // without a logo still gets an entry, holding the placeholder.
    for (const LandmarkQuestion& q : questions)
        container.landmarkDict[q.landmark] = LogoPicture(q.landmark);
    quiz::BuildQuizScene<Variant>(look, questions);
}

} // namespace LogoQuiz

void RegisterGame_LogoQuiz() {
    engine::Scenes::Register(LogoQuiz::kSceneName, LogoQuiz::BuildScene);
}
