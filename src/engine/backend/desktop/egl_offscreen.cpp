// An offscreen GL ES 3.0 context with no display: Mesa's surfaceless EGL platform. Picture
// tests, benchmarks and screenshots run on it in CI.
#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdio>
#include <string>

#include "engine/backend/platform.h"
#include "engine/log/log.h"

namespace bb::platform {
namespace {

// EGL_NO_DISPLAY means there is nothing to close. A failed open puts both handles back to their
// empty values, so a later call starts afresh.
EGLDisplay display = EGL_NO_DISPLAY;
EGLContext context = EGL_NO_CONTEXT;

bool hasExtension(const char* list, const std::string& name) {
    // A null list counts as having no extensions.
    if (!list) return false;
    // The added spaces make only whole names match, so a name that is merely the start of a longer
    // one is not found.
    std::string all = std::string(" ") + list + " ";
    return all.find(" " + name + " ") != std::string::npos;
}

// Call this before any further EGL call, because eglGetError() reports on the most recent one.
void fail(const std::string& why) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%x", unsigned(eglGetError()));
    logWarning("offscreen: " + why + " (EGL error " + code + ")");
}

} // namespace

bool openOffscreen() {
    // Already open: make it current again (a window may have taken over in between).
    if (context != EGL_NO_CONTEXT) return eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context) == EGL_TRUE;
    // Client extensions are queried without a display, since they decide how the display may be
    // obtained.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    // Both checks are needed: eglGetProcAddress() can return a pointer for a function that is not
    // supported.
    if (!getPlatformDisplay || !hasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        fail("EGL has no surfaceless platform");
        return false;
    }
    display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        fail("could not start EGL");
        // Reset by hand because EGL did not start; closeOffscreen() then has nothing to terminate.
        display = EGL_NO_DISPLAY;
        return false;
    }
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        fail("EGL has no OpenGL ES");
        // Follows fail(), since closing makes EGL calls that would replace the error code being
        // logged.
        closeOffscreen();
        return false;
    }
    const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // The result shows in count: it stays 0 when nothing matches, and the context is then
    // requested without a config.
    eglChooseConfig(display, configAttribs, &config, 1, &count);
    const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    // The renderer draws into its own framebuffers, so the context needs no surface.
    context = eglCreateContext(display, count > 0 ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, contextAttribs);
    if (context == EGL_NO_CONTEXT || !eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        fail("no OpenGL ES 3.0 context without a surface");
        closeOffscreen();
        return false;
    }
    return true;
}

void closeOffscreen() {
    if (display == EGL_NO_DISPLAY) return;
    // Releasing the context first lets eglDestroyContext() free it at once; a context that is
    // still current is only marked for deletion.
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context != EGL_NO_CONTEXT) eglDestroyContext(display, context);
    eglTerminate(display);
    context = EGL_NO_CONTEXT;
    display = EGL_NO_DISPLAY;
}

} // namespace bb::platform
