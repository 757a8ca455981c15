/*
 * Parses the command line before any window exists, so a bad argument fails early, then builds the
 * environment, window and runtime in the order they depend on each other, loads the scene and
 * runs.
 */
#include "app/options.h"
#include "platform/devices/window.h"

int main(int argc, char** argv) {
    using namespace vt;
    return runProgram("veltrassin", [&] {
        const Options options = Options::parse({argv, argv + argc});
        if (!options.operands.empty()) throw std::runtime_error("unknown option " + options.operands[0]);

        startWindowSystem(Display::Windowed);
        Environment environment = Environment::native(options.dataFolder);
        Window window(options.size);
        Runtime runtime(std::move(environment), window.screen());
        window.attach(runtime);
        startScene(runtime, options.scene);
        window.run();
    });
}
