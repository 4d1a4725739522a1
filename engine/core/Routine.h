#pragma once
// Routines: C++20 coroutines hosted by scene objects. A routine runs until its first
// co_await when started, then resumes at the frame step that matches what it waits for:
//
//   co_await WaitSeconds{t};       game time (scaled), resumes in the first frame it is reached
//   co_await WaitRealSeconds{t};   real time (unscaled)
//   co_await NextFrame{};          the next frame's routine step
//   co_await EndOfFrame{};         after drawing, this frame (or the next when already past)
//   co_await NextFixedStep{};      after the next physics step
//   co_await WaitUntil{pred};      the first routine step at which pred() is true
//   co_await OtherRoutine();       runs another routine to its end, then goes on
//
// A routine ends with its host object (destroyed or deactivated), with the behaviour that
// started it (destroyed, or StopAllRoutines) or when stopped by handle; its frame and locals
// are then destroyed, so requests held by it are released. A routine stopped while it or one
// it awaits is running keeps its frame until that step has returned.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

enum class WaitKind {
    None,
    GameSeconds,
    RealSeconds,
    NextFrame,
    EndOfFrame,
    FixedStep,
    Predicate,
    Child
};

struct WaitState {
    WaitKind kind = WaitKind::None;
    double until = 0;                // clock value for the seconds kinds
    int64_t setFrame = 0;            // frame in which the wait began
    std::function<bool()> predicate; // Predicate kind
    uint64_t child = 0;              // Child kind
};

struct RoutineHandle {
    uint64_t id = 0;
    bool IsValid() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

class Routine {
  public:
    struct promise_type {
        WaitState wait;
        std::exception_ptr error;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _handle(h) {}
    Routine(Routine&& o) noexcept : _handle(std::exchange(o._handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            _handle = std::exchange(o._handle, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    // Gives the coroutine to the scheduler.
    Handle Release() { return std::exchange(_handle, {}); }
    bool Valid() const { return bool(_handle); }

    // Awaiting a routine runs it as a child of the awaiting one.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

  private:
    void Reset() {
        if (_handle) _handle.destroy();
        _handle = {};
    }
    Handle _handle;
};

namespace detail {
// Records the wait in the suspended routine's promise; the scheduler reads it.
void BeginWait(Routine::Handle h, WaitState state);
} // namespace detail

struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitRealSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct NextFixedStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitWhile {
    std::function<bool()> predicate;
    bool await_ready() const { return !predicate(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

} // namespace engine
