/*
 * Builds the Scripting page: a row of tool buttons, a caption and a checkable list that mirrors
 * the ScriptLibrary's entries. Each tool asks its question through ScriptPageDialogs and passes
 * the answer to the library. The list is redrawn only by showScript, which runs at construction
 * and whenever the library's changed signal fires; the handlers themselves only set the current
 * row. List rows are used directly as entry indexes into the library, so the list must keep the
 * order of entries(). A check box toggled by the user reaches the library through itemChanged, and
 * m_showing stops showScript's own check states from being sent back.
 */
#include "gui/script_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

#include "core/scripts/script_library.h"
#include "gui/script_page_dialogs.h"
#include "qt/irc_text.h"

namespace nalvo {

ScriptPage::ScriptPage(ScriptLibrary& library, ScriptPageDialogs& dialogs, QWidget* parent)
    : QWidget(parent), m_library(library), m_dialogs(dialogs) {
    auto* tools = new QHBoxLayout;
    // Each button gets an object name to be found by, the hint as both tooltip and accessible
    // name, and the action on clicked. Buttons are added in call order, so the calls below set the
    // on-screen order.
    const auto tool = [this, tools](const char* name, const QString& text, const QString& hint,
                                    std::function<void()> action) {
        auto* button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(name));
        button->setText(text);
        button->setToolTip(hint);
        button->setAccessibleName(hint);
        connect(button, &QToolButton::clicked, this, std::move(action));
        tools->addWidget(button);
    };
    tool("newScript", tr("New"), tr("Create New Script"), [this] { m_library.newScript(); });
    tool("openScript", tr("Open"), tr("Load a Script"), [this] { openScript(); });
    tool("saveScript", tr("Save"), tr("Save this Script"), [this] { saveScript(); });
    // The 12-pixel gap splits the script tools from the object tools.
    tools->addSpacing(12);
    tool("newObject", tr("New Object"), tr("Make a New Script Object"), [this] { newObject(); });
    tool("addObject", tr("Add"), tr("Add Script Object"), [this] { addObject(); });
    tool("editObject", tr("Edit"), tr("Edit Object"), [this] { editObject(); });
    tool("renameObject", tr("Rename"), tr("Rename this Object"), [this] { renameObject(); });
    tool("deleteObject", tr("Delete"), tr("Delete Object"), [this] { deleteObject(); });
    tool("moveUp", tr("Up"), tr("Move Object Up"), [this] { move(true); });
    tool("moveDown", tr("Down"), tr("Move Object Down"), [this] { move(false); });
    // The stretch keeps the buttons packed to the left as the page widens.
    tools->addStretch(1);

    m_caption = new QLabel(this);
    m_caption->setObjectName(QStringLiteral("scriptCaption"));
    auto* contains = new QLabel(tr("It Contains the following Objects:"), this);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("objectlistbox"));
    contains->setBuddy(m_list);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addLayout(tools);
    layout->addWidget(m_caption);
    layout->addWidget(contains);
    layout->addWidget(m_list, 1);

    // itemChanged fires for the user's check clicks and also for showScript's own setText and
    // setCheckState calls; the latter are dropped through m_showing.
    connect(m_list, &QListWidget::itemChanged, this, &ScriptPage::itemChanged);
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { editObject(); });
    // Every library change redraws the list; the direct call below shows the script as it is now.
    m_changed = m_library.changed.connect([this] { showScript(); });
    showScript();
}

void ScriptPage::showScript() {
    m_caption->setText(ircTextToQString(m_library.caption()));
    const std::vector<ScriptEntry>& entries = m_library.entries();
    // Deleting items can move or clear the current row, so it is remembered and restored only if
    // it is still in range. For example, with row 4 current and the script shrunk to 3 entries, no
    // row is restored.
    const int keep = m_list->currentRow();
    m_showing = true;
    // Items are updated in place where they can be: a check box clicked by the user is
    // still being handled by the list when the script tells of the change.
    while (m_list->count() > static_cast<int>(entries.size()))
        delete m_list->item(m_list->count() - 1);
    // Existing rows are rewritten and missing ones are appended as checkable items. For example,
    // going from 5 entries to 3 deletes the last two items and rewrites rows 0 to 2.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        QListWidgetItem* item = m_list->item(static_cast<int>(i));
        if (!item) {
            item = new QListWidgetItem(m_list);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        }
        item->setText(ircTextToQString(entries[i].name));
        item->setCheckState(entries[i].enabled ? Qt::Checked : Qt::Unchecked);
    }
    m_showing = false;
    if (keep >= 0 && keep < m_list->count()) m_list->setCurrentRow(keep);
}

// Returns -1 when no row is current; every caller checks for that before indexing entries().
int ScriptPage::selected() const {
    return m_list->currentRow();
}

