#pragma once

#include <functional>
#include <string>

#include "core/common/wiring.h"
#include "core/ports/prompts.h"
#include "core/settings/field_rules.h"
#include "core/settings/notify_list.h"

namespace nalvo {

/// The notify page's toolbar: adding, editing and deleting nicknames through the nickname
/// dialog, and the actions on the selected user who is online.
class NotifyEditor {
  public:
    struct Parts {
        NotifyList& list;
        Prompts& prompts;
        std::function<void(const std::string& nick)> radarquery;
        std::function<void(const std::string& nick)> startprivatechat;
        std::function<void(const std::string& nick)> startdccchat;
    };

    /// The nickname field takes at most this many characters.
    static constexpr std::size_t kMaxNickCharacters = IdentityFieldLimits::kNick;
    /// With this many rows and a row selected, "Add User" is disabled.
    static constexpr std::size_t kAddLimit = 29;
    static constexpr const char* kHint =
        "Most Servers allow a max of 9 characters for Nicknames.  Do not use any of these "
        "characters : ',.+<>!@#$%*:;";

    explicit NotifyEditor(Parts parts) : m_parts(std::move(parts)) {
        requireWired("NotifyEditor", {{"radarquery", bool(m_parts.radarquery)},
                                      {"startprivatechat", bool(m_parts.startprivatechat)},
                                      {"startdccchat", bool(m_parts.startdccchat)}});
    }

    /// The selected row, or -1.
    int selected() const { return m_selected; }
    void select(int row);

    /// "NewNick" followed by one more than the highest number already taken that way.
    std::string proposedNick() const;
    void addUser();
    void editUser();
    void deleteUser();
    void refreshUser();
    void requestPrivateChat();
    void requestDccChat();

    bool canAdd() const;
    bool canEdit() const { return hasSelection(); }
    /// Refresh, private chat and DCC chat: only for a selected user who is online.
    bool canReachUser() const;

  private:
    bool hasSelection() const;
    std::string askNick(const std::string& caption, const std::string& initial);

    Parts m_parts;
    int m_selected = -1;
};

}  // namespace nalvo
