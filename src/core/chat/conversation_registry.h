#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/chat/decorated_line.h"
#include "core/chat/picker_state.h"
#include "core/chat/tpickeritem.h"
#include "core/common/network_id.h"
#include "core/common/signal.h"

namespace nalvo {

class Clock;
class NetworkConversations;
class StatusLine;
class TextMeasurer;
struct Settings;

/// Every conversation of the program in one ordered list, with the picker that shows it.
///
/// Order: the six fixed entries "Settings", "Server Msgs.", "Public Chat", "Private Chat",
/// "DCC Chat", "Files" from index 0; each new channel, private or DCC chat goes directly after
/// the last entry of its own kind or its section header, so each section lists its
/// conversations in order of creation. "Server Msgs." is always at index 1.
///
/// For widgets: walk the records by index (`count`, `at`), follow `added`, `removed` and
/// `rowChanged` and the picker's signals, and keep panes by record id: a record may be
/// closed by any handler that lets events run, so re-find it with `findbypanel` afterwards.
class ConversationRegistry {
  public:
    struct Parts {
        TextMeasurer& measurer;
        Clock& clock;
        StatusLine& status;
        const Settings& settings;
        std::filesystem::path programFolder;
    };

    explicit ConversationRegistry(Parts parts);
    ~ConversationRegistry();
    ConversationRegistry(const ConversationRegistry&) = delete;
    ConversationRegistry& operator=(const ConversationRegistry&) = delete;

    /// Empties the registry and adds the six fixed entries; other networks are forgotten.
    void pickersetup();

    // Networks. The first network is always there: its "Server Msgs." is the fixed entry and
    // its conversations fill the sections. Each further network's conversations follow its own
    // "Server Msgs." row at the end of the list. Every form below that takes no network means
    // the first one.
    /// Adds another network's "Server Msgs." row, captioned with the network's name.
    void addNetwork(NetworkId network, const std::string& caption);
    /// Closes every conversation of a network other than the first, and its row.
    void removeNetwork(NetworkId network);
    /// Names a network (its server's host, then its NETWORK= name once known). Its
    /// "Server Msgs." row shows the name while more than one network is open; alone, the first
    /// network's row is "Server Msgs." as always.
    void setNetworkCaption(NetworkId network, const std::string& caption);
    bool hasNetwork(NetworkId network) const { return findNetwork(network) != nullptr; }
    /// The conversations of one network, as the handlers of its connection see them.
    NetworkConversations network(NetworkId network);

    /// A connection's view of its server: its case folding compares names of its network's
    /// conversations and its ranks fill their nick lists. Classic defaults until set; features
    /// must outlive the registry.
    void useServerFeatures(NetworkId network, const ServerFeatures& features);
    void useServerFeatures(const ServerFeatures& features) {
        useServerFeatures(kFirstNetwork, features);
    }
    const ServerFeatures& serverFeatures(NetworkId network = kFirstNetwork) const;
    /// Dresses each new channel, private and DCC chat in its theme before its pane is made.
    void setDresser(std::function<void(Tpickeritem&)> dress) { m_dress = std::move(dress); }
    /// Shapes each line before the chat view and the log take it (time stamp, colours).
    using Decorator = std::function<DecoratedLine(const Tpickeritem&, std::string_view, TextStyle)>;
    void setDecorator(Decorator decorate) { m_decorate = std::move(decorate); }

    // Creators: the caller checks with the finders first. Each new conversation is hidden,
    // marked as having new text, and logged when "Auto-Log all Chats" is on.
    /// A channel the user asked to join (see `expectJoin`) is shown at once instead.
    Tpickeritem& openchannel(NetworkId network, const std::string& name);
    Tpickeritem& openchannel(const std::string& name) { return openchannel(kFirstNetwork, name); }
    Tpickeritem& openprivate(NetworkId network, const std::string& nick,
                             const std::string& address);
    Tpickeritem& openprivate(const std::string& nick, const std::string& address) {
        return openprivate(kFirstNetwork, nick, address);
    }
    /// A DCC chat opened by connecting to the peer.
    Tpickeritem& opendccchat(NetworkId network, const std::string& nick, const std::string& host);
    Tpickeritem& opendccchat(const std::string& nick, const std::string& host) {
        return opendccchat(kFirstNetwork, nick, host);
    }
    /// A DCC chat opened by accepting the peer's connection.
    Tpickeritem& opendccchatlisten(NetworkId network, const std::string& nick,
                                   const std::string& host);
    Tpickeritem& opendccchatlisten(const std::string& nick, const std::string& host) {
        return opendccchatlisten(kFirstNetwork, nick, host);
    }

    /// The user asked to join these channels (a JOIN argument: "#a,#b key"): each is shown,
    /// its entry box focused, when the server's confirmation opens it. Channels joined any
    /// other way (an invitation, the server's doing) open hidden with their row in bold.
    void expectJoin(NetworkId network, std::string_view channels);
    void expectJoin(std::string_view channels) { expectJoin(kFirstNetwork, channels); }
    /// The desktop settings of the chat layout changed (nick column, monospace): every chat
    /// view lays its lines out again.
    void applyViewOptions();
    /// Displays a conversation filling the main area with its entry box focused, as a click
    /// on its row does.
    void show(Tpickeritem& record);

    // Finders: names compare with the server's case folding; the first match wins.
    Tpickeritem* findchannel(NetworkId network, std::string_view name) const;
    Tpickeritem* findchannel(std::string_view name) const {
        return findchannel(kFirstNetwork, name);
    }
    Tpickeritem* findprivate(NetworkId network, std::string_view nick) const;
    Tpickeritem* findprivate(std::string_view nick) const {
        return findprivate(kFirstNetwork, nick);
    }
    Tpickeritem* findbyview(const Tchattext* chatview) const;
    /// The record with this id (the pane's key), or none once it has closed.
    Tpickeritem* findbypanel(std::uint64_t id) const;

