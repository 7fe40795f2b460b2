/*
 * Shows one editing control at a time for the theme property chosen elsewhere, with the property's
 * help text beneath. showProperty picks the stacked page from the property's kind and fills it
 * from the edited theme. Each page's signals then write user changes back through the editor.
 * m_current holds the property being edited, and m_filling marks the time values are being loaded,
 * so handlers that fire on programmatic changes do not write them back. Uses and pictures work on
 * the themes store and folder rather than on one property value.
 */
#include "gui/theme_property_controls.h"

#include <QBoxLayout>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontComboBox>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <cmath>

#include "core/themes/theme_editor.h"
#include "core/themes/themes.h"
#include "gui/colour_palette.h"
#include "gui/file_chooser.h"
#include "qt/qt_colour.h"
#include "qt/qt_text_measurer.h"

namespace nalvo {
namespace {

// Page values are stack indexes, so their order must match the order in which the constructor adds
// the pages.
enum Page {
    Empty,
    TextPage,
    UsesPage,
    ColourPage,
    YesNoPage,
    FontPage,
    SizePage,
    MarginPage,
    PicturePage
};

// The value a property has in the theme being edited.
template <class Value>
Value valueOf(const ThemeEditor& editor, const ThemeProperty& property) {
    // The accessor is applied to a copy, so reading never touches the edited theme.
    Theme copy = editor.theme();
    if (!property.field) return Value{};
    const ThemeField field = property.field(copy);
    // A property without an accessor, or whose field holds another type than asked for, reads as a
    // default Value: 0, false or an empty string.
    Value* const* held = std::get_if<Value*>(&field);
    return held ? **held : Value{};
}

const QStringList kPictureFilters = {"*.bmp", "*.png", "*.jpg", "*.jpeg", "*.gif"};

}  // namespace

ThemePropertyControls::ThemePropertyControls(const Parts& parts, QWidget* parent)
    : QWidget(parent), m_parts(parts), m_stack(new QStackedWidget(this)), m_help(new QLabel(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stack);
    m_help->setObjectName("helptext");
    m_help->setWordWrap(true);
    m_help->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_help->setMinimumHeight(48);
    layout->addWidget(m_help, 1);

    // Index 0 is the blank page shown for no property and for separators.
    m_stack->addWidget(new QWidget(m_stack));
    m_text = new QLineEdit(m_stack);
    m_text->setObjectName("textedit");
    // Leaving the field or pressing Enter stores the text. storePendingText refuses when another
    // page is shown.
    connect(m_text, &QLineEdit::editingFinished, this, [this] { storePendingText(); });
    m_stack->addWidget(m_text);
    m_stack->addWidget(buildUses());
    m_stack->addWidget(buildColour());
    m_stack->addWidget(buildYesNo());
    m_stack->addWidget(buildFont());
    m_stack->addWidget(buildSize());
    m_stack->addWidget(buildMargin());
    m_stack->addWidget(buildPicture());
}

QWidget* ThemePropertyControls::buildUses() {
    auto* page = new QWidget(m_stack);
    auto* grid = new QVBoxLayout(page);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    m_useKind = new QComboBox(page);
    m_useKind->setObjectName("usekind");
    // The item order must follow ThemeUseKind, because the current index is cast straight to it.
    m_useKind->addItems({tr("Channel Default"), tr("Private Chat Default"), tr("DCC Chat Default"),
                         tr("Channel"), tr("Private Chat"), tr("DCC Chat")});
    m_useTargetLabel = new QLabel(page);
    m_useTarget = new QLineEdit(page);
    m_useTarget->setObjectName("usetarget");
    auto* add = new QPushButton(tr("Add It"), page);
    add->setObjectName("addit");
    auto* remove = new QPushButton(tr("Delete Use"), page);
    remove->setObjectName("deleteuse");
    row->addWidget(m_useKind);
    row->addWidget(m_useTargetLabel);
    row->addWidget(m_useTarget, 1);
    row->addWidget(add);
    row->addWidget(remove);
    grid->addLayout(row);
    m_uses = new QListWidget(page);
    m_uses->setObjectName("uselist");
    m_uses->setMaximumHeight(90);
    grid->addWidget(m_uses);

    auto caption = [this] {
        const bool channel = m_useKind->currentIndex() == static_cast<int>(ThemeUseKind::Channel);
        m_useTargetLabel->setText(channel ? tr("Chan. Name (ex. #Nalvo)") : tr("User Nickname"));
    };
    connect(m_useKind, &QComboBox::currentIndexChanged, this, caption);
    // Called once so the label is right before the kind first changes.
    caption();
    connect(add, &QPushButton::clicked, this, [this] {
        // The use is added under the theme's current name, and usesChanged is raised before the
        // list is read again.
        m_parts.themes.uses().addUse(m_parts.editor.theme().name,
                                     static_cast<ThemeUseKind>(m_useKind->currentIndex()),
                                     m_useTarget->text().toStdString());
        m_parts.themes.usesChanged();
        refreshUses();
    });
    connect(remove, &QPushButton::clicked, this, [this] {
        const QListWidgetItem* item = m_uses->currentItem();
        // A use is deleted by its displayed line. With nothing selected, or when the store
        // refuses, the list stays as it is.
        if (!item || !m_parts.themes.uses().deleteUse(item->text().toStdString())) return;
        m_parts.themes.usesChanged();
        refreshUses();
    });
    return page;
}

QWidget* ThemePropertyControls::buildColour() {
    auto* page = new QWidget(m_stack);
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(0, 0, 0, 0);
    m_palette = new ColourPalette(page);
    m_palette->onPicked = [this](const QColor& colour) { takeColour(fromQColor(colour)); };
    row->addWidget(m_palette, 1);
    m_swatch = new QLabel(page);
    m_swatch->setObjectName("swatch");
    m_swatch->setFixedSize(48, 48);
    m_swatch->setAutoFillBackground(true);
    m_swatch->setFrameShape(QFrame::Box);
    row->addWidget(m_swatch);
    auto* mix = new QPushButton(tr("Mix"), page);
    mix->setObjectName("mix");
    connect(mix, &QPushButton::clicked, this, [this] {
        // The dialog starts from the swatch's colour. A cancelled dialog returns an invalid
        // colour, which is ignored.
        const QColor start = m_swatch->palette().color(QPalette::Window);
        const QColor chosen = QColorDialog::getColor(start, this, tr("Mix a Color"));
        if (chosen.isValid()) takeColour(fromQColor(chosen));
    });
    row->addWidget(mix);
    return page;
}

QWidget* ThemePropertyControls::buildYesNo() {
    auto* page = new QWidget(m_stack);
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(0, 0, 0, 0);
    m_yes = new QPushButton(tr("Yes"), page);
    m_no = new QPushButton(tr("No"), page);
    m_yes->setObjectName("yes");
    m_no->setObjectName("no");
    for (QPushButton* button : {m_yes, m_no}) {
        button->setCheckable(true);
        // Auto-exclusive buttons act as a pair: checking one unchecks the other.
        button->setAutoExclusive(true);
        row->addWidget(button);
        // clicked fires for user presses, not for setChecked in showProperty, so these writes need
        // no m_filling guard.
        connect(button, &QPushButton::clicked, this, [this, button] {
            if (m_current) m_parts.editor.setFlag(*m_current, button == m_yes);
        });
    }
    row->addStretch(1);
    return page;
}

QWidget* ThemePropertyControls::buildFont() {
    auto* page = new QWidget(m_stack);
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(0, 0, 0, 0);
    m_fonts = new QFontComboBox(page);
    m_fonts->setObjectName("fontlist");
    // The box is not editable, so only installed families can be chosen.
    m_fonts->setEditable(false);
    row->addWidget(m_fonts, 1);
    auto* choose = new QPushButton(tr("Choose Font..."), page);
    choose->setObjectName("choosefont");
    row->addWidget(choose);
    connect(m_fonts, &QFontComboBox::currentFontChanged, this, [this](const QFont& font) {
        // setCurrentFont in showProperty also emits this signal; m_filling keeps it from writing
        // back.
        if (!m_filling && m_current)
            m_parts.editor.setText(*m_current, font.family().toStdString());
    });
    connect(choose, &QPushButton::clicked, this, [this] {
        if (!m_current) return;
        bool ok = false;
        const QFont font = QFontDialog::getFont(
            &ok, toQFont(FontSpec{valueOf<std::string>(m_parts.editor, *m_current), 10}), this,
            tr("Choose a Font"));
        if (ok) m_parts.editor.setText(*m_current, font.family().toStdString());
        // The property is shown again even after a cancel, so the combo box shows the family now
        // held.
        showProperty(m_current);
    });
    return page;
}

QWidget* ThemePropertyControls::buildSize() {
    auto* page = new QWidget(m_stack);
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(0, 0, 0, 0);
    m_size = new QSlider(Qt::Horizontal, page);
    m_size->setObjectName("sizeslider");
    m_size->setRange(kMinEditorFontSize, kMaxEditorFontSize);
    m_sizeValue = new QLabel(page);
    row->addWidget(m_size, 1);
    row->addWidget(m_sizeValue);
    connect(m_size, &QSlider::valueChanged, this, [this](int points) {
        // The number label follows the slider even while filling, but writes to the editor do not.
        m_sizeValue->setText(QString::number(points));
        if (!m_filling && m_current) m_parts.editor.setSize(*m_current, points);
    });
    return page;
}

QWidget* ThemePropertyControls::buildMargin() {
    auto* page = new QWidget(m_stack);
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(0, 0, 0, 0);
    m_margin = new QSlider(Qt::Horizontal, page);
    m_margin->setObjectName("marginslider");
    m_margin->setRange(0, kMaxMargin);
    row->addWidget(m_margin, 1);
    m_viewMargins = new QPushButton(tr("View Margins"), page);
    m_viewMargins->setObjectName("viewmargins");
    m_viewMargins->setCheckable(true);
    row->addWidget(m_viewMargins);
    connect(m_viewMargins, &QPushButton::toggled, this,
            [this](bool on) { m_parts.showMargins(on); });
    connect(m_margin, &QSlider::valueChanged, this, [this](int perMille) {
        if (m_filling || !m_current) return;
        const QSize size = m_parts.previewSize();
        // The editor judges the margin against the preview's current chat size and may refuse it.
        if (!m_parts.editor.setMargin(*m_current, perMille, size.width(), size.height())) {
            // Refused: the slider goes back to the margin kept.
            m_filling = true;
            m_margin->setValue(valueOf<int>(m_parts.editor, *m_current));
            m_filling = false;
            return;
        }
        // A frame already shown is placed again to follow the margin just taken.
        if (m_viewMargins->isChecked()) m_parts.showMargins(true);
    });
    return page;
}

QWidget* ThemePropertyControls::buildPicture() {
    auto* page = new QWidget(m_stack);
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(0, 0, 0, 0);
    m_pictures = new QListWidget(page);
    m_pictures->setObjectName("picturelist");
    m_pictures->setMaximumHeight(90);
    row->addWidget(m_pictures, 1);
    auto* browse = new QPushButton(tr("Browse..."), page);
    browse->setObjectName("browsepicture");
    row->addWidget(browse);
    connect(m_pictures, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        // The clicked file name is stored as the chat's tile picture.
        m_parts.editor.setPicture(item->text().toStdString());
    });
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString folder = QString::fromStdString(m_parts.themes.folder().string());
        const std::optional<QString> file =
            m_parts.chooser.openFile(this, tr("Background Picture"), folder,
                                     tr("Pictures (%1)").arg(kPictureFilters.join(' ')));
        if (!file) return;
        // Themes name their pictures inside the themes folder: one from elsewhere is copied in.
        const QFileInfo chosen(*file);
        const QString target = QDir(folder).filePath(chosen.fileName());
        // A picture chosen inside the themes folder is not copied. Only its file name is stored,
        // and the list is then read again from the folder.
        if (QFileInfo(target) != chosen) QFile::copy(*file, target);
        m_parts.editor.setPicture(chosen.fileName().toStdString());
        refreshPictures();
    });
    return page;
}

