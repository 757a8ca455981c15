// Compiled shaders, for the use of materials and kernels.
#pragma once

#include <initializer_list>

#include "platform/gpu/parameters.h"
#include "platform/gpu/shader_source.h"

namespace vt {

/// Parameter sets in which a name is looked up, first to last. Null entries are skipped.
using ParameterChain = std::initializer_list<const Parameters*>;

/// One linked OpenGL program. Images and storage blocks state their own `binding`; samplers need not.
class Program {
public:
    Program(const ShaderSource& source, const std::string& macros);
    /// Makes it current, with every input taken from the chain.
    void use(ParameterChain chain) const;
    unsigned glName() const { return m_name; }

private:
    struct Input {
        std::string name;
        unsigned type;  ///< the GLSL type, or 0 for a storage block
        int location, arraySize, unit;
    };

    void findUniforms();
    void findBlocks();
    static void bind(const Input& input, const Parameters::Value* value);

    GlName m_name;
    std::vector<Input> m_inputs;
};

/// A shader file with its variants, each compiled on first use and kept for the life of the process.
class Shader {
public:
    static Shader& named(const std::string& path);

    const ShaderSource& source() const { return m_source; }
    /// Throws std::runtime_error with file and line when the variant does not compile.
    void use(ParameterChain chain);
    /// The variants compiled so far, by their macros.
    const std::map<std::string, Program>& variants() const { return m_variants; }

private:
    explicit Shader(const std::string& path) : m_source(ShaderSource::load(path)) {}

    ShaderSource m_source;
    std::map<std::string, Program> m_variants;
};

}  // namespace vt
