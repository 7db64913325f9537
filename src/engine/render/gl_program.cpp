/*
 * Compiles and links shader pairs and remembers uniform locations. A failure at either stage is
 * logged and leaves no shader or program behind from that attempt. Uniforms are looked up in the
 * linked program, so build() has to succeed first.
 */
#include "engine/render/gl_program.h"

#include <vector>

#include "engine/log/log.h"

namespace bb {
namespace {

GLuint compile(const char* name, GLenum type, const char* src) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        std::vector<char> log(4096);
        glGetShaderInfoLog(s, GLsizei(log.size()), nullptr, log.data());
        logError(std::string("render: shader ") + name + " did not compile: " + log.data());
        glDeleteShader(s);
        return 0;
    }
    return s;
}

} // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

bool GlProgram::build(const char* name, const char* vertexSource, const char* fragmentSource) {
    GLuint vs = compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    // Both stages are compiled before this test, so one run logs the errors of both; the one that
    // did compile must still be deleted.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // Attached shaders are only marked here; GL frees them along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        std::vector<char> log(4096);
        glGetProgramInfoLog(id_, GLsizei(log.size()), nullptr, log.data());
        logError(std::string("render: shader ") + name + " did not link: " + log.data());
        glDeleteProgram(id_);
        // Zero keeps the destructor from deleting the program again.
        id_ = 0;
        return false;
    }
    return true;
}

GLint GlProgram::uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    GLint loc = glGetUniformLocation(id_, name);
    // A missing name is stored as -1 too, so it is asked for only once.
    uniforms_.emplace(name, loc);
    return loc;
}

} // namespace bb
