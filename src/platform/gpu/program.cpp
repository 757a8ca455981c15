/*
 * Compiles shader sources into linked programs and feeds them from parameter sets. Shader keeps
 * one entry per path and, within it, one Program per set of macro values. A Program lists its
 * uniforms and storage blocks once after linking; each use makes it current and then binds every
 * listed input to the first value found in the chain. All of this needs a current OpenGL context,
 * and the cached shaders are not freed.
 */
#include "platform/gpu/program.h"

#include <epoxy/gl.h>
#include <fmt/core.h>

namespace vt {
namespace {

constexpr GLenum StorageBlock = 0;

// The first set that holds the name decides, even if its value has the wrong type for the input;
// later sets are then not asked.
const Parameters::Value* lookUp(ParameterChain chain, std::string_view name) {
    for (const Parameters* parameters : chain) {
        if (const Parameters::Value* value = parameters ? parameters->find(name) : nullptr) return value;
    }
    return nullptr;
}

template <class T>
T valueOr(const Parameters::Value* value, T fallback) {
    // Null when there is no value or it holds another type.
    const T* held = std::get_if<T>(value);
    return held ? *held : fallback;
}

/// Like the shaders, it lives as long as the context: until the process ends.
const Texture& whiteTexture() {
    static const Texture* const white = new Texture(Bitmap({1, 1}, {255, 255, 255, 255}));
    return *white;
}

void attachStage(GLuint program, GLenum stage, const ShaderSource& source, const std::string& macros) {
    // The stage may be released on return, since OpenGL keeps an attached shader until its program
    // lets go of it.
    const GlName shader(glCreateShader(stage), [](GLuint id) { glDeleteShader(id); });
    // The version line has to come first. The macros precede the text so that it can test them,
    // and the #line directive that opens the text keeps them from shifting the reported line
    // numbers.
    const char* const pieces[] = {"#version 430 core\n", macros.c_str(), source.text.c_str()};
    glShaderSource(shader, std::size(pieces), pieces, nullptr);
    glCompileShader(shader);
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        char log[4096] = "";
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        throw std::runtime_error(fmt::format("shader {} does not compile: {}", source.files[0], source.explain(log)));
    }
    glAttachShader(program, shader);
}

// Writes to the current program, so use() must have selected it. The components a smaller type
// does not need are ignored: a vec2 takes x and y of the four.
void setNumbers(GLenum type, GLint location, Vec4 value) {
    const glm::ivec4 whole(truncate(value.x), truncate(value.y), truncate(value.z), truncate(value.w));
    switch (type) {
        case GL_FLOAT: return glUniform1fv(location, 1, &value.x);
        case GL_FLOAT_VEC2: return glUniform2fv(location, 1, &value.x);
        case GL_FLOAT_VEC3: return glUniform3fv(location, 1, &value.x);
        case GL_FLOAT_VEC4: return glUniform4fv(location, 1, &value.x);
        case GL_BOOL:
        case GL_INT: return glUniform1iv(location, 1, &whole.x);
        case GL_INT_VEC2: return glUniform2iv(location, 1, &whole.x);
        case GL_INT_VEC3: return glUniform3iv(location, 1, &whole.x);
        case GL_INT_VEC4: return glUniform4iv(location, 1, &whole.x);
        case GL_UNSIGNED_INT: return glUniform1ui(location, whole.x);
        default: throw std::logic_error("a uniform has a type that parameters cannot hold");
    }
}

}  // namespace

Program::Program(const ShaderSource& source, const std::string& macros)
    : m_name(glCreateProgram(), [](GLuint id) { glDeleteProgram(id); }) {
    // The file ending alone decides between a compute program and a vertex and fragment pair. If a
    // step below throws, m_name is already complete and deletes the program.
    if (source.files[0].ends_with(".comp")) {
        attachStage(m_name, GL_COMPUTE_SHADER, source, macros);
    } else {
        attachStage(m_name, GL_VERTEX_SHADER, ShaderSource::load(source.vertexStage), macros);
        attachStage(m_name, GL_FRAGMENT_SHADER, source, macros);
    }
    glLinkProgram(m_name);
    GLint linked = 0;
    glGetProgramiv(m_name, GL_LINK_STATUS, &linked);
    if (!linked) {
        char log[4096] = "";
        glGetProgramInfoLog(m_name, sizeof log, nullptr, log);
        throw std::runtime_error(fmt::format("shader {} does not link: {}", source.files[0], log));
    }
    findUniforms();
    findBlocks();
}

