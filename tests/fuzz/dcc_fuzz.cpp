// DCC offers, resumes and accepts from another user, and the bytes of the chat and file
// connections they open, through the whole client. Each input line is one step; its first
// byte says what happens. The offer readers are checked on their own as well: a received
// file's name never leads out of its folder, and a chat offer never hides its risk.
#include <string>
#include <string_view>

#include "core/dcc/dcc_chat_offer.h"
#include "core/dcc/dcc_request.h"
#include "core/dcc/safe_file_name.h"
#include "fakes/fake_listener.h"
#include "fuzz/client_rig.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_targets.h"

namespace nalvo::fuzz {

namespace {

void checkRequest(std::string_view body) {
    const std::optional<DccRequest> request = parseDccRequest(body);
    if (!request) return;
    const std::string name = safeBaseName(request->fileName);
    require(!name.empty() && name.front() != '.' && name.size() <= kMaxReceivedNameBytes,
            "a received file's name is not empty, not hidden and not too long", name);
    for (const char c : name)
        require(c != '/' && c != '\\' && static_cast<unsigned char>(c) >= 0x20 && c != 0x7F,
                "a received file's name holds no separator or control character", name);
}

void checkChatOffer(std::string_view body) {
    const std::optional<DccChatOffer> offer = parseDccChatOffer(body);
    if (!offer) return;
    require(offer->token.size() <= kMaxDccTokenLength, "a chat offer's token is short", body);
    require(!offer->isPassive() || !offer->token.empty(), "a passive chat offer has a token", body);
    const bool risky = !offer->isPassive() && (offer->port < 1024 || offer->address == "0.0.0.0");
    require(risky == !offer->risk.empty(), "a chat offer to a service port or to 0 says so", body);
}

}  // namespace

void fuzzDcc(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    ClientRig rig;
    NalvoClient& client = rig.client();
    test::FakeSocketFactory& sockets = rig.fakes().sockets;
    MessageHandler& messages = client.messages();
    const std::string bob = ":bob!bob@h.example PRIVMSG alpha :\x01";
    // Streams made from here on belong to DCC: the IRC connection is up and stays the same.
    const std::size_t firstDcc = sockets.streamCount();
    std::size_t marked = firstDcc;
    const auto dccStream = [&](std::string_view which) -> test::FakeStreamSocket* {
        if (sockets.streamCount() <= firstDcc) return nullptr;
        const std::size_t count = sockets.streamCount() - firstDcc;
        return sockets.stream(firstDcc +
                              static_cast<std::size_t>(leadingNumber(which, 0, 1 << 20)) % count);
    };
    while (!input.empty()) {
        const std::string_view line = input.line();
        const std::string body = line.empty() ? std::string() : std::string(line.substr(1));
        switch (line.empty() ? 's' : line.front()) {
            case 's':  // a file offered to the user
                checkRequest("DCC SEND " + body);
                messages.HandleUserLine(parseIrcMessage(bob + "DCC SEND " + body + "\x01"));
                break;
            case 'r':  // a resume asked of the user's offer
                checkRequest("DCC RESUME " + body);
                messages.HandleUserLine(parseIrcMessage(bob + "DCC RESUME " + body + "\x01"));
                break;
            case 'a':  // a resume the user asked for, accepted
                checkRequest("DCC ACCEPT " + body);
                messages.HandleUserLine(parseIrcMessage(bob + "DCC ACCEPT " + body + "\x01"));
                break;
            case 'c':  // a chat offered to the user
                checkChatOffer("DCC CHAT " + body);
                messages.HandleUserLine(parseIrcMessage(bob + "DCC CHAT " + body + "\x01"));
                break;
            case 'o':  // the user offers a file or a chat to bob
                rig.userActed();
                if (Tpickeritem* server = client.conversations().serverMessages())
                    client.commands().runcommand(
                        server, ConversationClass::Channel, {},
                        body.starts_with('c')
                            ? "/dcc chat bob"
                            : "/dcc send bob " +
                                  (ClientRig::programFolder() / "nalvo.ini").string());
                break;
            case 'x':  // connections are made: outgoing ones answered, listeners reached
                for (std::size_t i = firstDcc; i < sockets.streamCount(); ++i)
                    if (test::FakeStreamSocket* stream = sockets.stream(i);
                        stream && stream->isConnecting()) {
                        if (body.starts_with('f'))
                            stream->failConnection();
                        else
                            stream->acceptConnection();
                    }
                for (std::size_t i = 0; i < sockets.listenerCount(); ++i)
                    if (test::FakeListener* listener = sockets.listener(i);
                        listener && listener->isListening())
                        listener->acceptPeer("192.0.2.9");
                break;
            case 'd':  // bytes from the peer of a DCC connection (the first word picks it)
                if (test::FakeStreamSocket* stream = dccStream(body);
                    stream && stream->isConnected())
                    stream->feed(body.substr(std::min(body.find(' '), body.size())));
                break;
            case 'k':  // the peer closes a DCC connection
                if (test::FakeStreamSocket* stream = dccStream(body);
                    stream && stream->isConnected())
                    stream->closeFromPeer();
                break;
            case 'p':  // how the user answers the next file offer
                rig.fakes().prompts.fileOfferAnswers.push_back(
                    {static_cast<FileOfferAnswer::Choice>(leadingNumber(body, 0, 3)), {}});
                break;
            case 'w':  // time passes: offers time out, finished transfers go
                rig.fakes().time.advance(leadingNumber(body, 1000, 600000));
                break;
            default:  // a line from the server as it comes
                messages.HandleUserLine(parseIrcMessage(std::string(line)));
                break;
        }
        for (; marked < sockets.streamCount(); ++marked)
            rig.dccStreamAt(marked);
        rig.check();
    }
    rig.shutDown();
}

}  // namespace nalvo::fuzz
