/*
 * Sends the user's files to other users over DCC. sendfile checks the file, adds a list row and
 * either opens a listener or, for a passive offer, hands out a token, then sends the CTCP DCC
 * SEND. The receiver either connects to the listener (onPeer) or answers a passive offer with its
 * own address, which passiveReply connects to. From onConnected on, pump keeps the connection's
 * write queue filled from the file while onAcknowledgement reads the receiver's 4-byte positions.
 * A repeating timer counts down unanswered offers, ends idle transfers and shows finished or
 * killed ones for a few seconds before sweeping them; socket handlers hold raw pointers to
 * transfers owned by m_transfers.
 */
#include "core/dcc/file_sender.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <optional>
#include <system_error>

#include "core/chat/status_line.h"
#include "core/common/text.h"
#include "core/dcc/byte_units.h"
#include "core/dcc/dcc_address.h"
#include "core/dcc/dcc_networks.h"
#include "core/dcc/file_server_hooks.h"
#include "core/events/event_engine.h"
#include "core/net/outgoing_message.h"
#include "core/ports/clock.h"
#include "core/ports/socket.h"
#include "core/ports/timer.h"
#include "core/settings/settings.h"

namespace nalvo {

// One outgoing transfer, tied to its list row by row; status goes from Looking to Connected to
// Sending to Done, or to KilledByDest when the receiver drops the connection first.
struct FileSender::Transfer {
    std::uint64_t row = 0;
    NetworkId network = kFirstNetwork;
    std::string nick;
    std::string fileName;
    std::filesystem::path path;
    std::string offeredName;  // as it went into the offer, quotes included
    std::uint64_t size = 0;
    std::uint64_t sent = 0;  // the file position: bytes handed to the connection
    // Set by a DCC RESUME while the offer is still Looking; onConnected seeks there and the rate
    // counts only bytes sent after it.
    std::uint64_t resumePosition = 0;
    std::int64_t startMs = 0;
    // The timer measures idle time from this for the Looking countdown, the timeouts and the
    // linger of finished transfers.
    std::int64_t lastActivityMs = 0;
    Status status = Status::Looking;
    int port = 0;       // 0 for a passive offer
    std::string token;  // a passive offer's token
    std::unique_ptr<Listener> listener;
    std::unique_ptr<StreamSocket> peer;
    std::ifstream stream;
    // The one read buffer pump reuses for every block.
    std::array<char, FileSender::kBlockSize> block{};
    // Installed into stream by onConnected before the file is opened.
    std::vector<char> streamBuffer = std::vector<char>(256 * 1024);
    std::string ackBytes;  // an acknowledgement split across reads
    // The newest complete acknowledgement; empty until four bytes have arrived.
    std::optional<std::uint32_t> lastAck;
    std::string shownCompleted;
    std::string shownRate;

