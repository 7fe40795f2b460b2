#include "core/settings/favourite_channels.h"

#include "core/common/text.h"

namespace nalvo {

namespace {

constexpr char kFieldSeparator = '\x82';
constexpr std::string_view kOlderSeparator = "  -  ";

// How many continuation bytes a UTF-8 lead byte announces (0 for anything else).
int continuationsAfter(unsigned char c) {
    if (c >= 0xC2 && c <= 0xDF) return 1;
    if (c >= 0xE0 && c <= 0xEF) return 2;
    if (c >= 0xF0 && c <= 0xF4) return 3;
    return 0;
}

std::vector<std::string> splitFields(std::string_view stored) {
    std::vector<std::string> fields(1);
    int expected = 0;
    for (const char c : stored) {
        const auto byte = static_cast<unsigned char>(c);
        if (expected > 0 && byte >= 0x80 && byte <= 0xBF) {
            --expected;
            fields.back() += c;
            continue;
        }
        expected = 0;
        if (c == kFieldSeparator) {
            fields.emplace_back();
            continue;
        }
        expected = continuationsAfter(byte);
        fields.back() += c;
    }
    return fields;
}

// A field as it can be stored: a 0x82 of its own would be read back as a field separator
// (text from the server's channel list could then become the join commands), and a
// character left open at the field's end would take the separator after it as its own. Both
// become "?".
std::string storable(std::string_view field) {
    std::string out;
    std::size_t lead = 0;
    int expected = 0;
    for (const char c : field) {
        const auto byte = static_cast<unsigned char>(c);
        if (expected > 0 && byte >= 0x80 && byte <= 0xBF) {
            --expected;
            out += c;
            continue;
        }
        expected = continuationsAfter(byte);
        lead = out.size();
        out += c == kFieldSeparator ? '?' : c;
    }
    if (expected > 0) {
        out.resize(lead);
        out += '?';
    }
    return out;
}

}  // namespace

FavouriteChannel parseFavourite(std::string_view stored) {
    FavouriteChannel favourite;
    std::vector<std::string> fields = splitFields(stored);
    if (fields.size() == 1) {
        const std::size_t cut = stored.find(kOlderSeparator);
        favourite.channel = std::string(stored.substr(0, cut));
        if (cut != std::string_view::npos)
            favourite.description = std::string(stored.substr(cut + kOlderSeparator.size()));
        return favourite;
    }
    fields.resize(5);
    favourite.channel = std::move(fields[0]);
    favourite.description = std::move(fields[1]);
    favourite.password = std::move(fields[2]);
    favourite.website = std::move(fields[3]);
    favourite.commands = std::move(fields[4]);
    return favourite;
}

std::string storedFavourite(const FavouriteChannel& favourite) {
    const std::string separator(1, kFieldSeparator);
    return storable(favourite.channel) + separator + storable(favourite.description) + separator +
           storable(favourite.password) + separator + storable(favourite.website) + separator +
           storable(favourite.commands);
}

FavouriteChannel FavouriteChannels::at(int row) const {
    if (row < 0 || row >= count()) return {};
    return parseFavourite(m_stored[static_cast<std::size_t>(row)]);
}

int FavouriteChannels::append(const FavouriteChannel& favourite) {
    m_stored.push_back(storedFavourite(favourite));
    changed();
    return count() - 1;
}

int FavouriteChannels::addTyped(FavouriteChannel favourite) {
    if (favourite.channel.empty()) return -1;
    if (favourite.channel.front() != '#') favourite.channel.insert(0, "#");
    return append(favourite);
}

void FavouriteChannels::replace(int row, const FavouriteChannel& favourite) {
    if (row < 0 || row >= count()) return;
    m_stored[static_cast<std::size_t>(row)] = storedFavourite(favourite);
    changed();
}

int FavouriteChannels::remove(int row) {
    if (row < 0 || row >= count()) return count() > 0 ? 0 : -1;
    m_stored.erase(m_stored.begin() + row);
    changed();
    if (m_stored.empty()) return -1;
    return row > 0 ? row - 1 : 0;
}

std::string FavouriteChannels::joinTarget(const FavouriteChannel& favourite) {
    if (favourite.password.empty()) return favourite.channel;
    return favourite.channel + " " + favourite.password;
}

std::string FavouriteChannels::typedJoinTarget(std::string_view channel, std::string_view password,
                                               const ServerFeatures& features) {
    std::string target = trimmed(channel);
    const std::string key = trimmed(password);
    if (!key.empty()) target += " " + key;
    if (target.empty()) return target;
    if (!features.isChannel(target)) target.insert(0, "#");
    return target;
}

}  // namespace nalvo
