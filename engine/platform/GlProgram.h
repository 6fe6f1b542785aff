#pragma once
// A linked GLSL program and its uniform locations by name. Platform-internal.
#include <epoxy/gl.h>

#include <string>

namespace engine::platform {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; on failure keeps no program and describes why in `error`.
    bool Build(const char* name, const char* vertexSource, const char* fragmentSource,
               std::string& error);
    GLuint id() const { return id_; }
    GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

private:
    GLuint id_ = 0;
};

}  // namespace engine::platform