void ThemePropertyControls::storePendingText() {
    // Writing only while the text page shows keeps the field's old contents from reaching a
    // property of another kind.
    if (m_current && m_current->kind == ThemePropertyKind::Text &&
        m_stack->currentIndex() == TextPage)
        m_parts.editor.setText(*m_current, m_text->text().toStdString());
}

void ThemePropertyControls::takeColour(Colour colour) {
    // Sampled or picked colours that arrive while a non-colour property is shown are dropped.
    if (!m_current || m_current->kind != ThemePropertyKind::Colour) return;
    showSwatch(colour);
    m_parts.editor.setColour(*m_current, colour);
}

void ThemePropertyControls::showSwatch(Colour colour) {
    QPalette colours = m_swatch->palette();
    colours.setColor(QPalette::Window, toQColor(colour, colours));
    m_swatch->setPalette(colours);
}

void ThemePropertyControls::refreshUses() {
    m_uses->clear();
    for (const std::string& line : m_parts.themes.uses().displayLines(m_parts.editor.theme().name))
        m_uses->addItem(QString::fromStdString(line));
}

void ThemePropertyControls::refreshPictures() {
    m_pictures->clear();
    const QDir folder(QString::fromStdString(m_parts.themes.folder().string()));
    m_pictures->addItems(
        folder.entryList(kPictureFilters, QDir::Files, QDir::Name | QDir::IgnoreCase));
    const QString current = QString::fromStdString(m_parts.editor.theme().chat.tileName);
    // MatchFixedString compares without case, so a tile named Back.PNG still selects back.png.
    const QList<QListWidgetItem*> found = m_pictures->findItems(current, Qt::MatchFixedString);
    if (!found.isEmpty()) m_pictures->setCurrentItem(found.front());
}