void Program::findUniforms() {
    GLint count = 0, samplers = 0;
    glGetProgramiv(m_name, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        char name[128];
        Input input{};
        glGetActiveUniform(m_name, i, sizeof name, nullptr, &input.arraySize, &input.type, name);
        input.location = glGetUniformLocation(m_name, name);
        input.name = name;
        // OpenGL reports an array as "weights[0]", while parameters are set under "weights".
        if (input.name.ends_with("[0]")) input.name.resize(input.name.size() - 3);
        // Samplers get units 0, 1, 2 and so on in the order they are found. The unit is stored in
        // the program here, so use() has only textures to bind.
        if (input.type == GL_SAMPLER_2D) glProgramUniform1i(m_name, input.location, input.unit = samplers++);
        // An image keeps the binding its shader states, which is read back here.
        if (input.type == GL_IMAGE_2D) glGetUniformiv(m_name, input.location, &input.unit);
        m_inputs.push_back(std::move(input));
    }
}

void Program::findBlocks() {
    GLint count = 0;
    glGetProgramInterfaceiv(m_name, GL_SHADER_STORAGE_BLOCK, GL_ACTIVE_RESOURCES, &count);
    for (GLint i = 0; i < count; ++i) {
        char name[128];
        constexpr GLenum Property = GL_BUFFER_BINDING;
        GLint binding = 0;
        glGetProgramResourceName(m_name, GL_SHADER_STORAGE_BLOCK, i, sizeof name, nullptr, name);
        glGetProgramResourceiv(m_name, GL_SHADER_STORAGE_BLOCK, i, 1, &Property, 1, nullptr, &binding);
        m_inputs.push_back({.name = name, .type = StorageBlock, .unit = binding});
    }
}

void Program::use(ParameterChain chain) const {
    whiteTexture();  // made now, since making it would disturb the units bound below
    glUseProgram(m_name);
    // Inputs that nobody set are bound too, because materials share a program and it would
    // otherwise keep the values of its last user.
    for (const Input& input : m_inputs) bind(input, lookUp(chain, input.name));
}

void Program::bind(const Input& input, const Parameters::Value* value) {
    if (input.type == StorageBlock) {
        const BufferPtr buffer = valueOr<BufferPtr>(value, nullptr);
        // Name 0 unbinds the block, so a buffer from an earlier program does not stay attached.
        glBindBufferBase(GL_SHADER_STORAGE_BUFFER, input.unit, buffer ? buffer->glName() : 0);
    } else if (input.type == GL_SAMPLER_2D) {
        const TexturePtr texture = valueOr<TexturePtr>(value, nullptr);
        glActiveTexture(GL_TEXTURE0 + input.unit);
        glBindTexture(GL_TEXTURE_2D, (texture ? *texture : whiteTexture()).glName());
    } else if (input.type == GL_IMAGE_2D) {
        const TexturePtr texture = valueOr<TexturePtr>(value, nullptr);
        if (!texture) throw std::logic_error(fmt::format("the image {} is not set", input.name));
        glBindImageTexture(input.unit, texture->glName(), 0, GL_FALSE, 0, GL_READ_WRITE, texture->glFormat());
    } else if (input.type == GL_FLOAT_MAT4) {
        // An unset matrix is the identity, not zero.
        const Mat4 matrix = valueOr(value, Mat4(1));
        glUniformMatrix4fv(input.location, 1, GL_FALSE, &matrix[0].x);
    } else if (const auto* vectors = std::get_if<std::vector<Vec4>>(value); vectors && input.type == GL_FLOAT) {
        // A float array takes the first component of each vector.
        std::vector<float> numbers;
        for (const Vec4& each : *vectors) numbers.push_back(each.x);
        // The count is cut to the declared size: 10 values for an array of 8 upload the first 8.
        glUniform1fv(input.location, std::min<int>(numbers.size(), input.arraySize), numbers.data());
    } else if (vectors) {
        glUniform4fv(input.location, std::min<int>(vectors->size(), input.arraySize),
                     reinterpret_cast<const float*>(vectors->data()));
    } else {
        setNumbers(input.type, input.location, valueOr(value, Vec4(0)));
    }
}

Shader& Shader::named(const std::string& path) {
    static auto* const shaders = new std::map<std::string, Shader>;
    auto found = shaders->find(path);
    // The source is loaded before the entry is made, so a failed load leaves nothing behind. Map
    // entries do not move when others are added, which lets materials and kernels hold plain
    // pointers to them.
    if (found == shaders->end()) found = shaders->emplace(path, Shader(path)).first;
    return found->second;
}

void Shader::use(ParameterChain chain) {
    std::string macros;
    for (const std::string& name : m_source.variants) {
        // Setting a variant SAMPLES to 4 adds "#define SAMPLES 4"; an unset one is defined as 0.
        // The names come in the order of the source, so equal values give equal keys.
        macros += fmt::format("#define {} {}\n", name, truncate(valueOr(lookUp(chain, name), Vec4(0)).x));
    }
    // Compiles only when these macros are new. If that throws, no entry is kept and the next use
    // tries again.
    m_variants.try_emplace(macros, m_source, macros).first->second.use(chain);
}

}  // namespace vt
