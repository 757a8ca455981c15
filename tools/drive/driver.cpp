/*
 * Plays a text script against the application with no window: a line becomes input events, frames
 * or a direct call into the scene, and each frame advances the clock by a fixed step. run() cuts
 * the script into lines and runLine() looks the first word up in a built-in table, then among the
 * lines added through defineLine(). Input goes through the runtime's queue, so nothing reacts to
 * it until a frame has run. Scripts count y from the top while the runtime counts it from the
 * bottom, so positions are flipped on the way in. A quit request ends frames, waits and the
 * script.
 */
#include "drive/driver.h"

#include <ostream>
#include <sstream>

#include "app/options.h"
#include "drive/pressables.h"
#include "drive/words.h"
#include "engine/buffer_temp.h"
#include "platform/core/files.h"
#include "platform/devices/window.h"
#include "platform/gpu/device.h"

namespace vt {
namespace {

// Runs while the constructor initialises m_runtime, so the window system is already started when
// the Runtime itself is built.
Environment simulatedEnvironment(const DriverOptions& options, std::ostream& output) {
    startWindowSystem(Display::Headless);
    Environment environment = Environment::native(options.dataFolder);
    environment.platform = options.platform;
    environment.language = options.language;
    // The stream is held by reference and must outlive the environment and whatever keeps this
    // callback.
    environment.callHost = [&output](std::string_view method, std::string_view argument) {
        output << "host: " << method << (argument.empty() ? "" : " ") << argument << std::endl;
    };
    files::setDriveRoot(options.platform == PlatformKind::Windows ? environment.persistentFolder + "/drives" : "");
    return environment;
}

// A function-local static, built on first use, so lines can be defined before any Driver exists.
// All drivers in the process share it.
std::map<std::string, Driver::Line, std::less<>>& definedLines() {
    static std::map<std::string, Driver::Line, std::less<>> lines;
    return lines;
}

std::function<void(Driver&)>& beforeTap() {
    static std::function<void(Driver&)> wait;
    return wait;
}

// An unknown name becomes an error here, so a misspelt key fails its line instead of posting
// Key::None.
Key requireKey(const std::string& name) {
    const Key key = keyNamed(name);
    if (key == Key::None) throw std::runtime_error("there is no key named " + name);
    return key;
}

}  // namespace

Driver::Driver(const DriverOptions& options, std::ostream& output)
    : m_output(output), m_runtime(simulatedEnvironment(options, output), options.screen) {
    m_runtime.drawOnDemand = true;
    // A buildScene callback wins over the scene name, which is then ignored.
    options.buildScene ? options.buildScene() : startScene(m_runtime, options.scene);
    settle();
}

void Driver::defineLine(std::string name, Line action) { definedLines()[std::move(name)] = std::move(action); }
void Driver::setBeforeTap(std::function<void(Driver&)> wait) { beforeTap() = std::move(wait); }

// Every check comes before the first event, so a tap that throws has sent no click, though its
// wait may have run frames.
void Driver::tap(const std::string& name) {
    // A registered wait replaces the debounce wait; the two are never combined.
    if (beforeTap()) {
        beforeTap()(*this);
    } else if (const bufferTemp* painting = scene().find<bufferTemp>("buffer")) {
        // A tap is a command: it waits out the debounce of the last one, as a user does.
        waitOutDebounce(*painting);
    }
    // Gathered after the wait, because the frames it ran may have moved, shown or hidden controls.
    const std::vector<Pressable> shown = pressables();
    // With duplicate names the first entry wins, and interface controls are listed before collider
    // objects.
    const auto target = std::ranges::find(shown, name, &Pressable::name);
    if (target == shown.end()) throw std::runtime_error(name + " is not on screen");
    if (const std::optional<std::string> obstacle = obstacleTo(*target)) throw std::runtime_error(*obstacle);
    const Vec2 centre = target->area.center();
    // Areas are measured from the top: on a screen 600 high, a centre at y 100 is sent as 499.
    // Move, press and release each get a frame of their own.
    send(MouseMoveEvent{{centre.x, m_runtime.screen.height - 1 - centre.y}});
    send(KeyEvent{Key::Mouse0, true});
    send(KeyEvent{Key::Mouse0, false});
}

std::string Driver::objects() const {
    std::string listing;
    for (const Pressable& shown : pressables()) {
        listing += fmt::format("{} {} {} {} {}\n", shown.name, std::lround(shown.area.x), std::lround(shown.area.y),
                               std::lround(shown.area.width), std::lround(shown.area.height));
    }
    return listing;
}

// A count of zero or less runs nothing.
void Driver::frames(int count) {
    for (int i = 0; i < count && !m_runtime.quitRequested; ++i) {
        pumpEvents();
        m_runtime.runFrame(Clock::FrameSeconds);
    }
}

void Driver::waitUntil(const std::function<bool()>& condition) {
    // Frames pass quickly here, but transfers take real time; so both clocks must have run out.
    constexpr int FrameLimit = 60 * 60 * 30;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // The condition is tested before each frame, so one that already holds costs no frame. A quit
    // request also ends the wait, so returning does not prove that the condition holds.
    for (int64_t frame = 0; !m_runtime.quitRequested && !condition(); ++frame) {
        // The limit is 108000 frames, 30 minutes at 60 frames a second. A fast run that passes it
        // early goes on until 60 real seconds are over as well.
        if (frame > FrameLimit && std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error("the wait never ends");
        frames(1);
    }
}

void Driver::settle() {
    // One frame first, so that work just started can post its events or mark itself busy before
    // the first test.
    frames(1);
    waitUntil([] {
        return !input().hasPendingEvents() && std::ranges::none_of(scene().all<Component>(), &Component::isBusy);
    });
}

Bitmap Driver::shot() {
    Bitmap picture = m_runtime.screenImage().read();
    // The picture is made opaque whatever alpha the drawing left behind.
    for (Pixel& pixel : picture.pixels) pixel.a = 255;
    return picture;
}

void Driver::run(std::string_view script) {
    std::istringstream lines{std::string(script)};
    int number = 0;
    for (std::string line; !m_runtime.quitRequested && std::getline(lines, line);) {
        // Blank and comment lines count too, so the number in an error matches the line in the
        // script.
        ++number;
        try {
            // Drops comments: "frames 3 # wait" becomes "frames 3", while "tap a#b" stays whole
            // because no space precedes the mark. The temporary string lives until runLine()
            // returns, and Words only views it, so an action must not keep its words.
            runLine(line.substr(0, line.starts_with('#') ? 0 : line.find(" #")));
        } catch (const std::exception& failure) {
            throw std::runtime_error(fmt::format("line {}: {}: {}", number, trimmed(line), failure.what()));
        }
    }
}

void Driver::runLine(std::string_view line) {
    Words words(line);
    // Also catches a comment indented with a tab, which the search for a space and a mark does not
    // cut.
    if (words.empty() || words.peek().starts_with('#')) return;
    // The button name is optional and the left button is the default. Any other word stays in the
    // line and is reported after the event has been sent.
    const auto button = [&] {
        return words.accept("right") ? Key::Mouse1 : words.accept("middle") ? Key::Mouse2 : Key::Mouse0;
    };

    // clang-format off
    const std::map<std::string_view, std::function<void()>> actions = {
        {"frames",  [&] { frames(words.integer()); }},
        {"seconds", [&] { frames(truncate(std::ceil(words.number() * 60))); }},
        {"settle",  [&] { settle(); }},
        {"mouse",   [&] { send(MouseMoveEvent{point(words)}); }},
        {"down",    [&] { send(KeyEvent{button(), true}); }},
        {"up",      [&] { send(KeyEvent{button(), false}); }},
        {"wheel",   [&] { send(WheelEvent{words.integer()}); }},
        {"pen",     [&] { pen(words); }},
        {"touch",   [&] { touch(words); }},
        {"lift",    [&] { send(LiftEvent{words.integer()}); }},
        {"key",     [&] { key(words); }},
        {"hold",    [&] { send(KeyEvent{requireKey(words.word()), true}); }},
        {"release", [&] { send(KeyEvent{requireKey(words.word()), false}); }},
        {"type",    [&] { send(TextEvent{words.rest()}); }},
        {"stroke",  [&] { stroke(words); }},
        {"host",    [&] { const std::string method = words.word();
                          if (!scene().sendMessage("buffer", method, words.rest())) throw std::runtime_error("nothing takes it");
                          frames(1); }},
        {"resize",  [&] { m_runtime.screen.width = std::clamp(words.integer(), 1, 8192);
                          // Width is read before height. Both are clamped, so "resize 0 9000"
                          // gives a screen of 1 by 8192.
                          m_runtime.screen.height = std::clamp(words.integer(), 1, 8192);
                          frames(1); }},
        {"shot",    [&] { files::write(words.rest(), shot().encodePng()); }},
        {"time",    [&] { time(words); }},
        {"tap",     [&] { tap(words.word()); }},
        {"objects", [&] { m_output << objects() << std::flush; }},
        {"command", [&] { command(words.rest()); }},
        {"color",   [&] { color(words); }},
        {"status",  [&] { m_output << controller().statusText() << std::endl; }},
    };
    // clang-format on
    const std::string name = words.word();
    // The built-in table is searched first, so a defined line of the same name is never reached.
    if (const auto action = actions.find(name); action != actions.end()) {
        action->second();
    } else if (const auto defined = definedLines().find(name); defined != definedLines().end()) {
        defined->second(*this, words);
    } else {
        throw std::runtime_error("unknown line");
    }
    // Checked after the action, which has therefore already taken effect when this throws.
    if (!words.empty()) throw std::runtime_error("too many arguments");
}

Vec2 Driver::point(Words& words) const {
    const float x = words.number();
    // On a screen 600 high, a script y of 0 becomes 599 and 599 becomes 0. The height is read at
    // each call, so positions after a resize follow the new size.
    return {x, m_runtime.screen.height - 1 - words.number()};
}

void Driver::send(InputEvent event) {
    m_runtime.input.post(std::move(event));
    frames(1);
}

void Driver::pen(Words& words) {
    // The pen leaves from where it last was; the other fields keep their defaults.
    if (words.accept("away")) return send(Pen{.position = input().pen().value_or(Pen{}).position});
    Pen pen{.position = point(words), .pressure = words.number(), .inRange = true};
    // Pressure alone decides contact: 0 hovers in range, anything above it touches.
    pen.tip = pen.pressure > 0;
    if (!words.empty()) pen.tilt = Vec2{words.number(), words.number()};
    send(pen);
}

void Driver::touch(Words& words) {
    Touch touch{.id = words.integer(), .position = point(words), .pressure = 1};
    // Pressure may be left out before "stylus", so that word must be ruled out before a number is
    // read. "touch 1 10 20 stylus" keeps pressure 1.
    if (!words.empty() && words.peek() != "stylus") touch.pressure = words.number();
    if (words.accept("stylus")) touch.type = TouchType::Stylus;
    send(touch);
}

void Driver::key(Words& words) {
    std::vector<Key> chord;
    std::istringstream names(words.word());
    // All names are resolved before anything is posted, so a chord with an unknown key presses
    // none of them.
    for (std::string name; std::getline(names, name, '+');) chord.push_back(requireKey(name));
    // Keys go down one frame apart in the order written, so the earlier ones are already held when
    // the last arrives. They are released together in one frame.
    for (const Key key : chord) {
        m_runtime.input.post(KeyEvent{key, true});
        send(TextEvent{.editKey = key});
    }
    for (const Key key : chord) m_runtime.input.post(KeyEvent{key, false});
    frames(1);
}

void Driver::stroke(Words& words) {
    constexpr int RestingSteps = 6;  // the brush trails the pointer, and needs these to arrive
    const Vec2 from = point(words), to = point(words);
    // At least one step, since the interpolation below divides by this.
    const int steps = std::max(words.integer(), 1);
    // A pressure at the end of the line makes this a pen stroke; without one the mouse draws it.
    const std::optional<float> pressure = words.empty() ? std::nullopt : std::optional(words.number());
    const auto place = [&](Vec2 position, bool down) {
        if (pressure)
            return input().post(
                Pen{.position = position, .pressure = down ? *pressure : 0, .tip = down, .inRange = true});
        input().post(MouseMoveEvent{position});
        input().post(KeyEvent{Key::Mouse0, down});
    };

    place(from, true);
    frames(1);
    // With 10 steps there are 16 rounds: round 5 is halfway, round 10 reaches the end, and rounds
    // 11 to 16 stay there because the fraction is capped at 1.
    for (int step = 1; step <= steps + RestingSteps; ++step) {
        place(glm::mix(from, to, std::min(float(step) / steps, 1.f)), true);
        // Waits for the frame clock to step, so each position is in place for at least one step
        // before the next one is posted.
        waitUntil([before = frameClock().step] { return frameClock().step > before; });
    }
    place(to, false);
    frames(1);
    // The pen is lifted first and only then sent once more with default state, a frame later.
    if (pressure) send(Pen{.position = to});
}

bufferTemp& Driver::controller() const {
    bufferTemp* found = scene().find<bufferTemp>("buffer");
    if (!found) throw std::runtime_error("there is no painting controller");
    return *found;
}

void Driver::waitOutDebounce(const bufferTemp& painting) {
    // A counter that stands still is one nothing counts down (an open shortcut panel takes the input, a playback
    // owns the canvas): a user would not wait for it, and what they give meanwhile may be dropped.
    waitUntil([&painting, last = -1, still = 0]() mutable {
        if (painting.m_button_t <= 1) return true;
        // A counter stuck at 5 gives 0, 1, 2, 3 on successive tests and ends the wait after three
        // frames; one going 5, 4, 3 resets to 0 each time.
        still = painting.m_button_t == last ? still + 1 : 0;
        last = painting.m_button_t;
        return still >= 3;
    });
}

void Driver::command(const std::string& text) {
    waitOutDebounce(controller());
    // Looked up again, because the frames of the wait may have changed the scene.
    controller().onButton(text);
    frames(1);
}

void Driver::color(Words& words) {
    // All three are read before the brush is touched, so a missing number leaves it unchanged.
    // They run from 0 to 255: "255 128 0" becomes about 1, 0.5, 0, and alpha is kept.
    const float r = words.number(), g = words.number(), b = words.number();
    // As a colour control chooses it: the brush paints with it from its next stroke, washed or not.
    Brush& brush = controller().brush();
    brush.m_color = Color{r / 255, g / 255, b / 255, brush.m_color.a};
    brush.m_useImage = 0;
    brush.m_loadColor = true;
    frames(1);
}

void Driver::time(Words& words) {
    // Asking for the image and then waiting for the GPU puts outstanding drawing inside the
    // measured span.
    m_runtime.screenImage();
    gpu::finish();
    const auto now = std::chrono::steady_clock::now();
    // Each line reports the time since the previous one. The first counts from construction,
    // before the scene was started, so it includes start-up.
    const double milliseconds = std::chrono::duration<double, std::milli>(now - std::exchange(m_lastTime, now)).count();
    m_output << fmt::format("{} {:.1f}", words.rest(), milliseconds) << std::endl;
    m_runtime.drawOnDemand = false;  // what is timed from here on includes drawing the frames
}

}  // namespace vt
