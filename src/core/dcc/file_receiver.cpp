/*
 * Receives files offered over DCC. An incoming SEND is parsed into an offer and is either taken at
 * once or put to the user in a prompt. An accepted offer becomes a Transfer that connects to the
 * sender or, for a passive offer, listens and sends its own address back. Arriving data is written
 * to the file up to the offered size and acknowledged with the running position. A periodic timer
 * turns finished, dropped or idle transfers into final row texts, removes them, and stops once
 * none is left. Offers that arrive while a prompt is open wait in a queue, and resume requests
 * wait until the sender's ACCEPT comes or they expire.
 */
#include "core/dcc/file_receiver.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "core/chat/status_line.h"
#include "core/common/text.h"
#include "core/dcc/dcc_address.h"
#include "core/dcc/dcc_networks.h"
#include "core/dcc/file_filters.h"
#include "core/dcc/file_server_hooks.h"
#include "core/dcc/safe_file_name.h"
#include "core/events/event_engine.h"
#include "core/net/outgoing_message.h"
#include "core/ports/clock.h"
#include "core/ports/prompts.h"
#include "core/ports/socket.h"
#include "core/ports/timer.h"
#include "core/settings/settings.h"

namespace nalvo {

namespace {
// At most this much is taken from the connection in one piece: big enough for few system
// calls, small enough to stay in the processor's cache on its way to the file.
constexpr std::size_t kReadChunk = 256 * 1024;
// The inbound actions of the settings.
constexpr int kGetWithoutPrompt = 0;
[[maybe_unused]] constexpr int kPrompt = 1;  // whatever is not the other two
constexpr int kIgnoreIt = 2;

// Gives the folder text with one trailing slash, for joining a file name in row and status texts.
// An empty path stays empty.
std::string withSlash(const std::filesystem::path& folder) {
    std::string text = folder.string();
    if (!text.empty() && text.back() != '/') text += '/';
    return text;
}

// Gives nothing unless the path is a regular file whose size can be read, so a missing file or a
// folder offers no resume size.
std::optional<std::uint64_t> fileSize(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    const std::uint64_t size = std::filesystem::file_size(path, error);
    if (error) return std::nullopt;
    return size;
}
}  // namespace

// One receive in progress. Its row id points into the Receiving list. Socket and listener handlers
// capture its address, which does not change while the unique_ptr holding it is moved.
struct FileReceiver::Transfer {
    std::uint64_t row = 0;
    ReceiveOrder order;
    std::filesystem::path path;
    std::uint64_t received = 0;  // the file position, resumed part included
    std::int64_t startMs = 0;
    std::int64_t lastActivityMs = 0;
    Status status = Status::Looking;
    bool complete = false;
    std::unique_ptr<StreamSocket> socket;
    std::unique_ptr<Listener> listener;  // a passive receive waits here for the sender
    int listenPort = 0;
    std::fstream stream;
    std::vector<char> buffer;  // what was read, on its way to the file

