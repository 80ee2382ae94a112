/*
 * Answers build questions from preprocessor macros, so both results are fixed when compiling.
 */
#include "engine/core/application_info.h"

namespace engine
{
bool IsDevelopmentBuild()
{
#ifdef OREBIT_DEVELOPMENT_BUILD
    return true;
#else
    return false;
#endif
}

std::string_view ApplicationVersion()
{
#ifdef OREBIT_VERSION
    return OREBIT_VERSION;
#else
    return "0.0.0";
#endif
}
} // namespace engine
