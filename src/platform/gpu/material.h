#pragma once

#include "platform/gpu/parameters.h"

namespace vt {

class Shader;

/// A fragment shader with its parameters. Copying a material gives an independent one.
class Material : public Parameters {
public:
    /// `shader` is a path under shaders/; see shader_source.h for its directives.
    explicit Material(const std::string& shader);

    Shader& shader() const { return *m_shader; }
    const std::string& shaderName() const;
    void setShader(const std::string& shader);
    bool isOpaque() const;

private:
    Shader* m_shader;
};

using MaterialPtr = std::shared_ptr<Material>;

inline MaterialPtr makeMaterial(const std::string& shader) { return std::make_shared<Material>(shader); }
inline MaterialPtr copyOf(const MaterialPtr& material) {
    return material ? std::make_shared<Material>(*material) : nullptr;
}

/// A folder under shaders/ whose kernels are the files NAME.comp. They share one set of parameters.
class ComputeShader : public Parameters {
public:
    using Kernel = Shader*;

    explicit ComputeShader(std::string folder) : m_folder(std::move(folder)) {}

    /// Throws std::runtime_error when there is no such kernel.
    Kernel findKernel(std::string_view name) const;
    /// Runs that many thread groups. Whatever follows sees what they wrote.
    void dispatch(Kernel kernel, int x, int y = 1, int z = 1) const;

private:
    std::string m_folder;
};

using ComputeShaderPtr = std::shared_ptr<ComputeShader>;

}  // namespace vt
