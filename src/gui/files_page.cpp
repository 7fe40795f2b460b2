/*
 * Lays out the Files page as two tabs over the DCC transfers. The sending tab has a recipient
 * field and a file chooser; the receiving tab has open buttons and an editable list of download
 * filters. Each tab's TransferList shows the rows the transfers object keeps for that direction.
 * The remove buttons pass the selected ids or ask for dead rows to be dropped. The filter text is
 * copied from the settings once, when the tab is built, and written back on every edit.
 */
#include "gui/files_page.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/dcc/dcc_transfers.h"
#include "core/settings/settings.h"
#include "gui/file_chooser.h"
#include "gui/transfer_list.h"
#include "qt/irc_text.h"

namespace nalvo {

namespace {
// Also adds the button to the given layout, in call order.
QPushButton* button(QWidget* parent, QLayout* layout, const char* name, const QString& text) {
    auto* made = new QPushButton(text, parent);
    made->setObjectName(name);
    layout->addWidget(made);
    return made;
}
}  // namespace

FilesPage::FilesPage(DccTransfers& transfers, Settings& settings, FileChooser& chooser,
                     TimerFactory& timers, QWidget* parent)
    : QWidget(parent),
      m_transfers(transfers),
      m_settings(settings),
      m_chooser(chooser),
      m_timers(timers) {
    setObjectName("filesPage");
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    m_tabs->addTab(makeSendingTab(), tr("Sending"));
    m_tabs->addTab(makeReceivingTab(), tr("Receiving"));
    layout->addWidget(m_tabs);
}

QWidget* FilesPage::makeSendingTab() {
    auto* tab = new QWidget(this);
    auto* layout = new QVBoxLayout(tab);
    auto* buttons = new QHBoxLayout;
    QPushButton* send = button(tab, buttons, "sendFile", tr("Send a File"));
    buttons->addWidget(new QLabel(tr("Send these Files to"), tab));
    m_sendTo = new QLineEdit(tab);
    m_sendTo->setObjectName("sendTo");
    m_sendTo->setMaximumWidth(140);
    buttons->addWidget(m_sendTo);
    QPushButton* remove =
        button(tab, buttons, "removeTask", tr("Remove a File Transfer Task from List Below"));
    QPushButton* removeDead =
        button(tab, buttons, "removeDead", tr("Remove All Dead File Transfers"));
    buttons->addStretch(1);
    layout->addLayout(buttons);
    // Shows the transfers' sending rows with the given timer factory; the seven headers name its
    // columns.
    m_sending = new TransferList(m_transfers.sendingRows(), m_timers,
                                 {tr("Destination"), tr("File Name"), tr("Completed"), tr("Size"),
                                  tr("Sent"), tr("K/sec."), tr("Status")},
                                 tab);
    m_sending->setObjectName("sendingList");
    layout->addWidget(m_sending, 1);
    connect(send, &QPushButton::clicked, this, [this] { sendAFile(); });
    connect(remove, &QPushButton::clicked, this,
            [this] { m_transfers.removeSendingRows(m_sending->selectedIds()); });
    connect(removeDead, &QPushButton::clicked, this,
            [this] { m_transfers.removeDeadSendingRows(); });
    return tab;
}

QWidget* FilesPage::makeReceivingTab() {
    auto* tab = new QWidget(this);
    auto* layout = new QVBoxLayout(tab);
    auto* buttons = new QHBoxLayout;
    QPushButton* remove =
        button(tab, buttons, "removeTask", tr("Remove a File Transfer Task from List Below"));
    QPushButton* removeDead =
        button(tab, buttons, "removeDead", tr("Remove All Dead File Transfers"));
    QPushButton* open = button(tab, buttons, "openFile", tr("Open Selected File"));
    QPushButton* openFolder = button(tab, buttons, "openFolder", tr("Open Folder"));
    QPushButton* filters = button(tab, buttons, "showFilters", tr("Show Filter Settings"));
    filters->setCheckable(true);
    buttons->addStretch(1);
    layout->addLayout(buttons);

    auto* filterPanel = new QWidget(tab);
    filterPanel->setObjectName("filterPanel");
    auto* filterLayout = new QVBoxLayout(filterPanel);
    filterLayout->setContentsMargins(0, 0, 0, 0);
    filterLayout->addWidget(
        new QLabel(tr("Enter one filter per line: a pattern, a space and a folder, e.g. *.wav "
                      "/home/me/sounds"),
                   filterPanel));
    m_filters = new QPlainTextEdit(filterPanel);
    m_filters->setObjectName("filterList");
    // The filter lines are read from the settings only here; later changes to the settings do not
    // reach the text box.
    QStringList lines;
    for (const std::string& line : m_settings.filters.lines)
        lines << QString::fromStdString(line);
    m_filters->setPlainText(lines.join('\n'));
    m_filters->setMaximumHeight(90);
    filterLayout->addWidget(m_filters);
    // Hidden at first, which matches the unchecked filter button.
    filterPanel->hide();
    layout->addWidget(filterPanel);

    m_receiving = new TransferList(m_transfers.receivingRows(), m_timers,
                                   {tr("From"), tr("FileName"), tr("Completed"), tr("Size"),
                                    tr("Received"), tr("K/sec."), tr("Status")},
                                   tab);
    m_receiving->setObjectName("receivingList");
    layout->addWidget(m_receiving, 1);

    connect(remove, &QPushButton::clicked, this,
            [this] { m_transfers.removeReceivingRows(m_receiving->selectedIds()); });
    connect(removeDead, &QPushButton::clicked, this,
            [this] { m_transfers.removeDeadReceivingRows(); });
    connect(open, &QPushButton::clicked, this, [this] { openSelected(); });
    connect(openFolder, &QPushButton::clicked, this, [this] { openSelectedFolder(); });
    connect(m_receiving, &QTreeWidget::itemDoubleClicked, this, [this] { openSelected(); });
    // toggled carries the checked state, so the checkable button shows and hides the panel
    // directly.
    connect(filters, &QPushButton::toggled, filterPanel, &QWidget::setVisible);
    connect(m_filters, &QPlainTextEdit::textChanged, this, [this] {
        // Every edit rebuilds the whole list. Lines that are empty or whitespace-only are dropped;
        // the others are stored untrimmed. Example: "*.wav /a", "", "  ", "*.txt /b" gives two
        // lines.
        m_settings.filters.lines.clear();
        for (const QString& line : m_filters->toPlainText().split('\n'))
            if (!line.trimmed().isEmpty()) m_settings.filters.lines.push_back(line.toStdString());
    });
    return tab;
}

void FilesPage::sendAFile() {
    // The nick is trimmed; if it is empty, the field gets focus and no chooser opens.
    const std::string nick = m_sendTo->text().trimmed().toStdString();
    if (nick.empty()) {
        m_sendTo->setFocus();
        return;
    }
    const std::optional<QString> file =
        m_chooser.openFile(this, tr("Select Files for DCC Send"), QString(), tr("All files (*)"));
    if (!file) return;
    const QFileInfo info(*file);
    // The chosen path is split into the file name and its absolute folder, and sent to the nick on
    // kFirstNetwork.
    m_transfers.sendfile(kFirstNetwork, nick, info.fileName().toStdString(),
                         info.absolutePath().toStdString(), 0);
}

void FilesPage::openSelected() {
    // Goes through the selected ids in order and opens only the first row whose status is exactly
    // "Done."; if none matches, nothing opens.
    for (const std::uint64_t id : m_receiving->selectedIds()) {
        const TransferRow* row = m_transfers.receivingRows().find(id);
        if (row && row->status == "Done.") {
            m_transfers.openReceivedFile(id);
            return;
        }
    }
}

void FilesPage::openSelectedFolder() {
    const std::vector<std::uint64_t> ids = m_receiving->selectedIds();
    // Only the first selected id's folder is opened; with no selection nothing happens.
    if (!ids.empty()) m_transfers.openReceivedFolder(ids.front());
}

}  // namespace nalvo
