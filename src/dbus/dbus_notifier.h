#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/ports/desktop_notifier.h"

namespace nalvo {

class NoticeListener;

/// Desktop notices through the freedesktop notification service on the D-Bus session bus
/// (org.freedesktop.Notifications), on Wayland and X11 alike. Clicking a notice reports its
/// conversation. Where no bus or no service is there, notices are dropped silently.
class DbusNotifier final : public DesktopNotifier {
  public:
    /// `busAddress` names a bus to use instead of the session bus (tests start their own).
    explicit DbusNotifier(std::function<void(std::uint64_t conversation)> activated,
                          const std::string& busAddress = {});
    ~DbusNotifier() override;
    DbusNotifier(const DbusNotifier&) = delete;
    DbusNotifier& operator=(const DbusNotifier&) = delete;

    void notify(const DesktopNotice& notice) override;

  private:
    std::unique_ptr<NoticeListener> m_listener;
};

}  // namespace nalvo
