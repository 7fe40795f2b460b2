// What a server puts into AUTHENTICATE: Base64 that decodes and encodes back to itself, and
// SCRAM challenges that are answered or refused, never read past.
#include <string>
#include <string_view>

#include "core/common/base64.h"
#include "core/net/scram_sha256.h"
#include "fakes/fake_crypto.h"
#include "fuzz/fuzz_checks.h"
#include "fuzz/fuzz_targets.h"

namespace nalvo::fuzz {

void fuzzSaslPayload(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Any text decodeBase64 accepts must be canonical: encoding the result gives back the exact
    // same text.
    if (const auto decoded = decodeBase64(text))
        require(encodeBase64(*decoded) == text, "Base64 decodes to what encodes back to it", text);
    // In the other direction, any bytes at all, encoded then decoded, must come back unchanged.
    require(decodeBase64(encodeBase64(text)) == std::string(text), "Base64 round-trips", text);

    test::FakeCrypto crypto;
    // Text before the first LF is the server's first challenge and the text after it the server's
    // final message; with no LF both are the whole text.
    const std::size_t cut = text.find('\n');
    const std::string_view first = text.substr(0, cut);
    const std::string_view final = cut == std::string_view::npos ? text : text.substr(cut + 1);
    // Fixed credentials and a fixed client nonce, so an accepted answer must start with that nonce
    // right after the channel binding.
    ScramSha256 scram(crypto, "user", "pencil", "rOprNGfwEbeRWgbNEkqO");
    const auto answer = scram.clientFinal(first);
    if (answer) {
        require(answer->starts_with("c=biws,r=rOprNGfwEbeRWgbNEkqO"),
                "an answer carries the client's nonce first", first);
        require(answer->find(",p=") != std::string::npos, "an answer carries a proof", first);
    } else {
        require(!scram.error().empty(), "a refused challenge says why", first);
    }
    // The final message is checked even when the challenge was refused; any refusal must leave an
    // error text.
    if (!scram.serverFinalValid(final))
        require(!scram.error().empty(), "a refused signature says why", final);
}

}  // namespace nalvo::fuzz
