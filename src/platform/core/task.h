// Work off the main thread. It must touch nothing that the main thread uses, except under a lock both take.
#pragma once

#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <string>

namespace vt {

/// One piece of work on the shared thread pool. Waiting, or destroying the handle, blocks until it has ended.
class BackgroundTask {
public:
    BackgroundTask() = default;
    static BackgroundTask start(std::function<void()> work);
    BackgroundTask(BackgroundTask&&) = default;
    BackgroundTask& operator=(BackgroundTask&& other) noexcept;
    ~BackgroundTask() { wait(); }

    /// A task was started and has not been waited for.
    bool exists() const { return m_result.valid(); }
    bool isFinished() const;
    /// Blocks until it ends; gives the message of its failure, if it threw. The handle is empty afterwards.
    std::optional<std::string> wait();

private:
    std::future<void> m_result;
};

/// A lock that the main thread and background tasks take around what they share.
using MonitorLock = std::mutex;
using Locked = std::lock_guard<std::mutex>;

}  // namespace vt
