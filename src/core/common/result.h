#pragma once

#include <string>
#include <utility>

namespace nalvo {

/// The outcome of loading or saving something: success, or failure with a text saying why,
/// in words a user can be shown. A caller that drops a Result drops a failure unnoticed, so
/// the compiler warns about every one that is ignored.
class [[nodiscard]] Result {
  public:
    static Result success() { return Result(true, {}); }
    static Result failure(std::string message) { return Result(false, std::move(message)); }

    bool ok() const { return m_ok; }
    /// Why it failed; empty on success.
    const std::string& message() const { return m_message; }

  private:
    Result(bool ok, std::string message) : m_ok(ok), m_message(std::move(message)) {}

    bool m_ok;
    std::string m_message;
};

}  // namespace nalvo
