/*
 * Carries out the theme editor's operations on one held copy of a Theme and reports back through
 * the edited, reopened and notice signals. open, createNew and openLastEdited all end in show,
 * which replaces the copy, marks a preview open and fires reopened. deleteTheme clears the copy
 * and fires reopened with the preview closed. Each setter reaches its field through the property's
 * field accessor and fires edited with the property's preview part.
 */
#include "core/themes/theme_editor.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>
#include <variant>

#include "core/common/program_info.h"
#include "core/common/text.h"
#include "core/ports/prompts.h"
#include "core/settings/settings.h"
#include "core/themes/theme_file.h"
#include "core/themes/themes.h"

namespace nalvo {
namespace {

// Gives null when the property has no accessor or its field is of another type than Value, so a
// setter called with a property of the wrong kind changes nothing and fires no signal.
template <class Value>
Value* fieldOf(const ThemeProperty& property, Theme& theme) {
    if (!property.field) return nullptr;
    const ThemeField field = property.field(theme);
    Value* const* held = std::get_if<Value*>(&field);
    return held ? *held : nullptr;
}

// Rounds to the nearest pixel: 995 of a 400-pixel width is 398, and 5 of it is 2.
int pixels(int perMille, int extent) {
    return static_cast<int>(std::lround(perMille / 1000.0 * extent));
}

}  // namespace

ThemeEditor::ThemeEditor(Themes& themes, Settings& settings, Prompts& prompts)
    : m_themes(themes), m_settings(settings), m_prompts(prompts) {}

void ThemeEditor::openLastEdited() {
    const std::string& last = m_settings.display.lastTheme;
    // "0" counts as no name, and a name whose file is gone opens nothing rather than the built-in
    // theme.
    if (last.empty() || last == "0" || !m_themes.findFile(last)) return;
    open(last);
}

void ThemeEditor::open(std::string_view name) {
    LoadedTheme loaded = m_themes.load(name);
    // The name recorded is the loaded theme's own name, not the one asked for.
    m_settings.display.lastTheme = loaded.theme.name;
    show(std::move(loaded.theme));
}

void ThemeEditor::createNew() {
    if (m_open && !m_prompts.confirm(std::string(kProgramCaption), "Create a New Theme?")) return;
    show(newTheme());
}

void ThemeEditor::show(Theme theme) {
    m_theme = std::move(theme);
    m_open = true;
    reopened();
}

Result ThemeEditor::saveAs(std::string_view chosenFile) {
    std::string name = std::filesystem::path(std::string(chosenFile)).filename().string();
    // The ending is matched case-insensitively, so "Dark.NTH" becomes "Dark"; only the last ".nth"
    // is removed.
    if (const std::size_t at = toLowerAscii(name).rfind(".nth"); at != std::string::npos)
        name.erase(at, 4);
    name = trimmed(name);
    // The use list separates its parts with commas, so a name cannot hold one.
    if (name.empty() || name == "." || name == ".." || name.find(',') != std::string::npos)
        return Result::failure("A theme's name can't be empty or hold a comma.");
    // That name always loads the built-in theme, never a file.
    if (equalsNoCase(name, kNewThemeName))
        return Result::failure(std::string(kNewThemeName) +
                               " is the name of the built-in theme: choose another name.");
    // The file is written from a copy, so a failed write leaves the edited theme's name and the
    // last-theme setting as they were.
    Theme saved = m_theme;
    saved.name = name;
    Result written = writeThemeFile(m_themes.folder() / (name + ".nth"), saved);
    if (!written.ok()) return written;
    m_theme.name = name;
    m_settings.display.lastTheme = name;
    notice("Theme Saved");
    return written;
}

void ThemeEditor::deleteTheme() {
    if (!m_open) return;
    const std::string title(kProgramCaption);
    if (!m_prompts.confirm(title, "Are you sure you want to DELETE this theme?")) return;
    std::error_code error;
    const auto file = m_themes.findFile(m_theme.name);
    // A failed removal only sets error; deleting goes on and the preview still closes.
    if (file) std::filesystem::remove(*file, error);
    const std::string& picture = m_theme.chat.tileName;
    // The picture is offered only when it is switched on and named without a '/', and the file
    // removed is that name inside the themes folder.
    if (m_theme.chat.tileOn && !picture.empty() && picture.find('/') == std::string::npos &&
        m_prompts.confirm(title, "You have just deleted the " + m_theme.name +
                                     ".nth file for this theme.  Do you want to delete it's "
                                     "Background Picture (" +
                                     picture + ") too?"))
        std::filesystem::remove(m_themes.folder() / picture, error);
    m_open = false;
    m_theme = Theme{};
    reopened();
    notice("Theme Deleted");
}

void ThemeEditor::setColour(const ThemeProperty& property, Colour colour) {
    if (Colour* field = fieldOf<Colour>(property, m_theme)) {
        *field = colour;
        edited(property.part);
    }
}

void ThemeEditor::setFlag(const ThemeProperty& property, bool on) {
    if (bool* field = fieldOf<bool>(property, m_theme)) {
        *field = on;
        edited(property.part);
    }
}

void ThemeEditor::setText(const ThemeProperty& property, std::string_view text) {
    if (std::string* field = fieldOf<std::string>(property, m_theme)) {
        *field = property.kind == ThemePropertyKind::Text ? trimmed(text) : std::string(text);
        edited(property.part);
    }
}

void ThemeEditor::setSize(const ThemeProperty& property, int points) {
    if (int* field = fieldOf<int>(property, m_theme)) {
        *field = std::clamp(points, kMinEditorFontSize, kMaxEditorFontSize);
        edited(property.part);
    }
}

bool ThemeEditor::setMargin(const ThemeProperty& property, int perMille, int viewWidth,
                            int viewHeight) {
    int* field = fieldOf<int>(property, m_theme);
    if (!field) return false;
    // The old value is kept so that an edit squeezing the text too much can be put back.
    const int was = *field;
    *field = std::clamp(perMille, 0, kMaxMargin);
    const ChatLook& look = m_theme.chat;
    // Example: in a 400-pixel-wide view, margins of 5 and 200 give 2 and 80 pixels. That is 78
    // apart, below kMinTextWidth of 90, so the old value returns and false is given.
    const bool roomy =
        pixels(look.textScaleX2, viewWidth) - pixels(look.textScaleX1, viewWidth) >=
            kMinTextWidth &&
        pixels(look.textScaleY2, viewHeight) - pixels(look.textScaleY1, viewHeight) >=
            kMinTextHeight;
    if (!roomy) {
        *field = was;
        return false;
    }
    edited(property.part);
    return true;
}

void ThemeEditor::setPicture(std::string_view fileName) {
    m_theme.chat.tileName = std::string(fileName);
    m_theme.chat.tileOn = true;
    edited(ThemePreviewPart::Chat);
}

}  // namespace nalvo
