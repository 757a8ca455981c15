/*
 * Checks that preferences survive a save and a reload, and that background tasks run on another
 * thread, report failures and respect a lock.
 */
#include <gmock/gmock.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include <unistd.h>

#include "platform/core/files.h"
#include "platform/core/preferences.h"
#include "platform/core/task.h"

namespace vt {
namespace {

TEST(Preferences, KeepTheirValuesAcrossASaveAndTolerateADamagedFile) {
    // The process id keeps parallel runs apart, and the folder is removed first in case an earlier
    // run left one behind.
    const std::string path = testing::TempDir() + "veltrassin-preferences-" + std::to_string(getpid()) + "/prefs.json";
    std::filesystem::remove_all(files::folderOf(path));
    {
        Preferences store(path);
        store.setString("Veltrassin.CloudId.00AB", "brush-17");
        store.setInt("count", -3);
        store.setFloat("scale", 0.25f);
        store.setString("gone", "x");
        store.remove("gone");
        store.save();
    }
    Preferences reread(path);
    EXPECT_EQ(reread.getString("Veltrassin.CloudId.00AB"), "brush-17");
    EXPECT_EQ(reread.getInt("count"), -3);
    EXPECT_EQ(reread.getFloat("scale"), 0.25f);
    EXPECT_FALSE(reread.has("gone"));
    // The stored value is 0.25, so reading it as an integer yields the given fallback, 9.
    EXPECT_EQ(reread.getInt("scale", 9), 9);  // not a whole number
    EXPECT_EQ(reread.getString("missing", "fallback"), "fallback");

    // JSON cut off in the middle of a word must load as an empty store rather than throw.
    files::writeText(path, "{\"entries\": [tr");
    EXPECT_FALSE(Preferences(path).has("count"));
    std::filesystem::remove_all(files::folderOf(path));
}

TEST(BackgroundTask, RunsOffTheMainThreadAndReportsTheInnermostFailure) {
    const std::thread::id mainThread = std::this_thread::get_id();
    std::atomic<bool> offMain = false;
    BackgroundTask task = BackgroundTask::start([&] { offMain = std::this_thread::get_id() != mainThread; });
    EXPECT_EQ(task.wait(), std::nullopt);
    EXPECT_TRUE(offMain);
    EXPECT_FALSE(task.exists());

    BackgroundTask failing = BackgroundTask::start([] {
        try {
            throw std::runtime_error("disk full");
        } catch (...) {
            // Wraps the first exception inside a second; wait() must unwrap it and return "disk
            // full", not "write failed".
            std::throw_with_nested(std::runtime_error("write failed"));
        }
    });
    EXPECT_EQ(failing.wait(), "disk full");
}

TEST(BackgroundTask, ALockKeepsTwoWritersOfOneFileApart) {
    MonitorLock lock;
    std::string shared;
    const auto write = [&](char letter) {
        // Held for the whole loop, not for each letter, so the runs cannot interleave. Either
        // thread may go first, which is why the check starts from shared[0].
        const Locked held(lock);
        for (int i = 0; i < 2000; ++i) shared += letter;
    };
    BackgroundTask task = BackgroundTask::start([&] { write('b'); });
    write('m');
    task.wait();
    ASSERT_EQ(shared.size(), 4000u);
    EXPECT_EQ(shared.find_first_not_of(shared[0]), 2000u);  // one whole run, then the other
}

}  // namespace
}  // namespace vt
