// The scenes the program can load, registered by name.
#pragma once

namespace engine
{
class Engine;
class GlWindow;
} // namespace engine

namespace app
{
void RegisterScenes(engine::Engine& engine, engine::GlWindow& window);
// The scene the program starts on.
const char* FirstSceneName();
} // namespace app
