/*
 * Runs routines as coroutines: start() takes the first step at once, resume() takes the later ones
 * when their wait is over, and sweep() frees what has ended. A pausing routine records itself and
 * its wait in the shared entry, which tells the next step where to continue.
 */
#include "platform/scene/scheduler.h"

#include "platform/core/log.h"
#include "platform/scene/scene_object.h"

namespace vt {

RoutineHandle Scheduler::start(Component& owner, Routine routine) {
    const auto entry = m_entries.emplace_back(std::make_shared<Entry>(owner, std::move(routine)));
    // Needed before the first step, since a pause writes through this pointer and awaited routines
    // copy it from their caller.
    entry->routine.m_handle.promise().state = entry.get();
    entry->innermost = entry->routine.m_handle;
    step(*entry);
    return RoutineHandle(entry);
}

void Scheduler::resume(Wait::Until moment) {
    const size_t count = m_entries.size();  // those started meanwhile have had their step
    for (size_t i = 0; i < count; ++i) {
        Entry& entry = *m_entries[i];
        if (!entry.finished && entry.wait.until == moment && entry.owner.object().activeInHierarchy() && isDue(entry))
            step(entry);
    }
}

bool Scheduler::isDue(const Entry& entry) const {
    constexpr double Rounding = 1e-6;  // two frames of 1/60 s must count as 1/30 s
    switch (entry.wait.until) {
        case Wait::Until::Frame:
            return m_clock.frame > entry.lastStep.frame &&
                   m_clock.now + Rounding >= entry.lastStep.now + entry.wait.seconds;
        case Wait::Until::PhysicsStep: return m_clock.step > entry.lastStep.step;
        default: return true;
    }
}

void Scheduler::step(Entry& entry) {
    entry.lastStep = m_clock;
    // Resumes the deepest awaited routine, while the check below asks the outermost, which ends
    // last.
    entry.innermost.resume();
    if (!entry.routine.m_handle.done()) return;
    entry.finished = true;
    // Rethrows an exception that escaped the routine, inside the guard.
    guarded([&] { entry.routine.await_resume(); });
}

void Scheduler::sweep() {
    // Set aside first: destroying a routine runs destructors, which may start others.
    std::vector<std::shared_ptr<Entry>> ended;
    for (auto& entry : m_entries) {
        if (entry->finished || entry->owner.isDoomed()) ended.push_back(std::move(entry));
    }
    // Moving an entry out left a null behind. The routines themselves die on return, when
    // m_entries is consistent again.
    std::erase(m_entries, nullptr);
}

}  // namespace vt
