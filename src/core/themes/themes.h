#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/signal.h"
#include "core/themes/theme.h"
#include "core/themes/theme_uses.h"

namespace nalvo {

class ConversationRegistry;
class StatusLine;
class TextMeasurer;
class Tpickeritem;
struct Settings;

/// A theme as loaded for use, with the errors met on the way (each followed by 0x01).
struct LoadedTheme {
    Theme theme;
    std::string errors;
};

/// The themes of the program folder's "themes" folder, the use list that says which theme a
/// conversation wears, and the poster of the picker. Dresses each new conversation in its
/// theme and restyles the open ones when the use list changes.
class Themes {
  public:
    struct Parts {
        TextMeasurer& measurer;
        StatusLine& status;
        Settings& settings;
        ConversationRegistry& conversations;
        std::filesystem::path programFolder;
    };

    /// The poster name that means "no poster".
    static constexpr std::string_view kNoPoster = "fl2xfvc.dcm";

    explicit Themes(Parts parts);

    std::filesystem::path folder() const { return m_parts.programFolder / "themes"; }
    /// The file of a theme, its name matched without regard to case; none when missing.
    std::optional<std::filesystem::path> findFile(std::string_view name) const;
    /// The theme names in the folder, sorted without regard to case.
    std::vector<std::string> names() const;

    /// Loads a theme for use: "NewTheme1" is built in; a missing file gives the built-in look
    /// under the name asked for; a file too large or not text is refused with a notice; a
    /// font the platform lacks or a missing background picture is reported and loading
    /// goes on.
    LoadedTheme load(std::string_view name) const;

    /// Puts a conversation in the theme its use list names and shows the theme's errors in it.
    void dress(Tpickeritem& record);
    /// The use list changed: every open conversation whose theme is now another one takes it.
    void usesChanged();
    ThemeUses& uses() { return m_uses; }

    /// A new program folder: every kind of conversation defaults to the light theme, or to
    /// the dark one on a dark desktop.
    void chooseFirstRunDefaults(bool darkDesktop);

    /// Takes the poster from the settings ("Don't use a Poster" means none).
    void applyPoster();
    /// The poster picture in use; none means the picker's plain colours.
    const std::optional<std::filesystem::path>& poster() const { return m_poster; }
    /// The poster changed.
    Signal<> posterChanged;

  private:
    std::optional<std::filesystem::path> findIn(const std::filesystem::path& folder,
                                                std::string_view fileName) const;
    void dressIn(Tpickeritem& record, const std::string& themeName);

    Parts m_parts;
    ThemeUses m_uses;
    std::optional<std::filesystem::path> m_poster;
};

}  // namespace nalvo
