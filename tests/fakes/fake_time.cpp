/*
 * Keeps a virtual millisecond counter that moves only in advance(), plus a base that maps it to
 * calendar seconds. Each FakeTimer adds itself to its owner's list when built and removes itself
 * when destroyed; start() computes a due time from the counter and takes a sequence number.
 * advance() repeatedly picks the earliest due active timer, moves the counter to it, reschedules
 * or deactivates it, then runs its callback.
 */
#include "fakes/fake_time.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>

namespace nalvo::test {

class FakeTime::FakeTimer : public Timer {
  public:
    explicit FakeTimer(FakeTime& time) : m_time(&time) { m_time->m_timers.push_back(this); }
    ~FakeTimer() override {
        // Skipped when the FakeTime was destroyed first, which cleared m_time.
        if (m_time) std::erase(m_time->m_timers, this);
    }

    void setCallback(std::function<void()> onTick) override { m_onTick = std::move(onTick); }
    void start(int intervalMs, bool repeating) override {
        // Negative intervals count as 0; the sequence number orders timers due at the same
        // millisecond.
        m_interval = std::max(0, intervalMs);
        m_repeating = repeating;
        m_active = true;
        m_due = m_time->m_now + m_interval;
        m_sequence = ++m_time->m_sequence;
    }
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }
    int intervalMs() const override { return m_interval; }

    FakeTime* m_time;
    std::function<void()> m_onTick;
    int m_interval = 0;
    bool m_repeating = true;
    bool m_active = false;
    std::int64_t m_due = 0;
    std::uint64_t m_sequence = 0;
};

namespace {
// 2026-12-12 18:00:00 UTC, an arbitrary fixed start so texts in tests are stable.
constexpr std::int64_t kDefaultStart = 1797098400;

std::int64_t daysFromCivil(int y, int m, int d) {
    // Months are renumbered from March so a leap day ends the counting year, which is why January
    // and February count toward the year before; the result is days from the Unix epoch, whose
    // first day gives 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = static_cast<int>(y - era * 400);
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}
}  // namespace

FakeTime::FakeTime() : m_localBaseSeconds(kDefaultStart) {}

FakeTime::~FakeTime() {
    for (FakeTimer* timer : m_timers)
        timer->m_time = nullptr;
}

void FakeTime::advance(std::int64_t ms) {
    const std::int64_t end = m_now + ms;
    // The scan restarts after every tick, so timers started, stopped or destroyed by a callback
    // are seen; callbacks run only after a scan ends, so the vector never changes while iterated.
    for (;;) {
        FakeTimer* next = nullptr;
        for (FakeTimer* timer : m_timers) {
            if (!timer->m_active || timer->m_due > end) continue;
            if (!next || timer->m_due < next->m_due ||
                (timer->m_due == next->m_due && timer->m_sequence < next->m_sequence))
                next = timer;
        }
        if (!next) break;
        m_now = std::max(m_now, next->m_due);
        // A repeating timer gets a fresh sequence number so it follows others due at its new time;
        // a zero interval fires once, as it would stay due forever. Example: a 300 ms repeating
        // timer and advance(1000) fire at 300, 600 and 900, then the due time 1200 ends the loop
        // and the clock stops at 1000.
        if (next->m_repeating && next->m_interval > 0) {
            next->m_due += next->m_interval;
            next->m_sequence = ++m_sequence;
        } else {
            next->m_active = false;
        }
        // The callback may destroy the timer; copy it first.
        std::function<void()> tick = next->m_onTick;
        if (tick) tick();
    }
    m_now = end;
}

void FakeTime::setLocal(const LocalDateTime& when) {
    const std::int64_t days = daysFromCivil(when.year, when.month, when.day);
    // The base is chosen so unixSeconds() returns the requested time now: with 5000 ms elapsed it
    // is the target minus 5, and later advances move the calendar along.
    m_localBaseSeconds =
        days * 86400 + when.hour * 3600 + when.minute * 60 + when.second - m_now / 1000;
}

int FakeTime::activeTimers() const {
    return static_cast<int>(
        std::count_if(m_timers.begin(), m_timers.end(), [](auto* t) { return t->m_active; }));
}

std::int64_t FakeTime::unixSeconds() const {
    return m_localBaseSeconds + m_now / 1000;
}

LocalDateTime FakeTime::localNow() const {
    const std::int64_t secs = unixSeconds();
    std::int64_t days = secs / 86400;
    // Example: 90061 seconds give day 1 and 3661 seconds into it, so 01:01:01.
    std::int64_t rest = secs % 86400;
    // Civil date from day count (proleptic Gregorian).
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int doe = static_cast<int>(days - era * 146097);
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int mp = (5 * doy + 2) / 153;
    LocalDateTime out;
    out.day = doy - (153 * mp + 2) / 5 + 1;
    out.month = mp < 10 ? mp + 3 : mp - 9;
    out.year = static_cast<int>(yoe + era * 400 + (out.month <= 2));
    out.hour = static_cast<int>(rest / 3600);
    out.minute = static_cast<int>(rest % 3600 / 60);
    out.second = static_cast<int>(rest % 60);
    return out;
}

std::string FakeTime::shortDate(const LocalDateTime& when) const {
    char text[32];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", when.month, when.day, when.year);
    return text;
}

std::string FakeTime::longTime(const LocalDateTime& when) const {
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", when.hour, when.minute, when.second);
    return text;
}

std::unique_ptr<Timer> FakeTime::createTimer() {
    return std::make_unique<FakeTimer>(*this);
}

}  // namespace nalvo::test
