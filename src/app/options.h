#pragma once

#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "platform/runtime.h"

namespace vt {

/// The command line that the application and the driver share.
struct Options {
    std::string dataFolder;
    IVec2 size{1280, 720};
    std::string scene = "painting";
    std::vector<std::string> operands;

    /// Further options by name; each takes one value.
    using Extras = std::map<std::string, std::function<void(const std::string&)>>;
    /// Throws std::runtime_error with a line for the user.
    static Options parse(std::span<char*> arguments, Extras extras = {});
};

/// Defines the scenes and loads the first one into the runtime.
void startScene(Runtime& runtime, const std::string& name);

/// Runs a program's body. A failure becomes one line on standard error and a non-zero status.
int runProgram(const char* name, const std::function<void()>& body);

}  // namespace vt
