#include "gui/identity_panel.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/net/connection_control.h"
#include "core/ports/prompts.h"
#include "core/settings/field_rules.h"
#include "core/settings/settings.h"
#include "qt/irc_text.h"

namespace nalvo {

namespace {

constexpr const char* kNickPromptTitle = "Nicknames";

std::string lowerAscii(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

QLineEdit* identityField(const char* name, std::size_t limit, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setMaxLength(static_cast<int>(limit));
    return field;
}

}  // namespace

IdentityPanel::IdentityPanel(Settings& settings, ConnectionControl& connection, Prompts& prompts,
                             QWidget* parent)
    : QGroupBox(tr("Identity"), parent),
      m_settings(settings),
      m_connection(connection),
      m_prompts(prompts) {
    m_nicks = new QListWidget(this);
    m_nicks->setObjectName(QStringLiteral("nicknames"));
    m_nicks->setAccessibleName(tr("Nicknames"));
    connect(m_nicks, &QListWidget::currentRowChanged, this,
            [this](int row) { onNicknamePicked(row); });

    auto* add = new QToolButton(this);
    add->setObjectName(QStringLiteral("addNick"));
    add->setText(tr("Add"));
    add->setToolTip(tr("Add a nickname"));
    connect(add, &QToolButton::clicked, this, &IdentityPanel::addNickname);
    auto* remove = new QToolButton(this);
    remove->setObjectName(QStringLiteral("removeNick"));
    remove->setText(tr("Remove"));
    remove->setToolTip(tr("Remove the selected nickname"));
    connect(remove, &QToolButton::clicked, this, &IdentityPanel::removeNickname);

    m_nickLabel = new QLabel(this);
    m_nickLabel->setObjectName(QStringLiteral("nickLabel"));
    QFont bold = m_nickLabel->font();
    bold.setBold(true);
    m_nickLabel->setFont(bold);

    m_realName = identityField("realName", IdentityFieldLimits::kRealName, this);
    m_email = identityField("email", IdentityFieldLimits::kEmail, this);
    m_identd = identityField("identd", IdentityFieldLimits::kIdentd, this);
    connect(m_realName, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_settings.user.name = text.toStdString(); });
    connect(m_email, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_settings.user.email = text.toStdString(); });
    connect(m_identd, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_settings.user.identd = text.toStdString(); });

    m_invisible = new QCheckBox(tr("Invisible"), this);
    m_invisible->setObjectName(QStringLiteral("invisible"));
    m_invisible->setToolTip(tr("Hide from users who are not on your channels (user mode +i)"));
    connect(m_invisible, &QCheckBox::clicked, this, [this](bool checked) {
        m_settings.messages.invisible = checked;
        m_connection.setInvisible(checked);
    });

    auto* nickButtons = new QHBoxLayout;
    nickButtons->addWidget(add);
    nickButtons->addWidget(remove);
    nickButtons->addStretch(1);

    auto* form = new QFormLayout;
    form->addRow(tr("Real &Name:"), m_realName);
    form->addRow(tr("&E-Mail:"), m_email);
    form->addRow(tr("&Identd:"), m_identd);
    form->addRow(QString(), m_invisible);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(6);
    layout->addWidget(m_nickLabel);
    layout->addWidget(m_nicks, 1);
    layout->addLayout(nickButtons);
    layout->addSpacing(6);
    layout->addLayout(form);

    m_stateChanged = m_connection.stateChanged.connect([this] { showCurrentNickname(); });
    showSettings();
}

void IdentityPanel::showSettings() {
    const Settings::User& user = m_settings.user;
    m_quiet = true;
    m_nicks->clear();
    for (const std::string& nick : user.nicks)
        m_nicks->addItem(ircTextToQString(nick));
    m_quiet = false;
    const auto last = std::find(user.nicks.begin(), user.nicks.end(), user.lastNick);
    selectQuietly(last == user.nicks.end() ? 0 : static_cast<int>(last - user.nicks.begin()));
    m_realName->setText(ircTextToQString(user.name));
    m_email->setText(ircTextToQString(user.email));
    m_identd->setText(ircTextToQString(user.identd));
    m_invisible->setChecked(m_settings.messages.invisible);
    showCurrentNickname();
}

IdentityPanel::~IdentityPanel() {
    // The list outlives this part of the panel; emptying it must not pick a nickname.
    disconnect(m_nicks, nullptr, this, nullptr);
}

void IdentityPanel::showCurrentNickname() {
    m_nickLabel->setText(tr("Your Nickname is: ") +
                         ircTextToQString(m_connection.currentNickname()));
}

void IdentityPanel::selectQuietly(int row) {
    m_quiet = true;
    m_nicks->setCurrentRow(row < m_nicks->count() ? row : m_nicks->count() - 1);
    m_quiet = false;
}

void IdentityPanel::onNicknamePicked(int row) {
    if (m_quiet || row < 0 || row >= static_cast<int>(m_settings.user.nicks.size())) return;
    const std::string nick = m_settings.user.nicks[static_cast<std::size_t>(row)];
    m_settings.user.lastNick = nick;
    m_connection.ChangeNickname(nick);
    showCurrentNickname();
}

void IdentityPanel::addNickname() {
    QPointer<IdentityPanel> alive(this);
    const std::optional<std::string> answer = m_prompts.askText(kNickPromptTitle, "New nickname:");
    if (!alive || !answer) return;
    const std::string nick = ircTextToQString(*answer).trimmed().toStdString();
    if (nick.empty()) return;
    if (const std::string problem = nicknameProblem(nick); !problem.empty()) {
        m_prompts.message(kNickPromptTitle, "This Nickname can't be used (" + problem + ").");
        return;
    }
    auto& nicks = m_settings.user.nicks;
    const auto same = std::find_if(nicks.begin(), nicks.end(), [&](const std::string& known) {
        return lowerAscii(known) == lowerAscii(nick);
    });
    if (same != nicks.end()) {
        m_nicks->setCurrentRow(static_cast<int>(same - nicks.begin()));
        return;
    }
    nicks.push_back(nick);
    m_nicks->addItem(ircTextToQString(nick));
    // The first nickname of an empty list becomes the one in use.
    if (m_nicks->currentRow() < 0) m_nicks->setCurrentRow(m_nicks->count() - 1);
}

void IdentityPanel::removeNickname() {
    const int row = m_nicks->currentRow();
    if (row < 0 || row >= static_cast<int>(m_settings.user.nicks.size())) return;
    m_settings.user.nicks.erase(m_settings.user.nicks.begin() + row);
    // Removing an entry is not picking another one: the nickname in use stays.
    m_quiet = true;
    delete m_nicks->takeItem(row);
    m_quiet = false;
    selectQuietly(row);
}

}  // namespace nalvo
