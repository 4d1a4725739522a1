#include "SliceFixture.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsSystem2D.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/PrefStore.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/standard/StandardEngine.h"
#include "engine/ui/UISystem.h"
#include "games/action/SliceHalf/SliceHalfScene.h"
#include "shell/ShellTestEnv.h"
#include "shell/UIManager.h"

namespace SliceHalf::testing {

engine::Vec2 ToScreen(engine::Vec2 world) {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return {};
    engine::Vec3 p = camera->WorldToScreenPoint({world.x, world.y, 0});
    return {p.x, p.y};
}

SliceScene::SliceScene(Options options) {
    UseSourceAssets();
    engine::StandardEngineOptions eo;
    eo.engine.seed = options.seed;
    eo.render.screenWidth = 720;
    eo.render.screenHeight = 1280;
    eo.render.drawEveryFrame = options.draw;
    engine::StandardEngine built = engine::MakeStandardEngine(eo);
    engine = std::move(built.engine);
    input = built.input;
    shell::ShellOptions shellOptions;
    shellOptions.bots = options.bots;
    shellOptions.scene = kSceneName;
    shell::InstallResult installed = shell::InstallShell(*engine, shellOptions);
    EXPECT_TRUE(installed.error.empty()) << installed.error;
    RegisterGame_SliceHalf();
    // The start-up hand-over, so the shell's objects are in place.
    engine::PlayerPrefs::SetInt(std::string(kSceneName) + "_tutorial", 1);
    engine->GetScenes().LoadNow(installed.firstScene);
    EXPECT_TRUE(StepUntil([this] { return Scene() == kSceneName; }, 60 * 10));
}

SliceScene::~SliceScene() {
    engine.reset();
}

void SliceScene::Load(int level, bool firstVisit) {
    engine::PlayerPrefs::SetInt(std::string(kSceneName) + "_level", level);
    engine::PlayerPrefs::SetInt(std::string(kSceneName) + "_tutorial", firstVisit ? 0 : 1);
    engine->GetScenes().LoadNow(kSceneName);
    engine->Step();
}

void SliceScene::Stroke(engine::Vec2 from, engine::Vec2 to, int frames) {
    input->Press(0, ToScreen(from));
    engine->Step();
    for (int i = 1; i <= frames; ++i) {
        input->Move(0, ToScreen(engine::Vec2::LerpUnclamped(from, to, float(i) / frames)));
        engine->Step();
    }
    input->Release(0);
    engine->Step();
}

void SliceScene::Tap(engine::Vec2 at) {
    input->Tap(0, ToScreen(at));
    engine->RunFrames(2);
}

bool SliceScene::StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        engine->Step();
    }
    return done();
}

int SliceScene::StoredLevel() const {
    return engine::PlayerPrefs::GetInt(std::string(kSceneName) + "_level");
}

bool SliceScene::FailShown() const {
    UIManager* ui = UIManager::Instance();
    engine::SceneObject* fail = ui ? ui->fail.Get() : nullptr;
    return fail && fail->ActiveSelf();
}

const std::string& SliceScene::Scene() const {
    return engine->GetScenes().ActiveName();
}

std::vector<engine::Vec2> SliceScene::ShapeOutline() const {
    std::vector<engine::Vec2> out;
    Slicer* slicer = Slicer::Instance.Get();
    engine::MeshRenderer* shape = slicer ? slicer->original.Get() : nullptr;
    if (!shape || !shape->mesh) return out;
    const engine::Vec2 at = shape->GetTransform().Position().xy();
    for (const engine::Vec3& v : shape->mesh->vertices)
        out.push_back(v.xy() + at);
    return out;
}

std::string SliceScene::Label1() const {
    Slicer* slicer = Slicer::Instance.Get();
    return slicer && slicer->text1 ? slicer->text1->GetText() : "";
}

std::string SliceScene::Label2() const {
    Slicer* slicer = Slicer::Instance.Get();
    return slicer && slicer->text2 ? slicer->text2->GetText() : "";
}

} // namespace SliceHalf::testing
