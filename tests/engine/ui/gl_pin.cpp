// SDL unloads EGL and the Mesa driver when its video subsystem quits; the leak checker then finds the driver's
// allocations without a module to attribute them to. Taking a never-released reference to every library already
// loaded keeps them mapped until the process ends.
#include "gl_pin.h"

#include <dlfcn.h>
#include <link.h>

namespace ui_test
{
void PinLoadedLibraries()
{
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*)
        {
            if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0')
            {
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            }
            return 0;
        },
        nullptr);
}
} // namespace ui_test
