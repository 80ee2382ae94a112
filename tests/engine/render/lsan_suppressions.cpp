// Mesa's software driver keeps the multisample buffers of a destroyed window (two allocations per multisampled
// window, seen with Mesa 22.3); it is the driver's, not ours, so the leak checker is told to pass over it.
extern "C" const char* __lsan_default_suppressions() { return "leak:swrast_dri.so\n"; }
