/*
 * Ties parameter sets to the shared shaders they feed: a material points at one shader, while a
 * compute folder looks its kernels up by path and dispatches them with its own parameters.
 */
#include "platform/gpu/material.h"

#include <epoxy/gl.h>
#include <fmt/core.h>

#include "platform/core/redraw.h"
#include "platform/gpu/program.h"

namespace vt {

Material::Material(const std::string& shader) : m_shader(&Shader::named(shader)) {}

const std::string& Material::shaderName() const { return m_shader->source().files[0]; }
void Material::setShader(const std::string& shader) { setVisible(m_shader, &Shader::named(shader)); }
bool Material::isOpaque() const { return m_shader->source().blend == Blend::Opaque; }

ComputeShader::Kernel ComputeShader::findKernel(std::string_view name) const {
    return &Shader::named(fmt::format("{}/{}.comp", m_folder, name));
}

void ComputeShader::dispatch(Kernel kernel, int x, int y, int z) const {
    if (x <= 0 || y <= 0 || z <= 0) return;
    kernel->use({this});
    glDispatchCompute(x, y, z);
    // Waits for all kinds of writes, since later work may read them in any way.
    glMemoryBarrier(GL_ALL_BARRIER_BITS);
    requestRedraw();
}

}  // namespace vt
