#pragma once
// A linked GLSL program and its uniform locations, looked up once.
#include <GLES3/gl3.h>

#include <string>
#include <unordered_map>

namespace bb {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    /// Compiles and links; logs and returns false on failure.
    bool build(const char* name, const char* vertexSource, const char* fragmentSource);
    GLuint id() const { return id_; }
    /// Location of a uniform, -1 if the program has none by that name.
    GLint uniform(const char* name);

private:
    GLuint id_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};

} // namespace bb
