/*
 * Assembles the theme editor page: a toolbar, caption and notice row above a property list, the
 * live preview and the property controls. The page passes work between its parts. Choosing a list
 * item shows that property in the controls, and colours sampled in the preview go to the controls.
 * The editor's signals redress the preview, rebuild the page or show a notice. rebuild runs at the
 * end of construction and on each reopen, so the enabled state and caption follow whether a theme
 * is open.
 */
#include "gui/theme_editor_page.h"

#include <QAction>
#include <QBoxLayout>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QToolBar>

#include "core/themes/theme_editor.h"
#include "core/themes/themes.h"
#include "gui/chat_view.h"
#include "gui/file_chooser.h"
#include "gui/theme_preview.h"
#include "gui/theme_property_controls.h"

namespace nalvo {
namespace {

const QString kThemeFilter = QObject::tr("NalvoIRC Theme Files (*.nth *.NTH)");

}  // namespace

ThemeEditorPage::ThemeEditorPage(const Parts& parts, QWidget* parent)
    : QWidget(parent), m_parts(parts) {
    setObjectName("themeeditor");
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    m_toolBar = new QToolBar(this);
    buildToolBar();
    top->addWidget(m_toolBar);
    m_caption = new QLabel(this);
    m_caption->setObjectName("themecaption");
    QFont bold = m_caption->font();
    bold.setBold(true);
    m_caption->setFont(bold);
    top->addWidget(m_caption, 1);
    m_notice = new QLabel(this);
    m_notice->setObjectName("themenotice");
    top->addWidget(m_notice);
    layout->addLayout(top);

    auto* body = new QHBoxLayout;
    m_properties = new QListWidget(this);
    m_properties->setObjectName("propertylist");
    m_properties->setFixedWidth(190);
    for (const ThemeProperty& property : themeProperties()) {
        auto* item = new QListWidgetItem(
            QString::fromUtf8(property.label.data(), static_cast<int>(property.label.size())),
            m_properties);
        // Separator rows get no flags, so the user cannot click or select them.
        if (property.kind == ThemePropertyKind::Separator) item->setFlags(Qt::NoItemFlags);
    }
    body->addWidget(m_properties);

    auto* right = new QVBoxLayout;
    m_preview = new ThemePreview(parts.measurer, parts.timers, parts.currentNick, this);
    m_preview->setMinimumSize(420, 260);
    right->addWidget(m_preview, 1);
    // The controls get the preview's current chat size for margin checks and a way to toggle the
    // margin frame, without holding the preview itself.
    m_controls =
        new ThemePropertyControls({parts.editor, parts.themes, parts.chooser,
                                   [this] { return m_preview->chatView()->size(); },
                                   [this](bool shown) { m_preview->setMarginsShown(shown); }},
                                  this);
    right->addWidget(m_controls);
    body->addLayout(right, 1);
    layout->addLayout(body, 1);

    m_preview->onColourSampled = [this](Colour colour) { m_controls->takeColour(colour); };
    connect(m_properties, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        // Text typed for the property being left is stored before the controls switch. The new
        // property is then found by the item's label text.
        m_controls->storePendingText();
        m_controls->showProperty(item ? findThemeProperty(item->text().toStdString()) : nullptr);
    });
    m_reopened = m_parts.editor.reopened.connect([this] { rebuild(); });
    m_edited = m_parts.editor.edited.connect([this](ThemePreviewPart part) {
        // An edit reported as None redresses nothing here; only rebuild dresses the whole preview.
        if (part != ThemePreviewPart::None)
            m_preview->dress(m_parts.editor.theme(), m_parts.themes.folder(), part);
    });
    m_noticed = m_parts.editor.notice.connect(
        [this](const std::string& text) { m_notice->setText(QString::fromStdString(text)); });
    rebuild();
}

ThemeEditorPage::~ThemeEditorPage() = default;

void ThemeEditorPage::buildToolBar() {
    // rebuild finds actions again by the object name given here, so renaming one breaks its
    // enabling.
    auto add = [this](const QString& text, const QString& hint, const char* name, auto slot) {
        QAction* action = m_toolBar->addAction(text);
        connect(action, &QAction::triggered, this, slot);
        action->setToolTip(hint);
        action->setObjectName(name);
    };
    add(tr("Open"), tr("Open a Theme"), "opentheme", [this] { openTheme(); });
    add(tr("New"), tr("Create a New Theme"), "newtheme", [this] { m_parts.editor.createNew(); });
    add(tr("Save"), tr("Save this Theme"), "savetheme", [this] { saveTheme(); });
    add(tr("Delete"), tr("Delete Theme"), "deletetheme", [this] { m_parts.editor.deleteTheme(); });
}

void ThemeEditorPage::chooseProperty(const QString& label) {
    const QList<QListWidgetItem*> found = m_properties->findItems(label, Qt::MatchExactly);
    // A label that matches no item leaves the selection as it was.
    if (!found.isEmpty()) m_properties->setCurrentItem(found.front());
}

// A theme opened, created or deleted: the preview and the controls start again.
void ThemeEditorPage::rebuild() {
    const bool open = m_parts.editor.isOpen();
    m_preview->setVisible(open);
    m_properties->setEnabled(open);
    m_controls->setEnabled(open);
    // Only Save and Delete follow whether a theme is open; Open and New stay enabled.
    for (QAction* action : m_toolBar->actions())
        if (action->objectName() == "savetheme" || action->objectName() == "deletetheme")
            action->setEnabled(open);
    m_caption->setText(open ? QString::fromStdString(m_parts.editor.caption())
                            : tr("Open a theme or create a new one to edit it."));
    if (open) m_preview->dress(m_parts.editor.theme(), m_parts.themes.folder());
    // The property already selected is shown again, so the controls read values from the newly
    // opened theme.
    m_controls->showProperty(
        m_properties->currentItem()
            ? findThemeProperty(m_properties->currentItem()->text().toStdString())
            : nullptr);
}

void ThemeEditorPage::openTheme() {
    const QString folder = QString::fromStdString(m_parts.themes.folder().string());
    const std::optional<QString> file =
        m_parts.chooser.openFile(this, tr("Open a Theme"), folder, kThemeFilter);
    if (!file) return;
    const QFileInfo chosen(*file);
    // Themes are used by name from the themes folder: one from elsewhere is copied in first.
    const QString target = QDir(folder).filePath(chosen.fileName());
    // Example: choosing dark.nth from another folder copies it in. If the themes folder already
    // has a dark.nth, nothing is copied and that file is the one opened.
    if (QFileInfo(target) != chosen && !QFileInfo::exists(target)) QFile::copy(*file, target);
    // The theme is opened by its complete base name: for my.dark.nth that is my.dark.
    m_parts.editor.open(chosen.completeBaseName().toStdString());
}

void ThemeEditorPage::saveTheme() {
    // Any unconfirmed text in the text field goes into the theme before it is saved.
    m_controls->storePendingText();
    const QString folder = QString::fromStdString(m_parts.themes.folder().string());
    const std::optional<QString> file = m_parts.chooser.saveFile(
        this, tr("Save this Theme"),
        QDir(folder).filePath(QString::fromStdString(m_parts.editor.theme().name) + ".nth"),
        kThemeFilter);
    if (!file) return;
    const Result saved = m_parts.editor.saveAs(file->toStdString());
    if (!saved.ok())
        QMessageBox::warning(this, tr("Save this Theme"), QString::fromStdString(saved.message()));
    // The caption is refreshed whether or not the save worked.
    m_caption->setText(QString::fromStdString(m_parts.editor.caption()));
}

}  // namespace nalvo