// Takes an index in the library's entry order, which is also the list's row order.
void ScriptPage::select(std::size_t row) {
    m_list->setCurrentRow(static_cast<int>(row));
}

// Only the bare file name from the dialog is passed to loadscript. A cancelled dialog leaves the
// current script as it was.
void ScriptPage::openScript() {
    const QString folder = QString::fromStdString(m_library.scriptsFolder().string());
    if (const std::optional<QString> file = m_dialogs.openScript(this, folder))
        m_library.loadscript(qStringToIrcText(*file));
}

// The current script's name is proposed first. A failed save shows the library's message inside
// the error text.
void ScriptPage::saveScript() {
    const QString folder = QString::fromStdString(m_library.scriptsFolder().string());
    const std::optional<QString> file =
        m_dialogs.saveScript(this, folder, ircTextToQString(m_library.currentName()));
    if (!file) return;
    const Result saved = m_library.saveScript(qStringToIrcText(*file));
    if (!saved.ok())
        m_dialogs.error(
            this, tr("Can't save the script (%1).").arg(QString::fromStdString(saved.message())));
}

// The chosen name is cut at its first dot, so "greeter.obj" is added as "greeter". The new entry
// is taken to be the last one and is selected only when addObject reports success.
void ScriptPage::addObject() {
    QStringList names;
    for (const std::string& name : m_library.objectNames())
        names.append(ircTextToQString(name));
    const std::optional<QString> chosen = m_dialogs.chooseObject(this, names);
    if (!chosen) return;
    const QString name = chosen->section(QLatin1Char('.'), 0, 0);
    if (m_library.addObject(qStringToIrcText(name))) select(m_library.entries().size() - 1);
}

// Creates the object, selects it as the last entry and opens its editor at once. A failure shows
// the library's message and opens nothing.
void ScriptPage::newObject() {
    const auto made = m_dialogs.newObject(this);
    if (!made) return;
    const Result created = m_library.createObject(qStringToIrcText(made->first), made->second);
    if (!created.ok()) {
        m_dialogs.error(this, QString::fromStdString(created.message()));
        return;
    }
    select(m_library.entries().size() - 1);
    editObject();
}

// Reads the selected object's file and looks up its kind from the "type" key in kDataSection. The
// file is written back only when the form closes with Okay. A missing file or an unknown type
// returns without a message.
void ScriptPage::editObject() {
    const int row = selected();
    if (row < 0) return;
    const std::string name = m_library.entries()[static_cast<std::size_t>(row)].name;
    std::optional<IniFile> file = m_library.readObject(name);
    if (!file) return;
    const ScriptKindInfo* kind = findScriptKind(file->readString(kDataSection, "type", "sdxdx"));
    if (!kind) return;
    if (!m_dialogs.editObject(this, kind->kind, *file)) return;
    const Result saved = m_library.writeObject(name, *file);
    if (!saved.ok())
        m_dialogs.error(
            this, tr("Can't save the object (%1).").arg(QString::fromStdString(saved.message())));
}

// Each of the library's three rename outcomes is mapped to either a reselection or an error
// message.
void ScriptPage::renameObject() {
    const int row = selected();
    if (row < 0) return;
    const auto index = static_cast<std::size_t>(row);
    const std::optional<QString> name =
        m_dialogs.renameObject(this, ircTextToQString(m_library.entries()[index].name));
    if (!name) return;
    switch (m_library.renameObject(index, qStringToIrcText(*name))) {
        case ScriptLibrary::RenameOutcome::Renamed:
            // The same index is selected again after the rename.
            select(index);
            break;
        case ScriptLibrary::RenameOutcome::Exists:
            m_dialogs.error(this,
                            tr("That Script Object Name is already exists.  Select another Name."));
            break;
        case ScriptLibrary::RenameOutcome::Refused:
            m_dialogs.error(this, tr("Invalid Name.  Select another Name."));
            break;
    }
}

// Deletes without confirmation; with no selection it does nothing.
void ScriptPage::deleteObject() {
    const int row = selected();
    if (row >= 0) m_library.deleteObject(static_cast<std::size_t>(row));
}

// moveUp and moveDown return the entry's new index, and that row is selected so the selection
// follows the moved object. For example, row 2 moved up selects row 1.
void ScriptPage::move(bool up) {
    const int row = selected();
    if (row < 0) return;
    const auto index = static_cast<std::size_t>(row);
    select(up ? m_library.moveUp(index) : m_library.moveDown(index));
}

// Ignored while showScript fills the list. Otherwise the item's row is taken as the entry index,
// and its check state becomes that entry's enabled flag.
void ScriptPage::itemChanged(QListWidgetItem* item) {
    if (m_showing) return;
    m_library.setEnabled(static_cast<std::size_t>(m_list->row(item)),
                         item->checkState() == Qt::Checked);
}

}  // namespace nalvo
