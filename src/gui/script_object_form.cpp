/*
 * Builds one dialog that edits a script object of any ScriptKind, adding only the sections that
 * kind uses. Every kind gets a channel row, followed by some of: a message box, a list of nicks or
 * addresses, radio choices, a keyword and file row, and a word box. Each section records its ini
 * key, so load() and store() skip the sections this form lacks and read or write the data section
 * of an IniFile. List items are stored as comma lists, choices as the checked button's id, and
 * words one per line.
 */
#include "gui/script_object_form.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/scripts/script_lists.h"
#include "core/settings/ini_file.h"
#include "gui/file_chooser.h"
#include "gui/tboxform.h"
#include "qt/irc_text.h"

namespace nalvo {

namespace {

// A message is one line to send: Enter does not break it, and it may be held to a length.
class MessageEdit : public QPlainTextEdit {
  public:
    // A limit of 0 or less means no limit. Longer text is cut to the limit and the cursor moves to
    // the end: with 500, pasting 520 characters keeps the first 500. The textChanged that
    // setPlainText sends again finds the text short enough and stops.
    explicit MessageEdit(int maxLength) : m_maxLength(maxLength) {
        connect(this, &QPlainTextEdit::textChanged, this, [this] {
            if (m_maxLength <= 0 || toPlainText().size() <= m_maxLength) return;
            setPlainText(toPlainText().left(m_maxLength));
            moveCursor(QTextCursor::End);
        });
    }

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        // Return and Enter are swallowed, so typing cannot start a new line.
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return;
        QPlainTextEdit::keyPressEvent(event);
    }

  private:
    int m_maxLength;
};

// The text of the form's top label for each kind; the empty return covers a value outside the
// enum.
QString description(ScriptKind kind) {
    switch (kind) {
        case ScriptKind::Greet:
            return QObject::tr("Greets every user who joins the channel.");
        case ScriptKind::Farewell:
            return QObject::tr("Says goodbye to every user who leaves the channel.");
        case ScriptKind::AutoOp:
            return QObject::tr("Gives operator status to joining users whose address is listed.");
        case ScriptKind::AutoVoice:
            return QObject::tr("Gives voice to joining users whose address is listed.");
        case ScriptKind::AutoProtect:
            return QObject::tr("Answers whoever kicks or de-ops a listed user.");
        case ScriptKind::AutoSend:
            return QObject::tr("Offers a file to users who say the keyword in the channel.");
        case ScriptKind::OnText:
            return QObject::tr("Answers channel text that holds one of the words.");
    }
    return {};
}

}  // namespace

// Used as the window title as well.
QString ScriptObjectForm::caption(ScriptKind kind) {
    switch (kind) {
        case ScriptKind::Greet:
            return tr("Channel Auto-Greeter");
        case ScriptKind::Farewell:
            return tr("Channel Auto-Farewell");
        case ScriptKind::AutoOp:
            return tr("Channel Auto-Op List");
        case ScriptKind::AutoVoice:
            return tr("Channel Auto-Voice List");
        case ScriptKind::AutoProtect:
            return tr("Channel Auto-Protect List");
        case ScriptKind::AutoSend:
            return tr("Channel Auto-File Sender");
        case ScriptKind::OnText:
            return tr("Auto Text Responder");
    }
    return {};
}

ScriptObjectForm::ScriptObjectForm(ScriptKind kind, FileChooser& files, QWidget* parent)
    : QDialog(parent), m_files(files), m_kind(kind) {
    setWindowTitle(caption(kind));
    setObjectName(QStringLiteral("scriptObjectForm"));
    m_layout = new QVBoxLayout(this);
    auto* about = new QLabel(description(kind), this);
    about->setWordWrap(true);
    m_layout->addWidget(about);
    // The channel row comes first for every kind.
    addChannel(this);

    const QString nickPrompt = tr("Enter Nickname");
    const QStringList sendChoices = {tr("Private Message"), tr("Private Notice"),
                                     tr("Private Action"), tr("Channel Message"),
                                     tr("Channel Action")};
    const QStringList audience = {tr("All Users"), tr("Nicks on the following list only")};
    // Greet and Farewell share one layout and one set of keys, and AutoOp and AutoVoice share
    // another. m_audience and m_choice, and their keys, are set only where that group is made;
    // load() and store() skip a null group.
    switch (kind) {
        case ScriptKind::Greet:
        case ScriptKind::Farewell:
            addMessage(tr("Message"), tr("Valid Placeholders are <channel>, <nick>, <yournick>"),
                       "message", 0);
            m_audience = addChoice(tr("Send Greeting to:"), audience, "sendto");
            m_audienceKey = "sendto";
            // The audience group's "Nicks on the following list only" option (id 1) refers to this
            // list.
            addList(tr("Nicknames"), nickPrompt, "sendnicklist");
            m_choice = addChoice(tr("Send Greeting as a:"), sendChoices, "sendas");
            m_choiceKey = "sendas";
            break;
        case ScriptKind::AutoOp:
        case ScriptKind::AutoVoice: {
            addList(tr("User Addresses"), tr("Enter Address"), "addresslist");
            auto* notes = new QLabel(
                tr("Addresses are in the format:     nick!user@example.com") + QLatin1Char('\n') +
                    tr("You can use  *  as a wildcard in the place of the nick, userid or host. "),
                this);
            m_layout->addWidget(notes);
            break;
        }
        case ScriptKind::AutoProtect:
            addList(tr("User Nicknames"), tr("Enter Address"), "nicklist");
            addMessage(tr("Kick Message"),
                       tr("Valid Placeholders are <channel>, <nick>, <yournick>"), "kickmsg", 0);
            // The ids stored under "response" are 0 for Kick, 1 for De-Op and 2 for Ban-Kick.
            m_choice = addChoice(tr("If a User is Kicked or De-Opped then:"),
                                 {tr("Kick"), tr("De-Op"), tr("Ban-Kick")}, "response");
            m_choiceKey = "response";
            break;
        case ScriptKind::AutoSend:
            addKeywordAndFile();
            m_audience = addChoice(tr("Enable this Service for:"), audience, "useroption");
            m_audienceKey = "useroption";
            addList(tr("Nicknames"), nickPrompt, "nicklist");
            break;
        case ScriptKind::OnText:
            addMessage(tr("Message"),
                       tr("Valid Placeholders are <channel>, <nick>, <yournick>, <word>"),
                       "message", 500);
            addWords();
            m_choice =
                addChoice(tr("Send Response as"),
                          sendChoices + QStringList{tr("Raw Server Command")}, "messageoption");
            m_choiceKey = "messageoption";
            break;
    }
    // Added last, so the buttons sit below every section.
    addButtons();
}

