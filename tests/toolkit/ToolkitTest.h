#pragma once
// A headless engine on the virtual clock (60 frames per second) with a tween host, for the
// toolkit's frame tests.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Engine.h"
#include "toolkit/Moves.h"

namespace toolkit_test {

class EngineTest : public ::testing::Test {
  protected:
    engine::Engine engine{engine::EngineConfig{}};

    // Creates an object and runs its creation hooks at once.
    engine::SceneObject& Make(const char* name, engine::SceneObject* parent = nullptr) {
        engine::SceneObject& o = engine::SceneObject::Create(name, parent);
        engine.GetWorld().AwakePending();
        return o;
    }
    int64_t Frame() const { return engine::Time::FrameCount(); }
    void StepTo(int64_t frame) {
        while (Frame() < frame)
            engine.Step();
    }
    // Steps until pred() holds (checked after each frame); returns the frame, or -1.
    int64_t StepUntil(const std::function<bool()>& pred, int maxFrames = 1000) {
        for (int i = 0; i < maxFrames; ++i) {
            engine.Step();
            if (pred()) return Frame();
        }
        return -1;
    }
};

class MovesTest : public EngineTest {
  protected:
    engine::SceneObject& hostObject = Make("Moves");
    Moves& host = hostObject.AddComponent<Moves>();
};

} // namespace toolkit_test
