#pragma once

#include <string>
#include <string_view>

#include "core/common/result.h"
#include "core/common/signal.h"
#include "core/themes/theme.h"
#include "core/themes/theme_properties.h"

namespace nalvo {

class Prompts;
class Themes;
struct Settings;

/// The theme editor of the settings area: the theme being edited (the preview wears it), its
/// opening, creating, saving and deleting, and the edits of its properties. The page renders
/// the preview and controls and forwards the user's choices here.
class ThemeEditor {
  public:
    /// Margins must leave this much room between them, in pixels of the preview.
    static constexpr int kMinTextWidth = 90;
    static constexpr int kMinTextHeight = 60;

    ThemeEditor(Themes& themes, Settings& settings, Prompts& prompts);

    /// A preview exists (a theme was opened or created and not deleted since).
    bool isOpen() const { return m_open; }
    const Theme& theme() const { return m_theme; }
    /// "Theme: <name>".
    std::string caption() const { return "Theme: " + m_theme.name; }

    /// At start-up: opens the theme last edited when its file is still there.
    void openLastEdited();
    /// Opens a theme by name (a file of the themes folder, or "NewTheme1").
    void open(std::string_view name);
    /// Loads "NewTheme1"; with a preview open, only when the user agrees.
    void createNew();
    /// Saves under the name of a chosen file: its folder is dropped and a ".nth" ending
    /// removed; the file always goes into the themes folder.
    Result saveAs(std::string_view chosenFile);
    /// Deletes the theme's file after asking, and its background picture when the user
    /// wants; the preview closes.
    void deleteTheme();

    // Edits: each changes the theme and tells the preview.
    void setColour(const ThemeProperty& property, Colour colour);
    void setFlag(const ThemeProperty& property, bool on);
    void setText(const ThemeProperty& property, std::string_view text);
    void setSize(const ThemeProperty& property, int points);
    /// Accepted only while the text keeps its least width and height in a preview of this
    /// size; returns whether it was.
    bool setMargin(const ThemeProperty& property, int perMille, int viewWidth, int viewHeight);
    /// A file of the themes folder becomes the background picture, switched on.
    void setPicture(std::string_view fileName);

    /// The edited theme changed: the preview part that shows it redraws.
    Signal<ThemePreviewPart> edited;
    /// Another theme is open, or none: the preview is built again (or goes).
    Signal<> reopened;
    /// A notice for the user (saved, deleted, refused).
    Signal<const std::string&> notice;

  private:
    void show(Theme theme);

    Themes& m_themes;
    Settings& m_settings;
    Prompts& m_prompts;
    Theme m_theme;
    bool m_open = false;
};

}  // namespace nalvo
