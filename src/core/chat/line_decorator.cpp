#include "core/chat/line_decorator.h"

#include <algorithm>

#include "core/chat/mirc_codes.h"
#include "core/chat/readable_colours.h"
#include "core/chat/timestamp_format.h"
#include "core/chat/tpickeritem.h"
#include "core/common/text.h"
#include "core/settings/desktop_settings.h"

namespace nalvo {
namespace {

// A colour code with two digits, so a digit that follows is never read as part of it.
std::string colourCode(int number) {
    return {mirc::kColour, static_cast<char>('0' + number / 10 % 10),
            static_cast<char>('0' + number % 10)};
}

bool isConversation(const Tpickeritem& record) {
    return record.classCode == ConversationClass::Channel ||
           record.classCode == ConversationClass::Private ||
           record.classCode == ConversationClass::Dcc;
}

}  // namespace

std::string_view LineDecorator::senderOf(std::string_view text) {
    // "<bob> text", or a notice "-bob- text": the nick up to the mark that closes it.
    const auto enclosed = [text](std::string_view close) -> std::string_view {
        const std::size_t end = text.find(close, 1);
        if (end == std::string_view::npos || end < 2) return {};
        const std::string_view nick = text.substr(1, end - 1);
        return nick.find(' ') == std::string_view::npos ? nick : std::string_view{};
    };
    if (text.starts_with('<')) return enclosed("> ");
    if (text.starts_with('-')) return enclosed("- ");
    if (text.starts_with('*') && text.size() > 1 && text[1] != ' ') {
        return text.substr(1, text.find(' ') == std::string_view::npos ? std::string_view::npos
                                                                       : text.find(' ') - 1);
    }
    return {};
}

DecoratedLine LineDecorator::decorate(const Tpickeritem& record, std::string_view text,
                                      TextStyle style) const {
    const DesktopSettings& settings = m_parts.settings;
    DecoratedLine line;
    line.head.senderMark = startsWithSenderMark(text);
    line.text = std::string(text);
    line.logged = line.text;
    line.replayed = m_replayed;
    std::string_view sender;
    const bool notice = style == TextStyle::Notice;
    if ((style == TextStyle::Other || notice) && isConversation(record)) {
        const std::string me = m_parts.currentNick(record);
        sender = senderOf(text);
        const bool fromMe = !sender.empty() && !me.empty() &&
                            (m_fold ? m_fold(sender) == m_fold(me) : equalsNoCase(sender, me));
        if (fromMe) sender = {};
        if (!sender.empty()) {
            line.sender = std::string(sender);
            line.directed = record.classCode != ConversationClass::Channel;
            // The nick itself is no mention: "<alice>" names the sender.
            const std::string_view said = text.substr(text.find(' ') + 1);
            line.mention = settings.highlights && !m_replayed &&
                           record.classCode == ConversationClass::Channel &&
                           isHighlight(said, me, settings.highlightWords, m_fold);
        }
    }

    // The sender's part ("<bob>" or "*bob") and what follows it, a blank first.
    const std::size_t senderEnd = sender.empty() ? 0 : std::min(text.find(' '), text.size());
    const std::string_view head = text.substr(0, senderEnd);
    const std::string_view rest = text.substr(senderEnd);
    const ChatLook* look = record.chatview ? &record.chatview->look() : nullptr;
    std::string shown;
    if (line.mention && look) {
        // The whole line in the highlight colour, the sender in bold.
        shown = colourCode(nearestMircColour(look->highlightColor)) + mirc::kBold +
                std::string(head) + mirc::kBold + std::string(rest);
    } else if (!sender.empty() && settings.nickColours && look && !notice) {
        const std::optional<int> colour =
            nickColour(sender, readablePalette(look->nickColors, look->backColor));
        shown = colour ? colourCode(*colour) + std::string(head) + mirc::kColour + std::string(rest)
                       : std::string(text);
    } else {
        shown = std::string(text);
    }

    // History shows when it was said, whether or not live lines carry their time.
    const bool stamped = settings.timestamps || m_replayed;
    if (stamped || settings.timestampsInLogs) {
        const LocalDateTime today = m_parts.clock.localNow();
        const LocalDateTime when = m_lineTime.value_or(today);
        std::string stamp = formatTimestamp(settings.timestampSeconds
                                                ? timestampWithSeconds(settings.timestampFormat)
                                                : settings.timestampFormat,
                                            when);
        // A line of another day (a replay, a server's clock ahead) says which day.
        const bool otherDay =
            when.year != today.year || when.month != today.month || when.day != today.day;
        if (otherDay && !stamp.empty()) stamp = m_parts.clock.shortDate(when) + " " + stamp;
        if (settings.timestampsInLogs && !stamp.empty()) line.logged = stamp + " " + line.text;
        if (stamped && !stamp.empty()) {
            // Dimmed where grey reads well on the background, else in the line's own colour.
            constexpr int kGrey = 14;
            const bool dim = look && !look->backColor.isSystem() &&
                             contrastRatio(mircColour(kGrey), look->backColor) >= kReadableContrast;
            shown = (dim ? colourCode(kGrey) + stamp + mirc::kColour : stamp) + " " + shown;
            line.head.stampBlanks = static_cast<std::uint8_t>(
                std::min<std::ptrdiff_t>(std::count(stamp.begin(), stamp.end(), ' ') + 1, 127));
        }
    }
    line.shown = std::move(shown);
    return line;
}

}  // namespace nalvo
