/*
 * Finds, loads and applies themes for conversations. Theme files are looked up in the theme folder
 * by file name, without regard to case. load turns a name into a LoadedTheme, checks its fonts
 * through the text measurer and its background picture in the folder, and collects each problem
 * into errors. dress and usesChanged pick a theme name through the use list kept in the settings,
 * then dressIn hands the loaded theme to the conversation record and its chat view. A missing file
 * falls back to the built-in theme instead of failing.
 */
#include "core/themes/themes.h"

#include <algorithm>
#include <system_error>

#include "core/chat/chat_preview.h"
#include "core/chat/conversation_registry.h"
#include "core/chat/status_line.h"
#include "core/common/text.h"
#include "core/ports/text_measurer.h"
#include "core/settings/settings.h"
#include "core/themes/theme_file.h"

namespace fs = std::filesystem;

namespace nalvo {
namespace {

constexpr std::string_view kExtension = ".nth";
// Ends each message appended to LoadedTheme::errors.
constexpr char kErrorEnd = '\x01';

// Only channels, private chats and DCC chats wear themes; any other class gives nullopt, and dress
// and usesChanged skip it.
std::optional<ThemeTarget> targetOf(const Tpickeritem& record) {
    switch (record.classCode) {
        case ConversationClass::Channel:
            return ThemeTarget::Channel;
        case ConversationClass::Private:
            return ThemeTarget::Private;
        case ConversationClass::Dcc:
            return ThemeTarget::Dcc;
        default:
            return std::nullopt;
    }
}

// Channels are looked up by channel name, private and DCC chats by nick.
std::string targetName(const Tpickeritem& record) {
    return record.classCode == ConversationClass::Channel ? record.channel : record.nick;
}

}  // namespace

// m_uses works on the settings' themeAssignments list itself, so edits through it change the
// stored settings.
Themes::Themes(Parts parts)
    : m_parts(std::move(parts)), m_uses(m_parts.settings.display.themeAssignments) {}

// Names in the use list are lower case while the files keep the case they were saved in.
std::optional<fs::path> Themes::findIn(const fs::path& folder, std::string_view fileName) const {
    // Names that are empty, contain '/', or are "." or ".." are refused, so the lookup stays with
    // entries directly inside the folder.
    if (fileName.empty() || fileName.find('/') != std::string_view::npos || fileName == "." ||
        fileName == "..")
        return std::nullopt;
    std::error_code error;
    if (fs::is_regular_file(folder / fileName, error)) return folder / fileName;
    // The exact name is tried first. Otherwise the folder is scanned for a regular file whose name
    // matches ignoring case, and any filesystem error ends the search with nullopt.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (equalsNoCase(it->path().filename().string(), fileName) && it->is_regular_file(error))
            return it->path();
    }
    return std::nullopt;
}

std::optional<fs::path> Themes::findFile(std::string_view name) const {
    return findIn(folder(), std::string(name) + std::string(kExtension));
}

std::vector<std::string> Themes::names() const {
    std::vector<std::string> found;
    std::error_code error;
    for (fs::directory_iterator it(folder(), error), end; !error && it != end;
         it.increment(error)) {
        const fs::path& path = it->path();
        if (equalsNoCase(path.extension().string(), kExtension) && it->is_regular_file(error))
            found.push_back(path.stem().string());
    }
    // Sorted ignoring case, so "apple" comes before "Banana".
    std::sort(found.begin(), found.end(), [](const std::string& a, const std::string& b) {
        return toLowerAscii(a) < toLowerAscii(b);
    });
    return found;
}

