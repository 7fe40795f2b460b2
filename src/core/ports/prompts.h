#pragma once

#include <optional>
#include <string>

namespace nalvo {

/// Modal questions and messages. Each call lets the event loop run until the user answers,
/// so callers must expect re-entry (and re-check what they hold) after it returns.
class Prompts {
  public:
    virtual ~Prompts() = default;

    /// A message box with an OK button.
    virtual void message(const std::string& title, const std::string& text) = 0;
    /// A Yes/No question; true for Yes.
    virtual bool confirm(const std::string& title, const std::string& text) = 0;
    /// A one-line text question; nothing when cancelled.
    virtual std::optional<std::string> askText(const std::string& title, const std::string& label,
                                               const std::string& initial = {}) = 0;
};

}  // namespace nalvo
