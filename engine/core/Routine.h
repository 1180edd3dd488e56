#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/core/Coroutine.h"
#include "engine/core/Handle.h"

namespace Engine {

class Component;
class Routine;

/// Names a running routine; invalid once it has finished or stopped.
using RoutineId = Handle<Routine>;

/// A timed routine: a C++20 coroutine hosted by a component (see Component::StartRoutine).
/// Its frame comes from a pool, so steady play allocates nothing for routines.
class Routine {
public:
    struct promise_type {
        RoutineId id;  // set by the scheduler when started

        Routine get_return_object() {
            return Routine(Coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        Coro::suspend_always initial_suspend() noexcept { return {}; }
        Coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() noexcept;
        static void* operator new(std::size_t size);
        static void operator delete(void* pointer, std::size_t size);
    };

    Routine(Routine&& other) noexcept : _handle(other._handle) { other._handle = {}; }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (_handle) _handle.destroy();
    }
    /// Hands the coroutine over (to the scheduler).
    Coro::coroutine_handle<promise_type> Release() {
        auto h = _handle;
        _handle = {};
        return h;
    }

private:
    explicit Routine(Coro::coroutine_handle<promise_type> handle) : _handle(handle) {}
    Coro::coroutine_handle<promise_type> _handle;
};

/// co_await WaitFrame{}: resume in the next frame, after the updates.
struct WaitFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coro::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const noexcept {}
};

/// co_await WaitEndOfFrame{}: resume at the end of this frame, after rendering.
struct WaitEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coro::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const noexcept {}
};

/// co_await WaitSeconds{s}: resume once `s` seconds of scaled time have passed.
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coro::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const noexcept {}
};

/// co_await WaitRealSeconds{s}: resume once `s` seconds of unscaled time have passed.
struct WaitRealSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coro::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const noexcept {}
};

}  // namespace Engine
