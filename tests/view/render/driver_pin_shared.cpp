// The GL test helper that keeps the driver libraries mapped (shared with the engine render tests).
#include "engine/render/driver_pin.cpp"
