/*
 * Settings page whose controls edit fields of the Settings record in place. textField and
 * switchBox each make a control that writes user edits into a referenced field and add a shower to
 * m_showers that copies the field back into the control. showRecord runs every shower: at
 * construction, on each show event and when the typed text reports an away change. The away box
 * differs: a click goes to TypedText::setAway, and its shower reads messages.isAway.
 */
#include "gui/messages_page.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/commands/typed_text.h"
#include "core/settings/settings.h"
#include "qt/irc_text.h"

namespace nalvo {

MessagesPage::MessagesPage(Settings& settings, TypedText& typed, QWidget* parent)
    : QWidget(parent), m_settings(settings), m_typed(typed) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(10);
    layout->addWidget(buildQuitAndLeave());
    layout->addWidget(buildReplies());
    layout->addWidget(buildInvitations());
    layout->addStretch(1);
    showRecord();
    // The switch also moves from the tray and from "/away" and "/back" (with a new text).
    m_awayWatch = m_typed.awayChanged.connect([this] { showRecord(); });
}

// The lambdas hold a reference to the stored string, so the Settings record must outlive this
// page.
QLineEdit* MessagesPage::textField(const char* name, std::string& stored) {
    auto* field = new QLineEdit(this);
    field->setObjectName(QString::fromLatin1(name));
    // Only the user's edits are stored; showing the record must not rewrite it.
    connect(field, &QLineEdit::textEdited, this,
            [&stored](const QString& text) { stored = qStringToIrcText(text); });
    m_showers.emplace_back([field, &stored] {
        const QString text = ircTextToQString(stored);
        // Setting the same text again would move the cursor of a field being edited.
        if (field->text() != text) field->setText(text);
    });
    return field;
}

QCheckBox* MessagesPage::switchBox(const char* name, const QString& text, bool& stored) {
    auto* box = new QCheckBox(text, this);
    box->setObjectName(QString::fromLatin1(name));
    // clicked, unlike toggled, does not fire on setChecked, so the shower below never loops back
    // into the record.
    connect(box, &QCheckBox::clicked, this, [&stored](bool checked) { stored = checked; });
    m_showers.emplace_back([box, &stored] { box->setChecked(stored); });
    return box;
}

QGroupBox* MessagesPage::buildQuitAndLeave() {
    Settings::Messages& messages = m_settings.messages;
    auto* group = new QGroupBox(tr("Quit and Leave"), this);
    QLineEdit* quit = textField("quitText", messages.quit);
    QLineEdit* leave = textField("leaveText", messages.leave);
    QCheckBox* sendQuit =
        switchBox("sendQuit", tr("Sent to Channels When you QUIT"), messages.sendQuit);
    QCheckBox* sendLeave = switchBox("sendLeave", tr("When leaving a Channel, Private or DCC Chat"),
                                     messages.sendLeave);
    quit->setToolTip(tr("Sent with QUIT when you disconnect"));
    leave->setToolTip(tr("Sent to a channel just before you leave it"));

    auto* form = new QFormLayout(group);
    form->addRow(tr("&Quit:"), quit);
    form->addRow(QString(), sendQuit);
    form->addRow(tr("&Leave:"), leave);
    form->addRow(QString(), sendLeave);
    return group;
}

QGroupBox* MessagesPage::buildReplies() {
    Settings::Messages& messages = m_settings.messages;
    auto* group = new QGroupBox(tr("Replies"), this);
    auto* grid = new QGridLayout(group);
    grid->setColumnStretch(1, 1);
    int row = 0;
    // The lambda captures row by reference and advances it, so VERSION, TIME, PING and away land
    // on grid rows 0 to 3; the buddy lets the label's & key focus the field.
    const auto addRow = [&](const QString& caption, QLineEdit* field, QCheckBox* box,
                            const QString& tip) {
        auto* label = new QLabel(caption, group);
        label->setBuddy(field);
        field->setToolTip(tip);
        box->setToolTip(tip);
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
        grid->addWidget(box, row, 2);
        ++row;
    };
    addRow(tr("&VERSION:"), textField("versionText", messages.version),
           switchBox("answerVersion", tr("Reply with this"), messages.answerVersion),
           tr("Answer a CTCP VERSION request with this text. While this is off, or the text "
              "is empty, VERSION requests go unanswered."));
    addRow(tr("&TIME:"), textField("timeText", messages.time),
           switchBox("sendTime", tr("Also send this"), messages.sendTime),
           tr("A CTCP TIME request is always answered with your date and time; this also "
              "sends the text to the asker as a notice."));
    addRow(tr("&PING:"), textField("pingText", messages.ping),
           switchBox("sendPing", tr("Also send this"), messages.sendPing),
           tr("A CTCP PING request is always answered; this also sends the text to the asker "
              "as a notice."));

    // The away switch tells the server at once, so it is not a plain stored flag.
    m_away = new QCheckBox(tr("You are AWAY"), this);
    m_away->setObjectName(QStringLiteral("away"));
    // The click only calls setAway; the box's shower then sets it from isAway, so it shows what
    // the record holds the next time the record is shown.
    connect(m_away, &QCheckBox::clicked, this, [this](bool checked) { m_typed.setAway(checked); });
    m_showers.emplace_back([this] { m_away->setChecked(m_settings.messages.isAway); });
    addRow(tr("&Away:"), textField("awayText", messages.away), m_away,
           tr("Marks you away on the server; users who send you a private message are given "
              "this text as a notice, each at most once in ten minutes. Their messages still "
              "wait in their private chats."));
    return group;
}

QGroupBox* MessagesPage::buildInvitations() {
    auto* group = new QGroupBox(tr("Invitations and Private Chat"), this);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(switchBox("joinOnInvite", tr("Auto-Join when you are Invited to a Channel"),
                                m_settings.messages.joinOnInvite));
    QCheckBox* ignoreAll = switchBox("ignoreAllPrivate", tr("Ignore All Requests for Private Chat"),
                                     m_settings.privateChat.ignoreAll);
    ignoreAll->setToolTip(
        tr("Private messages from users you have no chat open with are "
           "dropped; ChanServ and NickServ still get through."));
    layout->addWidget(ignoreAll);
    return group;
}

void MessagesPage::showRecord() {
    // Showers run in the order they were added, one per control.
    for (const auto& show : m_showers)
        show();
}

void MessagesPage::showEvent(QShowEvent* event) {
    // The controls are filled before the base class handles the show.
    showRecord();
    QWidget::showEvent(event);
}

}  // namespace nalvo
