// SASL logins and netsplit batches against a scripted server, and SCRAM-SHA-256 on the real
// hash functions. A registered account needs services linked to a real server; a script plays
// both here.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/chat/chat_test_support.h"
#include "core/common/base64.h"
#include "core/net/scram_sha256.h"
#include "core/settings/server_record.h"
#include "integration/live_client.h"
#include "integration/scripted_server.h"
#include "integration/spin_loop.h"
#include "qt/qt_crypto.h"

namespace nalvo::test {
namespace {

using Strings = std::vector<std::string>;

const std::string kServer = ":scripted.test ";

std::string welcome(const std::string& nick) {
    return kServer + "001 " + nick + " :Welcome\r\n" + kServer + "376 " + nick + " :End\r\n";
}

// The server's side of SCRAM-SHA-256 for one account, on the same hash functions.
class ScramServer {
  public:
    ScramServer(std::string password) : m_password(std::move(password)) {}

    /// The answer to each client message, or none when the client's proof is wrong.
    std::optional<std::string> answer(const std::string& message) {
        if (message.starts_with("n,,")) {
            m_clientFirstBare = message.substr(3);
            const std::string nonce = m_clientFirstBare.substr(m_clientFirstBare.find(",r=") + 3);
            m_serverFirst = "r=" + nonce + "srvnonce,s=" + encodeBase64(kSalt) + ",i=4096";
            return m_serverFirst;
        }
        const std::size_t proofAt = message.find(",p=");
        const std::string withoutProof = message.substr(0, proofAt);
        const std::string authMessage =
            m_clientFirstBare + "," + m_serverFirst + "," + withoutProof;
        const std::string salted = m_crypto.pbkdf2Sha256(m_password, kSalt, 4096);
        const std::string storedKey = m_crypto.sha256(m_crypto.hmacSha256(salted, "Client Key"));
        const std::string signature = m_crypto.hmacSha256(storedKey, authMessage);
        std::string clientKey = decodeBase64(message.substr(proofAt + 3)).value_or("");
        for (std::size_t i = 0; i < clientKey.size() && i < signature.size(); ++i)
            clientKey[i] = static_cast<char>(clientKey[i] ^ signature[i]);
        if (m_crypto.sha256(clientKey) != storedKey) return std::nullopt;
        const std::string serverKey = m_crypto.hmacSha256(salted, "Server Key");
        return "v=" + encodeBase64(m_crypto.hmacSha256(serverKey, authMessage));
    }

