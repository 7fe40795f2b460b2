/*
 * Provides a MenuDialogs whose every question comes back at once as cancelled. The menu can then
 * run its code before any window exists. A single function-local instance is shared by all
 * callers.
 */
#include "core/menus/menu_dialogs.h"

namespace nalvo {
namespace {

class CancellingMenuDialogs : public MenuDialogs {
  public:
    std::optional<std::string> topic(const std::string&, const std::string&) override {
        return std::nullopt;
    }
    // A default PasswordAnswer has choice Cancel, and so does the LimitAnswer below.
    PasswordAnswer password(const std::string&, const std::string&) override { return {}; }
    LimitAnswer userLimit(const std::string&, int) override { return {}; }
    std::optional<std::string> soundFile(const std::string&, const std::string&) override {
        return std::nullopt;
    }
    std::vector<std::string> filesToSend(const std::string&) override { return {}; }
    std::optional<std::string> theme(const std::vector<std::string>&) override {
        return std::nullopt;
    }
};

}  // namespace

MenuDialogs& cancellingMenuDialogs() {
    // Created on first call and kept for the program's lifetime, so the returned reference never
    // dangles.
    static CancellingMenuDialogs dialogs;
    return dialogs;
}

}  // namespace nalvo
