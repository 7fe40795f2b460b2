/*
 * Edits the user's menu mod: a text box of menu lines, buttons to compile, compile and view, save
 * and load, labels for the current file and the compile result, and a list of compiler errors.
 * Each action except load first hands the box's text to MenuModifications, and the page redraws
 * itself from the mods whenever their changed signal fires. m_showing marks changes the page
 * itself set off, so that redraw leaves the box's text and cursor alone.
 */
#include "gui/menu_mod_page.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/common/program_info.h"
#include "core/menus/menu_compiler.h"
#include "core/menus/menu_modifications.h"
#include "core/ports/prompts.h"
#include "gui/file_chooser.h"
#include "qt/irc_text.h"

namespace nalvo {
namespace {

QPushButton* button(const QString& text, const char* name, QWidget* parent) {
    auto* made = new QPushButton(text, parent);
    made->setObjectName(name);
    return made;
}

}  // namespace

MenuModPage::MenuModPage(Parts parts, QWidget* parent)
    : QWidget(parent), m_parts(std::move(parts)) {
    auto* layout = new QVBoxLayout(this);
    auto* tools = new QHBoxLayout;
    QPushButton* compileButton = button(tr("&Compile Menu"), "compile", this);
    QPushButton* viewButton = button(tr("Compile and &View Menu"), "compileAndView", this);
    QPushButton* saveButton = button(tr("&Save this Menu Mod"), "save", this);
    QPushButton* loadButton = button(tr("&Load a Menu Mod"), "load", this);
    for (QPushButton* each : {compileButton, viewButton, saveButton, loadButton})
        tools->addWidget(each);
    tools->addStretch(1);
    layout->addLayout(tools);

    m_current = new QLabel(this);
    m_current->setObjectName("currentMod");
    layout->addWidget(m_current);
    auto* hint = new QLabel(
        tr("  Valid Placeholders are <channel>, <nick>, <yournick>, [boxCAPTION]"), this);
    hint->setTextFormat(Qt::PlainText);
    hint->setObjectName("hint");
    layout->addWidget(hint);

    m_lines = new QPlainTextEdit(this);
    m_lines->setObjectName("menupile");
    m_lines->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_lines->setPlaceholderText(
        tr("My Menu\n.Greet:/msg <channel> Hello <nick>!\n.Tools\n"
           "..Who:/whois <nick>"));
    QFont fixed = m_lines->font();
    fixed.setFamily(QStringLiteral("monospace"));
    fixed.setStyleHint(QFont::TypeWriter);
    m_lines->setFont(fixed);
    layout->addWidget(m_lines, 3);

    m_summary = new QLabel(this);
    m_summary->setObjectName("summary");
    layout->addWidget(m_summary);
    m_errors = new QListWidget(this);
    m_errors->setObjectName("compileErrors");
    layout->addWidget(m_errors, 1);

    connect(compileButton, &QPushButton::clicked, this, [this] { compile(); });
    // The view button compiles first, then shows the menu below the button's bottom-left corner in
    // screen coordinates; without a viewMenu callback it only compiles.
    connect(viewButton, &QPushButton::clicked, this, [this, viewButton] {
        compile();
        if (m_parts.viewMenu)
            m_parts.viewMenu(viewButton->mapToGlobal(viewButton->rect().bottomLeft()));
    });
    connect(saveButton, &QPushButton::clicked, this, [this] { save(); });
    connect(loadButton, &QPushButton::clicked, this, [this] { load(); });
    m_changed = m_parts.mods.changed.connect([this] { showMods(); });
    // This first call fills the page from the mods as they stand; later redraws come through the
    // changed signal.
    showMods();
}

void MenuModPage::takeLines() {
    // m_showing is raised around setLines so a changed signal it sets off does not put the same
    // text back into the box.
    m_showing = true;
    m_parts.mods.setLines(splitEditorLines(m_lines->toPlainText().toStdString()));
    m_showing = false;
}

void MenuModPage::compile() {
    // Taking the lines first compiles what is on screen, not the lines kept from the last action.
    takeLines();
    m_showing = true;
    m_parts.mods.CompileMenu();
    m_showing = false;
}

void MenuModPage::save() {
    const QString folder = QString::fromStdString(m_parts.mods.folder().string());
    const std::optional<QString> chosen =
        m_parts.files.saveFile(this, tr("Save this Menu Mod"), folder, tr("All files (*)"));
    // Cancelling the dialog returns before anything is taken or saved.
    if (!chosen) return;
    takeLines();
    m_showing = true;
    // Only the chosen file's name is passed; the directory part of the chosen path is dropped. A
    // failed save is reported with the result's message.
    const Result saved = m_parts.mods.SaveMenuMod(QFileInfo(*chosen).fileName().toStdString());
    m_showing = false;
    if (!saved.ok())
        m_parts.prompts.message(std::string(kProgramCaption),
                                "Can't save the Menu Mod (" + saved.message() + ").");
}

void MenuModPage::load() {
    const QString folder = QString::fromStdString(m_parts.mods.folder().string());
    const std::optional<QString> chosen =
        m_parts.files.openFile(this, tr("Load a Menu Mod"), folder, tr("All files (*)"));
    if (!chosen) return;
    // Menu mods live in their own folder; the name alone says which one.
    if (QFileInfo(*chosen).absolutePath() != QFileInfo(folder).absoluteFilePath()) {
        m_parts.prompts.message(std::string(kProgramCaption),
                                "Menu Mods are kept in " + folder.toStdString() + ".");
        return;
    }
    // This runs outside m_showing and the box's text is not taken first, so the loaded lines
    // replace whatever the box held.
    m_parts.mods.LoadMenuMod(QFileInfo(*chosen).fileName().toStdString());
}

void MenuModPage::showMods() {
    const MenuModifications& mods = m_parts.mods;
    QStringList lines;
    for (const std::string& line : mods.lines())
        lines << ircTextToQString(line);
    // The box keeps the user's own text (and cursor) while the lines come from it.
    if (!m_showing) m_lines->setPlainText(lines.join(QLatin1Char('\n')));
    m_current->setText(tr("Current Menu Mod is : ") + QString::fromStdString(mods.fileName()));

    const CompiledMenu& menu = mods.menu();
    // The error list is rebuilt on each redraw, so errors of an earlier compile do not linger.
    m_errors->clear();
    for (const std::string& error : menu.errors)
        m_errors->addItem(ircTextToQString(error));
    // The count picks the noun: 1 gives "1 entry", 0 or 3 give "0 entries" or "3 entries".
    if (menu.built)
        m_summary->setText(tr("Menu \"%1\" compiled: %2 %3.")
                               .arg(ircTextToQString(menu.caption))
                               .arg(menu.entries.size())
                               .arg(menu.entries.size() == 1 ? tr("entry") : tr("entries")));
    else
        m_summary->setText(tr("No menu of your own is built."));
}

}  // namespace nalvo
