// Keeps the GL driver libraries mapped until the process ends. SDL unloads EGL and the Mesa driver when the
// video subsystem quits; the leak checker then meets driver allocations it can no longer attribute and reports
// them as leaks of an unknown module. Pinned, the driver's own globals still reach them.
#include "driver_pin.h"

#include <dlfcn.h>
#include <link.h>

namespace render_test
{
void PinLoadedLibraries()
{
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*)
        {
            if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0')
            {
                // NOLOAD: only takes a reference to what is already there; NODELETE: never unmapped.
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            }
            return 0;
        },
        nullptr);
}
} // namespace render_test

// Mesa's software driver keeps the multisample buffers of a destroyed window (two allocations per multisampled
// window, seen with Mesa 22.3); it is the driver's, not ours, so the leak checker is told to pass over it.
extern "C" const char* __lsan_default_suppressions() { return "leak:swrast_dri.so\n"; }
