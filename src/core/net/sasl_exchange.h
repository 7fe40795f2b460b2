#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/settings/server_record.h"

namespace nalvo {

class Crypto;
class ScramSha256;

/// The client's half of one SASL login: "AUTHENTICATE <mechanism>", then an answer to each
/// challenge the server sends in AUTHENTICATE lines. Payloads travel in Base64 in pieces of
/// 400 characters; a challenge ends with a piece shorter than that (or "+").
class SaslExchange {
  public:
    using Send = std::function<void(const std::string&)>;
    static constexpr std::size_t kPieceLength = 400;
    /// A challenge longer than this is no SASL challenge we know.
    static constexpr std::size_t kMaxChallenge = 8192;

    SaslExchange(Send send, const Crypto* crypto);
    ~SaslExchange();

    void start(const SaslAccount& account);
    /// The parameter of a server's AUTHENTICATE line.
    void onAuthenticate(std::string_view piece);
    void reset();

    bool running() const { return m_running; }
    const std::string& mechanism() const { return m_account.mechanism; }
    /// Why the client gave up on the exchange ("AUTHENTICATE *" went out); empty otherwise.
    const std::string& clientFailure() const { return m_clientFailure; }

  private:
    void answer(const std::string& challenge);
    /// One AUTHENTICATE line with its one parameter (a mechanism or a piece of payload).
    void authenticate(const std::string& word);
    void sendPayload(const std::string& bytes);
    void giveUp(std::string reason);

    Send m_send;
    const Crypto* m_crypto;
    SaslAccount m_account;
    bool m_running = false;
    int m_step = 0;
    std::string m_challenge;
    std::unique_ptr<ScramSha256> m_scram;
    std::string m_clientFailure;
};

}  // namespace nalvo