LoadedTheme Themes::load(std::string_view name) const {
    LoadedTheme loaded;
    // The use list keeps names in lower case, so "newtheme1" is the built-in theme too.
    if (equalsNoCase(name, kNewThemeName)) {
        loaded.theme = newTheme();
        return loaded;
    }
    const std::optional<fs::path> file = findFile(name);
    // With no file, the built-in theme is worn under the name asked for, with no errors and no
    // status message.
    if (!file) {
        loaded.theme = newTheme();
        loaded.theme.name = std::string(name);
        return loaded;
    }
    // The theme takes the file's stem as its name, so the name keeps the file's case even when it
    // was asked for in lower case.
    ThemeFileRead read = readThemeFile(*file, file->stem().string());
    loaded.theme = std::move(read.theme);
    // A refused file already holds the built-in look from readThemeFile, so the font and picture
    // checks are skipped.
    if (!read.refusal.empty()) {
        loaded.errors += "THEME ERROR - " + read.refusal + "  Using the built-in look instead.";
        loaded.errors += kErrorEnd;
        m_parts.status.add("Can't use the theme " + std::string(name) + ": " + read.refusal);
        return loaded;
    }

    ChatLook& chat = loaded.theme.chat;
    static constexpr const char* kFontKeys[] = {"SERVERFONT", "OTHERFONT", "YOUFONT", "NOTICEFONT"};
    // Checks the you, other, server and notice faces in that order. kFontKeys is indexed by style
    // number, so style 0 is reported as SERVERFONT.
    for (const int style : {2, 1, 0, 3}) {
        const std::string& face = chat.styles[static_cast<std::size_t>(style)].fontName;
        // Notices in the server's face (a theme without a face of their own) are told once.
        if (style == 3 && equalsNoCase(face, chat.styles[0].fontName)) continue;
        // Any difference, ignoring case, between the face asked for and the face obtained is
        // reported along with the substitute's name.
        const std::string obtained = m_parts.measurer.obtainedFace(face);
        if (!equalsNoCase(obtained, face)) {
            loaded.errors += "THEME ERROR - Can't use " + face + " for " + kFontKeys[style] +
                             ".  Using " + obtained + " instead.";
            loaded.errors += kErrorEnd;
        }
    }
    if (chat.tileOn) {
        // The tile name is replaced by the found file's real name, which corrects a case mismatch.
        // Without a file, the tile is turned off.
        if (const std::optional<fs::path> picture = findIn(folder(), chat.tileName)) {
            chat.tileName = picture->filename().string();
        } else {
            chat.tileOn = false;
            loaded.errors += "THEME ERROR - Can't find " + chat.tileName + " for Background.";
            loaded.errors += kErrorEnd;
            m_parts.status.add("The theme " + loaded.theme.name + " lacks its background picture " +
                               chat.tileName + ".");
        }
    }
    return loaded;
}

void Themes::dress(Tpickeritem& record) {
    const std::optional<ThemeTarget> target = targetOf(record);
    if (!target) return;
    std::string name = m_uses.themeFor(*target, targetName(record));
    // An empty use list names no theme: the built-in one is worn.
    if (name.empty()) name = std::string(kNewThemeName);
    dressIn(record, name);
}

// Loads the theme afresh on each call. The record keeps the name, texts, errors and the nick list
// and entry looks, while the chat look goes only to a chat view, when the record has one.
void Themes::dressIn(Tpickeritem& record, const std::string& themeName) {
    LoadedTheme loaded = load(themeName);
    Theme& theme = loaded.theme;
    record.theme = ConversationTheme{theme.name,    theme.author,   theme.description,
                                     loaded.errors, theme.nickList, theme.entry};
    if (record.chatview) {
        record.chatview->applyLook(theme.chat);
        appendThemeErrors(*record.chatview, loaded.errors);
    }
}

void Themes::usesChanged() {
    ConversationRegistry& registry = m_parts.conversations;
    for (std::size_t i = 0; i < registry.count(); ++i) {
        Tpickeritem& record = registry.at(i);
        const std::optional<ThemeTarget> target = targetOf(record);
        if (!target) continue;
        std::string name = m_uses.themeFor(*target, targetName(record));
        if (name.empty()) name = std::string(kNewThemeName);
        // A record that already wears a theme of this name, ignoring case, is left alone even if
        // its file changed. Only records whose theme changes are reloaded and reported through
        // restyled.
        if (equalsNoCase(name, record.theme.name)) continue;
        dressIn(record, name);
        registry.restyled(record.id());
    }
}

void Themes::chooseFirstRunDefaults(bool darkDesktop) {
    std::vector<std::string>& entries = m_parts.settings.display.themeAssignments;
    // Runs only on an empty list, so it never replaces existing uses. The single entry gives all
    // three defaults to one theme.
    if (!entries.empty()) return;
    entries.push_back(std::string(darkDesktop ? "dark" : "light") +
                      ",CH!unused!,PC!unused!,DC!unused!");
}

void Themes::applyPoster() {
    const Settings::Misc& misc = m_parts.settings.misc;
    // The noPoster flag overrides lastPoster. A named poster is looked for in the program's
    // posters folder.
    const std::string name = misc.noPoster ? std::string(kNoPoster) : misc.lastPoster;
    m_poster = name == kNoPoster ? std::nullopt : findIn(m_parts.programFolder / "posters", name);
    if (!m_poster && name != kNoPoster) m_parts.status.add("Can't find tile proper tile " + name);
    // posterChanged runs even when nothing was found, and m_poster is then empty.
    posterChanged();
}

}  // namespace nalvo
