#pragma once

#include <gmock/gmock.h>

#include <sstream>

#include "drive/driver.h"

namespace vt {

/// A test with a data folder of its own that can launch the application under the driver.
/// It fails on any OpenGL error and on any logged error that the test has not taken.
class AppTest : public testing::Test {
protected:
    AppTest();
    ~AppTest() override;

    /// Starts the application, after ending the one that ran. The data folder stays.
    void launch(DriverOptions options = {});
    /// Starts it with nothing in the scene.
    void launchEmpty();
    void quit() { m_driver.reset(); }

    Driver& driver() { return *m_driver; }
    /// Runs script lines and returns what they printed.
    std::string run(std::string_view script);
    template <class... Args>
    std::string run(fmt::format_string<Args...> format, Args&&... args) requires(sizeof...(Args) > 0) {
        return run(fmt::format(format, std::forward<Args>(args)...));
    }

    /// A path under the data folder.
    std::string path(const std::string& name = "") const { return m_folder + "/" + name; }
    /// The logged lines of all levels that contain `text`.
    int timesLogged(std::string_view text) const;
    /// The logged lines that are exactly `line`.
    int linesLogged(std::string_view line) const;
    /// The errors logged so far, which then no longer fail the test.
    std::vector<std::string> takeErrors() { return std::exchange(m_errors, {}); }

private:
    std::string m_folder;
    std::vector<std::string> m_log, m_errors;
    std::ostringstream m_output;
    std::optional<Driver> m_driver;
};

}  // namespace vt