    void end() {
        status = Status::Ended;
        if (peer) peer->close();
        if (listener) listener->close();
    }
};

namespace {

// The position an acknowledgement stands for: its low 32 bits with the high bits of what
// was sent, so files past 4 GiB are followed across the wrap-around.
std::uint64_t acknowledgedPosition(std::uint32_t ack, std::uint64_t sent) {
    // Example: sent 0x100000100 and ack 0x80 give 0x100000080, kept; ack 0xFFFFFF00 gives
    // 0x1FFFFFF00, which is past sent, so one 2^32 is taken off and the result is 0xFFFFFF00, a
    // position from before the wrap.
    const std::uint64_t candidate = (sent & ~std::uint64_t{0xFFFFFFFF}) | ack;
    return candidate > sent && candidate >= 0x100000000ull ? candidate - 0x100000000ull : candidate;
}

// Only for the name shown in the row: "/tmp" becomes "/tmp/", and an empty folder stays empty.
std::string withSlash(const std::filesystem::path& folder) {
    std::string text = folder.string();
    if (!text.empty() && text.back() != '/') text += '/';
    return text;
}

}  // namespace

// takenPorts may be empty, and sendfile then falls back to usedPorts; the timer is only started by
// sendfile.
FileSender::FileSender(TransferParts& parts, TransferRows& rows,
                       std::function<std::vector<int>()> takenPorts)
    : m_parts(parts),
      m_rows(rows),
      m_takenPorts(std::move(takenPorts)),
      m_timer(parts.timers.createTimer()) {
    m_timer->setCallback([this] { onTimer(); });
}

FileSender::~FileSender() = default;

std::int64_t FileSender::now() const {
    return m_parts.clock.steadyMillis();
}

void FileSender::event(const char* name, const Transfer& transfer) {
    m_parts.events.RaiseEvent(static_cast<const Tpickeritem*>(nullptr), name,
                              {transfer.nick, transfer.fileName});
}

// Returns without a word for the user's own nick, no local address, a duplicate, or a file that is
// not a readable regular file; theme decides how the offered name is formed.
void FileSender::sendfile(NetworkId network, const std::string& nick, const std::string& filename,
                          const std::filesystem::path& folder, int theme) {
    m_transfers.freeEnded();
    if (isOwnNick(m_parts.networks, network, nick)) return;
    const std::string localAddress = m_parts.networks.localAddress(network);
    const std::optional<std::string> addressNumber = dottedtonumber(localAddress);
    if (!addressNumber) return;  // not connected: there is nobody to offer it to
    // One transfer per network, nick and file name, compared without case, whatever its status.
    if (isSending(network, nick, filename)) return;

    std::string offered = filename;
    if (theme == 1) {
        offered = "\"" + filename + "zzz\"";
    } else {
        // Spaces become underscores so the offered name stays a single word in the request.
        std::replace(offered.begin(), offered.end(), ' ', '_');
    }
    const bool passive = m_parts.settings.dcc.passiveOffers;

    auto transfer = std::make_unique<Transfer>();
    Transfer& t = *transfer;
    t.path = std::filesystem::path(folder) / filename;
    std::error_code error;
    // These checks come before the row is added, so a missing file leaves no row behind.
    if (!std::filesystem::is_regular_file(t.path, error)) return;
    t.size = std::filesystem::file_size(t.path, error);
    if (error) return;
    {
        // Only proves the file can be opened; it is closed at once and the real stream is opened
        // on connection.
        std::ifstream probe(t.path, std::ios::binary);
        if (!probe) return;
    }
    t.network = network;
    t.nick = nick;
    t.fileName = filename;
    t.offeredName = offered;
    t.startMs = t.lastActivityMs = now();
    // A passive offer keeps port 0 and carries this counter's token instead.
    if (passive) t.token = std::to_string(m_nextToken++);
    TransferRow row;
    row.nick = nick;
    row.fileName = withSlash(folder) + filename;
    row.completed = "---";
    row.size = std::to_string(t.size);
    row.transferred = "---";
    row.rate = "---";
    row.status = "Looking...240 sec. to Timeout";
    row.totalBytes = t.size;
    // The row exists from here on, so a listener failure still shows an error row.
    t.row = m_rows.add(row);

    if (!passive) {
        // Ports taken elsewhere are passed so the listener avoids them; listenForDcc stores the
        // chosen port in t.port.
        t.listener =
            listenForDcc(m_parts.sockets, m_takenPorts ? m_takenPorts() : usedPorts(), t.port);
        if (!t.listener) {
            if (TransferRow* r = m_rows.find(t.row)) r->status = "Error: Can't Open Socket";
            m_rows.touch(t.row);
            // Nothing is sent, and the transfer goes away with its unique_ptr; only the error row
            // stays.
            return;
        }
        // The object keeps its address when the unique_ptr moves into m_transfers, so the
        // handler's pointer stays valid.
        Transfer* raw = &t;
        t.listener->setAcceptHandler(
            [this, raw](std::unique_ptr<StreamSocket> peer) { onPeer(*raw, std::move(peer)); });
    }
    event("Sending File to User", t);
    // A plain NOTICE goes first, then the CTCP request with the numeric form of the local address.
    sendOn(m_parts.networks, network, "NOTICE",
           {nick, "DCC Send " + offered + " (" + localAddress + ")"}, LastParam::Text);
    std::string request = "DCC SEND " + offered + " " + *addressNumber + " " +
                          std::to_string(t.port) + " " + std::to_string(t.size);
    if (passive) request += " " + t.token;
    sendOn(m_parts.networks, network, "PRIVMSG", {nick, ctcp(request)}, LastParam::Text);
    m_transfers.add(std::move(transfer));
    // The timer runs while any transfer is held; onTimer stops it when none is left.
    if (!m_timer->isActive()) m_timer->start(kTransferTimerMs);
    m_parts.status.add("Sending " + filename + " to " + nick);
}

bool FileSender::isSending(NetworkId network, const std::string& nick,
                           const std::string& filename) const {
    return std::any_of(m_transfers.all().begin(), m_transfers.all().end(), [&](const auto& active) {
        return equalsNoCase(active->fileName, filename) && active->network == network &&
               equalsNoCase(active->nick, nick);
    });
}

FileSender::Transfer* FileSender::findByRow(std::uint64_t row) const {
    for (const auto& t : m_transfers.all())
        if (t->row == row) return t.get();
    return nullptr;
}

// Accepted connections reach here from the listener opened by sendfile.
void FileSender::onPeer(Transfer& transfer, std::unique_ptr<StreamSocket> peer) {
    // One receiver per offer: later connections are turned away.
    if (transfer.peer || transfer.status != Status::Looking) return;
    // Closed so no further connections are accepted for this offer.
    transfer.listener->close();
    transfer.peer = std::move(peer);
    onConnected(transfer);
}

void FileSender::onConnected(Transfer& t) {
    t.startMs = now() - 1000;  // the rate never divides by zero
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
    StreamHandlers handlers;
    handlers.written = [this, raw] { onWritten(*raw); };
    handlers.readable = [this, raw] { onAcknowledgement(*raw); };
    handlers.disconnected = [this, raw] { onDisconnected(*raw); };
    t.peer->setHandlers(std::move(handlers));

    t.stream.rdbuf()->pubsetbuf(t.streamBuffer.data(),
                                static_cast<std::streamsize>(t.streamBuffer.size()));
    t.stream.open(t.path, std::ios::binary);
    if (!t.stream) {
        fail(t, "Error: Can't Open File");
        return;
    }
    // With a resume at 1000 of a 5000-byte file, reading starts at 1000 and 4000 bytes are sent.
    t.sent = t.resumePosition;
    t.stream.seekg(static_cast<std::streamoff>(t.resumePosition));
    if (!t.stream) {
        fail(t, "Error: Can't Send File");
        return;
    }
    t.status = Status::Sending;
    if (TransferRow* row = m_rows.find(t.row)) row->status = "Sending...";
    m_rows.touch(t.row);
    // When pump already queued the whole file and nothing waits to be written, such as for a
    // 0-byte file, no written callback may follow, so onWritten is called here to reach Done.
    pump(t);
    if (t.status == Status::Sending && t.sent == t.size && t.peer->pendingWrite() == 0)
        onWritten(t);
}

// Fills the connection's queue block by block until it holds kQueuedBytes or the file is all sent;
// with 100 bytes left and a larger kBlockSize, exactly 100 are read.
void FileSender::pump(Transfer& t) {
    while (t.status == Status::Sending && t.sent < t.size &&
           t.peer->pendingWrite() < kQueuedBytes) {
        const std::uint64_t left = t.size - t.sent;
        const std::size_t want = left < kBlockSize ? static_cast<std::size_t>(left) : kBlockSize;
        t.stream.read(t.block.data(), static_cast<std::streamsize>(want));
        const auto got = static_cast<std::size_t>(t.stream.gcount());
        if (got == 0 || t.peer->write(std::string_view(t.block.data(), got)) != got) {
            // The file shrank since it was offered, or the connection is gone.
            fail(t, "Error: Can't Send File");
            return;
        }
        t.sent += got;
    }
}

// Runs when the socket reports data written; Done here means everything left the queue, not that
// it was acknowledged, and the row says "Shutting Down..." until the timer shows "Done.".
void FileSender::onWritten(Transfer& t) {
    if (t.status != Status::Sending) return;
    t.lastActivityMs = now();
    pump(t);
    if (t.status != Status::Sending) return;
    setColumns(t);
    if (t.sent >= t.size && t.peer->pendingWrite() == 0) {
        t.status = Status::Done;
        if (TransferRow* row = m_rows.find(t.row)) row->status = "Shutting Down...";
        m_rows.touch(t.row);
    }
}

// The rate divides bytes sent this session by the elapsed milliseconds; startMs was set one second
// early, so the elapsed time is at least 1000 ms.
void FileSender::setColumns(Transfer& t) {
    TransferRow* row = m_rows.find(t.row);
    if (!row) return;
    row->transferred = std::to_string(t.sent);
    row->doneBytes = t.sent;
    const std::string completed = percentText(t.sent, t.size);
    if (completed != row->completed) row->completed = completed;
    const double kilobytes = kilobytesPerSecond(t.sent - t.resumePosition, now() - t.startMs);
    const std::string rate = readableRate(kilobytes);
    if (rate != row->rate) row->rate = rate;
    // The file server hooks, when present, are given each rate measured.
    if (m_parts.fileServer) m_parts.fileServer->bestrate(kilobytes);
    m_rows.touch(t.row);
}

// Only the last complete 4-byte, big-endian group counts: with 10 bytes buffered, whole is 8,
// bytes 4 to 7 form the position and the 2 left over wait for the next read.
void FileSender::onAcknowledgement(Transfer& t) {
    if (!t.peer) return;
    t.ackBytes += t.peer->read(t.peer->bytesAvailable());
    const std::size_t whole = t.ackBytes.size() / 4 * 4;
    if (whole == 0) return;
    const auto* bytes = reinterpret_cast<const unsigned char*>(t.ackBytes.data()) + whole - 4;
    t.lastAck = (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
                (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]};
    t.ackBytes.erase(0, whole);
    t.lastActivityMs = now();
    // The receiver has the whole file: nothing is left to wait for.
    if (t.sent == t.size && acknowledgedPosition(*t.lastAck, t.sent) == t.size &&
        (t.status == Status::Sending || t.status == Status::Done)) {
        if (t.status == Status::Sending) setColumns(t);
        t.status = Status::Done;
        if (TransferRow* row = m_rows.find(t.row)) row->status = "Shutting Down...";
        m_rows.touch(t.row);
        t.peer->close();
    }
}

// Done stands only if the last acknowledgement covers the whole file; anything else becomes
// KilledByDest, which the timer shows as terminated after the linger.
void FileSender::onDisconnected(Transfer& t) {
    t.lastActivityMs = now();
    // Whatever the receiver said last still counts.
    if (t.peer && t.peer->bytesAvailable() > 0) onAcknowledgement(t);
    const bool wholeFileAcknowledged =
        t.lastAck && acknowledgedPosition(*t.lastAck, t.sent) == t.size && t.sent == t.size;
    if (t.status != Status::Done || !wholeFileAcknowledged) t.status = Status::KilledByDest;
    if (t.peer) t.peer->close();
}

// Matches an active offer by port and a passive one by token, for the same network and nick, still
// Looking, unconnected, with a position no larger than the file; the first match is answered and
// the rest ignored.
void FileSender::inboundDccResume(NetworkId network, const std::string& nick,
                                  const DccRequest& request) {
    const std::optional<std::uint64_t> position = parseDccNumber(request.number);
    if (!position) return;
    for (const auto& t : m_transfers.all()) {
        const bool samePort = t->port != 0 ? request.port == std::to_string(t->port)
                                           : !t->token.empty() && request.token == t->token;
        // Only the user the file was offered to may move its start, and only before it.
        if (!samePort || t->network != network || !equalsNoCase(t->nick, nick) ||
            t->status != Status::Looking || t->peer || *position > t->size)
            continue;
        // sent starts at the resume position too, so onConnected seeks and counts from there.
        t->sent = t->resumePosition = *position;
        // The reply repeats the requested name, requoted if it came quoted, with the port, the
        // position and any token.
        std::string accept = "DCC ACCEPT " +
                             (request.quoted ? "\"" + request.fileName + "\"" : request.fileName) +
                             " " + request.port + " " + request.number;
        if (!request.token.empty()) accept += " " + request.token;
        sendOn(m_parts.networks, network, "PRIVMSG", {t->nick, ctcp(accept)}, LastParam::Text);
        return;
    }
}

// Returns true when the request belongs to one of the passive offers, even if it is ignored
// because the offer is already connected; false leaves it unclaimed, and port "0" is never a
// reply.
bool FileSender::passiveReply(NetworkId network, const std::string& nick,
                              const DccRequest& request) {
    if (request.token.empty() || request.port == "0") return false;
    for (const auto& owned : m_transfers.all()) {
        Transfer& t = *owned;
        if (t.token != request.token || t.port != 0 || t.network != network ||
            !equalsNoCase(t.nick, nick))
            continue;
        if (t.status != Status::Looking || t.peer) return true;
        const std::string address = numbertodotted(request.address);
        const std::optional<std::uint64_t> port = parseDccNumber(request.port);
        // A bad address or a port outside 1024 to 65535 ends the offer, announced on the status
        // line.
        if (address == "-1" || address == "0.0.0.0" || !port || *port < 1024 || *port > 65535) {
            fail(t, "Error: Can't Connect to " + t.nick, true);
            return true;
        }
        // The outgoing connection joins the same onConnected path as an accepted one.
        t.peer = m_parts.sockets.createStream();
        Transfer* raw = &t;
        StreamHandlers handlers;
        handlers.connected = [this, raw] { onConnected(*raw); };
        handlers.failed = [this, raw](const SocketError& error) {
            fail(*raw, "Error: Can't Connect to " + raw->nick + " (" + error.text + ")", true);
        };
        t.peer->setHandlers(std::move(handlers));
        t.peer->connectTo(address, static_cast<std::uint16_t>(*port));
        return true;
    }
    return false;
}

// The sweep drops each transfer whose lambda returns true, and returns whether any are left.
void FileSender::onTimer() {
    // Each transfer that is over is shown as such and goes (true).
    const bool anyLeft = m_transfers.sweep([&](Transfer& t) {
        const std::int64_t idleMs = now() - t.lastActivityMs;
        TransferRow* row = m_rows.find(t.row);
        const auto show = [&](const std::string& status) {
            if (row) row->status = status;
        };
        const auto naRate = [&] {
            // A rate still at "0" means nothing was measured, so "n/a" is shown.
            if (row && row->rate == "0") row->rate = "n/a";
        };
        if (t.status == Status::Looking) {
            if (idleMs > kTransferTimeoutSeconds * 1000) {
                event("Error Sending File", t);
                show("Timeout Error: Can't find " + t.nick);
                m_parts.status.add("File Send Aborted: Can't find " + t.nick);
            } else {
                // Integer seconds: after 30500 idle ms the countdown shows the timeout minus 30.
                show("Looking..." + std::to_string(kTransferTimeoutSeconds - idleMs / 1000) +
                     " sec. to Timeout");
                m_rows.touch(t.row);
                return false;
            }
        } else if (t.status == Status::Done) {
            // Finished transfers stay kLingerSeconds past their last activity before their events
            // fire and the row shows "Done.".
            if (idleMs <= kLingerSeconds * 1000) return false;
            event("File Sent", t);
            event("Outbound DCC File Transfer Finish", t);
            if (row) {
                row->transferred = std::to_string(t.size);
                row->doneBytes = t.size;
                row->completed = "100%";
            }
            naRate();
            show("Done.");
            m_parts.status.add("File Successfully Sent to " + t.nick + "(" + t.fileName + ")");
        } else if (t.status == Status::Sending || t.status == Status::Connected) {
            if (idleMs <= kTransferTimeoutSeconds * 1000) return false;
            event("Error Sending File", t);
            show("Timeout Error: Can't find " + t.nick + " anymore.");
        } else {  // killed by the receiver
            if (idleMs <= kLingerSeconds * 1000) return false;
            event("Error Sending File", t);
            show("Transfer Terminated by " + t.nick);
            naRate();
            m_parts.status.add("File Send Terminated by " + t.nick);
        }
        m_rows.touch(t.row);
        return true;
    });
    if (!anyLeft) m_timer->stop();
}

// The row keeps the status text after the transfer is removed from m_transfers; announce also puts
// it on the status line.
void FileSender::fail(Transfer& transfer, const std::string& status, bool announce) {
    if (TransferRow* row = m_rows.find(transfer.row)) row->status = status;
    m_rows.touch(transfer.row);
    if (announce) m_parts.status.add(status);
    m_transfers.remove(transfer);
}

// No events or row changes: rows keep whatever status they last showed.
void FileSender::cancelalloutbound() {
    m_transfers.removeAll();
    m_timer->stop();
}

// The timer stops only when no other network still has a transfer.
void FileSender::canceloutbound(NetworkId network) {
    m_transfers.removeWhere([network](const Transfer& t) { return t.network == network; });
    if (m_transfers.empty()) m_timer->stop();
}

// A row's transfer is ended before the row goes; ids with no transfer just lose their row.
void FileSender::removeRows(const std::vector<std::uint64_t>& ids) {
    for (const std::uint64_t id : ids) {
        if (Transfer* t = findByRow(id)) m_transfers.remove(*t);
        m_rows.remove(id);
    }
}

// Passive offers hold port 0 and are left out.
std::vector<int> FileSender::usedPorts() const {
    std::vector<int> ports;
    for (const auto& t : m_transfers.all())
        if (t->port != 0) ports.push_back(t->port);
    return ports;
}

}  // namespace nalvo
