// Test helper: see driver_pin.cpp.
#pragma once

namespace render_test
{
void PinLoadedLibraries();
}
