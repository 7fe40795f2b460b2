#include "gui/import_page.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <filesystem>

#include "core/settings/notify_list.h"
#include "core/settings/settings_import.h"
#include "gui/import_reading.h"
#include "qt/irc_text.h"

namespace nalvo {

namespace {
// How often the count of servers read is shown while a reading runs.
constexpr int kCountIntervalMs = 100;
}  // namespace

ImportPage::ImportPage(ServerTree& servers, Settings& settings, PasswordKeeper* passwords,
                       NotifyList* notify, QWidget* parent)
    : QWidget(parent),
      m_servers(servers),
      m_settings(settings),
      m_passwords(passwords),
      m_notify(notify) {
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(
        tr("Bring your servers, nicknames, identity and notify list over from another IRC "
           "client.  Choose the client, then the folder that holds its settings."),
        this);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    auto* form = new QFormLayout;
    m_client = new QComboBox(this);
    m_client->setObjectName("client");
    for (const std::string& name : importClientNames())
        m_client->addItem(QString::fromStdString(name));
    form->addRow(tr("Client"), m_client);
    auto* folderRow = new QHBoxLayout;
    m_folder = new QLineEdit(this);
    m_folder->setObjectName("folder");
    m_folder->setPlaceholderText(tr("e.g. ~/.config/hexchat, ~/.irssi or ~/.config/weechat"));
    auto* browse = new QPushButton(tr("Browse..."), this);
    browse->setObjectName("browse");
    folderRow->addWidget(m_folder, 1);
    folderRow->addWidget(browse);
    form->addRow(tr("Folder"), folderRow);
    layout->addLayout(form);

    m_import = new QPushButton(tr("Import Settings"), this);
    m_import->setObjectName("import");
    m_cancel = new QPushButton(tr("Cancel"), this);
    m_cancel->setObjectName("cancelImport");
    m_cancel->setToolTip(tr("Stop reading; nothing is imported"));
    m_cancel->setEnabled(false);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName("progress");
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_result = new QLabel(this);
    m_result->setObjectName("result");
    m_result->setWordWrap(true);
    m_result->setTextFormat(Qt::PlainText);
    auto* row = new QHBoxLayout;
    row->addWidget(m_import);
    row->addWidget(m_cancel);
    row->addWidget(m_progress, 1);
    layout->addLayout(row);
    layout->addWidget(m_result);
    layout->addStretch(1);

    m_countTimer = new QTimer(this);
    m_countTimer->setInterval(kCountIntervalMs);
    connect(m_countTimer, &QTimer::timeout, this, &ImportPage::showCount);

    connect(m_import, &QPushButton::clicked, this, &ImportPage::importNow);
    connect(m_cancel, &QPushButton::clicked, this, &ImportPage::cancel);
    connect(browse, &QPushButton::clicked, this, &ImportPage::chooseFolder);
    // Another client or folder may be imported after one succeeded.
    connect(m_client, &QComboBox::currentIndexChanged, this,
            [this] { m_import->setEnabled(m_reading == nullptr); });
    connect(m_folder, &QLineEdit::textChanged, this,
            [this] { m_import->setEnabled(m_reading == nullptr); });
}

ImportPage::~ImportPage() {
    // A reading still under way is stopped; its thread is waited for by its own destructor.
    delete m_reading;
}

void ImportPage::chooseFolder() {
    const QString folder =
        QFileDialog::getExistingDirectory(this, tr("Settings Folder"), m_folder->text());
    if (!folder.isEmpty()) m_folder->setText(folder);
}

void ImportPage::setReading(bool reading) {
    m_import->setEnabled(!reading);
    m_cancel->setEnabled(reading);
    m_client->setEnabled(!reading);
    m_folder->setEnabled(!reading);
    if (reading) {
        m_progress->setRange(0, 0);  // busy: the size of what is to come is not known
        m_countTimer->start();
    } else {
        m_progress->setRange(0, 100);
        m_countTimer->stop();
    }
}

void ImportPage::importNow() {
    if (m_reading) return;
    m_readingClient = m_client->currentText().toStdString();
    const std::filesystem::path folder = m_folder->text().trimmed().toStdString();
    m_reading = new ImportReading(m_readingClient, folder, this);
    connect(m_reading, &ImportReading::finished, this,
            [this](const std::shared_ptr<const std::optional<ImportedSettings>>& found,
                   const QString& failure) { readingDone(*found, failure); });
    setReading(true);
    m_result->setText(tr("Reading..."));
}

void ImportPage::showCount() {
    if (!m_reading) return;
    m_result->setText(
        tr("Reading... %n server(s) read", nullptr, static_cast<int>(m_reading->serversRead())));
}

void ImportPage::cancel() {
    if (!m_reading) return;
    m_reading->stop();
    m_reading->deleteLater();  // its thread ends at its next line; nothing is handed back
    m_reading = nullptr;
    setReading(false);
    m_progress->setValue(0);
    m_result->setText(tr("Import cancelled: nothing was changed."));
}

void ImportPage::readingDone(const std::optional<ImportedSettings>& found, const QString& failure) {
    m_reading->deleteLater();
    m_reading = nullptr;
    setReading(false);
    if (!failure.isEmpty()) {
        m_progress->setValue(0);
        m_result->setText(tr("Cannot read the settings in this Folder: %1").arg(failure));
        return;
    }
    if (!found) {
        m_result->setText(tr("Cannot find settings in this Folder"));
        m_progress->setValue(0);
        return;
    }
    // The import adds to the stored notify list: it must hold the running list's rows first,
    // and the running list takes the additions after, or saving would drop them.
    if (m_notify) m_notify->store();
    const std::string report =
        applyImport(*found, m_readingClient, m_servers, m_settings, m_passwords);
    if (m_notify) m_notify->adoptStored();
    m_progress->setValue(100);
    m_result->setText(tr("Successfully Imported") + "\n" + ircTextToQString(report));
    m_import->setEnabled(false);
    emit imported();
}

}  // namespace nalvo
