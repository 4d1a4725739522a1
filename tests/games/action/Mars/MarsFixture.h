#pragma once
// A headless hopper scene on the virtual clock: in-memory store, scripted input, the physics
// system, and the shell's catalogue with a fail overlay so passes and fails are counted.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/PrefStore.h"
#include "games/action/Mars/GameManager.h"
#include "games/action/Mars/MarsScene.h"
#include "games/action/Mars/PlayerController.h"
#include "shell/GameManager.h"
#include "shell/UIManager.h"

namespace Mars::test {

class MarsSceneTest : public ::testing::Test {
  protected:
    explicit MarsSceneTest(uint64_t seed = 1) {
        engine::EngineConfig config;
        config.seed = seed;
        engine = std::make_unique<engine::Engine>(config);
        engine->AddSystem(engine::PrefStore::InMemory());
        input = &engine->AddSystem(std::make_unique<engine::InputSystem>());
        physics = &engine->AddSystem(std::make_unique<engine::PhysicsSystem2D>());
        // The shell's catalogue and overlay manager, kept across scene loads.
        auto& shell = engine::SceneObject::Create("Shell");
        shell.AddComponent<::GameManager>();
        auto& ui = shell.AddComponent<UIManager>();
        auto& failObj = engine::SceneObject::Create("fail", &shell);
        failObj.SetActive(false);
        ui.fail = failObj;
        fail = failObj;
        engine->GetWorld().AwakePending();
        engine->GetScenes().Register("Empty", [] {});
        engine->GetScenes().LoadNow("Empty");
        RegisterGame_Mars();
    }
    ~MarsSceneTest() override { engine.reset(); }

    // Plays the scene at this level; the hint shows only when `firstVisit` is set. Runs the
    // first frame, in which the level is built.
    void Load(int level, bool firstVisit = false) {
        engine::PlayerPrefs::SetInt("Mars_level", level);
        engine::PlayerPrefs::SetInt("Mars_tutorial", firstVisit ? 0 : 1);
        engine->GetScenes().LoadNow(kSceneName);
        engine->Step();
    }

    // Runs frames until `done` holds (checked before each frame); false after `maxFrames`.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            engine->Step();
        }
        return done();
    }
    void Seconds(double s) { engine->RunFor(s); }

    static PlayerController& Lander() { return *PlayerController::Instance(); }
    static engine::Rigidbody2D& Body() { return *Lander().player.Get(); }
    static GameManager& Manager() { return *GameManager::Instance(); }
    static engine::Vec3 PadPosition(bool landing) {
        return (landing ? Manager().end : Manager().start)->GetTransform().Position();
    }
    // Puts the lander at a point with a velocity; it keeps its rotation.
    static void Place(engine::Vec2 position, engine::Vec2 velocity = {}) {
        Body().SetPosition(position);
        Body().SetVelocity(velocity);
        Body().SetAngularVelocity(0);
    }
    // Stands the lander on a pad, at rest.
    static void PlaceOnPad(bool landing) {
        engine::Vec3 p = PadPosition(landing);
        Place({p.x, p.y + 0.79f});
    }

    bool Won() const { return log.Contains("game win"); }
    bool Lost() const { return log.Contains("game over"); }
    static int StoredLevel() { return engine::PlayerPrefs::GetInt("Mars_level"); }
    bool FailShown() const { return fail.Get() && fail->ActiveSelf(); }

    engine::LogCapture log;
    std::unique_ptr<engine::Engine> engine;
    engine::InputSystem* input = nullptr;
    engine::PhysicsSystem2D* physics = nullptr;
    engine::ObjectRef<engine::SceneObject> fail;
};

} // namespace Mars::test
