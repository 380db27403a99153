// GlHeaders: the one place that includes OpenGL ES 3.0 (WebGL 2 under emscripten).
#pragma once

#include <GLES3/gl3.h>
