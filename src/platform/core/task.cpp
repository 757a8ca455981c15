/*
 * Runs a function on Qt's global thread pool and brings its end, or its exception, back to the
 * handle through a promise and its future.
 */
#include "platform/core/task.h"

#include <QThreadPool>

namespace vt {
namespace {

/// The message of the innermost of nested failures.
std::string innermostMessage(const std::exception& failure) {
    // A failure that wraps nothing makes rethrow_if_nested return, which ends the recursion.
    try {
        std::rethrow_if_nested(failure);
    } catch (const std::exception& inner) {
        return innermostMessage(inner);
    } catch (...) {
        return "unknown failure";
    }
    return failure.what();
}

}  // namespace

BackgroundTask BackgroundTask::start(std::function<void()> work) {
    // A promise can only be moved; behind a shared pointer the lambda stays copyable, as
    // std::function demands.
    auto promise = std::make_shared<std::promise<void>>();
    BackgroundTask task;
    task.m_result = promise->get_future();
    QThreadPool::globalInstance()->start([promise, work = std::move(work)] {
        try {
            work();
            promise->set_value();
        } catch (...) {
            promise->set_exception(std::current_exception());
        }
    });
    return task;
}

BackgroundTask& BackgroundTask::operator=(BackgroundTask&& other) noexcept {
    if (this != &other) {
        // The old work must end before its future is replaced; its failure message is dropped.
        // Without the self check this would empty the handle.
        wait();
        m_result = std::move(other.m_result);
    }
    return *this;
}

bool BackgroundTask::isFinished() const {
    return !exists() || m_result.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

std::optional<std::string> BackgroundTask::wait() {
    if (!exists()) return std::nullopt;
    try {
        // Rethrows what the work threw and leaves the future invalid, so a second wait() returns
        // at once.
        m_result.get();
    } catch (const std::exception& failure) {
        return innermostMessage(failure);
    } catch (...) {
        return "unknown failure";
    }
    return std::nullopt;
}

}  // namespace vt
