#pragma once

#include <cstdint>
#include <string>

namespace nalvo {

/// A notice for the desktop's notification area.
struct DesktopNotice {
    std::string title;               ///< the conversation ("#chan", a nick)
    std::string text;                ///< what was said, codes removed
    std::uint64_t conversation = 0;  ///< shown when the notice is clicked; 0 for none
};

/// The desktop's notification service. Where none runs, notices are dropped silently.
class DesktopNotifier {
  public:
    virtual ~DesktopNotifier() = default;
    virtual void notify(const DesktopNotice& notice) = 0;
};

}  // namespace nalvo
