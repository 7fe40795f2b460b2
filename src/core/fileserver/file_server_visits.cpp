// The visits of the file server: the greeting and the commands visitors type in their chats.
#include <algorithm>

#include "core/chat/conversation_registry.h"
#include "core/chat/mirc_codes.h"
#include "core/common/text.h"
#include "core/dcc/dcc_chats.h"
#include "core/dcc/dcc_transfers.h"
#include "core/fileserver/file_server.h"
#include "core/fileserver/message_file.h"
#include "core/fileserver/visitor_command.h"
#include "core/ports/clock.h"
#include "core/settings/settings.h"

namespace nalvo {

namespace {

// A name the visitor typed, as it is said back: control characters would reach the other
// user's screen raw.
std::string echoed(const std::string& name) {
    // Bytes below 0x20 and 0x7f become '?', so "a\tb" is said back as "a?b"; bytes of 0x80 and
    // above, as in UTF-8 names, pass unchanged.
    std::string text = name;
    std::replace_if(
        text.begin(), text.end(),
        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }, '?');
    return text;
}

}  // namespace

// Linear search by conversation id; nullptr when the chat has no visit, which makes servercommand
// ignore lines from chats that are not file server visits.
FileServer::Visit* FileServer::findVisit(std::uint64_t conversation) {
    for (Visit& visit : m_visits)
        if (visit.conversation == conversation) return &visit;
    return nullptr;
}

ServedTree FileServer::tree() const {
    return ServedTree(std::filesystem::path(trimmed(m_parts.settings.fileServer.root)));
}

void FileServer::startvisit(Tpickeritem& conversation) {
    // The visit counts itself from now on: the slot its offer held is the visit's.
    std::erase_if(m_heldOffers, [&](const HeldOffer& held) {
        return held.network == conversation.network && equalsNoCase(held.nick, conversation.nick);
    });
    conversation.fileserver = true;
    const std::uint64_t id = conversation.id();
    // The guard keeps a second startvisit for one conversation from adding a duplicate visit; a
    // new visit starts at the root (empty folder path) with no gets and its activity time set to
    // now.
    if (!findVisit(id)) m_visits.push_back({id, {}, 0, m_parts.clock.steadyMillis()});
    // A nick already in the credit list keeps its balance, so only first-time visitors get the
    // start credit.
    m_credits.addIfMissing(conversation.nick,
                           creditFromText(m_parts.settings.fileServer.startCredit));
    greet(conversation);
    // Looked up again by id rather than reusing conversation: the listing is sent only if the
    // conversation is still registered after the greeting.
    Tpickeritem* record = m_parts.conversations.findbypanel(id);
    Visit* visit = findVisit(id);
    if (record && visit) longListing(*record, *visit);
    changed();
}

void FileServer::say(Tpickeritem& conversation, const std::string& text) {
    const std::uint64_t id = conversation.id();
    m_parts.chats.writedccchat(conversation, text + "\n");
    if (Tpickeritem* record = m_parts.conversations.findbypanel(id)) {
        // The line is also added to the user's own window as "<ownnick> text"; an empty text shows
        // just "<ownnick>".
        const std::string own = "<" + ownNick(record->network) + ">";
        m_parts.conversations.addline(*record, text.empty() ? own : own + " " + text,
                                      TextStyle::You);
    }
}

void FileServer::greet(Tpickeritem& conversation) {
    const std::string name = trimmed(m_parts.settings.fileServer.messageGreet);
    if (name.empty()) return;
    const std::optional<std::vector<std::string>> lines = messageLines(name);
    if (!lines) return;
    // The end of the file reads as empty lines: the greeting ends with one empty line sent,
    // and a second empty line in a row ends it.
    const std::uint64_t id = conversation.id();
    // A file ["A", "", "B"] sends "A", "", "B", then one more empty line past the end, and stops
    // at the second one; ["A", "", ""] sends "A", "" and stops at index 2.
    bool lastEmpty = false;
    for (std::size_t i = 0;; ++i) {
        const std::string line = i < lines->size() ? (*lines)[i] : std::string();
        if (line.empty() && lastEmpty) break;
        lastEmpty = line.empty();
        // Fetched for each line, so the greeting stops as soon as the conversation is no longer
        // registered.
        Tpickeritem* record = m_parts.conversations.findbypanel(id);
        if (!record) return;
        say(*record, line.empty() ? line : expand(line, record->network, record->nick));
    }
}

void FileServer::servercommand(const std::string& line, Tpickeritem& conversation) {
    Visit* visit = findVisit(conversation.id());
    if (!visit) return;
    // Every line, even one that parses as no command, counts as activity.
    visit->lastActivity = m_parts.clock.steadyMillis();
    const VisitorCommand command = parseVisitorCommand(line);
    switch (command.verb) {
        case VisitorVerb::Quit:
            // The chat is not closed here; it is queued and closed later by the server.
            queueclose(conversation.id());
            break;
        case VisitorVerb::Dir:
            longListing(conversation, *visit);
            break;
        case VisitorVerb::Ls:
            shortListing(conversation, *visit);
            break;
        case VisitorVerb::Cd:
            changeFolder(conversation, *visit, command.name);
            break;
        case VisitorVerb::CdUp:
            folderUp(conversation, *visit);
            break;
        case VisitorVerb::Get:
            get(conversation, *visit, command.name);
            break;
        case VisitorVerb::None:
            break;
    }
}

