// The leak checker's pass over Mesa's own leftovers (shared with the engine render tests).
#include "engine/render/lsan_suppressions.cpp"
