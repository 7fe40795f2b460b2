/*
 * A rig that runs the whole NalvoClient on fake platform services inside one temporary program
 * folder per process. The constructor writes the settings and server list, starts the client,
 * connects it and plays a login. After that, runClientOperation applies one input line at a time
 * and check() runs after each one. check holds the client to its rules: lines it sends on its own
 * must pass checkAutomaticAnswer, and sounds it plays on its own must come from its sound folder.
 * An operation that stands for the user must call userActed() before acting, because check clears
 * that mark each time. The destructor drops pending prompt callbacks, destroys the client and then
 * checks which files were left.
 */
#include "fuzz/client_rig.h"

#include <fstream>
#include <random>
#include <system_error>

#include "core/common/text.h"
#include "core/net/irc_url.h"
#include "fuzz/fuzz_input.h"

namespace nalvo::fuzz {

namespace fs = std::filesystem;

namespace {

// These settings give the client two nicks, an alias with arguments and one with two "[box"
// prompts, an ignore entry, a notify list and automatic logging, so the paths behind them are
// reachable.
constexpr std::string_view kSettings =
    "[USER]\nnicks=alpha,beta,\nlastnick=alpha\nemail=al@example.net\nidentd=alpha\n"
    "name=Al Pha\n"
    "[MESSAGES]\nxtime=1\nversion=NalvoIRC\nxaway=1\ntime=teatime\nping=pong\naway=out\n"
    "joinoninvite=1\n"
    "[DCC]\nchatinboundaction=1\n"
    "[SOUND]\nraccept=1\npdefaultsoundpath=sounds\n"
    "[ALIASES]\ntop=1\n0=/hi /msg $1 hello $2\n1=/ask /msg [box Who?] [box What?]\n"
    "[IGNORE]\ni0=troll\n"
    "[NOTIFY]\nnotifies=bob,carol\n"
    "[MISC]\nautolog=1\n";

constexpr std::string_view kServerList =
    "SERVER LIST\n\tNet\n\t\tHub\n\t\t\t%irc.example.net\x01"
    "6667,+6697\x01\x01Net\x01\n\t\t\t$/join #a\\\\\\/mode alpha +i\x01\n";

// After this login the client is registered, sits in channel #c with a names list, and has
// received one private message, so both a channel and a private conversation exist from the start.
constexpr std::string_view kLogin =
    ":irc.example.net 001 alpha :Welcome\r\n:irc.example.net 376 alpha :End of MOTD\r\n"
    ":alpha!al@home JOIN :#c\r\n:irc.example.net 353 alpha = #c :alpha @bob +carol dave\r\n"
    ":irc.example.net 366 alpha #c :End of NAMES list\r\n"
    ":bob!bob@h.example PRIVMSG alpha :hello\r\n";

void writeFile(const fs::path& path, std::string_view bytes) {
    // Truncating the file means every rig starts from the same settings, whatever the previous run
    // changed.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// outside.wav sits in base, outside home. The symlink sounds/link.wav points two levels up to it,
// so a sound reached through the link lies outside the sound folder. checkFiles lets that one file
// exist.
struct ProgramFolder {
    ProgramFolder() {
        std::random_device random;
        base = fs::temp_directory_path() /
               ("nalvo-fuzz-" + std::to_string(random()) + std::to_string(random()));
        home = base / "home";
        fs::create_directories(home / "sounds");
        writeFile(base / "outside.wav", "RIFF");
        writeFile(home / "beside.wav", "RIFF");
        writeFile(home / "sounds" / "ding.wav", "RIFF");
        writeFile(home / "sounds" / "Tune.MID", "MThd");
        std::error_code ignored;
        // A failure to create the link is ignored, so the rig still builds without it where links
        // cannot be made.
        fs::create_symlink("../../outside.wav", home / "sounds" / "link.wav", ignored);
    }
    ~ProgramFolder() {
        std::error_code ignored;
        fs::remove_all(base, ignored);
    }
    fs::path base;
    fs::path home;
};

}  // namespace

const fs::path& ClientRig::programFolder() {
    // This is a function-local static, made on first use, shared by every rig in the process and
    // removed at exit.
    static const ProgramFolder folder;
    return folder.home;
}

ClientRig::ClientRig() {
    const fs::path& folder = programFolder();
    writeFile(folder / "nalvo.ini", kSettings);
    writeFile(folder / "nlvsrvs.txt", kServerList);
    std::error_code ignored;
    // Logs and received files from an earlier rig are removed; the sound files stay, because no
    // check expects them to change.
    fs::remove_all(folder / "logs", ignored);
    fs::remove_all(folder / "Received Files", ignored);

    m_client = std::make_unique<NalvoClient>(m_fakes.platform, folder);
    // The handler is connected before startUp, so every conversation gets the current width,
    // including those made while starting.
    m_added = m_client->conversations().added.connect([this](Tpickeritem& record) {
        if (record.chatview) record.chatview->setViewSize(m_viewWidth, 300);
    });
    m_client->startUp();
    // The steps run in order: the connection is requested, its host lookup is answered, the newest
    // stream is accepted, and the server then sends the login.
    m_client->connectAtStart(*parseIrcUrl("irc://irc.example.net"));
    m_fakes.hostLookup.resolve("irc.example.net", "192.0.2.7");
    m_fakes.sockets.lastStream()->acceptConnection();
    serverSends(kLogin);
    check();
}

ClientRig::~ClientRig() {
    // Callbacks left for "later" would run against a client that is going.
    m_fakes.prompts.waiting.clear();
    m_client.reset();
    // The file check runs after the client is gone, so anything it writes while being destroyed is
    // covered too.
    checkFiles();
}

void ClientRig::checkFiles() const {
    const fs::path& home = programFolder();
    const fs::path base = home.parent_path();
    std::error_code error;
    for (fs::recursive_directory_iterator entry(base, error), end; entry != end;
         entry.increment(error)) {
        const fs::path& path = entry->path();
        const fs::path folder = path.parent_path();
        // Received files land in their own folder, below which nothing else is made.
        const fs::path received = home / "Received Files";
        // A real directory may only be home, logs, sounds or Received Files. Every other entry,
        // symlinks included, must sit directly in one of those, with base/outside.wav the single
        // exception. For example, home/logs/a.log passes, while home/logs/sub and home/x/a.log
        // fail.
        const bool allowed = entry->is_directory(error) && !entry->is_symlink(error)
                                 ? path == home || path == home / "logs" ||
                                       path == home / "sounds" || path == received
                                 : folder == home || folder == home / "logs" ||
                                       folder == home / "sounds" || folder == received ||
                                       path == base / "outside.wav";
        require(allowed, "the client writes only its own files in its program folder",
                path.string());
    }
}

test::FakeStreamSocket* ClientRig::server() const {
    // The scan walks from the newest stream down and returns the latest connected one that is not
    // an ident peer. The `i-- > 0` form stops cleanly when there are no streams.
    for (std::size_t i = m_fakes.sockets.streamCount(); i-- > 0;) {
        test::FakeStreamSocket* stream = m_fakes.sockets.stream(i);
        if (stream && stream->isConnected() && stream->peerPort() != kIdentPeerPort) return stream;
    }
    return nullptr;
}

void ClientRig::serverSends(std::string_view bytes) {
    // With no server stream connected, the bytes are dropped.
    if (test::FakeStreamSocket* stream = server()) stream->feed(bytes);
}

void ClientRig::check() {
    // What the client sent to the server by itself answers others; what the user typed is the
    // user's own. The ident peer is no IRC connection.
    // Lines the user sent may wait in the send queue and leave in a later step.
    const bool usersLines = m_userActed || m_userLinesWaiting;
    m_sent.check(m_fakes.sockets, [&](std::size_t stream, std::string_view line) {
        if (!usersLines && !m_identPeers.contains(stream)) checkAutomaticAnswer(line);
    });
    // While lines caused by the user are still queued, the next check also treats what is sent as
    // the user's.
    m_userLinesWaiting = usersLines && m_client->connection().queuedLines() > 0;
    m_display.check(m_client->conversations());
    const fs::path soundFolder = m_client->eventSounds().soundFolder();
    for (test::FakeSoundPlayer* player : {&m_fakes.sound.wave, &m_fakes.sound.midi}) {
        // Sounds played after a user action are not checked, but every player's list is cleared on
        // each check so no entry carries over.
        if (!m_userActed) checkSoundsInside(player->played, soundFolder);
        player->played.clear();
    }
    // The mark is cleared so that the next operation counts as automatic unless it marks itself
    // again.
    m_userActed = false;
}

void ClientRig::setViewWidth(int width) {
    m_viewWidth = width;
    ConversationRegistry& conversations = m_client->conversations();
    // This resizes existing views; views made later get the width through the added handler.
    for (std::size_t i = 0; i < conversations.count(); ++i)
        if (conversations.at(i).chatview) conversations.at(i).chatview->setViewSize(width, 300);
}

void ClientRig::shutDown() {
    // The check after shutdown covers the lines sent while quitting.
    m_client->shutDown();
    check();
}

namespace {

Tpickeritem* chosen(ClientRig& rig) {
    ConversationRegistry& conversations = rig.client().conversations();
    if (conversations.count() == 0) return nullptr;
    // The choice wraps onto the existing conversations: choice 7 with 3 conversations picks index
    // 1.
    return &conversations.at(rig.choice % conversations.count());
}

void connectAnswers(ClientRig& rig, std::string_view how) {
    // A text starting with 'f' fails every pending lookup and connection; any other text makes
    // them succeed.
    const bool fail = how.starts_with('f');
    for (const std::string& host : rig.fakes().hostLookup.pendingHosts()) {
        if (fail)
            rig.fakes().hostLookup.fail(host);
        else
            rig.fakes().hostLookup.resolve(host, "192.0.2.7");
    }
    for (std::size_t i = 0; i < rig.fakes().sockets.streamCount(); ++i) {
        test::FakeStreamSocket* stream = rig.fakes().sockets.stream(i);
        // Only streams still connecting are answered; streams that are connected or closed are
        // left alone.
        if (!stream || !stream->isConnecting()) continue;
        if (fail)
            stream->failConnection();
        else
            stream->acceptConnection();
    }
}

}  // namespace

void runClientOperation(ClientRig& rig, std::string_view operation, int depth) {
    if (operation.empty()) return;
    NalvoClient& client = rig.client();
    FuzzPlatform& fakes = rig.fakes();
    const char op = operation.front();
    const std::string_view text = operation.substr(1);
    switch (op) {
        case 'S':
            // S ends the bytes with CRLF, N with a bare LF, and P adds nothing, so a server line
            // can be split across operations.
            rig.serverSends(std::string(text) + "\r\n");
            break;
        case 'N':
            rig.serverSends(std::string(text) + "\n");
            break;
        case 'P':
            rig.serverSends(text);
            break;
        case 'T':
            // The user mark is set before typing, so the lines and sounds this causes are treated
            // as the user's.
            rig.userActed();
            if (Tpickeritem* record = chosen(rig)) {
                // Only a line that the entry returns is sent.
                if (const auto line = record->entry.enter(std::string(text)))
                    client.typed().sendtyped(*record, record->classCode, *line);
            }
            break;
        case 'C':
            rig.choice = static_cast<std::size_t>(leadingNumber(text, 0, 1000));
            break;
        case 'H':
            if (Tpickeritem* record = chosen(rig)) client.conversations().show(*record);
            break;
        case 'X':
            // Fixed conversations are never asked to leave.
            if (Tpickeritem* record = chosen(rig); record && !record->isFixed())
                client.conversations().picker().leaveRequested(*record);
            break;
        case 'J':
            if (!trimBlanks(text).empty()) client.typed().joinchannel(std::string(text));
            break;
        case 'Q':
            if (!trimBlanks(text).empty()) client.typed().startprivatechat(std::string(text));
            break;
        case 'Z':
            client.typed().setAway(text.starts_with('1'));
            break;
        case 'W':
            fakes.time.advance(leadingNumber(text, 1000, 600000));
            break;
        case 'V':
            rig.setViewWidth(static_cast<int>(leadingNumber(text, 400, 5000)));
            break;
        case 'I':
            if (test::FakeListener* ident = fakes.sockets.lastListener();
                ident && ident->isListening()) {
                // The peer the listener accepts becomes the next stream index. It is marked as an
                // ident peer before it exists, so check never holds its lines to the answer rules.
                const std::size_t peer = fakes.sockets.streamCount();
                rig.identPeerAt(peer);
                ident->acceptPeer("192.0.2.7", ClientRig::kIdentPeerPort);
                if (test::FakeStreamSocket* stream = fakes.sockets.stream(peer)) stream->feed(text);
            }
            break;
        case 'L':
            connectAnswers(rig, text);
            break;
        case 'D':
            if (test::FakeStreamSocket* stream = rig.server()) stream->closeFromPeer();
            break;
        case 'U':
            if (client.connection().canDisconnect()) client.connection().Disconnect();
            break;
        case 'R':
            if (client.connection().canConnect()) {
                ServerTree& tree = client.serverTree();
                // Only node 2 of the server tree is used, and only when that node is a server.
                if (ServerNode* hub = tree.nodeAt(2);
                    hub && tree.kind(*hub) == ServerNodeKind::Server)
                    client.connection().ConnectToSelectedServer(*hub);
            }
            break;
        case 'A':
            // Empty text scripts a cancelled text prompt.
            if (text.empty())
                fakes.prompts.textAnswers.push_back(std::nullopt);
            else
                fakes.prompts.textAnswers.push_back(std::string(text));
            break;
        case 'Y':
            for (const char c : text)
                fakes.prompts.confirmAnswers.push_back(c == 'y');
            break;
        case 'B': {
            std::vector<std::string> masks;
            for (std::string_view rest = text; !rest.empty();) {
                const std::size_t blank = rest.find(' ');
                // Skipping pieces at offset 0 drops the empties left by repeated spaces. "a  b"
                // gives "a", then an empty piece that is skipped, then "b".
                if (blank != 0) masks.emplace_back(rest.substr(0, blank));
                rest.remove_prefix(blank == std::string_view::npos ? rest.size() : blank + 1);
            }
            fakes.prompts.unbanAnswers.push_back(std::move(masks));
            break;
        }
        case 'E':
            // Runs inside the next question the client asks, as a modal dialog lets events in.
            if (depth < 4)
                fakes.prompts.waiting.push_back([&rig, nested = std::string(text), depth] {
                    runClientOperation(rig, nested, depth + 1);
                });
            break;
        default:
            // An unknown first letter sends the whole operation, letter included, to the server as
            // one line.
            rig.serverSends(std::string(operation) + "\r\n");
            break;
    }
}

}  // namespace nalvo::fuzz