void ScriptObjectForm::addChannel(QWidget* page) {
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(tr("Channel:"), page);
    m_channel = new QLineEdit(page);
    m_channel->setObjectName(QStringLiteral("channel"));
    label->setBuddy(m_channel);
    row->addWidget(label);
    row->addWidget(m_channel, 1);
    row->addWidget(new QLabel(tr("Enter 'All' if this is for all Channels"), page));
    m_layout->addLayout(row);
}

void ScriptObjectForm::addMessage(const QString& label, const QString& hint, const char* key,
                                  int maxLength) {
    auto* title = new QLabel(label, this);
    // Each kind calls this at most once, since the form keeps a single m_message and m_messageKey.
    // The edit is made without a parent, and adding it to the layout makes the form its parent.
    m_message = new MessageEdit(maxLength);
    m_message->setObjectName(QStringLiteral("message"));
    m_message->setFixedHeight(70);
    title->setBuddy(m_message);
    // Every caller passes a string literal, so the stored pointer stays valid for load() and
    // store().
    m_messageKey = key;
    m_layout->addWidget(title);
    m_layout->addWidget(m_message);
    m_layout->addWidget(new QLabel(hint, this));
}

void ScriptObjectForm::addList(const QString& label, const QString& prompt, const char* key) {
    auto* box = new QGroupBox(label, this);
    auto* row = new QHBoxLayout(box);
    m_list = new QListWidget(box);
    m_list->setObjectName(QStringLiteral("list"));
    m_list->setMaximumHeight(110);
    // As with the message, each kind makes at most one list, which is tied to this key.
    m_listKey = key;
    auto* buttons = new QVBoxLayout;
    auto* add = new QPushButton(tr("Add"), box);
    add->setObjectName(QStringLiteral("listAdd"));
    auto* remove = new QPushButton(tr("Delete"), box);
    remove->setObjectName(QStringLiteral("listDelete"));
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addStretch(1);
    row->addWidget(m_list, 1);
    row->addLayout(buttons);
    m_layout->addWidget(box);
    connect(add, &QPushButton::clicked, this, [this, prompt] {
        const std::optional<QString> entry = Tboxform::ask(this, prompt);
        // Cancelled or blank input adds nothing; entries are stored trimmed and are not checked
        // for duplicates.
        if (entry && !entry->trimmed().isEmpty()) m_list->addItem(entry->trimmed());
    });
    // Deleting the current item takes it out of the list; with no item current, a null pointer is
    // deleted and nothing happens.
    connect(remove, &QPushButton::clicked, this, [this] { delete m_list->currentItem(); });
}

QButtonGroup* ScriptObjectForm::addChoice(const QString& label, const QStringList& choices,
                                          const char* key) {
    auto* box = new QGroupBox(label, this);
    box->setObjectName(QString::fromLatin1(key));
    auto* column = new QVBoxLayout(box);
    auto* group = new QButtonGroup(box);
    for (int i = 0; i < choices.size(); ++i) {
        auto* button = new QRadioButton(choices[i], box);
        // A button's id is its position, and that id is what load() and store() save: "Channel
        // Message" is id 3.
        group->addButton(button, i);
        column->addWidget(button);
    }
    m_layout->addWidget(box);
    return group;
}

