#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nalvo {

/// What a theme may be used for, in the order of the editor's kind selector.
enum class ThemeUseKind { ChannelDefault, PrivateDefault, DccDefault, Channel, Private, Dcc };

/// The kinds of conversation a use names.
enum class ThemeTarget { Channel, Private, Dcc };

/// The use list: one entry per theme that has a use, the lower-case theme name followed by
/// its uses, each a comma, a marker (CH, PC, DC) and a target ("!unused!" for the default of
/// that kind), as in "bluesky,CH!unused!,CH#help". Works on the list the settings keep.
class ThemeUses {
  public:
    explicit ThemeUses(std::vector<std::string>& entries) : m_entries(entries) {}

    /// The theme of a channel, private chat or DCC chat: the first entry holding the target's
    /// use (a plain substring test), else the last entry holding the kind's default, else the
    /// first entry. Empty when the list is.
    std::string themeFor(ThemeTarget target, std::string_view name) const;

    /// Gives a use to theme, taking it from whichever theme had it. A blank target of a
    /// non-default kind does nothing.
    void addUse(std::string_view theme, ThemeUseKind kind, std::string_view target);
    /// Takes away the use a line of `displayLines` shows; default lines take nothing away.
    /// Returns whether a use was removed.
    bool deleteUse(std::string_view line);
    /// The uses of theme as the editor lists them ("Channel Default", "Channel #help", ...).
    std::vector<std::string> displayLines(std::string_view theme) const;

    const std::vector<std::string>& entries() const { return m_entries; }

  private:
    bool cutUse(std::string_view use);
    void appendUse(std::string_view theme, std::string_view use);

    std::vector<std::string>& m_entries;
};

}  // namespace nalvo
