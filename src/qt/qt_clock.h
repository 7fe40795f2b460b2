#pragma once

#include "core/ports/clock.h"

namespace nalvo {

/// The system clock, with dates and times in the user's locale formats.
class QtClock : public Clock {
  public:
    std::int64_t steadyMillis() const override;
    std::int64_t unixSeconds() const override;
    LocalDateTime localNow() const override;
    std::string shortDate(const LocalDateTime& when) const override;
    std::string longTime(const LocalDateTime& when) const override;
};

}  // namespace nalvo
