// GlPrograms: the renderer's shaders compiled and linked into programs, and the reason when a
// program does not link. Compiling and linking only start the work, which a driver may finish in
// the background; asking for a status waits for it.
#pragma once

#include <string>

#include "render/GlHeaders.h"

namespace hexfront {

// A shader from its head (version and defines) and its body.
GLuint StartCompiling(GLenum type, const char* head, const char* body = "");
GLuint StartLinking(GLuint vertexShader, GLuint fragmentShader);
// The reason a program did not link: a shader's compile log when one failed, else the link log.
std::string WhyNotLinked(GLuint program, GLuint vertexShader, GLuint fragmentShader);

}  // namespace hexfront
