#include "gui/import_page.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <filesystem>

#include "core/settings/settings_import.h"
#include "qt/irc_text.h"

namespace nalvo {

ImportPage::ImportPage(ServerTree& servers, Settings& settings, QWidget* parent)
    : QWidget(parent), m_servers(servers), m_settings(settings) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(
        tr("Bring your servers, nicknames, identity and notify list over from another IRC "
           "client.  Choose the client, then the folder that holds its settings."),
        this));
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
    m_progress = new QProgressBar(this);
    m_progress->setObjectName("progress");
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_result = new QLabel(this);
    m_result->setObjectName("result");
    m_result->setWordWrap(true);
    auto* row = new QHBoxLayout;
    row->addWidget(m_import);
    row->addWidget(m_progress, 1);
    layout->addLayout(row);
    layout->addWidget(m_result);
    layout->addStretch(1);

    connect(m_import, &QPushButton::clicked, this, &ImportPage::importNow);
    connect(browse, &QPushButton::clicked, this, &ImportPage::chooseFolder);
    // Another client or folder may be imported after one succeeded.
    connect(m_client, &QComboBox::currentIndexChanged, this,
            [this] { m_import->setEnabled(true); });
    connect(m_folder, &QLineEdit::textChanged, this, [this] { m_import->setEnabled(true); });
}

void ImportPage::chooseFolder() {
    const QString folder =
        QFileDialog::getExistingDirectory(this, tr("Settings Folder"), m_folder->text());
    if (!folder.isEmpty()) m_folder->setText(folder);
}

void ImportPage::importNow() {
    const std::string client = m_client->currentText().toStdString();
    const std::filesystem::path folder = m_folder->text().trimmed().toStdString();
    m_progress->setValue(10);
    const auto imported = readImport(client, folder);
    if (!imported) {
        m_result->setText(tr("Cannot find settings in this Folder"));
        m_progress->setValue(0);
        return;
    }
    const std::string report = applyImport(*imported, client, m_servers, m_settings);
    m_progress->setValue(100);
    m_result->setText(tr("Successfully Imported") + "\n" + ircTextToQString(report));
    m_import->setEnabled(false);
}

}  // namespace nalvo
