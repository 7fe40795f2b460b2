/*
 * Asks about one incoming file offer and reports the choice along with the folder as typed. The
 * labels come from the question, and the folder line starts at the question's folder. Each of the
 * four buttons records its choice and closes the dialog with accept(), so closing it any other way
 * leaves the Reject default. Whenever the folder changes, refreshResume() asks the question's
 * resumableSize callback about a partial copy there and enables Resume only when the callback
 * returns a size.
 */
#include "gui/receiving_file_dialog.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "qt/irc_text.h"

namespace nalvo {

ReceivingFileDialog::ReceivingFileDialog(const FileOfferQuestion& question, QWidget* parent)
    : QDialog(parent), m_question(question) {
    setWindowTitle(tr("Receiving File"));
    setObjectName("receivingFile");
    auto* layout = new QVBoxLayout(this);
    // Returns the label it makes, so that a caller such as the warning can style it further.
    const auto label = [&](const char* name, const QString& text) {
        auto* shown = new QLabel(text, this);
        // The nick and the file name come from the other user: never read as markup.
        shown->setTextFormat(Qt::PlainText);
        shown->setObjectName(name);
        shown->setWordWrap(true);
        layout->addWidget(shown);
        return shown;
    };
    label("who", ircTextToQString(question.nick) + tr(" wants to send you"));
    label("fileName", tr("Filename: ") + ircTextToQString(question.fileName));
    // The size comes already formatted as text and is shown unchanged.
    label("size", tr("Size: ") + QString::fromStdString(question.size));
    if (question.theme)
        label("themeNotice",
              tr("This is a Theme file and should be placed in the 'Themes' folder."));
    if (!question.warning.empty()) {
        QLabel* warning = label("warning", QString::fromStdString(question.warning));
        warning->setStyleSheet("color: #a00000; font-weight: bold");
    }

    auto* folderRow = new QHBoxLayout;
    // Edits here, typed or picked with Folder..., trigger refreshResume through textChanged.
    m_folder = new QLineEdit(QString::fromStdString(question.folder), this);
    m_folder->setObjectName("folder");
    auto* browse = new QPushButton(tr("Folder..."), this);
    browse->setObjectName("browse");
    folderRow->addWidget(m_folder, 1);
    folderRow->addWidget(browse);
    layout->addLayout(folderRow);

    auto* buttons = new QHBoxLayout;
    const auto button = [&](const char* name, const QString& text) {
        auto* made = new QPushButton(text, this);
        made->setObjectName(name);
        // No button is auto-default, so pressing Enter in the folder line does not press one of
        // them.
        made->setAutoDefault(false);
        buttons->addWidget(made);
        return made;
    };
    m_accept = button("accept", tr("Accept"));
    m_resume = button("resume", tr("Resume"));
    QPushButton* reject = button("reject", tr("Reject"));
    QPushButton* ignore = button("ignore", tr("Ignore"));
    layout->addLayout(buttons);
    // Accept follows canAccept, and refreshResume makes Resume depend on canAccept as well.
    m_accept->setEnabled(question.canAccept);

    connect(m_accept, &QPushButton::clicked, this,
            [this] { finish(FileOfferAnswer::Choice::Accept); });
    connect(m_resume, &QPushButton::clicked, this,
            [this] { finish(FileOfferAnswer::Choice::Resume); });
    connect(reject, &QPushButton::clicked, this,
            [this] { finish(FileOfferAnswer::Choice::Reject); });
    connect(ignore, &QPushButton::clicked, this,
            [this] { finish(FileOfferAnswer::Choice::Ignore); });
    connect(m_folder, &QLineEdit::textChanged, this, [this] { refreshResume(); });
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString chosen =
            QFileDialog::getExistingDirectory(this, tr("Save in"), m_folder->text());
        // A cancelled folder picker returns an empty string, which leaves the folder unchanged.
        if (!chosen.isEmpty()) m_folder->setText(chosen);
    });
    // Runs once so Resume reflects the starting folder before any edit.
    refreshResume();
}

void ReceivingFileDialog::refreshResume() {
    // Without canAccept or a callback, no lookup happens and Resume stays off. For example, a
    // callback returning 1048576 makes the button read "Resume from 1048576 bytes.".
    const std::optional<std::uint64_t> local =
        m_question.canAccept && m_question.resumableSize
            ? m_question.resumableSize(m_folder->text().toStdString())
            : std::nullopt;
    m_resume->setEnabled(local.has_value());
    m_resume->setText(local ? tr("Resume from %1 bytes.").arg(QString::number(*local))
                            : tr("Resume"));
}

void ReceivingFileDialog::finish(FileOfferAnswer::Choice choice) {
    m_choice = choice;
    // Every choice ends exec() through accept(); callers tell the choices apart through answer(),
    // not through the dialog's result code.
    accept();
}

FileOfferAnswer ReceivingFileDialog::answer() const {
    // The folder is returned exactly as typed, without trimming.
    return {m_choice, m_folder->text().toStdString()};
}

}  // namespace nalvo
