/*
 * Shows the file server's live state: an on/off line, a list of the visitors with their folder and
 * credit, and the number of files sent today. The constructor connects the server's changed signal
 * to showServer and calls it once. Each call redraws all three parts from the server.
 */
#include "gui/file_server_status.h"

#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/fileserver/file_server.h"
#include "qt/irc_text.h"

namespace nalvo {

struct FileServerStatus::Watch {
    Signal<>::Connection changed;
};

FileServerStatus::FileServerStatus(FileServer& server, QWidget* parent)
    : QWidget(parent), m_server(server), m_watch(std::make_unique<Watch>()) {
    auto* column = new QVBoxLayout(this);
    m_state = new QLabel(this);
    m_state->setObjectName(QStringLiteral("fileServerState"));
    m_sentToday = new QLabel(this);
    m_sentToday->setObjectName(QStringLiteral("fileServerSentToday"));
    m_visitors = new QTreeWidget(this);
    m_visitors->setObjectName(QStringLiteral("fileServerVisitors"));
    m_visitors->setHeaderLabels({tr("Visitor"), tr("Folder"), tr("Credit")});
    m_visitors->setRootIsDecorated(false);
    m_visitors->header()->setStretchLastSection(true);
    column->addWidget(m_state);
    column->addWidget(m_visitors, 1);
    column->addWidget(m_sentToday);
    m_watch->changed = m_server.changed.connect([this] { showServer(); });
    showServer();
}

FileServerStatus::~FileServerStatus() = default;

void FileServerStatus::showServer() {
    m_state->setText(m_server.isOn() ? tr("The file server is on.")
                                     : tr("The file server is off."));
    m_sentToday->setText(tr("Files sent today: %1").arg(m_server.statistics().sentToday));
    // The list is emptied and rebuilt on each change, so visitors who left disappear, and any
    // selection in the list is lost.
    m_visitors->clear();
    for (const FileServer::VisitorRow& row : m_server.visitors()) {
        // A visitor with no credit value shows a dash. Otherwise the credit is cast to qulonglong
        // for QString::number.
        const QString credit =
            row.credit ? QString::number(static_cast<qulonglong>(*row.credit)) : tr("-");
        m_visitors->addTopLevelItem(new QTreeWidgetItem(
            {ircTextToQString(row.nick), ircTextToQString(row.folder), credit}));
    }
}

}  // namespace nalvo
