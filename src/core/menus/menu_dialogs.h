#pragma once

#include <optional>
#include <string>
#include <vector>

namespace nalvo {

/// The answer of the channel password and user limit dialogs.
enum class ModeDialogChoice { Okay, Remove, Cancel };

struct PasswordAnswer {
    ModeDialogChoice choice = ModeDialogChoice::Cancel;
    std::string key;
};

struct LimitAnswer {
    ModeDialogChoice choice = ModeDialogChoice::Cancel;
    int limit = 0;
};

/// The dialogs the conversation menu asks its questions with. Each call is modal and lets the
/// event loop run, so the conversation may be gone when it returns.
class MenuDialogs {
  public:
    virtual ~MenuDialogs() = default;

    /// "Enter Topic for <channel>": the topic, or nothing when cancelled.
    virtual std::optional<std::string> topic(const std::string& caption,
                                             const std::string& current) = 0;
    /// "Enter Password for <channel>": "Okay", "No Password Required" or "Cancel".
    virtual PasswordAnswer password(const std::string& caption, const std::string& current) = 0;
    /// "Enter User Limit for <channel>": a value from 1 to 1000 with "Okay", "No User Limit"
    /// or "Cancel".
    virtual LimitAnswer userLimit(const std::string& caption, int initial) = 0;
    /// One sound file, starting in folder; nothing when cancelled.
    virtual std::optional<std::string> soundFile(const std::string& title,
                                                 const std::string& folder) = 0;
    /// Files to send, starting in folder; empty when cancelled.
    virtual std::vector<std::string> filesToSend(const std::string& folder) = 0;
    /// One of the theme names; nothing when cancelled.
    virtual std::optional<std::string> theme(const std::vector<std::string>& names) = 0;
};

/// Dialogs that are all cancelled at once: the menu's answers before a window is there.
MenuDialogs& cancellingMenuDialogs();

}  // namespace nalvo