  private:
    static constexpr std::string_view kSalt = "a pinch of salt";
    QtCrypto m_crypto;
    std::string m_password;
    std::string m_clientFirstBare;
    std::string m_serverFirst;
};

// A server that logs the client in to the account "alpha" with the password "pencil" by
// PLAIN or SCRAM-SHA-256, and registers it once CAP END comes.
std::string saslServer(const std::string& line, ScramServer& scram) {
    if (line == "CAP LS 302")
        return kServer + "CAP * LS * :multi-prefix server-time\r\n" + kServer +
               "CAP * LS :sasl=PLAIN,SCRAM-SHA-256 echo-message\r\n";
    if (line.starts_with("CAP REQ :")) return kServer + "CAP * ACK :" + line.substr(9) + "\r\n";
    if (line == "AUTHENTICATE PLAIN" || line == "AUTHENTICATE SCRAM-SHA-256")
        return "AUTHENTICATE +\r\n";
    const std::string done = kServer +
                             "900 alpha alpha!a@h alpha :You are now logged in as alpha\r\n" +
                             kServer + "903 alpha :SASL authentication successful\r\n";
    const std::string refused = kServer + "904 alpha :SASL authentication failed\r\n";
    if (line == "AUTHENTICATE +") return done;  // the end of a SCRAM exchange
    if (line.starts_with("AUTHENTICATE ")) {
        const std::string payload = decodeBase64(line.substr(13)).value_or("");
        if (payload == std::string("alpha\0alpha\0pencil", 18)) return done;
        if (payload.starts_with("n,,") || payload.starts_with("c=")) {
            const std::optional<std::string> answer = scram.answer(payload);
            return answer ? "AUTHENTICATE " + encodeBase64(*answer) + "\r\n" : refused;
        }
        return refused;
    }
    if (line == "CAP END") return welcome("alpha");
    return {};
}

std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(SaslScripted, PlainAndScramLogInToTheAccountAndKeepThePasswordOutOfTheRawLog) {
    for (const std::string mechanism : {"PLAIN", "SCRAM-SHA-256"}) {
        ScramServer scram("pencil");
        ScriptedServer server([&](const std::string& line) { return saslServer(line, scram); });
        LiveClient alpha;
        alpha.client->rawConsole().setShowRawData(true);
        alpha.client->rawConsole().startLogging();
        ServerRecord record;
        record.address = "127.0.0.1";
        record.ports = std::to_string(server.port());
        record.sasl = {mechanism, "alpha", "pencil", true};
        alpha.client->connection().ConnectToSelectedServer(record, "Scripted");
        ASSERT_TRUE(spinUntil([&] { return alpha.client->connection().isLoggedIn(); }))
            << mechanism << ": " << alpha.client->statusLine().current();
        EXPECT_TRUE(alpha.client->connection().capabilities().enabled("sasl"));
        const std::deque<std::string>& notices = alpha.client->statusLine().notices();
        EXPECT_NE(std::find(notices.begin(), notices.end(), "SASL login succeeded."), notices.end())
            << mechanism;
        // What went out: the mechanism, masked payloads, then the end of the negotiation.
        Strings sentRaw;
        for (const RawViewLine& line : alpha.client->rawConsole().view())
            if (line.sent && line.text.starts_with("AUTHENTICATE")) sentRaw.push_back(line.text);
        ASSERT_FALSE(sentRaw.empty());
        EXPECT_EQ(sentRaw.front(), "AUTHENTICATE " + mechanism);
        EXPECT_EQ(sentRaw[1], "AUTHENTICATE ****");
        alpha.client->rawConsole().stopLogging();
        const std::string log = fileText(alpha.client->rawConsole().logPath());
        EXPECT_NE(log.find("AUTHENTICATE ****"), std::string::npos);
        for (const std::string& line : server.received()) {
            // Payloads, not the mechanism's name or the "+" that ends an exchange.
            if (line.starts_with("AUTHENTICATE ") && line != sentRaw.front() && line.size() > 20) {
                EXPECT_EQ(log.find(line.substr(13)), std::string::npos) << "payload in the log";
            }
        }
    }
}

TEST(SaslScripted, AWrongPasswordEndsTheConnectionWhenTheServerIsSetTo) {
    ScramServer scram("pencil");
    ScriptedServer server([&](const std::string& line) { return saslServer(line, scram); });
    LiveClient alpha;
    ServerRecord record;
    record.address = "127.0.0.1";
    record.ports = std::to_string(server.port());
    record.sasl = {"SCRAM-SHA-256", "alpha", "crayon", true};
    alpha.client->connection().ConnectToSelectedServer(record, "Scripted");
    ASSERT_TRUE(spinUntil([&] {
        return alpha.client->connection().state() == ConnectionState::Idle &&
               !server.received().empty();
    }));
    const std::deque<std::string>& notices = alpha.client->statusLine().notices();
    EXPECT_NE(std::find(notices.begin(), notices.end(),
                        "SASL login failed: the server refused the account or password."),
              notices.end());
    EXPECT_EQ(server.received().back(), "QUIT");
}

TEST(ScramSha256, AnswersTheRfc7677ExampleOnTheRealHashFunctions) {
    QtCrypto crypto;
    ScramSha256 scram(crypto, "user", "pencil", "rOprNGfwEbeRWgbNEkqO");
    EXPECT_EQ(scram.clientFirst(), "n,,n=user,r=rOprNGfwEbeRWgbNEkqO");
    const std::string serverFirst =
        "r=rOprNGfwEbeRWgbNEkqO%hvYDpWUa2RaTCAfuxFIlj)hNlF$k0,s=W22ZaJ0SNY7soEsUEjb6gQ==,i=4096";
    EXPECT_EQ(scram.clientFinal(serverFirst),
              "c=biws,r=rOprNGfwEbeRWgbNEkqO%hvYDpWUa2RaTCAfuxFIlj)hNlF$k0,"
              "p=dHzbZapWIk4jUhN+Ute9ytag9zjfMHgsqmmiz7AndVQ=");
    EXPECT_FALSE(scram.serverFinalValid("v=7rriTRBi23WpRR/wtup+mMhUZUn/dB5nLTJRsjl95G4="));
    EXPECT_TRUE(scram.serverFinalValid("v=6rriTRBi23WpRR/wtup+mMhUZUn/dB5nLTJRsjl95G4="));

    // Challenges that do not extend our nonce, or ask for endless rounds, get no proof.
    for (const std::string bad :
         {"r=someoneelse,s=W22ZaJ0SNY7soEsUEjb6gQ==,i=4096",
          "r=rOprNGfwEbeRWgbNEkqOx,s=W22ZaJ0SNY7soEsUEjb6gQ==,i=99999999",
          "r=rOprNGfwEbeRWgbNEkqOx,s=!!,i=4096", "m=ext,r=rOprNGfwEbeRWgbNEkqOx,s=QQ==,i=1"}) {
        ScramSha256 other(crypto, "user", "pencil", "rOprNGfwEbeRWgbNEkqO");
        EXPECT_EQ(other.clientFinal(bad), std::nullopt) << bad;
        EXPECT_FALSE(other.error().empty());
    }
}

TEST(NetBatchScripted, ANetsplitIsOneSummaryLine) {
    ScriptedServer server([](const std::string& line) -> std::string {
        if (line == "CAP LS 302") return kServer + "CAP * LS :batch server-time\r\n";
        if (line.starts_with("CAP REQ :")) return kServer + "CAP * ACK :" + line.substr(9) + "\r\n";
        if (line == "CAP END") return welcome("alpha");
        if (line == "JOIN #s")
            return ":alpha!a@h JOIN :#s\r\n" + kServer +
                   "353 alpha = #s :alpha bob carol dave\r\n" + kServer + "366 alpha #s :End\r\n";
        return {};
    });
    LiveClient alpha;
    ASSERT_TRUE(alpha.logIn(server.port()));
    Tpickeritem* channel = alpha.join("#s");
    ASSERT_NE(channel, nullptr);
    ASSERT_TRUE(spinUntil([&] { return channel->nicklist->count() == 4; }));
    const std::size_t before = displayLines(*channel->chatview).size();
    std::string split = kServer + "BATCH +ns netsplit hub.test leaf.test\r\n";
    for (const char* nick : {"bob", "carol", "dave"})
        split += std::string("@batch=ns :") + nick + "!u@h QUIT :hub.test leaf.test\r\n";
    server.say(split + kServer + "BATCH -ns\r\n");
    ASSERT_TRUE(spinUntil([&] { return channel->nicklist->count() == 1; }));
    const Strings lines = displayLines(*channel->chatview);
    ASSERT_EQ(lines.size(), before + 1);
    EXPECT_EQ(lines.back(),
              "*** Netsplit (hub.test <-> leaf.test): bob, carol, dave have Quit IRC");
}

}  // namespace
}  // namespace nalvo::test
