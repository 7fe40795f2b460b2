#include "core/settings/channel_listing.h"

#include <algorithm>
#include <utility>

#include "core/common/text.h"
#include "core/settings/atomic_file.h"

namespace nalvo {

namespace {

std::string padded(std::string_view text, std::size_t width) {
    std::string out(text.substr(0, width));
    out.resize(width, ' ');
    return out;
}

char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

const std::vector<std::string>& ChannelListing::adultWords() {
    static const std::vector<std::string> words = {
        "sex",      "bi",         "pics",       "gay",     "flirt",        "ass",     "hot",
        "anal",     "adult",      "jac",        "bdsm",    "porn",         "perv",    "suck",
        "slave",    "avi",        "fuck",       "pix",     "jpg",          "naked",   "xxx",
        "swing",    "lez",        "lover",      "cuseeme", "butt",         "69",      "pictures",
        "cum",      "gang",       "blow",       "shit",    "lick",         "sux",     "fantasy",
        "horny",    "spank",      "slut",       "strip",   "swap",         "hung",    "nude",
        "lesbian",  "fag",        "masturbate", "bi-",     "bis",          "bic",     "gif",
        "bif",      "bim",        "rape",       "bang",    "subdom",       "pedo",    "breast",
        "bear",     "orgy",       "femdom",     "piss",    "pee",          "affair",  "subfem",
        "babe",     "pillow",     "leather",    "fetish",  "whip",         "heels",   "voyeur",
        "dork",     "dick",       "cock",       "dyke",    "lingerie",     "cunt",    "twat",
        "dildo",    "orgasm",     "masterbate", "jerk",    "transvestite", "pedo",    "bsdm",
        "incest",   "indecent",   "necro",      "scat",    "penis",        "tits",    "pussy",
        "orgy",     "bitch",      "smut",       "fserv",   "exhibitioni",  "bifem",   "passion",
        "sodom",    "dirty",      "submi",      "amazon",  "latex",        "erotic",  "beastiality",
        "lingerie", "centerfold", "balls",      "scrotum", "testicle",     "bondage", "oral",
        "uncut",    "urine",      "nudi",       "boink",   "homo",         "brothel", "whore",
        "enema",    "escort",     "prostit",    "shit",    "stud ",        "titt"};
    return words;
}

std::string ChannelListing::formatEntry(std::string_view channel, std::string_view users,
                                        std::string_view topic) {
    return padded(channel, 25) + "  " + padded(users, 5) + "   " + std::string(topic);
}

std::string ChannelListing::archiveName(std::string_view host) {
    std::string name(host);
    for (char& c : name) {
        const bool safe =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
        if (!safe) c = '_';
    }
    return name + ".chn";
}

bool ChannelListing::matchesKeyword(std::string_view text) const {
    if (!m_filter.keywordOn) return true;
    return toLowerAscii(text).find(toLowerAscii(trimBlanks(m_filter.keyword))) != std::string::npos;
}

bool ChannelListing::passes(std::string_view entry, int users) const {
    if (users < m_filter.minUsers || users > m_filter.maxUsers) return false;
    return !m_filter.removeAdultTopics || !containsAdultWord(toLowerAscii(entry));
}

void ChannelListing::countReceived() {
    ++m_received;
    m_gaugeValue = std::min(m_received, m_gaugeMax);
}

void ChannelListing::clear() {
    m_entries.clear();
    m_shown.clear();
    m_received = 0;
    m_gaugeValue = 0;
    changed();
}

void ChannelListing::begin() {
    m_entries.clear();
    m_shown.clear();
    m_received = 0;
    m_gaugeMax = m_serverChannels;
    m_gaugeValue = 0;
    changed();
}

void ChannelListing::show(std::string text, int users) {
    ChannelRow row = ChannelRow::fromEntry(std::move(text));
    row.users = users;
    m_shown.push_back(std::move(row));
}

bool ChannelListing::add(const std::string& entry, int users) {
    m_entries.push_back(entry);
    if (!passes(entry, users)) return false;
    show(entry, users);
    rowAppended();
    return true;
}

Result ChannelListing::finish(const std::filesystem::path& programFolder, std::string_view host) {
    m_archive = archiveName(host);
    m_label = "Current List:  " + m_archive;
    m_gaugeValue = m_gaugeMax;
    sortShown();
    std::string text = std::to_string(m_received) + "\n";
    for (const std::string& entry : m_entries)
        text += entry + "\n";
    // Written before the page hears of it, so the new archive is listed at once.
    Result written = writeFileAtomically(programFolder / "logs" / m_archive, text);
    changed();
    return written;
}

void ChannelListing::refilter() {
    m_shown.clear();
    m_received = static_cast<int>(m_entries.size());
    m_gaugeMax = m_received;
    for (const std::string& entry : m_entries) {
        if (!matchesKeyword(entry)) continue;
        const int users = entryUsers(entry);
        if (passes(entry, users)) show(stripListCodes(entry), users);
    }
    m_gaugeValue = m_gaugeMax;
    sortShown();
    changed();
}

void ChannelListing::sortBy(ChannelSort key, bool descending) {
    m_sortKey = key;
    m_descending = descending;
    sortShown();
    changed();
}

namespace {

bool lessNoCase(std::string_view a, std::string_view b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return lowerAscii(x) < lowerAscii(y);
    });
}

}  // namespace

void ChannelListing::sortShown() {
    auto less = [key = m_sortKey](const ChannelRow& a, const ChannelRow& b) {
        switch (key) {
            case ChannelSort::Users:
                return a.users < b.users;
            case ChannelSort::Topic:
                return lessNoCase(a.topic(), b.topic());
            case ChannelSort::Name:
                break;
        }
        return lessNoCase(a.name(), b.name());
    };
    if (m_descending)
        std::stable_sort(m_shown.begin(), m_shown.end(),
                         [&](const ChannelRow& a, const ChannelRow& b) { return less(b, a); });
    else
        std::stable_sort(m_shown.begin(), m_shown.end(), less);
}

}  // namespace nalvo
