/*
 * Fills the GL function table by asking SDL for every listed name, and stops at the first one that
 * has no address.
 */
#include "engine/render/gl/gl_functions.h"

#include <SDL.h>

namespace engine
{
bool GlFunctions::Load(std::string& missing)
{
// The # operator turns the bare name into text, so Clear is looked up as glClear. The return
// leaves Load itself, with later pointers still unset.
#define OREBIT_GL_LOAD(type, name)                                                                                     \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name));                                                  \
    if (name == nullptr)                                                                                               \
    {                                                                                                                  \
        missing = "gl" #name;                                                                                          \
        return false;                                                                                                  \
    }
    OREBIT_GL_FUNCTIONS(OREBIT_GL_LOAD)
#undef OREBIT_GL_LOAD
    return true;
}
} // namespace engine
