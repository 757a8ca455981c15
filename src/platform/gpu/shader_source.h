// GLSL files under shaders/. The loader adds the version line and understands these directives:
//
//   #include "common/color.glsl"      each file at most once, by its path under shaders/
//   #pragma vertex common/mesh.vert   the vertex stage of a fragment shader (default: a pass over the whole target)
//   #pragma variant NAME              the whole-number parameter NAME is a macro; each value is compiled on its own
//   #pragma blend alpha               or "premultiplied"; without it the shader is opaque
//   #pragma cull back                 faces turned away are dropped
#pragma once

#include <string>
#include <vector>

namespace vt {

enum class Blend { Opaque, Alpha, Premultiplied };

struct ShaderSource {
    std::string text;
    std::vector<std::string> files;  ///< indexed by the source numbers of the text's #line directives
    std::string vertexStage = "common/pass.vert";
    std::vector<std::string> variants;
    Blend blend = Blend::Opaque;
    bool cullBackFaces = false;

    /// Reads a file under shaders/, or one with an absolute path. Throws std::runtime_error.
    static ShaderSource load(const std::string& path);
    /// A compiler's log with file names in place of source numbers.
    std::string explain(const std::string& log) const;
};

std::string shaderPath(const std::string& path);

}  // namespace vt
