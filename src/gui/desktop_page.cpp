/*
 * Builds the desktop settings tab from four groups of controls bound to fields of a
 * DesktopSettings record. Each control writes its field on user input and then emits changed.
 * Check boxes made by switchBox are also listed with a pointer to their bool, so showSettings can
 * put them back in step with the record later. Text fields and combo boxes are set only at
 * construction. The spelling group is filled only when a SpellCheck is given: it lists a locale
 * entry and the checker's languages, reloads the checker on each change, and shows the checker's
 * problem text when there is one.
 */
#include "gui/desktop_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/chat/spell_check.h"
#include "core/settings/desktop_settings.h"
#include "qt/irc_text.h"

namespace nalvo {

DesktopPage::DesktopPage(DesktopSettings& settings, SpellCheck* spelling, QWidget* parent)
    : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(10);

    auto* highlights = new QGroupBox(tr("Highlights"), this);
    auto* highlightForm = new QFormLayout(highlights);
    highlightForm->addRow(switchBox("highlights", tr("Highlight lines that mention my nickname"),
                                    settings.highlights));
    QLineEdit* words = textField("highlightWords", settings.highlightWords);
    words->setToolTip(tr("Further words that highlight a line, separated by blanks"));
    highlightForm->addRow(tr("Highlight &words:"), words);
    highlightForm->addRow(
        switchBox("markerLine", tr("Mark the line where I stopped reading"), settings.markerLine));
    layout->addWidget(highlights);

    auto* lines = new QGroupBox(tr("Chat Lines"), this);
    auto* linesForm = new QFormLayout(lines);
    linesForm->addRow(
        switchBox("timestamps", tr("Time stamps in front of every line"), settings.timestamps));
    auto* format = new QComboBox(this);
    format->setObjectName("timestampFormat");
    format->setEditable(true);
    // The listed formats are examples only; the box is editable, so any pattern can be typed and
    // stored.
    format->addItems({"[HH:MM]", "[HH:MM:SS]", "HH:MM", "[hh:MM]"});
    // Set before the connection below is made, so the initial text neither writes back nor emits
    // changed.
    format->setCurrentText(QString::fromStdString(settings.timestampFormat));
    format->setToolTip(tr("HH hour, hh hour of a 12-hour clock, MM minute, SS second"));
    // On an editable box this fires on each keystroke as well as on picks from the list, and each
    // one rewrites the setting.
    connect(format, &QComboBox::currentTextChanged, this, [this, &settings](const QString& text) {
        settings.timestampFormat = qStringToIrcText(text);
        emit changed();
    });
    linesForm->addRow(tr("Time stamp &format:"), format);
    linesForm->addRow(
        switchBox("timestampsInLogs", tr("Time stamps in log files"), settings.timestampsInLogs));
    linesForm->addRow(
        switchBox("timestampSeconds", tr("Seconds in time stamps"), settings.timestampSeconds));
    linesForm->addRow(switchBox("nickColours", tr("Other users' nicks in colours of their own"),
                                settings.nickColours));
    linesForm->addRow(switchBox("nickColumn",
                                tr("Nicks in a column of their own, right-aligned, the text "
                                   "lined up beside them"),
                                settings.nickColumn));
    linesForm->addRow(
        switchBox("monospaceFont", tr("Monospace font for chat text"), settings.monospaceFont));
    layout->addWidget(lines);

    auto* desktop = new QGroupBox(tr("Desktop"), this);
    auto* desktopForm = new QFormLayout(desktop);
    desktopForm->addRow(
        switchBox("notifications",
                  tr("Notify me of highlights, private messages and DCC offers while the window is "
                     "not active"),
                  settings.notifications));
    desktopForm->addRow(switchBox("notifyArrivals",
                                  tr("Notify me when a nick of the notify list comes or goes"),
                                  settings.notifyArrivals));
    QLineEdit* muted = textField("mutedConversations", settings.mutedConversations);
    muted->setToolTip(tr("Channels and nicknames that never notify, separated by blanks"));
    desktopForm->addRow(tr("&Never notify for:"), muted);
    desktopForm->addRow(switchBox("trayIcon", tr("Icon in the system tray"), settings.trayIcon));
    desktopForm->addRow(switchBox("closeToTray", tr("Closing the window hides it to the tray"),
                                  settings.closeToTray));
    layout->addWidget(desktop);