void ScriptObjectForm::addKeywordAndFile() {
    auto* keywordRow = new QHBoxLayout;
    m_keyword = new QLineEdit(this);
    m_keyword->setObjectName(QStringLiteral("keyword"));
    keywordRow->addWidget(new QLabel(tr("Keyword"), this));
    keywordRow->addWidget(m_keyword, 1);
    keywordRow->addWidget(new QLabel(tr("Enter a single word like !list"), this));
    m_layout->addLayout(keywordRow);

    auto* fileRow = new QHBoxLayout;
    m_file = new QLineEdit(this);
    m_file->setObjectName(QStringLiteral("file"));
    auto* find = new QPushButton(tr("Find"), this);
    fileRow->addWidget(new QLabel(tr("File to Send"), this));
    fileRow->addWidget(m_file, 1);
    fileRow->addWidget(find);
    m_layout->addLayout(fileRow);
    m_layout->addWidget(
        new QLabel(tr("Enter full Path and Filename like /home/me/lists/list.txt"), this));
    connect(find, &QPushButton::clicked, this, [this] {
        // The chooser starts in the folder of the file already named; a cancelled choice leaves
        // the line as it was.
        if (const std::optional<QString> file = m_files.openFile(
                this, tr("File to Send"), QFileInfo(m_file->text()).absolutePath(), QString()))
            m_file->setText(*file);
    });
}

void ScriptObjectForm::addWords() {
    m_layout->addWidget(new QLabel(tr("Words"), this));
    m_words = new QPlainTextEdit(this);
    m_words->setObjectName(QStringLiteral("words"));
    m_words->setFixedHeight(80);
    m_layout->addWidget(m_words);
}

void ScriptObjectForm::addButtons() {
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(tr("Okay"), QDialogButtonBox::AcceptRole)->setObjectName("okay");
    buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole)->setObjectName("cancel");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    m_layout->addWidget(buttons);
}

void ScriptObjectForm::load(const IniFile& file) {
    // Missing keys read as empty, so a new file leaves the fields blank and no radio button
    // checked.
    const auto value = [&file](const char* key) { return file.readString(kDataSection, key, ""); };
    m_channel->setText(ircTextToQString(value("channel")));
    // Each optional section is filled only if this kind made it.
    if (m_message) m_message->setPlainText(ircTextToQString(value(m_messageKey)));
    if (m_list)
        for (const std::string& item : readCommaList(value(m_listKey)))
            m_list->addItem(ircTextToQString(item));
    const auto check = [&value](QButtonGroup* group, const char* key) {
        if (!group) return;
        bool ok = false;
        const int id = QString::fromStdString(value(key)).toInt(&ok);
        // A value that is not a number, or an id with no button, leaves the group unchecked.
        if (QAbstractButton* button = ok ? group->button(id) : nullptr) button->setChecked(true);
    };
    check(m_audience, m_audienceKey);
    check(m_choice, m_choiceKey);
    if (m_keyword) m_keyword->setText(ircTextToQString(value("keyword")));
    // The file path is converted directly from std::string rather than as IRC text, the same way
    // store() writes it.
    if (m_file) m_file->setText(QString::fromStdString(value("file")));
    if (m_words) {
        QStringList lines;
        // Shows the stored word list one word per line, the form store() reads back.
        for (const std::string& word : readWordList(value("wordlist")))
            lines.append(ircTextToQString(word));
        m_words->setPlainText(lines.join(QLatin1Char('\n')));
    }
}

void ScriptObjectForm::store(IniFile& file) const {
    const auto write = [&file](const char* key, const std::string& text) {
        file.writeString(kDataSection, key, text);
    };
    // The channel, keyword and file are trimmed before saving; the message is saved as typed.
    write("channel", qStringToIrcText(m_channel->text().trimmed()));
    if (m_message) write(m_messageKey, qStringToIrcText(m_message->toPlainText()));
    if (m_list) {
        std::vector<std::string> items;
        items.reserve(static_cast<std::size_t>(m_list->count()));
        for (int i = 0; i < m_list->count(); ++i)
            items.push_back(qStringToIrcText(m_list->item(i)->text()));
        // The list goes back in the order shown, as one comma list under its key.
        write(m_listKey, writeCommaList(items));
    }
    const auto choice = [&write](QButtonGroup* group, const char* key) {
        // With no button checked the key is not written, so any value already in the file stays.
        if (group && group->checkedId() >= 0) write(key, std::to_string(group->checkedId()));
    };
    choice(m_audience, m_audienceKey);
    choice(m_choice, m_choiceKey);
    if (m_keyword) write("keyword", qStringToIrcText(m_keyword->text().trimmed()));
    if (m_file) write("file", m_file->text().trimmed().toStdString());
    if (m_words) {
        std::vector<std::string> words;
        for (const QString& line : m_words->toPlainText().split(QLatin1Char('\n')))
            if (!line.trimmed().isEmpty()) words.push_back(qStringToIrcText(line.trimmed()));
        write("wordlist", writeCommaList(words));
    }
}

}  // namespace nalvo
