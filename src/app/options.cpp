/*
 * Turns the command line into Options and gives programs a common way to start and to fail. Each
 * option name maps to a handler that stores or checks its value. Errors travel as exceptions up to
 * runProgram, which prints them and sets the exit status.
 */
#include "app/options.h"

#include <cstdio>

#include "platform/core/text.h"
#include "scenes/scenes.h"

namespace vt {
namespace {

IVec2 parseSize(const std::string& text) {
    constexpr int MaxSide = 8192;
    const size_t cross = text.find('x');
    // Without an 'x', cross + 1 wraps to 0, so both halves read the whole text and the check below
    // refuses it. An unreadable number becomes 0, which is also out of range.
    const IVec2 size(parseInt(text.substr(0, cross)).value_or(0), parseInt(text.substr(cross + 1)).value_or(0));
    if (cross == text.npos || size != glm::clamp(size, 1, MaxSide)) {
        throw std::runtime_error("--size takes WIDTHxHEIGHT, such as 1280x720");
    }
    return size;
}

}  // namespace

Options Options::parse(std::span<char*> arguments, Extras known) {
    Options options;
    known["--data"] = [&](const std::string& value) { options.dataFolder = value; };
    known["--size"] = [&](const std::string& value) { options.size = parseSize(value); };
    known["--scene"] = [&](const std::string& value) {
        if (value != "painting" && value != "lab" && value != "probes" && value != "widgets")
            throw std::runtime_error("--scene takes painting, lab, probes or widgets");
        options.scene = value;
    };
    for (size_t i = 1; i < arguments.size(); ++i) {
        const std::string word = arguments[i];
        if (word == "-" || !word.starts_with('-')) {
            options.operands.push_back(word);
            continue;
        }
        // Looking the name up first matters: known[word] would insert an empty function for an
        // unknown name.
        if (!known.contains(word)) throw std::runtime_error("unknown option " + word);
        // The next word is the value even if it starts with '-'.
        if (++i == arguments.size()) throw std::runtime_error(word + " needs a value");
        known[word](arguments[i]);
    }
    return options;
}

void startScene(Runtime& runtime, const std::string& name) {
    defineScenes();
    runtime.scene.load(name);
}

int runProgram(const char* name, const std::function<void()>& body) {
    try {
        body();
        return EXIT_SUCCESS;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s: %s\n", name, failure.what());
        return EXIT_FAILURE;
    }
}

}  // namespace vt
