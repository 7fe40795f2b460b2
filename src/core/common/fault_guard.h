#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace nalvo {

/// The one net between the event loop and the program: whatever the loop calls (a timer, a
/// socket, a click) runs through run(), which catches every exception, reports it as
/// "Internal error in <what>: <text>" and returns, so one fault costs one event, not the run.
class FaultGuard {
  public:
    using Reporter = std::function<void(const std::string&)>;

    /// Where reports go (the status line); without one they go to the standard error.
    void setReporter(Reporter reporter) { m_reporter = std::move(reporter); }

    template <typename Handler>
    void run(std::string_view what, Handler&& handler) noexcept {
        try {
            std::forward<Handler>(handler)();
        } catch (...) {
            report(what, std::current_exception());
        }
    }

    /// Reports the exception as caught from the event loop; never throws.
    void report(std::string_view what, const std::exception_ptr& error) noexcept;

    /// The report's text: "Internal error in <what>: <the exception's text>".
    static std::string describe(std::string_view what, const std::exception_ptr& error);

  private:
    Reporter m_reporter;
    bool m_reporting = false;
};

}  // namespace nalvo
