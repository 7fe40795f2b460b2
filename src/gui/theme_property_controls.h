#pragma once

#include <QWidget>
#include <functional>

#include "core/chat/colour.h"
#include "core/themes/theme_properties.h"

class QComboBox;
class QFontComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSlider;
class QStackedWidget;

namespace nalvo {

class ColourPalette;
class FileChooser;
class ThemeEditor;
class Themes;

/// The control that edits the chosen property of the theme editor, with its help text: a
/// line edit, the use list, a colour palette and swatch with "Mix", Yes and No, the installed
/// fonts, a size or margin slider, or the pictures of the themes folder. Each change goes to
/// the editor at once.
class ThemePropertyControls : public QWidget {
    Q_OBJECT
  public:
    struct Parts {
        ThemeEditor& editor;
        Themes& themes;
        FileChooser& chooser;
        /// The size of the preview's chat view, for the margin rule.
        std::function<QSize()> previewSize;
        /// Shows or hides the margin rectangle on the preview.
        std::function<void(bool)> showMargins;
    };

    explicit ThemePropertyControls(const Parts& parts, QWidget* parent = nullptr);

    /// Shows the control of a property with its current value and help; none shows nothing.
    void showProperty(const ThemeProperty* property);
    const ThemeProperty* current() const { return m_current; }
    /// Stores what the text edit holds (it is stored when it loses focus, and before another
    /// property is chosen).
    void storePendingText();
    /// A colour picked anywhere (palette, dialog, preview) goes to the current property.
    void takeColour(Colour colour);

  private:
    QWidget* buildUses();
    QWidget* buildColour();
    QWidget* buildYesNo();
    QWidget* buildFont();
    QWidget* buildSize();
    QWidget* buildMargin();
    QWidget* buildPicture();
    void refreshUses();
    void refreshPictures();
    void showSwatch(Colour colour);

    Parts m_parts;
    const ThemeProperty* m_current = nullptr;
    bool m_filling = false;  // controls are being set from the theme, not by the user
    QStackedWidget* m_stack;
    QLabel* m_help;
    QLineEdit* m_text;
    QComboBox* m_useKind;
    QLabel* m_useTargetLabel;
    QLineEdit* m_useTarget;
    QListWidget* m_uses;
    ColourPalette* m_palette;
    QLabel* m_swatch;
    QPushButton* m_yes;
    QPushButton* m_no;
    QFontComboBox* m_fonts;
    QSlider* m_size;
    QLabel* m_sizeValue;
    QSlider* m_margin;
    QPushButton* m_viewMargins;
    QListWidget* m_pictures;
};

}  // namespace nalvo
