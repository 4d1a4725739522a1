// Counts every allocation of this test program (global operator new is replaced here), to
// show that running moves allocate nothing per frame.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "ToolkitTest.h"
#include "toolkit/Move.h"

namespace {
// Counts from program start, including the test framework's own allocations, so only the
// difference between two readings means anything. It is atomic because any thread may allocate.
std::atomic<long> g_allocations{0};

// malloc may return null for a size of zero, but operator new must return a valid pointer, so an
// empty request takes one byte.
void* Allocate(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* AllocateAligned(std::size_t n, std::align_val_t a) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    std::size_t align = static_cast<std::size_t>(a);
    // Rounds up to a multiple of the alignment, as aligned_alloc is specified to take: 40 bytes
    // aligned to 32 become 64. A request for zero bytes stays zero here and is raised to one full
    // alignment step below.
    std::size_t size = (n + align - 1) / align * align;
    if (void* p = std::aligned_alloc(align, size ? size : align)) return p;
    throw std::bad_alloc();
}
} // namespace

// Every form is replaced, so memory is always taken and given back through malloc and free.
void* operator new(std::size_t n) {
    return Allocate(n);
}
void* operator new[](std::size_t n) {
    return Allocate(n);
}
// The nothrow forms report failure as null. The exception has to be caught here, because one
// leaving a noexcept function ends the program.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return Allocate(n);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return Allocate(n);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t n, std::align_val_t a) {
    return AllocateAligned(n, a);
}
void* operator new[](std::size_t n, std::align_val_t a) {
    return AllocateAligned(n, a);
}
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    try {
        return AllocateAligned(n, a);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    try {
        return AllocateAligned(n, a);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
// Memory from aligned_alloc is released with plain free, so the aligned forms need no counterpart
// of their own.
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace {

// Sets up 200 target objects and a baseline load, so that a single allocation per move and frame
// would show up as thousands over a measurement.
class MoveAllocationTest : public toolkit_test::MovesTest {
  protected:
    std::vector<engine::SceneObject*> targets;

    void SetUp() override {
        for (int i = 0; i < 200; ++i)
            targets.push_back(&Make("target"));
        // Something else keeps the scheduler busy in both measurements.
        auto idle = []() -> engine::Routine { co_await engine::WaitSeconds{1000.f}; };
        // The wait of 1000 s far outlasts the test, so this routine stays asleep through both
        // measurements and never finishes in one of them.
        hostObject.StartRoutine(idle());
        // Lets the work of starting the routine finish before the first reading.
        engine.RunFrames(5);
    }
    // Returns the allocations made while the given number of frames runs, whoever makes them. The
    // counter is read directly around the run, so setup done by the caller stays out.
    long AllocationsOver(int frames) {
        long before = g_allocations.load();
        engine.RunFrames(frames);
        return g_allocations.load() - before;
    }
};

TEST_F(MoveAllocationTest, RunningMovesAllocateNothingPerFrame) {
    // Taken before a move exists, as the cost of the engine's own frames.
    long idle = AllocationsOver(30);

    std::vector<std::shared_ptr<Move>> moves;
    for (size_t i = 0; i < targets.size(); ++i) {
        auto m = Move::Create(*targets[i]);
        m->moveType = MoveType::WORLD;
        m->obj.endPosition = {static_cast<float>(i), 5, 0};
        m->obj.endScale = {2, 2, 2};
        m->curve = engine::Curve::EaseInOut();
        m->curveY = [](float p) { return p * p; };
        // Long enough that no move ends inside the measurement: 31 frames are about half a second
        // of these 10.
        m->animTime = 10.f;
        m->callback.push_back([] {});
        m->run();
        // Growing this list allocates too, which does no harm because it happens before the second
        // measurement starts.
        moves.push_back(m);
    }
    engine.Step(); // settle after the starts
    long running = AllocationsOver(30);

    // Every move wrote this frame: the measurement covered real work.
    EXPECT_GT(targets[10]->GetTransform().Position().y, 0.f);
    // The target height is 5, so a value strictly between 0 and 5 shows that the move has started
    // and is still under way.
    EXPECT_LT(targets[10]->GetTransform().Position().y, 5.f);
    // Compared with the idle count and not with zero, so allocations that the engine makes without
    // moves do not fail the test.
    EXPECT_EQ(running, idle) << "moves allocated " << running - idle << " times in 30 frames";
}

} // namespace
