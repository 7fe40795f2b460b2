#include "core/chat/conversation_registry.h"
#include "core/chat/status_line.h"
#include "core/common/text.h"
#include "core/menus/conversation_menu.h"
#include "core/menus/menu_dialogs.h"
#include "core/ports/prompts.h"
#include "core/themes/themes.h"

namespace nalvo {
namespace {

constexpr char kErrorEnd = '\x01';

}  // namespace

// The new theme is recorded for this conversation alone, and the themes restyle every open
// conversation whose theme changed, so the conversation takes it where it stands.
void ConversationMenu::changeTheme(Tpickeritem& start) {
    const ConversationClass classCode = start.classCode;
    const std::string target = classCode == ConversationClass::Channel ? start.channel : start.nick;
    const std::optional<std::string> chosen = m_dialogs->theme(m_parts.themes.names());
    if (!chosen || chosen->empty() || *chosen == "-1" || !current()) return;
    const ThemeUseKind kind = classCode == ConversationClass::Channel   ? ThemeUseKind::Channel
                              : classCode == ConversationClass::Private ? ThemeUseKind::Private
                                                                        : ThemeUseKind::Dcc;
    m_parts.conversations.statusline("Changing Theme to " + *chosen + "...");
    m_parts.themes.uses().addUse(*chosen, kind, toLowerAscii(target));
    m_parts.themes.usesChanged();
}

void ConversationMenu::showThemeInfo(Tpickeritem& record) {
    const ConversationTheme& theme = record.theme;
    std::vector<std::string> lines = {
        "------------------------------", "------ Theme Information -----", "--Name: " + theme.name,
        "--Author: " + theme.author, "--Description: " + theme.description};
    if (theme.errors.empty()) {
        lines.emplace_back("--Errors: None.");
    } else {
        lines.emplace_back("--Errors:");
        std::size_t start = 0;
        while (start < theme.errors.size()) {
            std::size_t end = theme.errors.find(kErrorEnd, start);
            if (end == std::string::npos) end = theme.errors.size();
            lines.push_back("-- " + theme.errors.substr(start, end - start));
            start = end + 1;
        }
    }
    lines.emplace_back("------------------------------");
    for (const std::string& line : lines)
        notice(record, line);
}

void ConversationMenu::sendTheme(Tpickeritem& start) {
    const std::vector<std::string> selected = nicks(start);
    if (selected.empty()) return;
    const std::string& nick = selected.front();
    const std::string theme = start.theme.name;
    std::string picture;
    if (start.chatview && start.chatview->look().tileOn) picture = start.chatview->look().tileName;
    if (!m_parts.prompts.confirm("Send Theme", "Theme Name: " + theme + "\nSending to: " + nick))
        return;
    const std::string folder = m_parts.themes.folder().string() + "/";
    m_parts.sendfile(start, nick, theme + ".nth", folder, 1);
    if (!picture.empty()) m_parts.sendfile(start, nick, picture, folder, 1);
}

}  // namespace nalvo
