// Work that spans frames, as coroutines. Start one with Component::start, or co_await it from another routine.
// Take parameters by value: a reference may be gone by the next step.
#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

namespace vt {

/// What a suspended routine waits for.
struct Wait {
    enum class Until { Frame, PhysicsStep, EndOfFrame };

    Until until = Until::Frame;
    double seconds = 0;
};

/// One started routine, with the chain of routines it is awaiting.
struct RoutineState {
    std::coroutine_handle<> innermost;
    Wait wait;
    bool finished = false;
};

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> caller = std::noop_coroutine();
        std::exception_ptr failure;

        struct ReturnToCaller : std::suspend_always {
            std::coroutine_handle<> await_suspend(Handle self) noexcept { return self.promise().caller; }
        };

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() { return {}; }
        ReturnToCaller final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }
    };

    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    ~Routine() {
        if (m_handle) m_handle.destroy();
    }

    // Awaiting a routine runs it at once, in place; its exception arrives in the caller.
    bool await_ready() const { return false; }
    Handle await_suspend(Handle caller) {
        m_handle.promise().state = caller.promise().state;
        m_handle.promise().caller = caller;
        return m_handle;
    }
    void await_resume() const {
        if (m_handle.promise().failure) std::rethrow_exception(m_handle.promise().failure);
    }

private:
    friend class Scheduler;
    explicit Routine(Handle handle) : m_handle(handle) {}

    Handle m_handle;
};

struct Pause : std::suspend_always {
    Wait wait;

    void await_suspend(Routine::Handle routine) const {
        routine.promise().state->innermost = routine;
        routine.promise().state->wait = wait;
    }
};

inline Pause nextFrame() { return {}; }
inline Pause physicsStep() { return {{}, {Wait::Until::PhysicsStep}}; }
inline Pause endOfFrame() { return {{}, {Wait::Until::EndOfFrame}}; }
inline Pause seconds(double duration) { return {{}, {Wait::Until::Frame, duration}}; }

/// Refers to a started routine without owning it.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : m_state(std::move(state)) {}

    bool running() const {
        const auto state = m_state.lock();
        return state && !state->finished;
    }
    /// It takes no further step; its local objects are destroyed by the end of the frame.
    void stop() {
        if (const auto state = m_state.lock()) state->finished = true;
    }

private:
    std::weak_ptr<RoutineState> m_state;
};

}  // namespace vt
