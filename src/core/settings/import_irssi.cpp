// irssi keeps its settings in "config", written in its own configuration language: blocks
// "{ name = value; }", lists "( value, value )", and values that are quoted strings or bare
// words; "#" starts a comment. The parser below reads that language tolerantly: whatever it
// cannot read is stepped over one byte at a time, and nesting deeper than it needs is skipped.
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "core/common/text.h"
#include "core/settings/import_readers.h"

namespace nalvo {

namespace {

// Each "{" or "(" adds one level below the top block, which is at depth 0; a block or list reached
// at this depth is counted as one skipped piece and stepped over whole.
constexpr int kMaxDepth = 16;

// A parsed value: a Scalar uses only scalar, a Block pairs names[i] with fields[i], and a List
// uses items. A default-built value is an empty scalar, which is what the parser yields where it
// found nothing to read.
struct ConfigValue {
    enum class Kind { Scalar, Block, List } kind = Kind::Scalar;
    std::string scalar;
    // A block's names and values side by side (a pair cannot hold the type being defined).
    std::vector<std::string> names;
    std::vector<ConfigValue> fields;
    std::vector<ConfigValue> items;

    // Linear search that ignores letter case. blockBody keeps repeated names, so the first of them
    // wins. The pointer stays valid only while this value lives and its fields are not changed.
    const ConfigValue* field(std::string_view name) const {
        for (std::size_t i = 0; i < names.size(); ++i)
            if (equalsNoCase(names[i], name)) return &fields[i];
        return nullptr;
    }
    // A missing field, a block or list, and an empty scalar all read as "", so callers cannot tell
    // them apart.
    std::string text(std::string_view name) const {
        const ConfigValue* value = field(name);
        return value && value->kind == Kind::Scalar ? trimmed(value->scalar) : std::string();
    }
    // Only "yes", "true" or "on", in any case, count as on: "YES" is on, while "1" or a missing
    // field is off.
    bool isOn(std::string_view name) const {
        const std::string value = toLowerAscii(text(name));
        return value == "yes" || value == "true" || value == "on";
    }
};

// Reads the text in one pass, with m_at as the cursor, and counts what it cannot read in m_out.
// m_at is never reset, so document() works once; a second call starts at the end and returns an
// empty block.
class ConfigParser {
  public:
    ConfigParser(std::string_view text, ImportedSettings& out) : m_text(text), m_out(out) {}

    ConfigValue document() {
        ConfigValue top;
        top.kind = ConfigValue::Kind::Block;
        // '\0' stands for the missing closing brace, so the top block runs until the text ends or
        // a stop is requested.
        blockBody(top, '\0', 0);
        return top;
    }

  private:
    bool atEnd() const { return m_at >= m_text.size(); }
    // Callers check atEnd() first; m_text[m_at] past the end is out of range.
    char peek() const { return m_text[m_at]; }

    // A "#" comment runs to the end of the line. Its newline is left for the next turn, which
    // steps over it as a blank.
    void skipSpace() {
        while (!atEnd()) {
            const char c = peek();
            if (c == '#') {
                while (!atEnd() && peek() != '\n')
                    ++m_at;
            } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
                ++m_at;
            } else {
                return;
            }
        }
    }

    // Quoted text runs to the matching quote, or to the end of the text if that quote never comes.
    // A backslash takes the next byte as it is: "a\"b" reads as a"b. A bare word ends at any stop
    // byte. If the cursor sits on a stop byte, nothing is read, nullopt is returned and m_at stays
    // put. The callers rely on that unmoved cursor.
    std::optional<std::string> word() {
        if (atEnd()) return std::nullopt;
        const char quote = peek();
        std::string out;
        if (quote == '"' || quote == '\'') {
            ++m_at;
            while (!atEnd() && peek() != quote) {
                if (peek() == '\\' && m_at + 1 < m_text.size()) ++m_at;
                out += m_text[m_at++];
            }
            if (!atEnd()) ++m_at;  // the closing quote
            return out;
        }
        static constexpr std::string_view kStops = " \t\r\n{}()=;,#\"'";
        while (!atEnd() && kStops.find(peek()) == std::string_view::npos)
            out += m_text[m_at++];
        if (out.empty()) return std::nullopt;
        return out;
    }

