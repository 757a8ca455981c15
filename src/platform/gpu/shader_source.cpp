#include "platform/gpu/shader_source.h"

#include <fmt/core.h>

#include <algorithm>
#include <sstream>

#include "platform/core/files.h"
#include "platform/core/text.h"

namespace vt {
namespace {

void applyPragma(ShaderSource& source, const std::string& name, const std::string& value) {
    if (name == "vertex") source.vertexStage = value;
    if (name == "variant") source.variants.push_back(value);
    if (name == "blend") source.blend = value == "premultiplied" ? Blend::Premultiplied : Blend::Alpha;
    if (name == "cull") source.cullBackFaces = true;
}

void append(ShaderSource& source, const std::string& path) {
    // The path is listed before its lines are read, so files that include each other also come to
    // an end.
    if (std::ranges::count(source.files, path)) return;
    const size_t fileNumber = source.files.size();
    source.files.push_back(path);
    source.text += fmt::format("#line 1 {}\n", fileNumber);

    std::istringstream lines(files::readText(shaderPath(path)));
    int lineNumber = 1;
    for (std::string line; std::getline(lines, line); ++lineNumber) {
        std::string directive, name, value;
        // A directive counts only when # is the first character of the line and its word follows
        // without a space.
        if (line.starts_with('#')) std::istringstream(line) >> directive >> name >> value;
        if (directive == "#include") {
            append(source, name.substr(1, name.size() - 2));
            source.text += fmt::format("#line {} {}", lineNumber + 1, fileNumber);
        } else if (directive == "#pragma") {
            applyPragma(source, name, value);
        } else {
            source.text += line;
        }
        source.text += '\n';
    }
}

}  // namespace

std::string shaderPath(const std::string& path) {
    return path.starts_with('/') ? path : files::shareFolder() + "/shaders/" + path;
}

ShaderSource ShaderSource::load(const std::string& path) {
    ShaderSource source;
    append(source, path);
    return source;
}

std::string ShaderSource::explain(const std::string& log) const {
    std::string explained;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        const size_t numberEnd = line.find_first_of(":(");
        const std::optional<int> number = parseInt(line.substr(0, numberEnd));
        // With file 0 being a.frag, "0(12) : error" becomes "a.frag(12) : error". Lines without a
        // known number in front stay as they are.
        if (number && size_t(*number) < files.size()) line.replace(0, numberEnd, files[*number]);
        explained += (explained.empty() ? "" : "\n") + line;
    }
    return explained;
}

}  // namespace vt
