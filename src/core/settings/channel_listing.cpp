#include "core/settings/channel_listing.h"

#include <algorithm>

#include "core/common/text.h"
#include "core/settings/atomic_file.h"

namespace nalvo {

namespace {

std::string padded(std::string_view text, std::size_t width) {
    std::string out(text.substr(0, width));
    out.resize(width, ' ');
    return out;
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

void ChannelListing::begin() {
    m_entries.clear();
    m_shown.clear();
    m_received = 0;
    changed();
}

bool ChannelListing::passesAdultFilter(std::string_view entry) const {
    if (!m_filter.removeAdultTopics) return true;
    const std::string lower = toLowerAscii(entry);
    return std::none_of(adultWords().begin(), adultWords().end(), [&](const std::string& word) {
        return lower.find(word) != std::string::npos;
    });
}

bool ChannelListing::add(const std::string& entry, int users) {
    m_entries.push_back(entry);
    if (users < m_filter.minUsers || users > m_filter.maxUsers) return false;
    if (!passesAdultFilter(entry)) return false;
    m_shown.insert(std::upper_bound(m_shown.begin(), m_shown.end(), entry), entry);
    return true;
}

Result ChannelListing::finish(const std::filesystem::path& programFolder, std::string_view host) {
    m_archive = archiveName(host);
    std::string text = std::to_string(m_received) + "\n";
    for (const std::string& entry : m_entries)
        text += entry + "\n";
    changed();
    return writeFileAtomically(programFolder / "logs" / m_archive, text);
}

}  // namespace nalvo