    // Marks the transfer Ended and closes whatever it holds. onDisconnected returns early on
    // Ended, and the accept handler takes a peer only while the status is Looking.
    void end() {
        status = Status::Ended;
        if (socket) socket->close();
        if (listener) listener->close();
        stream.close();
    }
};

// An incoming SEND as judged here: the numbers parsed, the name made safe, the folder chosen by
// the filters, and any warning shown in the prompt.
struct FileReceiver::Offer {
    NetworkId network = kFirstNetwork;
    std::string nick;
    std::string userHost;
    DccRequest request;
    std::string offeredName;
    std::string fileName;  // safe, theme suffix removed
    bool theme = false;
    std::filesystem::path folder;
    std::uint64_t size = 0;
    std::string address;
    std::uint64_t port = 0;
    std::string warning;
    // False only for a port that no connection can reach. The prompt still appears, but Accept and
    // Resume then do nothing.
    bool canAccept = true;
};

// passiveReplies lets a SEND that answers the user's own passive offer be claimed before it is
// treated as an offer. otherPorts lists the ports a passive listener must not take.
FileReceiver::FileReceiver(
    TransferParts& parts, TransferRows& rows,
    std::function<bool(NetworkId, const std::string&, const DccRequest&)> passiveReplies,
    std::function<std::vector<int>()> otherPorts)
    : m_parts(parts),
      m_rows(rows),
      m_passiveReplies(std::move(passiveReplies)),
      m_otherPorts(std::move(otherPorts)),
      m_timer(parts.timers.createTimer()) {
    m_timer->setCallback([this] { onTimer(); });
}

FileReceiver::~FileReceiver() = default;

std::int64_t FileReceiver::now() const {
    return m_parts.clock.steadyMillis();
}

// Raises the named event with no conversation record, passing the nick and the file name as its
// two values.
void FileReceiver::event(const char* name, const Transfer& transfer) {
    m_parts.events.RaiseEvent(static_cast<const Tpickeritem*>(nullptr), name,
                              {transfer.order.nick, transfer.order.fileName});
}

// An empty save-folder setting means "Received Files" under the program folder.
std::filesystem::path FileReceiver::receiveFolder() const {
    const std::string& chosen = m_parts.settings.dcc.fileSaveFolder;
    return chosen.empty() ? m_parts.programFolder / "Received Files"
                          : std::filesystem::path(chosen);
}

void FileReceiver::inboundDccSend(NetworkId network, const std::string& nick,
                                  const std::string& userHost, const std::string& text) {
    // An answer to the user's own passive offer is no offer.
    if (const std::optional<DccRequest> request = parseDccRequest(text))
        if (m_passiveReplies && m_passiveReplies(network, nick, *request)) return;
    // Under the ignore setting any other offer is dropped before it is queued or handled.
    const int action = m_parts.settings.dcc.fileInboundAction;
    if (action == kIgnoreIt) return;
    // m_promptOpen is set only while prompts.receivingFile runs in ask. An offer arriving during
    // that call is queued rather than opening a second prompt.
    if (m_promptOpen) {
        m_queued.push_back({network, nick, userHost, text});
        return;
    }
    handleOffer(network, nick, userHost, text);
    // Offers queued while a prompt was open are handled here in arrival order, and each may open
    // its own prompt.
    while (!m_promptOpen && !m_queued.empty()) {
        // next is a copy, because pop_front destroys the element a reference would point at.
        const Queued next = m_queued.front();
        m_queued.pop_front();
        handleOffer(next.network, next.nick, next.userHost, next.text);
    }
}

void FileReceiver::handleOffer(NetworkId network, const std::string& nick,
                               const std::string& userHost, const std::string& text) {
    const std::optional<DccRequest> request = parseDccRequest(text);
    // Anything but a well-formed SEND is dropped without a word.
    if (!request || request->kind != DccRequestKind::Send) return;
    Offer offer;
    offer.network = network;
    offer.nick = nick;
    offer.userHost = userHost;
    offer.request = *request;
    // An address that comes back as "-1" drops the offer. So does a size or port that is not a
    // plain decimal fitting 64 bits.
    offer.address = numbertodotted(request->address);
    const std::optional<std::uint64_t> size = parseDccNumber(request->number);
    const std::optional<std::uint64_t> port = parseDccNumber(request->port);
    if (offer.address == "-1" || !size || !port) return;
    offer.size = *size;
    offer.port = *port;
    // offeredName keeps the quotes, so that the passive answer sends the name back in the form it
    // came in.
    offer.offeredName = request->quoted ? "\"" + request->fileName + "\"" : request->fileName;
    std::string name = request->fileName;
    // A name ending in zzz is a theme file, and the suffix is dropped for saving: "pack.zipzzz" is
    // stored as "pack.zip". A name that is only "zzz" stays as it is.
    if (name.size() > 3 && name.ends_with("zzz")) {
        offer.theme = true;
        name.resize(name.size() - 3);
    }
    offer.fileName = safeBaseName(name);
    // The filters are matched on the safe name, so its extension decides the folder.
    offer.folder = folderByFilters(m_parts.settings.filters.lines, offer.fileName, receiveFolder());

    // Port 0 with a token is a passive offer. The user will listen, so the port and address checks
    // below do not apply.
    const bool passive = offer.port == 0 && !request->token.empty();
    if (!passive) {
        if (offer.port == 0 || offer.port > 65535) {
            offer.warning =
                "This offer names port " + request->port + ", which no connection can be made to.";
            offer.canAccept = false;
        } else if (offer.port < 1024) {
            offer.warning = "This offer names port " + request->port +
                            ", a port of the other computer's system services, not one a file "
                            "is sent from.";
        } else if (offer.address == "0.0.0.0") {
            offer.warning =
                "This offer names the address 0, which would connect to this computer itself.";
        }
    }
    // Only a warning-free offer is taken without a prompt, and only under the get-without-prompt
    // setting. Any warning brings the prompt.
    if (offer.warning.empty() && m_parts.settings.dcc.fileInboundAction == kGetWithoutPrompt) {
        // The cast keeps the value: a warning-free offer has port 0 (passive) or a port in
        // 1024..65535.
        receivefile({network, nick, offer.offeredName, offer.fileName, offer.folder, offer.size,
                     offer.address, static_cast<std::uint16_t>(offer.port), 0, request->token});
        return;
    }
    ask(offer);
}

// Fills in the question, waits for the answer from prompts.receivingFile, and acts on it for the
// offer's network.
void FileReceiver::ask(const Offer& offer) {
    FileOfferQuestion question;
    question.nick = offer.nick;
    question.fileName = offer.fileName;
    question.size = std::to_string(offer.size);
    question.theme = offer.theme;
    question.folder = offer.folder.string();
    question.warning = offer.warning;
    question.canAccept = offer.canAccept;
    const std::string fileName = offer.fileName;
    const std::uint64_t offeredSize = offer.size;
    // Lets the prompt check whatever folder the user picks. It gives the size of a file of the
    // same name there only when that file is smaller than the offer: 400 bytes of a 1000-byte
    // offer gives 400, and a file of 1000 bytes gives nothing. The name and size are captured by
    // value.
    question.resumableSize = [fileName, offeredSize](const std::string& folder) {
        const std::optional<std::uint64_t> local =
            fileSize(std::filesystem::path(folder) / fileName);
        return local && *local < offeredSize ? local : std::nullopt;
    };
    // Set around the call so that offers arriving meanwhile are queued, and so that resetPrompts
    // can mark this prompt's network as lost.
    m_promptOpen = true;
    m_promptNetwork = offer.network;
    m_promptNetworkReset = false;
    const FileOfferAnswer answer = m_parts.prompts.receivingFile(question);
    m_promptOpen = false;
    if (m_promptNetworkReset) return;  // the connection went meanwhile

    // An empty folder in the answer keeps the folder the filters chose.
    const std::filesystem::path folder =
        answer.folder.empty() ? offer.folder : std::filesystem::path(answer.folder);
    const auto port = static_cast<std::uint16_t>(offer.port);
    switch (answer.choice) {
        case FileOfferAnswer::Choice::Accept:
            if (offer.canAccept)
                receivefile({offer.network, offer.nick, offer.offeredName, offer.fileName, folder,
                             offer.size, offer.address, port, 0, offer.request.token});
            break;
        case FileOfferAnswer::Choice::Resume:
            if (offer.canAccept) requestResume(offer, folder);
            break;
        case FileOfferAnswer::Choice::Ignore:
            // Ignore puts the sender on the ignore list through the ignoreadd callback, and
            // nothing is received.
            m_parts.ignoreadd(offer.nick, offer.userHost);
            break;
        case FileOfferAnswer::Choice::Reject:
            break;
    }
}

// Sends a RESUME naming the offer's port, the local file's size and any token. The order is kept
// with that size as its position until the sender's ACCEPT arrives or expireresumes drops it. A
// local file that is missing, or not smaller than the offer, sends nothing.
void FileReceiver::requestResume(const Offer& offer, const std::filesystem::path& folder) {
    const std::optional<std::uint64_t> local = fileSize(folder / offer.fileName);
    if (!local || *local >= offer.size) return;
    std::string request =
        "DCC RESUME file.ext " + offer.request.port + " " + std::to_string(*local);
    if (!offer.request.token.empty()) request += " " + offer.request.token;
    sendOn(m_parts.networks, offer.network, "PRIVMSG", {offer.nick, ctcp(request)},
           LastParam::Text);
    ReceiveOrder order{offer.network,
                       offer.nick,
                       offer.offeredName,
                       offer.fileName,
                       folder,
                       offer.size,
                       offer.address,
                       static_cast<std::uint16_t>(offer.port),
                       *local,
                       offer.request.token};
    m_resumes.push_back({order, now()});
}

void FileReceiver::inboundDccAccept(NetworkId network, const std::string& nick,
                                    const std::string& text) {
    const std::optional<DccRequest> request = parseDccRequest(text);
    if (!request || request->kind != DccRequestKind::Accept) return;
    // An ACCEPT is matched to a waiting resume on the same network and nick, case ignored. An
    // active offer matches by the port text and a passive one by its token. The first match leaves
    // the list before receiving starts.
    for (auto it = m_resumes.begin(); it != m_resumes.end(); ++it) {
        const ReceiveOrder& order = it->order;
        const bool samePort = order.port != 0
                                  ? request->port == std::to_string(order.port)
                                  : !order.token.empty() && request->token == order.token;
        if (!samePort || order.network != network || !equalsNoCase(order.nick, nick)) continue;
        // taken is a copy, because erase destroys the order the reference points at.
        const ReceiveOrder taken = order;
        m_resumes.erase(it);
        receivefile(taken);
        return;
    }
}

// The paths of all current transfers, given to freeFilePath together with the folder and the name.
std::vector<std::filesystem::path> FileReceiver::pathsInUse() const {
    std::vector<std::filesystem::path> paths;
    for (const auto& t : m_transfers.all())
        paths.push_back(t->path);
    return paths;
}

void FileReceiver::receivefile(const ReceiveOrder& offered) {
    ReceiveOrder order = offered;
    // The file server in ratio mode collects what its visitors upload in one place (a resume
    // continues the file where it is).
    if (m_parts.fileServer && order.resumePosition == 0)
        if (const std::optional<std::string> folder = m_parts.fileServer->ratiofolder())
            order.folder = *folder;
    // Nothing is received from the user's own nick. Nothing is received either for a file name
    // that is already coming from the same nick on the same network, case ignored.
    if (isOwnNick(m_parts.networks, order.network, order.nick)) return;
    for (const auto& t : m_transfers.all())
        if (equalsNoCase(t->order.fileName, order.fileName) && t->order.network == order.network &&
            equalsNoCase(t->order.nick, order.nick))
            return;
    auto transfer = std::make_unique<Transfer>();
    Transfer& t = *transfer;
    t.order = order;
    std::error_code error;
    // A folder that cannot be made is not reported here. The failure shows as "Can't Create File"
    // once the connection is made.
    std::filesystem::create_directories(order.folder, error);
    // A new file never replaces one that is there: it gets a name of its own.
    t.path = order.resumePosition > 0 ? order.folder / order.fileName
                                      : freeFilePath(order.folder, order.fileName, pathsInUse());
    // received starts at the resume position, so progress and acknowledgements count from the
    // start of the file.
    t.received = order.resumePosition;
    t.startMs = t.lastActivityMs = now();
    TransferRow row;
    row.nick = order.nick;
    row.fileName = withSlash(order.folder) + t.path.filename().string();
    row.completed = "---";
    row.size = std::to_string(order.size);
    row.transferred = "---";
    row.rate = "---";
    // The row starts as Looking, and onTimer counts its seconds down until the connection is made
    // or the transfer times out.
    row.status = "Looking...240 sec. to Timeout";
    row.totalBytes = order.size;
    row.doneBytes = order.resumePosition;
    t.row = m_rows.add(row);

    // Handlers capture this pointer. It stays valid after the unique_ptr moves into m_transfers,
    // because only the pointer moves.
    Transfer* raw = &t;
    // Passive offer: listen on a port not used by other transfers or chats, then send a SEND with
    // the local address number, that port, the size and the same token.
    if (!order.token.empty() && order.port == 0) {
        // Passive: the sender connects to the user, who says where.
        const std::optional<std::string> number =
            dottedtonumber(m_parts.networks.localAddress(order.network));
        if (number)
            t.listener = listenForDcc(
                m_parts.sockets, m_otherPorts ? m_otherPorts() : std::vector<int>{}, t.listenPort);
        // With no local address number, or a failed listen, only an error row remains. The
        // Transfer was never added to m_transfers and is destroyed on return.
        if (!t.listener) {
            if (TransferRow* r = m_rows.find(t.row)) r->status = "Error: Can't Open Socket";
            m_rows.touch(t.row);
            return;
        }
        t.listener->setAcceptHandler([this, raw](std::unique_ptr<StreamSocket> peer) {
            // Only the first connection is taken, and only while still Looking. The listener
            // closes so that no more arrive.
            if (raw->socket || raw->status != Status::Looking) return;
            raw->listener->close();
            raw->socket = std::move(peer);
            onConnected(*raw);
        });
        sendOn(m_parts.networks, order.network, "PRIVMSG",
               {order.nick, ctcp("DCC SEND " + order.offeredName + " " + *number + " " +
                                 std::to_string(t.listenPort) + " " + std::to_string(order.size) +
                                 " " + order.token)},
               LastParam::Text);
    } else {
        // Active offer: the socket is made now, but connectTo is called at the end, after the
        // transfer is in m_transfers, so a failure handler that removes it finds it there.
        t.socket = m_parts.sockets.createStream();
        StreamHandlers handlers;
        handlers.connected = [this, raw] { onConnected(*raw); };
        handlers.failed = [this, raw](const SocketError& failure) {
            fail(*raw, "Error: Can't Connect to " + raw->order.nick + " (" + failure.text + ")",
                 true);
        };
        t.socket->setHandlers(std::move(handlers));
    }
    event("Receiving File from User", t);
    m_transfers.add(std::move(transfer));
    // The timer runs while any transfer exists, and onTimer stops it once the sweep leaves none.
    if (!m_timer->isActive()) m_timer->start(kTransferTimerMs);
    m_parts.status.add(order.nick + " is Sending you " + order.fileName + ".");
    if (raw->socket && !raw->listener) raw->socket->connectTo(order.address, order.port);
}

void FileReceiver::onConnected(Transfer& t) {
    // startMs is set one second back, so the elapsed time used for rates is already at least a
    // second at the first data.
    t.startMs = now() - 1000;
    t.status = Status::Connected;
    t.lastActivityMs = now();
    if (TransferRow* row = m_rows.find(t.row)) {
        row->status = "Connected...";
        row->completed = "0";
        row->transferred = "0";
        row->rate = "0";
    }
    m_rows.touch(t.row);
    Transfer* raw = &t;
    // The connect handlers are replaced by read and disconnect handlers.
    StreamHandlers handlers;
    handlers.readable = [this, raw] { onData(*raw); };
    handlers.disconnected = [this, raw] { onDisconnected(*raw); };
    t.socket->setHandlers(std::move(handlers));

    // A resume opens the existing file for update and seeks to the agreed position. A new file is
    // created empty.
    if (t.order.resumePosition > 0) {
        t.stream.open(t.path, std::ios::binary | std::ios::in | std::ios::out);
        if (t.stream) t.stream.seekp(static_cast<std::streamoff>(t.order.resumePosition));
    } else {
        // Something may have taken the name since the offer was accepted.
        std::error_code error;
        if (std::filesystem::exists(std::filesystem::symlink_status(t.path, error))) {
            t.path = freeFilePath(t.order.folder, t.order.fileName, pathsInUse());
            if (TransferRow* row = m_rows.find(t.row))
                row->fileName = withSlash(t.order.folder) + t.path.filename().string();
        }
        t.stream.open(t.path, std::ios::binary | std::ios::out | std::ios::trunc);
    }
    if (!t.stream) {
        fail(t,
             "Error: Can't Create File  " + withSlash(t.order.folder) + t.path.filename().string());
        return;
    }
    t.status = Status::Receiving;
    if (TransferRow* row = m_rows.find(t.row)) row->status = "Receiving...";
    m_rows.touch(t.row);
    // Handlers of the event may end the transfer, so the status is checked again before going on.
    event("Inbound DCC File Transfer Request", t);
    if (t.status != Status::Receiving) return;
    // With nothing left to receive, as for a size of 0, the transfer is Done at once.
    if (t.received >= t.order.size) {
        t.complete = true;
        t.status = Status::Done;
        if (TransferRow* row = m_rows.find(t.row)) row->status = "Shutting Down...";
        m_rows.touch(t.row);
    }
    // Bytes that came before the read handler was set are read now.
    if (t.socket && t.socket->bytesAvailable() > 0) onData(t);
}

// Reads everything available in chunks and writes at most up to the offered size. It then sends
// one acknowledgement of the total position per call and updates the row.
void FileReceiver::onData(Transfer& t) {
    if (!t.socket || (t.status != Status::Receiving && t.status != Status::Done)) return;
    bool overrun = false;
    std::uint64_t arrived = 0;
    if (t.buffer.empty()) t.buffer.resize(kReadChunk);
    while (t.socket->bytesAvailable() > 0) {
        const std::size_t got = t.socket->readInto(t.buffer.data(), t.buffer.size());
        if (got == 0) break;
        arrived += got;
        // With size 1000, 900 received and a 256-byte read, room is 100 and keep is 100. The other
        // 156 bytes mark an overrun.
        const std::uint64_t room = t.order.size - std::min(t.received, t.order.size);
        const std::size_t keep = static_cast<std::size_t>(std::min<std::uint64_t>(room, got));
        if (keep < got) overrun = true;  // past the offered size: not written
        // The loop keeps reading after the size is reached, so the whole excess is taken off the
        // socket and flagged.
        if (keep == 0) continue;
        t.stream.write(t.buffer.data(), static_cast<std::streamsize>(keep));
        if (!t.stream) {
            fail(t, "Error: Can't Write File  " + t.path.string(), true);
            return;
        }
        t.received += keep;
    }
    // A readable signal with nothing read changes nothing and sends no acknowledgement.
    if (arrived == 0) return;
    t.lastActivityMs = now();
    t.socket->write(acknowledgement(t.received));
    if (TransferRow* row = m_rows.find(t.row)) {
        row->transferred = std::to_string(t.received);
        row->doneBytes = t.received;
        row->completed = percentText(t.received, t.order.size);
        // The rate counts only this session's bytes, not the resumed part.
        row->rate = rateText(t.received - t.order.resumePosition, now() - t.startMs);
    }
    if (t.received >= t.order.size && !t.complete) {
        // The last bytes may still sit in the stream's buffer: a disk that is full now makes
        // the file incomplete, which must not be reported as done.
        t.stream.flush();
        if (!t.stream) {
            fail(t, "Error: Can't Write File  " + t.path.string(), true);
            return;
        }
        t.complete = true;
        t.status = Status::Done;
        if (TransferRow* row = m_rows.find(t.row)) row->status = "Shutting Down...";
    }
    m_rows.touch(t.row);
    // A sender that goes on past the size is cut off; what it sent is not kept.
    if (overrun) {
        // The status is left as it is: a complete transfer still becomes "Done." once the timer
        // has seen it quiet for the linger time.
        t.socket->close();
        t.stream.close();
    }
}

// Reads any bytes still waiting. It then marks the transfer Done if everything arrived, or
// KilledBySender otherwise. The timer shows the outcome after the linger time.
void FileReceiver::onDisconnected(Transfer& t) {
    if (t.status == Status::Ended) return;
    if (t.socket && t.socket->bytesAvailable() > 0) onData(t);
    if (t.status == Status::Ended) return;
    t.lastActivityMs = now();
    t.status = t.complete ? Status::Done : Status::KilledBySender;
    if (t.socket) t.socket->close();
    t.stream.close();
}

void FileReceiver::onTimer() {
    // Each transfer that is over is shown as such and goes (true).
    const bool anyLeft = m_transfers.sweep([&](Transfer& t) {
        const std::int64_t idleMs = now() - t.lastActivityMs;
        TransferRow* row = m_rows.find(t.row);
        const std::string where = withSlash(t.order.folder) + t.path.filename().string();
        const std::string& nick = t.order.nick;
        const auto show = [&](const std::string& status) {
            if (row) row->status = status;
        };
        const auto naRate = [&] {
            if (row && row->rate == "0") row->rate = "n/a";
        };
        // Done and KilledBySender transfers keep their row as it is for kLingerSeconds of quiet.
        // Only then are the final text and the status line written and the transfer removed.
        if (t.status == Status::Done) {
            if (idleMs <= kLingerSeconds * 1000) return false;
            // The file server in use is credited with the full offered size of the upload.
            if (m_parts.fileServer) m_parts.fileServer->uploadcredit(nick, t.order.size);
            event("Inbound DCC File Transfer Finish", t);
            if (row) {
                row->transferred = row->size;
                row->doneBytes = t.order.size;
                row->completed = "100%";
            }
            naRate();
            show("Done.");
            m_parts.status.add("Successfully Received " + where + " from " + nick + ".");
        } else if (t.status == Status::KilledBySender) {
            if (idleMs <= kLingerSeconds * 1000) return false;
            event("Error Receiving File", t);
            naRate();
            show("Transfer Terminated by " + nick);
            m_parts.status.add("File Receive Terminated (" + where + ") by " + nick + ".");
        } else if (idleMs > kTransferTimeoutSeconds * 1000) {
            event("Error Receiving File", t);
            show("Timeout Error: Can't find " + nick);
            m_parts.status.add("File Receive Aborted (" + where + ") Can't find " + nick + ".");
        } else if (t.status == Status::Looking) {
            // The countdown is the timeout less the whole seconds idle: 30 s idle shows the
            // timeout minus 30.
            show("Looking..." + std::to_string(kTransferTimeoutSeconds - idleMs / 1000) +
                 " sec. to Timeout");
            m_rows.touch(t.row);
            return false;
        } else {
            // A connected or receiving transfer that is not yet idle too long is left alone.
            return false;
        }
        m_rows.touch(t.row);
        return true;
    });
    if (!anyLeft) m_timer->stop();
}

// Shows the status in the row, announces it on the status line when asked, and removes the
// transfer. The row itself stays in the list.
void FileReceiver::fail(Transfer& transfer, const std::string& status, bool announce) {
    if (TransferRow* row = m_rows.find(transfer.row)) row->status = status;
    m_rows.touch(transfer.row);
    if (announce) m_parts.status.add(status);
    m_transfers.remove(transfer);
}

// Drops every transfer, waiting resume and queued offer. The rows stay in the list.
void FileReceiver::cancelallinbound() {
    m_transfers.removeAll();
    m_resumes.clear();
    m_queued.clear();
    m_timer->stop();
}

void FileReceiver::cancelinbound(NetworkId network) {
    m_transfers.removeWhere([network](const Transfer& t) { return t.order.network == network; });
    std::erase_if(m_resumes, [network](const Resume& r) { return r.order.network == network; });
    std::erase_if(m_queued, [network](const Queued& q) { return q.network == network; });
    // The timer stops only when no transfer of another network is left.
    if (m_transfers.empty()) m_timer->stop();
}

void FileReceiver::expireresumes() {
    // A resume whose ACCEPT has not come within kResumeLifeSeconds is forgotten, and a later
    // ACCEPT for it matches nothing.
    std::erase_if(m_resumes, [this](const Resume& resume) {
        return now() - resume.createdMs > kResumeLifeSeconds * 1000;
    });
}

void FileReceiver::resetPrompts(NetworkId network) {
    std::erase_if(m_queued, [network](const Queued& q) { return q.network == network; });
    // The prompt itself stays open. ask discards its answer when it returns.
    if (m_promptOpen && m_promptNetwork == network) m_promptNetworkReset = true;
}

void FileReceiver::removeRows(const std::vector<std::uint64_t>& ids) {
    // A row's transfer, if it has one, is removed before the row, so no running transfer is left
    // with a row that is gone.
    for (const std::uint64_t id : ids) {
        for (const auto& t : m_transfers.all())
            if (t->row == id) {
                m_transfers.remove(*t);
                break;
            }
        m_rows.remove(id);
    }
}

std::vector<int> FileReceiver::usedPorts() const {
    std::vector<int> ports;
    // Only passive receives listen, so only they report a port.
    for (const auto& t : m_transfers.all())
        if (t->listenPort != 0) ports.push_back(t->listenPort);
    return ports;
}

std::optional<std::filesystem::path> FileReceiver::finishedFile(std::uint64_t row) const {
    const TransferRow* shown = m_rows.find(row);
    // The path is read back from the row text: the folder with a slash, then the file name. A name
    // changed on connect is therefore followed.
    if (!shown || shown->status != "Done.") return std::nullopt;
    return std::filesystem::path(shown->fileName);
}

std::optional<std::filesystem::path> FileReceiver::folderOf(std::uint64_t row) const {
    const TransferRow* shown = m_rows.find(row);
    if (!shown) return std::nullopt;
    // The folder is the parent of the path the row shows.
    return std::filesystem::path(shown->fileName).parent_path();
}

}  // namespace nalvo
