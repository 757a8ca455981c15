/*
 * Keeps a component's live state in step with its own flags and its object's activity, and runs
 * delayed calls as routines filed under a name.
 */
#include "platform/scene/component.h"

#include "platform/core/log.h"
#include "platform/core/redraw.h"
#include "platform/scene/scene.h"

namespace vt {
namespace {

// Takes the action by value, so the coroutine owns it while it waits.
Routine callAfter(double delay, std::function<void()> action) {
    co_await seconds(delay);
    action();
}

}  // namespace

void Component::setEnabled(bool enabled) {
    m_enabled = enabled;
    updateLive();
}

void Component::updateLive() {
    // m_live already holds the new value when the handler is chosen below; an unchanged state
    // calls neither.
    if (!setVisible(m_live, m_enabled && !m_retired && m_object->activeInHierarchy())) return;
    guarded([&] { m_live ? onEnable() : onDisable(); });
}

RoutineHandle Component::start(Routine routine) {
    return m_object->scene().scheduler().start(*this, std::move(routine));
}

void Component::invokeLater(const std::string& name, double delaySeconds, std::function<void()> action) {
    // Calls that have run leave their entries behind, so they are cleared before a new one is
    // added.
    std::erase_if(m_delayedCalls, [](const auto& call) { return !call.second.running(); });
    m_delayedCalls.emplace(name, start(callAfter(delaySeconds, std::move(action))));
}

bool Component::isInvoking(const std::string& name) const {
    const auto [first, last] = m_delayedCalls.equal_range(name);
    return std::any_of(first, last, [](const auto& call) { return call.second.running(); });
}

void Component::cancelInvoke(const std::string& name) {
    while (auto call = m_delayedCalls.extract(name)) call.mapped().stop();
}

}  // namespace vt
