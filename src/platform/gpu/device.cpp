/*
 * Sets up OpenGL for the process, either with a context of its own that needs no window or with
 * one a window has made current. Both ways end in useCurrentContext(), which checks the version,
 * sets the state that all drawing relies on and fills in the limits. Until then limits() holds
 * zeros.
 */
#include "platform/gpu/device.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include "platform/core/log.h"

namespace vt::gpu {
namespace {

constexpr const char* NoOpenGl = "Veltrassin needs a graphics driver with OpenGL 4.3";

Limits s_limits;
int s_errorCount = 0;

void GLAPIENTRY report(GLenum source, GLenum type, GLuint, GLenum, GLsizei, const GLchar* message, const void*) {
    // Compiler messages are reported with their file and line where the shader is built.
    if (type != GL_DEBUG_TYPE_ERROR || source == GL_DEBUG_SOURCE_SHADER_COMPILER) return;
    ++s_errorCount;
    logError("OpenGL error: {}", message);
}

}  // namespace

void useOffscreenContext() {
    static EGLContext context = EGL_NO_CONTEXT;
    if (context != EGL_NO_CONTEXT) return;
    // With no display, EGL answers for the extensions of the library itself. This has to be known
    // before the display is asked for, as that call belongs to an extension.
    if (!epoxy_has_egl() || !epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless")) {
        throw std::runtime_error(NoOpenGl);
    }
    const EGLDisplay display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    constexpr EGLint Core43[] = {EGL_CONTEXT_MAJOR_VERSION, 4, EGL_CONTEXT_MINOR_VERSION, 3, EGL_NONE};
    // EGL creates OpenGL ES contexts unless desktop OpenGL is bound first.
    if (eglInitialize(display, nullptr, nullptr) && eglBindAPI(EGL_OPENGL_API)) {
        context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, Core43);
    }
    if (context == EGL_NO_CONTEXT || !eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        throw std::runtime_error(NoOpenGl);
    }
    useCurrentContext();
}

void useCurrentContext() {
    // epoxy gives the version as ten times the major number plus the minor, so 4.3 is 43.
    if (!epoxy_is_desktop_gl() || epoxy_gl_version() < 43) throw std::runtime_error(NoOpenGl);
    glEnable(GL_DEBUG_OUTPUT);
    // Makes the driver call report() within the failing call and on its thread, so the plain
    // counter needs no lock.
    glEnable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
    glDebugMessageCallback(report, nullptr);
    glDisable(GL_DITHER);
    // Lets a surface drawn again at the same depth pass the test; OpenGL's default would drop it.
    glDepthFunc(GL_LEQUAL);

    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &s_limits.maxTextureSize);
    glGetIntegerv(GL_MAX_DRAW_BUFFERS, &s_limits.maxRenderTargets);
    glGetInteger64v(GL_MAX_SHADER_STORAGE_BLOCK_SIZE, &s_limits.maxBufferBytes);
    s_limits.renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
}

const Limits& limits() { return s_limits; }
void finish() { glFinish(); }
int errorCount() { return s_errorCount; }

}  // namespace vt::gpu
