#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/common/wiring.h"
#include "core/ports/prompts.h"
#include "core/settings/field_rules.h"
#include "core/settings/notify_list.h"

namespace nalvo {

/// The notify page's toolbar: adding, editing and deleting nicknames through the nickname
/// dialog ("nick", or "nick@Network" for one network), naming an entry's network, and the
/// actions on the selected user who is online, taken on a network the user is on.
class NotifyEditor {
  public:
    struct Parts {
        NotifyList& list;
        Prompts& prompts;
        std::function<void(NetworkId network, const std::string& nick)> radarquery;
        std::function<void(NetworkId network, const std::string& nick)> startprivatechat;
        std::function<void(NetworkId network, const std::string& nick)> startdccchat;
        /// Asks which network an entry holds on (its nick, the network it names now): nothing
        /// when cancelled, empty for every network. Without it no network is chosen.
        std::function<std::optional<std::string>(const std::string& nick,
                                                 const std::string& network)>
            askNetwork = nullptr;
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
    /// "Network...": asks which network the selected entry watches on.
    void chooseNetwork();

    bool canAdd() const;
    bool canEdit() const { return hasSelection(); }
    /// Refresh, private chat and DCC chat: only for a selected user who is online.
    bool canReachUser() const;
    bool canChooseNetwork() const { return hasSelection() && bool(m_parts.askNetwork); }

  private:
    bool hasSelection() const;
    std::string askNick(const std::string& caption, const std::string& initial);

    Parts m_parts;
    int m_selected = -1;
};

}  // namespace nalvo
