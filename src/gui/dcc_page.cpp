/*
 * Builds the DCC settings page from radio groups, a folder field and a check box. On user input,
 * each control writes its value straight into a field of the Settings record. Next to each control
 * the builder keeps a closure in m_showers that copies the stored value back into that control.
 * showRecord runs every closure once at the end of construction and again on each show event, so a
 * record reloaded while the page was hidden appears current. The closures hold references into
 * m_settings, so that record must outlive the page.
 */
#include "gui/dcc_page.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/settings/settings.h"
#include "qt/irc_text.h"

namespace nalvo {

DccPage::DccPage(Settings& settings, std::filesystem::path programFolder, QWidget* parent)
    : QWidget(parent), m_settings(settings), m_programFolder(std::move(programFolder)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(10);
    // The order of the strings fixes the stored numbers: "Ignore it" is 0, "Accept without Prompt"
    // 1 and "Prompt" 2.
    layout->addWidget(choiceGroup(tr("When a User Requests a DCC Chat"), "chatInboundAction",
                                  {tr("Ignore it"), tr("Accept without Prompt"), tr("Prompt")},
                                  m_settings.dcc.chatInboundAction));
    // The order differs from the chat group: for files, "Get File without Prompt" is 0, "Prompt" 1
    // and "Ignore It" 2.
    layout->addWidget(choiceGroup(tr("On an Inbound File:"), "fileInboundAction",
                                  {tr("Get File without Prompt"), tr("Prompt"), tr("Ignore It")},
                                  m_settings.dcc.fileInboundAction));
    layout->addWidget(buildFiles());
    layout->addWidget(buildOffers());
    layout->addStretch(1);
    // Called after every builder has pushed its closure, so each control starts from the record.
    showRecord();
}

// One radio button per choice; the button's index is the stored number.
QGroupBox* DccPage::choiceGroup(const QString& title, const char* name, const QStringList& choices,
                                int& stored) {
    auto* group = new QGroupBox(title, this);
    auto* buttons = new QButtonGroup(group);
    buttons->setObjectName(QString::fromLatin1(name));
    auto* column = new QVBoxLayout(group);
    for (int i = 0; i < choices.size(); ++i) {
        auto* button = new QRadioButton(choices[i], group);
        buttons->addButton(button, i);
        column->addWidget(button);
    }
    // idClicked comes from user clicks and not from setChecked, so a shower checking a button
    // never writes back to the record.
    connect(buttons, &QButtonGroup::idClicked, this, [&stored](int id) { stored = id; });
    m_showers.emplace_back([buttons, &stored] {
        // A stored number with no button of that id (for example 5 in a three-choice group) finds
        // none, and the buttons are left as they were.
        if (QAbstractButton* button = buttons->button(stored)) button->setChecked(true);
    });
    return group;
}

QGroupBox* DccPage::buildFiles() {
    auto* group = new QGroupBox(tr("Received Files"), this);
    auto* folder = new QLineEdit(group);
    folder->setObjectName(QStringLiteral("fileSaveFolder"));
    // The placeholder shows the folder used when the field is left empty.
    folder->setPlaceholderText(
        QString::fromStdString((m_programFolder / "Received Files").string() + "/"));
    folder->setToolTip(
        tr("Received files are saved here, unless a file filter names another "
           "folder. Empty: \"Received Files\" in the program folder."));
    std::string& stored = m_settings.dcc.fileSaveFolder;
    // textEdited fires only on user typing, not on setText, so the shower below does not write the
    // text back.
    connect(folder, &QLineEdit::textEdited, this,
            [&stored](const QString& text) { stored = qStringToIrcText(text); });
    m_showers.emplace_back([folder, &stored] {
        const QString text = ircTextToQString(stored);
        // The text is only replaced when it differs, so a field that already matches keeps its
        // cursor position.
        if (folder->text() != text) folder->setText(text);
    });
    auto* form = new QFormLayout(group);
    form->addRow(tr("&Save in:"), folder);
    return group;
}

QGroupBox* DccPage::buildOffers() {
    auto* group = new QGroupBox(tr("Your Offers"), this);
    auto* passive = new QCheckBox(tr("Passive offers: the other user listens"), group);
    passive->setObjectName(QStringLiteral("passiveOffers"));
    passive->setToolTip(
        tr("For when others cannot connect to you (behind a router that does not forward "
           "ports): your DCC offers ask the other user's program to listen, and "
           "yours connects to it. The other user's program must know passive DCC."));
    bool& stored = m_settings.dcc.passiveOffers;
    // clicked is not emitted by setChecked, so refreshing the box never writes to the record.
    connect(passive, &QCheckBox::clicked, this, [&stored](bool checked) { stored = checked; });
    m_showers.emplace_back([passive, &stored] { passive->setChecked(stored); });
    (new QVBoxLayout(group))->addWidget(passive);
    return group;
}

void DccPage::showRecord() {
    for (const auto& show : m_showers)
        show();
}

void DccPage::showEvent(QShowEvent* event) {
    // The controls are brought in step before the base handler runs, so the page appears with
    // current values.
    showRecord();
    QWidget::showEvent(event);
}

}  // namespace nalvo
