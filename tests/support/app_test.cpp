/*
 * Gives a test a temporary folder, a log capture and a driver that lives from launch to quit. The
 * sink is set before any launch, so startup errors count too. A script can run only after a
 * launch, as there is no driver until then.
 */
#include "support/app_test.h"

#include <filesystem>

namespace vt {

AppTest::AppTest() : m_folder(testing::TempDir() + "veltrassin-XXXXXX") {
    if (!mkdtemp(m_folder.data())) throw std::runtime_error("no temporary folder");
    setLogSink([this](LogLevel level, std::string_view line) {
        m_log.emplace_back(line);
        if (level == LogLevel::Error) m_errors.emplace_back(line);
    });
}

AppTest::~AppTest() {
    // The driver ends while the sink still stands, so errors logged during shutdown reach the
    // check below.
    quit();
    setLogSink({});
    EXPECT_THAT(m_errors, testing::IsEmpty());
    std::filesystem::remove_all(m_folder);
}

void AppTest::launch(DriverOptions options) {
    quit();
    if (options.dataFolder.empty()) options.dataFolder = m_folder;
    m_driver.emplace(options, m_output);
}

void AppTest::launchEmpty() {
    launch({.buildScene = [] {}});
}

std::string AppTest::run(std::string_view script) {
    // Drops what earlier scripts printed, so the result holds this script's output alone.
    m_output.str("");
    m_driver->run(script);
    return m_output.str();
}

int AppTest::timesLogged(std::string_view text) const {
    return std::ranges::count_if(m_log, [&](const std::string& line) { return line.find(text) != line.npos; });
}

int AppTest::linesLogged(std::string_view line) const { return int(std::ranges::count(m_log, line)); }

}  // namespace vt
