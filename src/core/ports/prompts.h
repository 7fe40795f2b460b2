#pragma once

#include <optional>
#include <string>
#include <vector>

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
    /// The ban list window of a channel, listing masks in order. Returns the masks the user
    /// selected and chose to unban ("UnBan"), none for "Close".
    virtual std::vector<std::string> banList(const std::string& channel,
                                             const std::vector<std::string>& masks) = 0;
    /// A question answered by one of the given buttons (captions in order, the first is the
    /// default). Returns the index of the button pressed, -1 when the box was closed without.
    virtual int choose(const std::string& title, const std::string& text,
                       const std::vector<std::string>& buttons) = 0;
};

}  // namespace nalvo
