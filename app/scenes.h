// The scenes the program can load, registered by name.
#pragma once

namespace engine
{
class Engine;
} // namespace engine

namespace app
{
void RegisterScenes(engine::Engine& engine);
// The scene the program starts on.
const char* FirstSceneName();
} // namespace app