void FileServer::sayCredit(Tpickeritem& conversation) {
    // Credit is only said in ratio mode; a nick with no entry is shown as 0 bytes.
    if (!m_parts.settings.fileServer.ratioActive) return;
    const std::uint64_t credit = m_credits.find(conversation.nick).value_or(0);
    say(conversation, "Credit is " + std::to_string(credit) + " bytes.");
}

void FileServer::longListing(Tpickeritem& conversation, Visit& visit) {
    const std::optional<std::vector<ServedEntry>> entries = tree().list(visit.at);
    if (!entries) return;
    // The visitor's path, such as "/music/", frames the listing above and below.
    const std::string shown = ServedTree::shown(visit.at);
    say(conversation, shown);
    for (const ServedEntry& entry : *entries) {
        if (entry.folder) {
            // Folders whose names contain a dot are left out of the listing, though changeFolder
            // does not check for a dot.
            if (entry.name.find('.') == std::string::npos)
                say(conversation, " [" + toLowerAscii(entry.name) + "]");
        } else {
            // A file whose size could not be read shows "Locked" instead of a size, e.g. "
            // readme.txt  -  Locked".
            say(conversation, "  " + toLowerAscii(entry.name) + "  -  " +
                                  (entry.size ? std::to_string(*entry.size) : "Locked"));
        }
    }
    say(conversation, shown);
    sayCredit(conversation);
}

void FileServer::shortListing(Tpickeritem& conversation, Visit& visit) {
    const std::optional<std::vector<ServedEntry>> entries = tree().list(visit.at);
    if (!entries) return;
    const std::string shown = ServedTree::shown(visit.at);
    say(conversation, shown);
    // All entries go on one line, e.g. " a.txt   [docs]  ".
    std::string line;
    for (const ServedEntry& entry : *entries) {
        if (!entry.folder)
            line += " " + toLowerAscii(entry.name) + "  ";
        else if (entry.name.find('.') == std::string::npos)
            line += " [" + toLowerAscii(entry.name) + "]  ";
    }
    say(conversation, line);
    say(conversation, shown);
    sayCredit(conversation);
}

void FileServer::changeFolder(Tpickeritem& conversation, Visit& visit, const std::string& name) {
    // The typed name is matched exactly first and then without regard to case; the name stored is
    // the one on disk, so later paths show its real spelling.
    const std::optional<std::string> real = tree().find(visit.at, name, true);
    if (!real) {
        say(conversation, "Can't find " + echoed(name));
        return;
    }
    visit.at.push_back(*real);
    say(conversation, ServedTree::shown(visit.at));
}

void FileServer::folderUp(Tpickeritem& conversation, Visit& visit) {
    // At the root the path stays empty and "/" is said.
    if (!visit.at.empty()) visit.at.pop_back();
    say(conversation, ServedTree::shown(visit.at));
}

// The visitor has not taken the offer yet: a second one would not be made, so it is not
// counted or charged either.
bool FileServer::alreadyOffered(Tpickeritem& conversation, const std::string& file,
                                const std::string& name) {
    // Keyed by the real file name on disk, so "README" and "readme" resolving to one file count as
    // the same offer.
    if (!m_parts.transfers.sender().isSending(conversation.network, conversation.nick, file))
        return false;
    say(conversation, echoed(name) + " is already offered to you.");
    return true;
}

void FileServer::get(Tpickeritem& conversation, Visit& visit, const std::string& name) {
    const ServedTree served = tree();
    const std::optional<std::string> real = served.find(visit.at, name, false);
    const std::optional<std::filesystem::path> folder = served.locate(visit.at);
    if (!real || !folder) {
        say(conversation, echoed(name) + " doesn't exist.");
        return;
    }
    std::error_code error;
    std::uint64_t size = std::filesystem::file_size(*folder / *real, error);
    // A size that cannot be read is taken as 1 byte, so ratio mode still needs at least 1 byte of
    // credit and charges it.
    if (error) size = 1;
    const NetworkId network = conversation.network;
    const std::string nick = conversation.nick;
    const std::uint64_t id = conversation.id();
    const Settings::FileServer& config = m_parts.settings.fileServer;
    if (!config.ratioActive) {
        // The limit counts gets per visit; a negative maxGets is clamped to 0, which refuses every
        // get.
        if (visit.gets >= static_cast<std::uint32_t>(std::max(config.maxGets, 0))) {
            say(conversation, "File Limit Exceeded.");
            return;
        }
        if (alreadyOffered(conversation, *real, name)) return;
        m_stats.bytesSent += size;
        ++m_stats.totalGets;
        ++visit.gets;
        countSentToday();
        say(conversation, "Sending " + name);
        m_parts.transfers.sendfile(network, nick, *real, folder->string(), 0);
        changed();
        return;
    }
    if (alreadyOffered(conversation, *real, name)) return;
    const std::uint64_t credit = m_credits.find(nick).value_or(0);
    // With 5000 bytes of credit a 3000-byte file is sent and leaves 2000; a 6000-byte file is
    // refused with "(5000 bytes)".
    if (size > credit) {
        say(conversation, "You don't have enough Credit(" + std::to_string(credit) + " bytes)");
        return;
    }
    ++m_stats.totalGets;
    countSentToday();
    say(conversation, "Sending " + name);
    m_parts.transfers.sendfile(network, nick, *real, folder->string(), 0);
    // Credit is charged when the file is offered, not when the transfer ends.
    m_credits.set(nick, credit - size);
    m_stats.bytesSent += size;
    // Looked up by id so the new balance is said only while the conversation is still registered.
    if (Tpickeritem* record = m_parts.conversations.findbypanel(id))
        say(*record, "Credit is " + std::to_string(credit - size) + " bytes.");
    changed();
}

}  // namespace nalvo
