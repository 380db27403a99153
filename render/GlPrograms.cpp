/*
 * Hands shader text to GL and links the pair without reading a status back, so a failure stays
 * unnoticed until a status is asked for.
 */
#include "render/GlPrograms.h"

namespace hexfront {

GLuint StartCompiling(GLenum type, const char* head, const char* body) {
    GLuint s = glCreateShader(type);
    const char* parts[2] = {head, body};
    // With null lengths GL reads each string to its terminating zero and joins them, so head must
    // end its own line.
    glShaderSource(s, 2, parts, nullptr);
    glCompileShader(s);
    return s;
}

GLuint StartLinking(GLuint vs, GLuint fs) {
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    return p;
}

std::string WhyNotLinked(GLuint program, GLuint vs, GLuint fs) {
    char log[1024] = {};
    for (GLuint s : {vs, fs}) {
        GLint ok = 0;
        glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
        if (!ok) {
            glGetShaderInfoLog(s, sizeof log, nullptr, log);
            return std::string("shader does not compile: ") + log;
        }
    }
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    return std::string("shaders do not link: ") + log;
}

}  // namespace hexfront
