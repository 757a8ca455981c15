// A seeded run of random pointer, pen, touch, key, resize, host and command input. It must end with no crash, no
// logged error or exception, no OpenGL error, and a canvas that still paints. VELTRASSIN_MONKEY_SEED picks another
// seed, VELTRASSIN_MONKEY_PLATFORM=android (or windows, macos, iphone) another platform; the run prints the seed and
// the last lines it sent when it fails.
#include <fmt/ranges.h>

#include <cstdlib>
#include <deque>
#include <random>

#include "engine/buffer_temp.h"
#include "input/canvas_input.h"
#include "platform/core/files.h"
#include "platform/runtime.h"
#include "platform/scene/collider.h"
#include "platform/ui/canvas.h"
#include "support/app_test.h"
#include "widgets/close_ui.h"

namespace vt {
namespace {

using Monkey = AppTest;

TEST_F(Monkey, RandomInputLeavesAPaintableCanvas) {
    const char* chosen = std::getenv("VELTRASSIN_MONKEY_SEED");
    const unsigned seed = chosen ? unsigned(std::strtoul(chosen, nullptr, 10)) : 20261229u;
    std::mt19937 random(seed);
    const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const auto chance = [&] { return std::uniform_real_distribution<float>(0, 1)(random); };

    static constexpr const char* Keys[] = {"Z",
                                           "S",
                                           "T",
                                           "V",
                                           "H",
                                           "F",
                                           "I",
                                           "P",
                                           "L",
                                           "Tab",
                                           "M",
                                           "N",
                                           "R",
                                           "Y",
                                           "LeftControl+Z",
                                           "LeftAlt+Z",
                                           "LeftControl+M",
                                           "F3",
                                           "F7",
                                           "F8",
                                           "Escape"};
    static constexpr const char* Commands[] = {"add_layer",
                                               "back",
                                               "next",
                                               "layer_move_up",
                                               "layer_move_down",
                                               "engine",
                                               "tools",
                                               "type",
                                               "render",
                                               "draw",
                                               "daub",
                                               "e",
                                               "picker",
                                               "picker_image",
                                               "paperMat_button",
                                               "light_button",
                                               "light_button_y",
                                               "size_button",
                                               "humidity_left",
                                               "humidity_right",
                                               "drawToolsType",
                                               "paper_b",
                                               "reset",
                                               "save",
                                               "blendType",
                                               "shape_button",
                                               "grain_button",
                                               "updateLayer",
                                               "showDraw"};
    static constexpr const char* Sizes[] = {"1280 720", "720 1280", "1000 700", "1920 1080", "640 480"};

    DriverOptions options;
    if (const char* platform = std::getenv("VELTRASSIN_MONKEY_PLATFORM")) {
        const std::string_view name = platform;
        using enum PlatformKind;
        options.platform = name == "android"   ? Android
                           : name == "windows" ? Windows
                           : name == "macos"   ? MacOs
                           : name == "iphone"  ? IPhone
                                               : Other;
    }
    launch(options);
    // A press may have opened the presentation, which covers the painting: the user holds S to come back.
    const auto backToPainting = [&] {
        for (int tries = 0; !scene().find<bufferTemp>("buffer") && tries < 5; ++tries)
            run("up\nup right\npen away\nlift 1\nlift 2\nlift 3\nframes 60\nhold S\nframes 10\nrelease S\nframes 120");
    };
    run("color 220 30 30");
    std::deque<std::string> recent;
    int width = 1280, height = 720;
    const int steps = std::getenv("VELTRASSIN_MONKEY_STEPS") ? std::atoi(std::getenv("VELTRASSIN_MONKEY_STEPS")) : 700;
    for (int i = 0; i < steps; ++i) {
        const int x = pick(-20, width + 20), y = pick(-20, height + 20);
        std::string line, then;
        switch (pick(0, 14)) {
            case 0: line = fmt::format("mouse {} {}", x, y); break;
            case 1: line = fmt::format("mouse {} {}\ndown", x, y); break;
            case 2: line = fmt::format("mouse {} {}\nup", x, y); break;
            case 3: line = fmt::format("mouse {} {}\n{} right", x, y, chance() < 0.5f ? "down" : "up"); break;
            case 4: line = fmt::format("mouse {} {}\nwheel {}", x, y, pick(-3, 3)); break;
            case 5:
                line = fmt::format("pen {} {} {:.2f} {:.2f} {:.2f}", x, y, chance() < 0.3f ? 0 : chance(),
                                   chance() * 2 - 1, chance() * 2 - 1);
                break;
            case 6: line = "pen away"; break;
            case 7:
                line = fmt::format("touch {} {} {} {:.2f}{}", pick(1, 3), x, y, chance(),
                                   chance() < 0.3f ? " stylus" : "");
                break;
            case 8: line = fmt::format("lift {}", pick(1, 3)); break;
            case 9: line = fmt::format("key {}", Keys[pick(0, std::size(Keys) - 1)]); break;
            case 10:
                // Commands wait for the debounce, which rests while mixed or many touches are down: fingers first.
                // Letting go can end a press on the presentation button: the command waits until the painting is back.
                line = "pen away\nup\nlift 1\nlift 2\nlift 3\nframes 3";
                then = fmt::format("command {}", Commands[pick(0, std::size(Commands) - 1)]);
                break;
            case 11: {
                const char* size = Sizes[pick(0, std::size(Sizes) - 1)];
                std::sscanf(size, "%d %d", &width, &height);
                line = fmt::format("resize {}", size);
                break;
            }
            case 12:
                line = fmt::format(R"(host addPoint {{"what":{},"x":{},"y":{},"p":{:.2f}}})",
                                   std::array{1, 6, 5, 15, 3}[pick(0, 4)], x, y, chance());
                break;
            case 13:
                // The shortcut panel is modal, and it takes the user's hands: they let go of everything, open it, and
                // close it again before doing anything else.
                // Letting go can open the presentation, as for a command: the panel waits until the painting is back.
                line = "pen away\nup\nlift 1\nlift 2\nlift 3";
                then = "command shortcut_config\nframes 2\nkey F4\ntap Done";
                break;
            default: line = fmt::format("frames {}", pick(1, 4)); break;
        }
        recent.push_back(then.empty() ? line : line + "\n" + then);

        if (recent.size() > 12) recent.pop_front();
        SCOPED_TRACE(fmt::format("seed {}, step {}, last lines:\n{}", seed, i, fmt::join(recent, "\n")));
        for (const std::string& part : {line, then}) {
            if (part.empty()) continue;
            try {
                run(part);
            } catch (const std::exception& failure) {
                // A command waits out the debounce, and the release of a press on the presentation button may open
                // the presentation meanwhile; any other failure is the test's.
                ASSERT_TRUE(!scene().find<bufferTemp>("buffer") && part.starts_with("command")) << failure.what();
            }
            backToPainting();
            ASSERT_TRUE(scene().find<bufferTemp>("buffer")) << "the painting never came back, seed " << seed;
        }
    }

    // Everything let go (the host's stroke too), the view, the input and a built-in brush set back: the canvas must
    // still take paint where the pointer is.
    run("up\nup right\npen away\nlift 1\nlift 2\nlift 3\nrelease Z\nframes 5");
    run(R"(host addPoint {"what":5,"x":10,"y":10,"p":0})");
    // Letting go, too, can end a press on the presentation button.
    backToPainting();
    ASSERT_TRUE(scene().find<bufferTemp>("buffer")) << "the painting never came back, seed " << seed;
    if (ShortcutPanel* panel = scene().find<CanvasInput>("buffer")->shortcutPanel()) panel->CloseShortcutConfigUi();
    bufferTemp& controller = *scene().find<bufferTemp>("buffer");
    controller.m_sysInfo.manualToolsType = 0;
    run("command drawToolsType\nresize 1280 720\ncommand reset\ncommand draw_temp\nframes 40");
    // The gallery covers the whole screen: a user closes it to paint.
    if (scene().find("lib_close")) run("command lib_close\nframes 40");
    controller.onLoadDraw("data:draw0");
    // A washed brush: a pick of bare canvas may have left the unwashed brush holding nothing.
    controller.brush().m_useImage = 0;
    controller.brush().m_info.reset_color = 1;
    // The size slider at its foot makes a brush of no size, and the alpha slider at its foot a paint of no body: the
    // user moves them up again.
    controller.brush().m_info.size = int(controller.m_draw_size * 0.5f);
    controller.brush().m_color.a = 1;
    controller.m_act = 0;  // a pick armed by the monkey would take the next press
    run("color 220 30 30");
    if (controller.layerStack().count() == 0) run("command add_layer");
    // The user closes the popups that stand over a backdrop by a press beside each, the newest first.
    run("frames 31");
    for (int tries = 0; tries < 20 && !scene().all<close_ui>().empty(); ++tries) {
        scene().all<close_ui>().back()->onClose();
        run("frames 2");
    }
    // Other popups the monkey opened may still cover parts of the canvas, as they would for a user: paint where none
    // is.
    const auto free = [&](int x, int y) {
        const Vec2 at(float(x), float(screen().height - 1 - y));
        const Vec2 world(screenXtoGame(at.x), screenYtoGame(at.y));
        return raycastInterface(at).empty() && !lineTest(Vec3(world, -10), Vec3(world, 10), maskOf(Layer::Ui));
    };
    std::optional<IVec2> band;
    for (int y = 120; y <= 600 && !band; y += 20) {
        for (int x = 100, run = 0; x <= 1180 && !band; x += 10) {
            run = free(x, y) && free(x, y - 15) && free(x, y + 15) ? run + 1 : 0;
            if (run == 10) band = IVec2(x - 90, y);
        }
    }
    const auto shoot = [&] {
        if (std::getenv("VELTRASSIN_MONKEY_SHOT"))
            files::write(std::getenv("VELTRASSIN_MONKEY_SHOT"), driver().shot().encodePng());
    };
    if (!band) shoot();
    ASSERT_TRUE(band) << "no bare canvas left to paint on, seed " << seed;
    const Bitmap before = controller.canvas().texture->read();
    run("stroke {} {} {} {} 12\nsettle", band->x, band->y, band->x + 80, band->y);
    EXPECT_FALSE(controller.canvas().texture->read() == before) << "seed " << seed;
    shoot();
    for (const std::string& error : takeErrors()) ADD_FAILURE() << "seed " << seed << ": " << error;
}

}  // namespace
}  // namespace vt
