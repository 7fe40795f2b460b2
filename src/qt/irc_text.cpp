#include "qt/irc_text.h"

#include "core/chat/utf8.h"

namespace nalvo {

QString ircTextToQString(std::string_view bytes) {
    if (isValidUtf8(bytes)) {
        return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    }
    const std::string utf8 = windows1252ToUtf8(bytes);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string qStringToIrcText(const QString& text) {
    return text.toStdString();
}

}  // namespace nalvo
