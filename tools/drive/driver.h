// The application without a window, on a virtual clock, fed line by line. The lines are listed in docs/driver.md.
#pragma once

#include <chrono>
#include <iosfwd>

#include "platform/runtime.h"

namespace vt {

class bufferTemp;

struct DriverOptions {
    std::string dataFolder;
    Screen screen;
    std::string scene = "painting";
    PlatformKind platform = PlatformKind::Other;
    Language language = Language::English;
    /// Builds the scene in place of a named one.
    std::function<void()> buildScene;
};

class Driver {
public:
    class Words;
    /// A script line that later work brings: it gets the driver and the words after its name.
    using Line = std::function<void(Driver&, Words&)>;
    /// Adds or replaces a line ("status", "command", "color", ...). Lines of the driver's own cannot be replaced.
    static void defineLine(std::string name, Line action);
    /// Runs before each tap: the place to wait until the application takes presses again.
    static void setBeforeTap(std::function<void(Driver&)> wait);

    /// Returns when start-up is over. What lines print goes to `output`.
    Driver(const DriverOptions& options, std::ostream& output);

    /// Runs the lines of a script. Throws std::runtime_error, with the line's number, at the first that fails.
    void run(std::string_view script);

    void frames(int count);
    /// Lets frames pass until the condition holds; throws when it never does.
    void waitUntil(const std::function<bool()>& condition);
    void settle();
    Bitmap shot();

    Runtime& runtime() { return m_runtime; }

    /// Clicks the centre of a control as it is shown; throws when it is not on screen or something covers it.
    void tap(const std::string& name);
    /// The visible controls that take presses, one `NAME X Y W H` line each.
    std::string objects() const;

private:
    void runLine(std::string_view line);
    Vec2 point(Words& words) const;
    void send(InputEvent event);

    void pen(Words& words);
    void touch(Words& words);
    void key(Words& words);
    void stroke(Words& words);
    void time(Words& words);
    void command(const std::string& text);
    /// Until the command debounce has run down, or stands still.
    void waitOutDebounce(const bufferTemp& painting);
    void color(Words& words);
    bufferTemp& controller() const;

    std::ostream& m_output;
    Runtime m_runtime;
    std::chrono::steady_clock::time_point m_lastTime = std::chrono::steady_clock::now();
};

}  // namespace vt
