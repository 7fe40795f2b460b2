#pragma once

#include <string>
#include <string_view>

namespace nalvo {

class Tchattext;

enum class LinkType { None, Web, Channel, Wav, Nick };

/// A clickable word: what it opens and which words it spans.
struct ChatLink {
    LinkType type = LinkType::None;
    std::string target;  // for Wav: nick, 0x01, file
    int firstWord = -1;
    int lastWord = -1;

    bool operator==(const ChatLink&) const = default;
};

/// The name of a link type: "web", "channel", "wav", "nick" (empty for none).
std::string_view linkTypeName(LinkType type);

/// Classifies a word's text (already joined with its pieces and trimmed). `firstWordOfLine` is
/// the first word of the same line, which names the nick offering a sound file.
ChatLink classifyLink(std::string_view text, std::string_view firstWordOfLine);

/// The link the word at `wordIndex` is part of; type None when it is no link.
ChatLink linkAtWord(const Tchattext& view, int wordIndex);

}  // namespace nalvo