    // Steps over a block or list nested too deep, quotes included.
    void skipNested() {
        // Called with m_at on the opening bracket. "{" and "(" share one count, so "{a(b}}" also
        // ends at its last "}". Quotes are stepped over without escapes. An unclosed bracket runs
        // to the end of the text.
        int open = 0;
        while (!atEnd()) {
            const char c = m_text[m_at++];
            if (c == '"' || c == '\'') {
                while (!atEnd() && m_text[m_at++] != c) {
                }
            } else if (c == '{' || c == '(') {
                ++open;
            } else if ((c == '}' || c == ')') && --open <= 0) {
                return;
            }
        }
    }

    // depth belongs to the container being read; a nested block or list is read at depth + 1. At
    // kMaxDepth the skipped value comes back as an empty scalar, so the key in front of it is
    // still recorded.
    ConfigValue value(int depth) {
        ConfigValue result;
        skipSpace();
        if (atEnd()) return result;
        const char c = peek();
        if (c == '{' || c == '(') {
            if (depth >= kMaxDepth) {
                skipPiece();
                skipNested();
                return result;
            }
            ++m_at;
            if (c == '{') {
                result.kind = ConfigValue::Kind::Block;
                blockBody(result, '}', depth + 1);
            } else {
                result.kind = ConfigValue::Kind::List;
                listBody(result, depth + 1);
            }
            return result;
        }
        // At a byte such as ";" or "}", word() reads nothing, so an empty scalar returns without
        // moving the cursor.
        if (auto text = word()) result.scalar = std::move(*text);
        return result;
    }

    // names and fields are always pushed together, so their indexes match for field().
    void blockBody(ConfigValue& block, char close, int depth) {
        while (true) {
            skipSpace();
            if (atEndOrStopped()) return;
            const char c = peek();
            if (c == close) {
                ++m_at;
                return;
            }
            if (c == ';' || c == ',') {
                ++m_at;
                continue;
            }
            std::optional<std::string> key = word();
            // No key can start here, for example at a stray "=" or ")". Counting a piece and
            // stepping one byte makes sure the loop moves on.
            if (!key) {
                skipPiece();
                ++m_at;
                continue;
            }
            skipSpace();
            // The key is dropped and reading goes on after it: "a b = c;" counts a as a skipped
            // piece and keeps b = c.
            if (atEnd() || peek() != '=') {
                skipPiece();
                continue;
            }
            ++m_at;
            ConfigValue item = value(depth);
            block.names.push_back(std::move(*key));
            block.fields.push_back(std::move(item));
        }
    }

    // Every item is read at the same depth, which is the list's own depth.
    void listBody(ConfigValue& list, int depth) {
        while (true) {
            skipSpace();
            if (atEndOrStopped()) return;
            const char c = peek();
            if (c == ')') {
                ++m_at;
                return;
            }
            if (c == ',' || c == ';') {
                ++m_at;
                continue;
            }
            const std::size_t before = m_at;
            list.items.push_back(value(depth));
            // skipSpace already ran, so an unmoved cursor means value() read nothing. Dropping
            // that item and stepping one byte prevents an endless loop. An empty quoted string ""
            // moves the cursor, so it is kept as an empty item.
            if (m_at == before) {  // nothing readable here
                list.items.pop_back();
                skipPiece();
                ++m_at;
            }
        }
    }

    // Whatever cannot be read is counted as one skipped piece; a reading asked to stop ends
    // as if the text did.
    void skipPiece() { m_out.skipped.addCount("piece", "not understood"); }
    // Only the body loops check for a stop, so nested bodies return one after another.
    // readIrssiConfig then sees the stop and reads nothing.
    bool atEndOrStopped() const { return atEnd() || stopRequested(m_out); }