void ThemePropertyControls::showProperty(const ThemeProperty* property) {
    m_current = property;
    // m_filling stays set until the page and help are in place, so the setValue and setCurrentFont
    // calls below do not write back to the editor.
    m_filling = true;
    const ThemeEditor& editor = m_parts.editor;
    int page = Empty;
    if (property) {
        switch (property->kind) {
            case ThemePropertyKind::Separator:
                break;
            case ThemePropertyKind::Uses:
                page = UsesPage;
                refreshUses();
                break;
            case ThemePropertyKind::Text:
                page = TextPage;
                m_text->setText(QString::fromStdString(valueOf<std::string>(editor, *property)));
                break;
            case ThemePropertyKind::Colour:
                page = ColourPage;
                showSwatch(valueOf<Colour>(editor, *property));
                break;
            case ThemePropertyKind::YesNo:
                page = YesNoPage;
                (valueOf<bool>(editor, *property) ? m_yes : m_no)->setChecked(true);
                break;
            case ThemePropertyKind::Font:
                page = FontPage;
                m_fonts->setCurrentFont(
                    toQFont(FontSpec{valueOf<std::string>(editor, *property), 10}));
                break;
            case ThemePropertyKind::Size:
                page = SizePage;
                m_size->setValue(valueOf<int>(editor, *property));
                // The label is set here too, because setValue emits nothing when the slider
                // already holds that value.
                m_sizeValue->setText(QString::number(valueOf<int>(editor, *property)));
                break;
            case ThemePropertyKind::Margin:
                page = MarginPage;
                m_margin->setValue(valueOf<int>(editor, *property));
                break;
            case ThemePropertyKind::Picture:
                page = PicturePage;
                // The picture list is read from the folder each time the property is shown, so
                // files added meanwhile appear.
                refreshPictures();
                break;
        }
    }
    // With no property, or a separator, the blank page shows.
    m_stack->setCurrentIndex(page);
    m_help->setText(property ? QString::fromStdString(themePropertyHelp(*property)) : QString());
    m_filling = false;
}

}  // namespace nalvo