    std::size_t count() const { return m_items.size(); }
    Tpickeritem& at(std::size_t index) const { return *m_items[index]; }
    /// The index of a record, or -1.
    int indexOf(const Tpickeritem& record) const;
    /// A network's "Server Msgs." entry (the first network's at index 1); none before
    /// `pickersetup` or for a network not added.
    Tpickeritem* serverMessages(NetworkId network = kFirstNetwork) const;
    /// The conversations of a network, its "Server Msgs." first, in list order.
    std::vector<Tpickeritem*> records(NetworkId network) const;

    // Text.
    /// Appends a line to the chat view, writes it to the log, and marks a conversation that
    /// is not displayed as having new text. Lets no other work run and closes nothing, so the
    /// record is still there afterwards: its signals go to widgets, which only repaint.
    void addline(Tpickeritem& record, std::string_view text, TextStyle style);
    /// The server's time (Unix milliseconds) of the server line being handled, none when it
    /// carried none; the time stamps of the lines it adds show that time.
    void setLineTime(std::optional<std::int64_t> unixMillis) { m_lineTime = unixMillis; }
    std::optional<std::int64_t> lineTime() const { return m_lineTime; }
    /// The server line being handled is replayed history: its lines ask for no attention,
    /// and a line marks where history begins and where live lines take over again.
    void setLineReplayed(bool replayed) { m_lineReplayed = replayed; }
    bool lineReplayed() const { return m_lineReplayed; }
    /// Appends a line of the server to a network's "Server Msgs.".
    void servermessage(NetworkId network, std::string_view text);
    void servermessage(std::string_view text) { servermessage(kFirstNetwork, text); }
    /// A notice on the status line.
    void statusline(const std::string& text);
    /// Sets the caption above the chat view.
    void setTitle(Tpickeritem& record, std::string title);

    // Logging ("Log to File").
    void startLogging(Tpickeritem& record);
    void stopLogging(Tpickeritem& record);

    // Closing.
    /// Closes a conversation: unless quitting the display moves to a neighbouring row first;
    /// the log gets its footer; the record is removed.
    void closeconversation(Tpickeritem& record, bool quitting);
    /// Close the first conversation whose channel (or nick) matches, whatever its class; a
    /// fixed entry is never matched.
    void closechannel(NetworkId network, std::string_view name);
    void closechannel(std::string_view name) { closechannel(kFirstNetwork, name); }
    void closeprivate(NetworkId network, std::string_view nick);
    void closeprivate(std::string_view nick) { closeprivate(kFirstNetwork, nick); }
    /// Closes the first DCC chat with this nick.
    void closedccchat(std::string_view nick);
    /// What `closeall` does with the fixed entries.
    enum class FixedEntries { Keep, Remove };
    /// Closes every conversation, quitting, from the last to the first, and forgets the joins
    /// the user asked for. When the connection went down the fixed entries stay; at exit they
    /// are removed as well.
    void closeall(FixedEntries fixed = FixedEntries::Remove);
    /// Closes every conversation of one network, quitting, and forgets the joins asked for on
    /// it; its "Server Msgs." stays. DCC chats are kept with the first network's.
    void closeNetwork(NetworkId network);

    PickerState& picker() { return m_picker; }
    const PickerState& picker() const { return m_picker; }
    StatusLine& status() const { return m_parts.status; }

    /// A record was inserted (at its index).
    Signal<Tpickeritem&> added;
    /// A record with this id left the registry; its pane goes.
    Signal<std::uint64_t> removed;
    /// A record's row looks different (new text mark, caption, title).
    Signal<std::uint64_t> rowChanged;
    /// An open conversation took another theme: its pane takes the new looks.
    Signal<std::uint64_t> restyled;
    /// A line was appended to a conversation (after its chat view and log took it).
    Signal<Tpickeritem&, const DecoratedLine&> lineAdded;

  private:
    struct NetworkPlace {
        NetworkId id;
        const ServerFeatures* features;
        std::string caption;
        /// Folded names of the channels the user is joining; the oldest go first, so names
        /// the server never confirms cannot pile up.
        std::deque<std::string> expected;
    };
    const NetworkPlace* findNetwork(NetworkId network) const;
    NetworkPlace& place(NetworkId network);
    const NetworkPlace& place(NetworkId network) const;

    std::unique_ptr<Tpickeritem> create(PickerKind kind, ConversationClass classCode,
                                        const std::string& name);
    // Inserts after the last record of its network that is of its own kind or of one of
    // `after`, else at the end.
    Tpickeritem& insert(std::unique_ptr<Tpickeritem> record,
                        std::initializer_list<PickerKind> after);
    void finishOpening(Tpickeritem& record, ConversationLog::Kind logKind);
    void remove(std::size_t index);
    bool takeExpected(NetworkId network, std::string_view channel);
    // Captions the first network's row with its name while other networks are open.
    void captionFirstNetwork();
    std::string logFolder(NetworkId network) const;

    Parts m_parts;
    std::vector<std::unique_ptr<Tpickeritem>> m_items;
    std::uint64_t m_lastId = 0;
    PickerState m_picker;
    std::function<void(Tpickeritem&)> m_dress;
    Decorator m_decorate;
    std::optional<std::int64_t> m_lineTime;
    bool m_lineReplayed = false;
    ServerFeatures m_classicFeatures;
    std::vector<NetworkPlace> m_networks;
};

}  // namespace nalvo
