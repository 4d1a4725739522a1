/*
 * Runs an InputSystem inside a headless engine and checks what game code reads through the static
 * Input queries. Input arrives as script text, as API calls such as Tap, or as SDL events built by
 * hand, and apart from quitting it shows after the next engine step. A recorder component samples
 * Input in every Update, so scripted runs can be checked frame by frame afterwards. SDL tests step
 * once and query directly.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <fstream>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

using namespace engine;

namespace {
// Records, in its Update, what the game sees each frame.
struct Seen {
    int64_t frame;
    bool down, held, up;
    Vec2 position;
    int touches;
    bool back;
};
class Recorder : public Behaviour {
  public:
    // Not owned, and used without a null check, so it must be set before the first Update.
    std::vector<Seen>* out = nullptr;
    void Update() override {
        out->push_back({Time::FrameCount(), Input::PointerDown(), Input::PointerHeld(),
                        Input::PointerUp(), Input::PointerPosition(), Input::TouchCount(),
                        Input::BackKeyUp()});
    }
};

class InputSystemTest : public ::testing::Test {
  protected:
    // The engine owns the system and the recorder's object; input is a plain pointer into the
    // engine and is valid only as long as it lives.
    InputSystemTest() {
        input = &engine.AddSystem(std::make_unique<InputSystem>());
        auto& obj = SceneObject::Create("recorder");
        obj.AddComponent<Recorder>().out = &seen;
    }
    const Seen& At(int64_t frame) {
        for (auto& s : seen)
            if (s.frame == frame) return s;
        // Static because a reference is returned. ADD_FAILURE does not stop the test, so the
        // caller needs something valid to read.
        static Seen none{};
        ADD_FAILURE() << "frame " << frame << " not seen";
        return none;
    }
    Engine engine{EngineConfig{}};
    InputSystem* input;
    std::vector<Seen> seen;
};

SDL_Event KeyEvent(Uint32 type, SDL_Keycode code) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = code;
    return e;
}
// Motion and button data are different members of the SDL event union, so the type decides which
// one is filled. Coordinates count from the top left of the window.
SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x, e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x, e.button.y = y;
    }
    return e;
}
} // namespace

TEST_F(InputSystemTest, ScriptFileDrivesThePointerAtFramesAndTimes) {
    std::string path = ::testing::TempDir() + "input_script_test.txt";
    {
        // The inner scope closes the stream, so the whole text is on disk before the script is
        // loaded.
        std::ofstream f(path);
        f << "# press, drag, release\n"
             "frame 3 down 0 360 640\n"
             "frame 5 move 0 400 600\n"
             "time 0.1 up 0\n"            // frame 6 at 60 frames per second
             "time 0.2 key press back\n"; // frame 12
    }
    ASSERT_EQ(input->LoadScript(path), "");
    // LoadScript has already read the whole script, so the file can go before the frames run.
    std::remove(path.c_str());
    engine.RunFrames(14);

    EXPECT_FALSE(At(2).held);
    EXPECT_TRUE(At(3).down);
    // Script positions are used as written; they are not flipped as mouse coordinates are.
    EXPECT_EQ(At(3).position, (Vec2{360, 640}));
    EXPECT_TRUE(At(4).held);
    EXPECT_FALSE(At(4).down);
    EXPECT_EQ(At(5).position, (Vec2{400, 600}));
    EXPECT_TRUE(At(6).up);
    EXPECT_FALSE(At(6).held);
    EXPECT_EQ(At(6).touches, 1); // the ended touch is still listed in its last frame
    EXPECT_EQ(At(7).touches, 0);
    EXPECT_FALSE(At(12).back); // key down in frame 12 ...
    EXPECT_TRUE(At(13).back);  // ... and up in the next
    EXPECT_EQ(input->PendingScripted(), 0u);
}

TEST_F(InputSystemTest, BadScriptAddsNothing) {
    // The first line is valid, yet it must not be queued either: a script is added whole or not at
    // all.
    EXPECT_EQ(input->AddScript("frame 1 down 0 1 1\nframe 2 fly"), "line 2: unknown action 'fly'");
    engine.RunFrames(3);
    EXPECT_FALSE(At(1).down);
}

TEST_F(InputSystemTest, ApiTapPressesForExactlyOneFrame) {
    input->Tap(0, {10, 20}, InputWhen::AtFrame(2));
    engine.RunFrames(4);
    EXPECT_TRUE(At(2).down);
    EXPECT_TRUE(At(2).held);
    // The tap's press and release are both due in frame 2, but the release is held back a frame so
    // both edges can be seen.
    EXPECT_TRUE(At(3).up);
    EXPECT_FALSE(At(4).held);
}

TEST_F(InputSystemTest, ArrowKeysHoldAFingerOnTheirHalfOfTheScreen) {
    engine.Step();
    input->HandleSdlEvent(KeyEvent(SDL_KEYDOWN, SDLK_LEFT));
    engine.Step();
    input->HandleSdlEvent(KeyEvent(SDL_KEYDOWN, SDLK_RIGHT));
    engine.Step();
    ASSERT_EQ(Input::TouchCount(), 2);
    // The fingers sit at the centres of the two halves: 180 and 540 across a width of 720, and 640
    // as half of the height 1280.
    EXPECT_EQ(Input::GetTouch(0).position, (Vec2{180, 640}));
    EXPECT_EQ(Input::GetTouch(1).position, (Vec2{540, 640}));
    EXPECT_NE(Input::GetTouch(0).fingerId, Input::GetTouch(1).fingerId);
    EXPECT_TRUE(Input::GetKey(engine::Key::Right));

    input->HandleSdlEvent(KeyEvent(SDL_KEYUP, SDLK_LEFT));
    engine.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // The ended touch leaves the list one frame later, and the right finger moves from index 1 to
    // 0. Follow a touch by its fingerId, not by its index.
    engine.Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position.x, 540);
}

TEST_F(InputSystemTest, ArrowKeysMoveNoFingerWhileTextIsTyped) {
    input->SetTextInputActive(true);
    input->HandleSdlEvent(KeyEvent(SDL_KEYDOWN, SDLK_LEFT));
    engine.Step();
    EXPECT_EQ(Input::TouchCount(), 0);
    // The key itself still registers; only the finger it would stand for is left out.
    EXPECT_TRUE(Input::GetKeyDown(engine::Key::Left));
}

TEST_F(InputSystemTest, MouseIsTheFirstFingerWithTheOriginAtTheBottomLeft) {
    input->HandleSdlEvent(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200));
    engine.Step();
    EXPECT_TRUE(Input::PointerDown());
    // SDL counts y downwards and Input upwards, so y = 200 becomes 1280 - 200 = 1080.
    EXPECT_EQ(Input::PointerPosition(), (Vec2{100, 1280 - 200}));
    input->HandleSdlEvent(Mouse(SDL_MOUSEMOTION, 110, 200));
    input->HandleSdlEvent(Mouse(SDL_MOUSEBUTTONUP, 120, 200));
    // The press was in an earlier frame, so the move and the release fit into one step and the
    // release position wins.
    engine.Step();
    EXPECT_TRUE(Input::PointerUp());
    EXPECT_EQ(Input::PointerPosition(), (Vec2{120, 1080}));
    // Motion without a press is no touch.
    input->HandleSdlEvent(Mouse(SDL_MOUSEMOTION, 300, 300));
    engine.Step();
    // A second frame, so that a touch appearing late would be seen too.
    engine.Step();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputSystemTest, FocusLossCancelsWindowFingers) {
    input->HandleSdlEvent(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200));
    engine.Step();
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    input->HandleSdlEvent(e);
    engine.Step();
    // The canceled touch is listed for this one frame, which lets the game tell it from a normal
    // release.
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    // The release that follows the lost focus does nothing more.
    input->HandleSdlEvent(Mouse(SDL_MOUSEBUTTONUP, 100, 200));
    engine.Step();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputSystemTest, QuitEventEndsTheProgram) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    input->HandleSdlEvent(e);
    // No step is run: the quit request is set while the event is handled.
    EXPECT_TRUE(engine.QuitRequested());
}

TEST(InputWithoutSystem, QueriesReadAsNothingPressed) {
    // Without an InputSystem the static queries must still answer, and they answer with defaults.
    Engine engine{EngineConfig{}};
    engine.Step();
    EXPECT_FALSE(Input::PointerDown());
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_FALSE(Input::BackKeyUp());
}
