// Opens an outside link in the platform's browser; set on the engine as a service by the program. Callers check
// the link with IsOpenableLink first.
#pragma once

#include <string>

namespace Dravik::UI::Popups
{
class ILinkOpener
{
public:
    virtual ~ILinkOpener() = default;
    virtual bool Open(const std::string& url) = 0;
};
} // namespace Dravik::UI::Popups
