// irssi keeps its settings in "config", written in its own configuration language: blocks
// "{ name = value; }", lists "( value, value )", and values that are quoted strings or bare
// words; "#" starts a comment. The parser below reads that language tolerantly: whatever it
// cannot read is stepped over one byte at a time, and nesting deeper than it needs is skipped.
#include <optional>
#include <utility>
#include <vector>

#include "core/common/text.h"
#include "core/settings/import_readers.h"

namespace nalvo {

namespace {

constexpr int kMaxDepth = 16;

struct ConfigValue {
    enum class Kind { Scalar, Block, List } kind = Kind::Scalar;
    std::string scalar;
    // A block's names and values side by side (a pair cannot hold the type being defined).
    std::vector<std::string> names;
    std::vector<ConfigValue> fields;
    std::vector<ConfigValue> items;

    const ConfigValue* field(std::string_view name) const {
        for (std::size_t i = 0; i < names.size(); ++i)
            if (equalsNoCase(names[i], name)) return &fields[i];
        return nullptr;
    }
    std::string text(std::string_view name) const {
        const ConfigValue* value = field(name);
        return value && value->kind == Kind::Scalar ? trimmed(value->scalar) : std::string();
    }
    bool isOn(std::string_view name) const {
        const std::string value = toLowerAscii(text(name));
        return value == "yes" || value == "true" || value == "on";
    }
};

class ConfigParser {
  public:
    ConfigParser(std::string_view text, int& skipped) : m_text(text), m_skipped(skipped) {}

    ConfigValue document() {
        ConfigValue top;
        top.kind = ConfigValue::Kind::Block;
        blockBody(top, '\0', 0);
        return top;
    }

  private:
    bool atEnd() const { return m_at >= m_text.size(); }
    char peek() const { return m_text[m_at]; }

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

    ConfigValue value(int depth) {
        ConfigValue result;
        skipSpace();
        if (atEnd()) return result;
        const char c = peek();
        if (c == '{' || c == '(') {
            if (depth >= kMaxDepth) {
                ++m_skipped;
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
        if (auto text = word()) result.scalar = std::move(*text);
        return result;
    }

    void blockBody(ConfigValue& block, char close, int depth) {
        while (true) {
            skipSpace();
            if (atEnd()) return;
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
            if (!key) {
                ++m_skipped;
                ++m_at;
                continue;
            }
            skipSpace();
            if (atEnd() || peek() != '=') {
                ++m_skipped;
                continue;
            }
            ++m_at;
            ConfigValue item = value(depth);
            block.names.push_back(std::move(*key));
            block.fields.push_back(std::move(item));
        }
    }

    void listBody(ConfigValue& list, int depth) {
        while (true) {
            skipSpace();
            if (atEnd()) return;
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
            if (m_at == before) {  // nothing readable here
                list.items.pop_back();
                ++m_skipped;
                ++m_at;
            }
        }
    }

    std::string_view m_text;
    std::size_t m_at = 0;
    int& m_skipped;
};

}  // namespace

void readIrssiConfig(std::string_view text, ImportedSettings& out) {
    const ConfigValue config = ConfigParser(text, out.skipped).document();
    if (const ConfigValue* servers = config.field("servers")) {
        for (const ConfigValue& entry : servers->items) {
            ImportedServer server;
            server.host = entry.text("address");
            if (server.host.empty()) {
                ++out.skipped;
                continue;
            }
            server.name = entry.text("chatnet");
            if (server.name.empty()) server.name = server.host;
            server.ports = entry.text("port");
            if (server.ports.empty()) server.ports = "6667";
            if (entry.isOn("use_tls") || entry.isOn("use_ssl")) server.ports.insert(0, "+");
            out.servers.push_back(server);
        }
    }
    if (const ConfigValue* channels = config.field("channels")) {
        for (const ConfigValue& entry : channels->items) {
            std::string channel = entry.text("name");
            if (channel.empty() || !entry.isOn("autojoin")) continue;
            if (const std::string key = entry.text("password"); !key.empty()) channel += " " + key;
            const std::string network = entry.text("chatnet");
            for (ImportedServer& server : out.servers)
                if (equalsNoCase(server.name, network)) server.channels.push_back(channel);
        }
    }
    if (const ConfigValue* chatnets = config.field("chatnets"))
        for (const ConfigValue& network : chatnets->fields)
            addUnique(out.nicks, network.text("nick"));
    const ConfigValue* settings = config.field("settings");
    if (const ConfigValue* core = settings ? settings->field("core") : nullptr) {
        addUnique(out.nicks, core->text("nick"));
        addUnique(out.nicks, core->text("alternate_nick"));
        if (const std::string name = core->text("real_name"); !name.empty()) out.realName = name;
        if (const std::string user = core->text("user_name"); !user.empty()) out.ident = user;
    }
}

}  // namespace nalvo