    std::string_view m_text;
    std::size_t m_at = 0;
    ImportedSettings& m_out;
};

}  // namespace

namespace {

// When offeredSaslMechanism gives back an empty mechanism, no account or password is set.
void readSasl(const ConfigValue& chatnet, ImportedServer& server, ImportedSettings& out) {
    const std::string mechanism = chatnet.text("sasl_mechanism");
    if (mechanism.empty()) return;
    server.sasl.mechanism = offeredSaslMechanism(mechanism, server.name, out);
    if (server.sasl.mechanism.empty()) return;
    server.sasl.account = chatnet.text("sasl_username");
    server.sasl.password = chatnet.text("sasl_password");
}

}  // namespace

// Networks are gathered before servers so each server can find its SASL login. serversOf is filled
// while servers are kept so that channels can later be added to them.
void readIrssiConfig(std::string_view text, ImportedSettings& out) {
    const ConfigValue config = ConfigParser(text, out).document();
    if (stopRequested(out)) return;
    const ConfigValue* settings = config.field("settings");
    if (const ConfigValue* core = settings ? settings->field("core") : nullptr) {
        addUnique(out.nicks, core->text("nick"));
        addUnique(out.nicks, core->text("alternate_nick"));
        fillIdentity(out.realName, core->text("real_name"));
        fillIdentity(out.ident, core->text("user_name"));
    }
    // Networks by name in lower case, for their servers and channels.
    std::map<std::string, const ConfigValue*> chatnets;
    if (const ConfigValue* networks = config.field("chatnets")) {
        for (std::size_t i = 0; i < networks->names.size(); ++i) {
            const ConfigValue& network = networks->fields[i];
            chatnets.emplace(toLowerAscii(networks->names[i]), &network);
            addUnique(out.nicks, network.text("nick"));
            fillIdentity(out.ident, network.text("username"));
            fillIdentity(out.realName, network.text("realname"));
        }
    }
    // Servers without a chatnet share the empty key. A channel without a chatnet looks up that
    // same key and is added to those servers.
    std::map<std::string, std::vector<std::size_t>> serversOf;  // network -> indices in out
    if (const ConfigValue* servers = config.field("servers")) {
        for (const ConfigValue& entry : servers->items) {
            ImportedServer server;
            server.host = entry.text("address");
            // The skip names the server's chatnet, which may itself be empty.
            if (server.host.empty()) {
                out.skipped.add("server", "no address", entry.text("chatnet"));
                continue;
            }
            const std::string network = entry.text("chatnet");
            server.name = network.empty() ? server.host : network;
            server.ports = entry.text("port");
            if (server.ports.empty()) server.ports = "6667";
            // TLS is marked by a "+" before the ports: port 6697 with use_tls = "yes" gives
            // "+6697".
            if (entry.isOn("use_tls") || entry.isOn("use_ssl")) server.ports.insert(0, "+");
            server.password = entry.text("password");
            if (const auto found = chatnets.find(toLowerAscii(network)); found != chatnets.end())
                readSasl(*found->second, server, out);
            // The index is taken just before keepServer is called.
            serversOf[toLowerAscii(network)].push_back(out.servers.size());
            keepServer(out, std::move(server));
        }
    }
    if (const ConfigValue* channels = config.field("channels")) {
        for (const ConfigValue& entry : channels->items) {
            std::string channel = entry.text("name");
            // Only channels set to auto-join are kept. A key follows the name after one blank:
            // "#x" with password "k" gives "#x k". A channel whose network kept no server is
            // dropped without a skip.
            if (channel.empty() || !entry.isOn("autojoin")) continue;
            if (const std::string key = entry.text("password"); !key.empty()) channel += " " + key;
            const auto servers = serversOf.find(toLowerAscii(entry.text("chatnet")));
            if (servers == serversOf.end()) continue;
            for (const std::size_t index : servers->second)
                out.servers[index].channels.push_back(channel);
        }
    }
}

}  // namespace nalvo
