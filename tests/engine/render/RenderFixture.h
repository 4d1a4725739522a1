#pragma once
// A headless engine with a 720 x 1280 offscreen render system, and pixel helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

namespace render_test {

using namespace engine;

class RenderTest : public ::testing::Test {
  protected:
    RenderTest() {
        RenderConfig config;
        config.screenWidth = 720;
        config.screenHeight = 1280;
        render = &engine.AddSystem(std::make_unique<RenderSystem>(config));
    }

    // A camera at z = -10 looking along +z, showing 10 units of height.
    Camera& AddCamera(Color background = Color::Black(), float size = 5) {
        auto& obj = SceneObject::Create("Main Camera");
        obj.SetTag("MainCamera");
        obj.GetTransform().SetPosition({0, 0, -10});
        auto& cam = obj.AddComponent<Camera>();
        cam.orthographicSize = size;
        cam.backgroundColor = background;
        return cam;
    }

    // Draws one frame through the engine and reads it back.
    Image Frame() {
        engine.Step();
        auto img = render->Backend().ReadPixels();
        EXPECT_TRUE(img.has_value());
        return img ? *img : Image{};
    }

    Engine engine{EngineConfig{}};
    RenderSystem* render = nullptr;
};

// Pixel at screen coordinates with the origin at the bottom-left.
inline Color32 PixelAt(const Image& img, int x, int y) {
    return img.At(x, img.Height() - 1 - y);
}

inline bool Near(Color32 a, Color32 b, int tolerance = 12) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

inline bool NearColor(Color32 a, Color32 b) {
    return Near(a, b);
}

inline std::string Describe(Color32 c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a) + ")";
}

#define EXPECT_PIXEL(img, x, y, expected)                                                          \
    EXPECT_PRED2(::render_test::NearColor, ::render_test::PixelAt(img, x, y), expected)            \
        << "at (" << (x) << ", " << (y) << ") got "                                                \
        << ::render_test::Describe(::render_test::PixelAt(img, x, y))

} // namespace render_test
