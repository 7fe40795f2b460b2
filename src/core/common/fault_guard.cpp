#include "core/common/fault_guard.h"

#include <cstdio>

namespace nalvo {

std::string FaultGuard::describe(std::string_view what, const std::exception_ptr& error) {
    std::string text = "unknown error";
    try {
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
        text = e.what();
    } catch (...) {
    }
    return "Internal error in " + std::string(what) + ": " + text;
}

void FaultGuard::report(std::string_view what, const std::exception_ptr& error) noexcept {
    try {
        const std::string message = describe(what, error);
        // A reporter that fails, or faults again while reporting, falls back to the terminal.
        if (m_reporter && !m_reporting) {
            m_reporting = true;
            try {
                m_reporter(message);
                m_reporting = false;
                return;
            } catch (...) {
                m_reporting = false;
            }
        }
        std::fprintf(stderr, "nalvoirc: %s\n", message.c_str());
    } catch (...) {
        std::fputs("nalvoirc: Internal error\n", stderr);
    }
}

}  // namespace nalvo
