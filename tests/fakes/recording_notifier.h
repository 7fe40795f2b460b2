#pragma once

#include <vector>

#include "core/ports/desktop_notifier.h"

namespace nalvo::test {

/// A desktop notification service that keeps every notice it is given.
struct RecordingNotifier final : DesktopNotifier {
    void notify(const DesktopNotice& notice) override { notices.push_back(notice); }
    std::vector<DesktopNotice> notices;
};

}  // namespace nalvo::test
