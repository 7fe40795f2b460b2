#include "core/common/fault_guard.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace nalvo::test {
namespace {

// Whatever a handler throws is reported with what was running, and run() returns normally;
// a reporter that throws in turn does not let the fault out either.
TEST(FaultGuard, ReportsWhatAHandlerThrowsAndReturns) {
    FaultGuard guard;
    std::vector<std::string> reports;
    guard.setReporter([&](const std::string& text) { reports.push_back(text); });
    bool ran = false;
    guard.run("a timer", [&] { ran = true; });
    guard.run("a timer", [] { throw std::out_of_range("basic_string::substr"); });
    guard.run("the window", [] { throw 42; });
    EXPECT_TRUE(ran);
    EXPECT_EQ(reports, (std::vector<std::string>{"Internal error in a timer: basic_string::substr",
                                                 "Internal error in the window: unknown error"}));

    guard.setReporter([](const std::string&) { throw std::runtime_error("no status line"); });
    guard.run("a socket", [] { throw std::runtime_error("boom"); });
    guard.setReporter({});
    guard.run("a socket", [] { throw std::runtime_error("boom"); });
}

}  // namespace
}  // namespace nalvo::test
