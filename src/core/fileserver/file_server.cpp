/*
 * Runs the file server on top of the conversation registry and the DCC chats. A trigger word
 * either admits a visitor, by holding an offer slot and sending a welcome message file, or refuses
 * with a busy message. Used slots are the fileserver DCC conversations plus the held offers. The
 * timed-message timer posts an advertisement to a channel every configured number of ticks. The
 * heartbeat closes queued visits, says goodbye to idle ones and drops unused offers. The server
 * also keeps statistics, the ratio-mode credits and the placeholder expansion for message files.
 */
#include "core/fileserver/file_server.h"

#include <algorithm>
#include <sstream>

#include "core/chat/conversation_registry.h"
#include "core/chat/mirc_codes.h"
#include "core/common/text.h"
#include "core/dcc/dcc_chats.h"
#include "core/dcc/dcc_networks.h"
#include "core/fileserver/credit_file.h"
#include "core/fileserver/message_file.h"
#include "core/fileserver/server_placeholders.h"
#include "core/net/irc_session.h"
#include "core/net/outgoing_message.h"
#include "core/ports/clock.h"
#include "core/ports/timer.h"
#include "core/settings/settings.h"

namespace nalvo {

namespace {

// The default floating-point text: 12.3456 is "12.3456", 0 is "0".
std::string numberText(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// Packs year, month and day into one integer that differs for each day; only equality with the
// last stored day is used.
int dayNumber(const LocalDateTime& when) {
    return when.year * 10000 + when.month * 100 + when.day;
}

}  // namespace

FileServer::FileServer(Parts parts)
    : m_parts(std::move(parts)),
      m_timedTimer(m_parts.timers.createTimer()),
      m_heartbeat(m_parts.timers.createTimer()) {
    m_timedTimer->setCallback([this] { timedMessageTick(); });
    m_heartbeat->setCallback([this] { heartbeat(); });
    // When the registry removes a conversation, its visit and any queued close are dropped, so no
    // later tick works on that id.
    m_removed = m_parts.conversations.removed.connect([this](std::uint64_t id) {
        std::erase_if(m_visits, [id](const Visit& visit) { return visit.conversation == id; });
        std::erase(m_closeQueue, id);
    });
}

FileServer::~FileServer() = default;

void FileServer::setOn(bool on) {
    // A call with the current state does nothing, so no status line or signal is repeated.
    if (on == m_on) return;
    m_on = on;
    if (on) {
        startTimers();
        m_parts.conversations.statusline("FileServer is On.");
    } else {
        stopTimers();
        m_parts.conversations.statusline("FileServer is Offline");
    }
    changed();
}

// Restarts the timers and the status line only when the server is already on; m_on and the
// observers are left untouched.
void FileServer::startIfOn() {
    if (!m_on) return;
    startTimers();
    m_parts.conversations.statusline("FileServer is On.");
}

void FileServer::stop() {
    stopTimers();
    // The visits end with the connection. A reconnect keeps the user's conversations, but a
    // visit's chat kept would hold its slot once the server is switched on again.
    closeVisitsWhere([](const Tpickeritem&) { return true; });
    m_closeQueue.clear();
    resetCounters();
    // m_on is cleared directly, so unlike setOn(false) no "Offline" line is written.
    m_on = false;
    changed();
}

void FileServer::closeVisits(NetworkId network) {
    closeVisitsWhere([network](const Tpickeritem& record) { return record.network == network; });
    // Offers held for that network are dropped as well, which frees their slots.
    std::erase_if(m_heldOffers,
                  [network](const HeldOffer& held) { return held.network == network; });
    changed();
}

template <class Which>
void FileServer::closeVisitsWhere(Which which) {
    // Ids are gathered first, so that closing, which goes through the registry, does not run
    // inside the loop over its indexes.
    std::vector<std::uint64_t> visits;
    for (std::size_t i = 0; i < m_parts.conversations.count(); ++i) {
        const Tpickeritem& record = m_parts.conversations.at(i);
        if (record.classCode == ConversationClass::Dcc && record.fileserver && which(record))
            visits.push_back(record.id());
    }
    for (const std::uint64_t id : visits)
        closeVisit(id);
}

void FileServer::setTimedMessage(bool on) {
    // The switch is stored in the settings, and both timers, heartbeat included, follow it.
    m_parts.settings.fileServer.messageTimedOn = on;
    if (on)
        startTimers();
    else
        stopTimers();
}

void FileServer::startTimers() {
    // The tick count restarts, so the first advertisement waits a full delay.
    m_minutes = 0;
    m_timedTimer->start(kTimedMessageMs);
    m_heartbeat->start(kHeartbeatMs);
}

void FileServer::stopTimers() {
    m_minutes = 0;
    m_timedTimer->stop();
    m_heartbeat->stop();
}

void FileServer::resetCounters() {
    m_heldOffers.clear();
    // Everything but the day's sent count is zeroed; that count is reset only when countSentToday
    // sees a new day.
    const std::uint32_t sentToday = m_stats.sentToday;
    m_stats = {};
    m_stats.sentToday = sentToday;
}

void FileServer::trigger(NetworkId network, const std::string& nick) {
    // A visitor typing the word again while offered or visiting takes no second slot.
    if (isOwnNick(m_parts.networks, network, nick) || m_parts.chats.hasChatWith(network, nick) ||
        m_parts.chats.isOffering(network, nick))
        return;
    // A DCC chat is offered only after admitvisitor has reserved a slot.
    if (admitvisitor(network, nick)) m_parts.chats.startdccchat(network, nick, true);
}

bool FileServer::admitvisitor(NetworkId network, const std::string& nick) {
    const Settings::FileServer& config = m_parts.settings.fileServer;
    // A negative maxUsers counts as 0, so every visitor is refused. With maxUsers 3, two visits
    // and one held offer, the visitor is also refused.
    if (static_cast<std::uint32_t>(std::max(config.maxUsers, 0)) <= usedSlots()) {
        refuse(network, nick);
        return false;
    }
    // The held offer counts as a used slot until the next heartbeat clears all held offers.
    m_heldOffers.push_back({network, nick});
    // The welcome file is sent only when a file name is configured.
    if (!trimBlanks(config.messageGoodConnect).empty())
        sendmessagefile(trimmed(config.messageGoodConnect), network, nick);
    changed();
    return true;
}

bool FileServer::takesVisitor(NetworkId network, const std::string& nick) {
    const auto users =
        static_cast<std::uint32_t>(std::max(m_parts.settings.fileServer.maxUsers, 0));
    // A visitor holding an offer gets in even when the slots look full, since its own offer is one
    // of the counted slots.
    if (holdsOfferFor(network, nick) || usedSlots() < users) return true;
    refuse(network, nick);
    return false;
}

void FileServer::refuse(NetworkId network, const std::string& nick) {
    const Settings::FileServer& config = m_parts.settings.fileServer;
    if (!trimBlanks(config.messageNoConnect).empty())
        sendmessagefile(trimmed(config.messageNoConnect), network, nick);
    // Every refusal, from either path, counts as a busy signal.
    ++m_stats.failedConnects;
    changed();
}

std::uint32_t FileServer::usedSlots() const {
    return countVisits() + static_cast<std::uint32_t>(m_heldOffers.size());
}

bool FileServer::holdsOfferFor(NetworkId network, const std::string& nick) const {
    return std::any_of(m_heldOffers.begin(), m_heldOffers.end(), [&](const HeldOffer& held) {
        return held.network == network && equalsNoCase(held.nick, nick);
    });
}

std::uint32_t FileServer::countVisits() const {
    std::uint32_t count = 0;
    for (std::size_t i = 0; i < m_parts.conversations.count(); ++i) {
        const Tpickeritem& record = m_parts.conversations.at(i);
        if (record.classCode == ConversationClass::Dcc && record.fileserver) ++count;
    }
    return count;
}

void FileServer::queueclose(std::uint64_t conversation) {
    // Queueing refreshes the visit's activity time, so the idle check does not pick it as well; a
    // conversation is queued only once.
    if (Visit* visit = findVisit(conversation)) visit->lastActivity = m_parts.clock.steadyMillis();
    if (std::find(m_closeQueue.begin(), m_closeQueue.end(), conversation) == m_closeQueue.end())
        m_closeQueue.push_back(conversation);
}

void FileServer::heartbeat() {
    // The queue is taken out before closing, because closing fires the registry's removed signal,
    // whose handler erases ids from m_closeQueue.
    const std::vector<std::uint64_t> closing = std::move(m_closeQueue);
    // A moved-from vector is left valid but unspecified, so it is cleared explicitly.
    m_closeQueue.clear();
    for (const std::uint64_t id : closing)
        closeVisit(id);
    const std::int64_t now = m_parts.clock.steadyMillis();
    // maxIdle is in minutes: 5 gives 300000 ms.
    const std::int64_t idleLimit =
        static_cast<std::int64_t>(m_parts.settings.fileServer.maxIdle) * 60 * 1000;
    std::vector<std::uint64_t> idle;
    for (const Visit& visit : m_visits)
        if (now - visit.lastActivity > idleLimit &&
            std::find(m_closeQueue.begin(), m_closeQueue.end(), visit.conversation) ==
                m_closeQueue.end())
            idle.push_back(visit.conversation);
    for (const std::uint64_t id : idle) {
        // A visit whose conversation is gone, or is no longer a fileserver chat, is skipped.
        Tpickeritem* record = m_parts.conversations.findbypanel(id);
        if (!record || !record->fileserver) continue;
        m_parts.conversations.statusline(".");
        say(*record, kIdleGoodbye);
        // The idle visit is closed on the next heartbeat, after its goodbye has been sent.
        m_closeQueue.push_back(id);
    }
    // An offer not taken by now frees its slot; should its visitor come later, it gets in
    // only while a slot is free.
    m_heldOffers.clear();
    changed();
}

void FileServer::closeVisit(std::uint64_t conversation) {
    Tpickeritem* record = m_parts.conversations.findbypanel(conversation);
    if (!record) return;
    const std::string nick = record->nick;
    // The nick is copied first, since the record may not outlive closeconversation.
    m_parts.conversations.closeconversation(*record, false);
    m_parts.conversations.statusline("FileServer for " + nick + " Terminated.");
}

void FileServer::timedMessageTick() {
    const Settings::FileServer& config = m_parts.settings.fileServer;
    // Each tick counts one step toward messageTimedDelay, so a delay of 3 posts on every third
    // tick.
    if (++m_minutes < config.messageTimedDelay) return;
    m_minutes = 0;
    if (!config.messageTimedOn) return;
    const std::string name = trimmed(config.messageTimedMsg);
    const std::optional<std::vector<std::string>> lines = messageLines(name);
    // A message file that cannot be opened sends nothing; an unreadable one still sends the lines
    // it gave.
    if (!lines) return;
    const std::string channel = trimmed(config.messageTimedChannel);
    // The advertisement goes to the channel on the first network, whose connection switches
    // the server on and off.
    for (const std::string& raw : linesUntilEmpty(*lines)) {
        // The line is expanded with no visitor nick, so <innick> becomes empty.
        const std::string line = expand(raw, kFirstNetwork, {});
        sendOn(m_parts.networks, kFirstNetwork, "PRIVMSG", {channel, line}, LastParam::Text);
        // When the channel's window is open, the sent line is also shown there as the user's own.
        if (Tpickeritem* record = m_parts.conversations.findchannel(kFirstNetwork, channel))
            m_parts.conversations.addline(*record, "<" + ownNick(kFirstNetwork) + "> " + line,
                                          TextStyle::You);
    }
}

std::optional<std::string> FileServer::ratiofolder() const {
    // An upload gets its own folder only while the server is on and ratio mode is active.
    if (!m_on || !m_parts.settings.fileServer.ratioActive) return std::nullopt;
    std::string folder = trimmed(m_parts.settings.fileServer.uploadFolder);
    // No folder named: uploads go where other received files go, never to the working folder.
    if (folder.empty()) return std::nullopt;
    return folder;
}

void FileServer::uploadcredit(const std::string& nick, std::uint64_t size) {
    if (!m_on || !m_parts.settings.fileServer.ratioActive) return;
    // Only a nick that already has a line earns credit, but the received bytes count toward the
    // statistics either way.
    if (const std::optional<std::uint64_t> credit = m_credits.find(nick)) {
        // A negative ratio counts as 0, so the credit stays as it was.
        const auto ratio =
            static_cast<std::uint64_t>(std::max(m_parts.settings.fileServer.ratio, 0));
        m_credits.set(nick, creditAfterUpload(*credit, ratio, size));
    }
    m_stats.bytesReceived += size;
    changed();
}

void FileServer::bestrate(double rate) {
    // Only a new best rate is kept and signalled.
    if (rate <= m_stats.bestRate) return;
    m_stats.bestRate = rate;
    changed();
}

std::filesystem::path FileServer::creditFilePath() const {
    return m_parts.programFolder / "fileserver" / kCreditFileName;
}

void FileServer::loadCredits() {
    CreditFileRead read = readCreditFile(creditFilePath());
    m_credits = std::move(read.credits);
    if (!read.notice.empty()) m_parts.conversations.statusline(read.notice);
}

Result FileServer::saveCredits() const {
    // No visitor yet and no file: nothing to keep, and no folder made for it.
    std::error_code error;
    if (m_credits.entries().empty() && !std::filesystem::exists(creditFilePath(), error))
        return Result::success();
    return writeCreditFile(creditFilePath(), m_credits);
}

std::vector<std::string> FileServer::statisticsLines() const {
    const auto users = static_cast<std::int64_t>(m_parts.settings.fileServer.maxUsers);
    // Best rate is cut to the first four characters of its default text, so 12.3456 shows as
    // "12.3".
    return {"Busy Signals: " + std::to_string(m_stats.failedConnects),
            "Slots Left: " + std::to_string(users - usedSlots()),
            "Slots Used: " + std::to_string(usedSlots()),
            "Bytes Sent: " + std::to_string(m_stats.bytesSent),
            "Best Rate(k/s): " + numberText(m_stats.bestRate).substr(0, 4),
            "Total Gets: " + std::to_string(m_stats.totalGets),
            "Bytes Received: " + std::to_string(m_stats.bytesReceived)};
}

std::vector<FileServer::VisitorRow> FileServer::visitors() const {
    std::vector<VisitorRow> rows;
    for (const Visit& visit : m_visits) {
        const Tpickeritem* record = m_parts.conversations.findbypanel(visit.conversation);
        if (!record) continue;
        // Visits whose conversation is gone are left out. The credit column is filled only in
        // ratio mode, and it stays empty for a nick without a line.
        VisitorRow row{record->nick, ServedTree::shown(visit.at), std::nullopt};
        if (m_parts.settings.fileServer.ratioActive) row.credit = m_credits.find(record->nick);
        rows.push_back(std::move(row));
    }
    return rows;
}

void FileServer::countSentToday() {
    const int today = dayNumber(m_parts.clock.localNow());
    // The daily count restarts at the first send on a new local day.
    if (today != m_sentTodayDay) {
        m_sentTodayDay = today;
        m_stats.sentToday = 0;
    }
    ++m_stats.sentToday;
}

std::filesystem::path FileServer::messageFolder() const {
    return m_parts.programFolder / "fileserver";
}

std::optional<std::vector<std::string>> FileServer::messageLines(const std::string& name) {
    MessageFile file = readMessageFile(messageFolder(), name);
    if (file.state == MessageFile::State::CantOpen) {
        m_parts.conversations.statusline("Can't Open " + name);
        return std::nullopt;
    }
    // An unreadable file is reported, but the lines read so far are still returned.
    if (file.state == MessageFile::State::CantRead)
        m_parts.conversations.statusline("Can't Read from " + name);
    return std::move(file.lines);
}

std::string FileServer::ownNick(NetworkId network) const {
    const IrcSession* session = m_parts.networks.session(network);
    return session ? session->currentNickname() : std::string();
}

std::string FileServer::expand(const std::string& line, NetworkId network,
                               const std::string& nick) const {
    const IrcSession* session = m_parts.networks.session(network);
    const Settings::FileServer& config = m_parts.settings.fileServer;
    const auto users = static_cast<std::int64_t>(config.maxUsers);
    // Code escapes are expanded before the placeholders, so the placeholder values are inserted as
    // they are and are not read as codes.
    return expandserverplaceholders(expandCodeEscapes(line),
                                    {{"<bytessent>", std::to_string(m_stats.bytesSent)},
                                     {"<bytesgot>", std::to_string(m_stats.bytesReceived)},
                                     {"<bestrate>", numberText(m_stats.bestRate)},
                                     {"<slotstotal>", std::to_string(config.maxUsers)},
                                     {"<slotsused>", std::to_string(usedSlots())},
                                     {"<slotsleft>", std::to_string(users - usedSlots())},
                                     {"<totalgets>", std::to_string(m_stats.totalGets)},
                                     {"<maxgets>", std::to_string(config.maxGets)},
                                     {"<innick>", nick},
                                     {"<mynick>", ownNick(network)},
                                     {"<trigger>", trimmed(config.trigger)},
                                     {"<ratio>", std::to_string(config.ratio)},
                                     {"<startcredit>", trimmed(config.startCredit)},
                                     {"<root>", trimmed(config.root)},
                                     {"<maxidle>", std::to_string(config.maxIdle)},
                                     {"<credit>", std::string()},
                                     {"<failedconnects>", std::to_string(m_stats.failedConnects)},
                                     {"<server>", session ? session->serverHost() : ""}});
}

void FileServer::sendmessagefile(const std::string& name, NetworkId network,
                                 const std::string& nick) {
    const std::optional<std::vector<std::string>> lines = messageLines(name);
    IrcSession* session = m_parts.networks.session(network);
    // Nothing is sent without message lines or a session on that network.
    if (!lines || !session) return;
    // Each line that linesUntilEmpty yields goes out as its own NOTICE, expanded with the
    // visitor's nick; a line that buildMessage refuses is skipped.
    for (const std::string& line : linesUntilEmpty(*lines))
        if (const auto notice =
                buildMessage("NOTICE", {nick, expand(line, network, nick)}, {}, LastParam::Text))
            session->sendAnswer({nick, {}}, *notice);
}

}  // namespace nalvo
