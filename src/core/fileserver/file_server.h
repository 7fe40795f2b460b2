#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/common/result.h"
#include "core/common/signal.h"
#include "core/dcc/file_server_hooks.h"
#include "core/fileserver/credit_list.h"
#include "core/fileserver/served_tree.h"

namespace nalvo {

class Clock;
class ConversationRegistry;
class DccChats;
class DccTransfers;
class DccNetworks;
class Timer;
class TimerFactory;
struct Settings;

/// The file server: other users type the trigger word, get a DCC chat in which they browse
/// the root folder and fetch files by DCC, within the limits of visitors at once, files per
/// visit and idle time, or in ratio mode within a byte credit that their uploads earn. It
/// also posts a timed advertisement to a channel and keeps the statistics. Nothing outside
/// the root folder is ever listed or sent, and the root's own place on disk is never shown.
class FileServer : public FileServerHooks {
  public:
    struct Parts {
        ConversationRegistry& conversations;
        DccNetworks& networks;
        DccChats& chats;
        DccTransfers& transfers;
        TimerFactory& timers;
        const Clock& clock;
        Settings& settings;
        std::filesystem::path programFolder;
    };

    struct Statistics {
        std::uint32_t failedConnects = 0;  ///< "Busy Signals"
        std::uint64_t bytesSent = 0;
        std::uint64_t bytesReceived = 0;
        double bestRate = 0;
        std::uint32_t totalGets = 0;
        std::uint32_t sentToday = 0;  ///< files sent since local midnight
    };

    /// A visitor now, as the "Files" page shows it.
    struct VisitorRow {
        std::string nick;
        std::string folder;
        std::optional<std::uint64_t> credit;  ///< ratio mode only
    };

    static constexpr int kTimedMessageMs = 60000;
    static constexpr int kHeartbeatMs = 3000;
    static constexpr const char* kIdleGoodbye = "Idle Time Exceeded.  Goodbye.";

    explicit FileServer(Parts parts);
    ~FileServer() override;
    FileServer(const FileServer&) = delete;
    FileServer& operator=(const FileServer&) = delete;

    // The master switch; it is off at every start.
    bool isOn() const { return m_on; }
    void setOn(bool on);
    /// The connection logged in: a server switched on starts its timers again.
    void startIfOn();
    /// The first network's connection went: timers stopped, counters reset, switched off.
    void stop();
    /// Another network's connection went: the visits on it end.
    void closeVisits(NetworkId network);
    /// "Enable Timed Message": starts or stops both timers, whatever the master switch shows.
    void setTimedMessage(bool on);

    /// Another user typed the trigger word on the network: admitted visitors are offered a
    /// chat there. One count of slots holds for the visitors of every network.
    void trigger(NetworkId network, const std::string& nick);
    /// Takes a slot for nick, or refuses (the "Can't Connect" message, a busy signal).
    bool admitvisitor(NetworkId network, const std::string& nick);
    /// The slots taken: the visits, and the offers made since the last heartbeat that are not
    /// taken yet. The statistics, the message files and the admission all count this way.
    std::uint32_t usedSlots() const;

    // What the DCC chats and transfers tell the server.
    void startvisit(Tpickeritem& conversation) override;
    bool takesVisitor(NetworkId network, const std::string& nick) override;
    void servercommand(const std::string& line, Tpickeritem& conversation) override;
    void queueclose(std::uint64_t conversation) override;
    std::optional<std::string> ratiofolder() const override;
    void uploadcredit(const std::string& nick, std::uint64_t size) override;
    void bestrate(double rate) override;

    /// The credits of ratio mode, read at start and written at exit.
    CreditList& credits() { return m_credits; }
    void loadCredits();
    Result saveCredits() const;
    std::filesystem::path creditFilePath() const;

    const Statistics& statistics() const { return m_stats; }
    /// The statistics as the tab shows them ("Busy Signals: 1", "Slots Left: 2"...).
    std::vector<std::string> statisticsLines() const;
    std::vector<VisitorRow> visitors() const;
    /// The switches, the statistics or the visitors changed.
    Signal<> changed;

    /// Runs one heartbeat or timed-message tick (what the timers run).
    void heartbeat();
    void timedMessageTick();

  private:
    struct Visit {
        std::uint64_t conversation = 0;
        ServedFolder at;
        std::uint32_t gets = 0;
        std::int64_t lastActivity = 0;
    };

    Visit* findVisit(std::uint64_t conversation);
    ServedTree tree() const;
    std::filesystem::path messageFolder() const;
    /// The lines of a message file, or none when it can't be opened; a file that can't be
    /// opened or read to its end is said in the status line.
    std::optional<std::vector<std::string>> messageLines(const std::string& name);
    std::uint32_t countVisits() const;
    /// Closes a visit's chat: "FileServer for <nick> Terminated.".
    void closeVisit(std::uint64_t conversation);
    bool holdsOfferFor(NetworkId network, const std::string& nick) const;
    void refuse(NetworkId network, const std::string& nick);
    /// Closes the visits that which() holds true for.
    template <class Which>
    void closeVisitsWhere(Which which);
    void startTimers();
    void stopTimers();
    void resetCounters();
    void countSentToday();

    // Visitor commands.
    void say(Tpickeritem& conversation, const std::string& text);
    void longListing(Tpickeritem& conversation, Visit& visit);
    void shortListing(Tpickeritem& conversation, Visit& visit);
    void changeFolder(Tpickeritem& conversation, Visit& visit, const std::string& name);
    void folderUp(Tpickeritem& conversation, Visit& visit);
    void get(Tpickeritem& conversation, Visit& visit, const std::string& name);
    bool alreadyOffered(Tpickeritem& conversation, const std::string& file,
                        const std::string& name);
    void sayCredit(Tpickeritem& conversation);

    // Message files.
    /// The placeholders filled in for nick on the network (the user's nick and the server
    /// there).
    std::string expand(const std::string& line, NetworkId network, const std::string& nick) const;
    void sendmessagefile(const std::string& file, NetworkId network, const std::string& nick);
    /// The user's nickname on the network; empty once it is closed.
    std::string ownNick(NetworkId network) const;
    void greet(Tpickeritem& conversation);

    Parts m_parts;
    bool m_on = false;
    std::unique_ptr<Timer> m_timedTimer;
    std::unique_ptr<Timer> m_heartbeat;
    int m_minutes = 0;
    Statistics m_stats;
    int m_sentTodayDay = 0;  // year * 10000 + month * 100 + day the count is for
    CreditList m_credits;
    std::vector<Visit> m_visits;
    std::vector<std::uint64_t> m_closeQueue;
    // Nicks admitted since the last heartbeat whose offers are not taken yet: each holds a
    // slot until then, so a burst of triggers is not offered more chats than there are slots.
    struct HeldOffer {
        NetworkId network = kFirstNetwork;
        std::string nick;
    };
    std::vector<HeldOffer> m_heldOffers;
    Signal<std::uint64_t>::Connection m_removed;
};

}  // namespace nalvo