    auto* entry = new QGroupBox(tr("Spelling"), this);
    auto* entryForm = new QFormLayout(entry);
    entryForm->addRow(
        switchBox("spellCheck", tr("Check the spelling of what I type"), settings.spellCheck));
    auto* language = new QComboBox(this);
    language->setObjectName("spellLanguage");
    auto* why = new QLabel(this);
    why->setObjectName("spellProblem");
    why->setWordWrap(true);
    if (spelling) {
        // The first entry stands for the locale's language; its data is an empty string, and that
        // is what gets stored when it is picked.
        language->addItem(
            tr("The locale's (%1)").arg(QString::fromStdString(spelling->localeLanguage())),
            QString());
        for (const std::string& tag : spelling->languages())
            language->addItem(QString::fromStdString(tag), QString::fromStdString(tag));
        // findData returns -1 for a stored tag the checker does not list; std::max turns that into
        // 0, the locale entry, without changing the setting.
        language->setCurrentIndex(
            std::max(0, language->findData(QString::fromStdString(settings.spellLanguage))));
        // Shows the checker's problem text and hides the label whenever that text is empty, so no
        // blank row shows.
        const auto tell = [why, spelling] {
            why->setText(QString::fromStdString(spelling->problem()));
            why->setVisible(!why->text().isEmpty());
        };
        // activated fires only on a user's choice, so the setCurrentIndex above stores nothing;
        // the checker is reloaded after the setting is updated.
        connect(language, &QComboBox::activated, this, [this, language, &settings, spelling, tell] {
            settings.spellLanguage = language->currentData().toString().toStdString();
            spelling->reload();
            tell();
            emit changed();
        });
        // Every changed signal, from any switch or field on the page, reloads the checker and
        // refreshes the text. The label is the receiver, so the connection ends with it.
        connect(this, &DesktopPage::changed, why, [spelling, tell] {
            spelling->reload();
            tell();
        });
        // Run once at the start, so a problem that already exists is visible before any change.
        tell();
    }
    // The row is added even without a checker, and the combo box then stays empty.
    entryForm->addRow(tr("&Language:"), language);
    entryForm->addRow(why);
    layout->addWidget(entry);
    layout->addStretch(1);
}

QCheckBox* DesktopPage::switchBox(const char* name, const QString& text, bool& stored) {
    auto* box = new QCheckBox(text, this);
    box->setObjectName(QString::fromLatin1(name));
    // Set before the connection below, and clicked is not emitted by setChecked, so neither this
    // line nor showSettings writes to the record.
    box->setChecked(stored);
    // The pointer targets a field of the settings record, so the record must outlive the page for
    // showSettings to read it.
    m_switches.emplace_back(box, &stored);
    connect(box, &QCheckBox::clicked, this, [this, &stored](bool checked) {
        stored = checked;
        emit changed();
    });
    return box;
}

void DesktopPage::showSettings() {
    // Only check boxes are refreshed here; text fields and combo boxes keep whatever they showed.
    for (const auto& [box, stored] : m_switches)
        box->setChecked(*stored);
}

QLineEdit* DesktopPage::textField(const char* name, std::string& stored) {
    auto* field = new QLineEdit(ircTextToQString(stored), this);
    field->setObjectName(QString::fromLatin1(name));
    // textEdited comes only from the user's typing, so setting the text from code never emits
    // changed.
    connect(field, &QLineEdit::textEdited, this, [this, &stored](const QString& text) {
        stored = qStringToIrcText(text);
        emit changed();
    });
    return field;
}

}  // namespace nalvo
