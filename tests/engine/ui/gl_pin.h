// Keeps the GL driver's shared libraries mapped for the whole run (see gl_pin.cpp).
#pragma once

namespace ui_test
{
void PinLoadedLibraries();
}
