#pragma once

#include <vector>

#include "platform/scene/clock.h"
#include "platform/scene/routine.h"

namespace vt {

class Component;

/// Steps the routines of all components, in the order they were started.
class Scheduler {
public:
    explicit Scheduler(const Clock& clock) : m_clock(clock) {}

    RoutineHandle start(Component& owner, Routine routine);
    /// Steps every routine of an active object that waits for this moment and has not just had its step.
    void resume(Wait::Until moment);
    /// Destroys the routines that have ended, and those of components about to be destroyed.
    void sweep();

private:
    struct Entry : RoutineState {
        Entry(Component& owner, Routine routine) : owner(owner), routine(std::move(routine)) {}

        Component& owner;
        Routine routine;
        Clock lastStep;
    };

    bool isDue(const Entry& entry) const;
    void step(Entry& entry);

    const Clock& m_clock;
    std::vector<std::shared_ptr<Entry>> m_entries;
};

}  // namespace vt
