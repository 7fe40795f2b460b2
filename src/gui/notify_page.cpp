#include "gui/notify_page.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/ports/text_measurer.h"
#include "core/settings/notify_editor.h"
#include "qt/irc_text.h"

namespace nalvo {

namespace {

// The switches in their stored order, with their captions and object names.
struct SwitchLook {
    NotifySwitch which;
    const char* caption;
    const char* name;
};
constexpr std::array<SwitchLook, kNotifyColumns> kSwitches = {{
    {NotifySwitch::Address, "Show Address", "showAddress"},
    {NotifySwitch::Channels, "Show Channels", "showChannels"},
    {NotifySwitch::Idle, "Show Idle", "showIdle"},
    {NotifySwitch::Name, "Show Name", "showName"},
    {NotifySwitch::Ping, "Show Ping", "showPing"},
    {NotifySwitch::Server, "Show Server", "showServer"},
    {NotifySwitch::Time, "Show Time", "showTime"},
    {NotifySwitch::Version, "Show Version", "showVersion"},
}};

// Online: a green dot; offline or not yet known: a faint ring, so every nickname starts at
// one place.
QIcon mark(bool online) {
    QPixmap dot(12, 12);
    dot.fill(Qt::transparent);
    QPainter painter(&dot);
    painter.setRenderHint(QPainter::Antialiasing);
    if (online) {
        painter.setBrush(QColor(40, 170, 60));
        painter.setPen(Qt::NoPen);
    } else {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QColor(170, 170, 170));
    }
    painter.drawEllipse(1, 1, 10, 10);
    return QIcon(dot);
}

// After the nickname and the eight information columns.
constexpr int kNetworkColumn = static_cast<int>(kNotifyColumns) + 1;

FontSpec specOf(const QFont& font) {
    return {font.family().toStdString(), font.pointSize() > 0 ? font.pointSize() : 10, font.bold(),
            font.italic()};
}

}  // namespace

NotifyPage::NotifyPage(NotifyList& list, NotifyEditor& editor, TextMeasurer& measurer,
                       QWidget* parent)
    : QWidget(parent), m_list(list), m_editor(editor), m_measurer(measurer) {
    const auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    m_add = button("addUser", tr("Add User"));
    m_edit = button("editUser", tr("Edit User"));
    m_delete = button("deleteUser", tr("Delete User"));
    m_refresh = button("refreshUser", tr("Refresh User"));
    m_dccChat = button("requestDccChat", tr("Request DCC Chat"));
    m_privateChat = button("requestPrivateChat", tr("Request Private Chat"));
    m_network = button("chooseNetwork", tr("Network..."));
    m_network->setToolTip(tr("Watch the selected nickname on one network only"));
    auto* tools = new QHBoxLayout;
    for (QPushButton* b : {m_add, m_edit, m_delete, m_refresh, m_dccChat, m_privateChat, m_network})
        tools->addWidget(b);
    tools->addStretch(1);

    auto* switches = new QHBoxLayout;
    for (std::size_t i = 0; i < kSwitches.size(); ++i) {
        QPushButton* flip = button(kSwitches[i].name, tr(kSwitches[i].caption));
        flip->setCheckable(true);
        const NotifySwitch which = kSwitches[i].which;
        connect(flip, &QPushButton::clicked, this, [this, which] { m_list.flipSwitch(which); });
        switches->addWidget(flip);
        m_switches[i] = flip;
    }
    switches->addStretch(1);

    m_rows = new QTreeWidget(this);
    m_rows->setObjectName(QStringLiteral("notifyRows"));
    m_rows->setRootIsDecorated(false);
    m_rows->setSelectionMode(QAbstractItemView::SingleSelection);
    m_rows->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_rows->setHeaderLabels({tr("NickName"), tr("Name"), tr("Address"), tr("Server"), tr("Idle"),
                             tr("Ping"), tr("Time"), tr("Version"), tr("Channels"), tr("Network")});
    m_rows->header()->setStretchLastSection(false);
    m_rows->header()->setSectionResizeMode(QHeaderView::Fixed);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addLayout(tools);
    layout->addLayout(switches);
    layout->addWidget(m_rows, 1);

    connect(m_add, &QPushButton::clicked, this, [this] { m_editor.addUser(); });
    connect(m_edit, &QPushButton::clicked, this, [this] { m_editor.editUser(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { m_editor.deleteUser(); });
    connect(m_refresh, &QPushButton::clicked, this, [this] { m_editor.refreshUser(); });
    connect(m_dccChat, &QPushButton::clicked, this, [this] { m_editor.requestDccChat(); });
    connect(m_privateChat, &QPushButton::clicked, this, [this] { m_editor.requestPrivateChat(); });
    connect(m_network, &QPushButton::clicked, this, [this] { m_editor.chooseNetwork(); });
    connect(m_rows, &QTreeWidget::currentItemChanged, this, &NotifyPage::rowChosen);

    m_changed = m_list.changed.connect([this] { refill(); });
    refill();
}

void NotifyPage::rowChosen() {
    if (m_filling) return;
    QTreeWidgetItem* item = m_rows->currentItem();
    m_editor.select(item ? m_rows->indexOfTopLevelItem(item) : -1);
}

void NotifyPage::refill() {
    m_filling = true;
    const QIcon online = mark(true);
    const QIcon offline = mark(false);
    const std::vector<NotifyRow>& rows = m_list.rows();
    while (m_rows->topLevelItemCount() > static_cast<int>(rows.size()))
        delete m_rows->takeTopLevelItem(m_rows->topLevelItemCount() - 1);
    while (m_rows->topLevelItemCount() < static_cast<int>(rows.size()))
        m_rows->addTopLevelItem(new QTreeWidgetItem);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        QTreeWidgetItem* item = m_rows->topLevelItem(static_cast<int>(r));
        item->setText(0, ircTextToQString(rows[r].nick));
        item->setIcon(0, rows[r].online() ? online : offline);
        item->setData(0, Qt::UserRole, rows[r].online());
        for (std::size_t c = 0; c < kNotifyColumns; ++c)
            item->setText(static_cast<int>(c) + 1, ircTextToQString(rows[r].info[c]));
        item->setText(kNetworkColumn, ircTextToQString(rows[r].network));
    }
    const FontSpec font = specOf(m_rows->font());
    const auto widths = m_list.columnWidths(m_measurer, font);
    for (std::size_t c = 0; c < widths.size(); ++c)
        m_rows->setColumnWidth(static_cast<int>(c), widths[c]);
    const int networkWidth = m_list.networkColumnWidth(m_measurer, font);
    m_rows->setColumnHidden(kNetworkColumn, networkWidth == 0);
    if (networkWidth > 0) m_rows->setColumnWidth(kNetworkColumn, networkWidth);
    const int selected = m_editor.selected();
    m_rows->setCurrentItem(selected >= 0 ? m_rows->topLevelItem(selected) : nullptr);
    if (selected < 0) m_rows->clearSelection();

    for (std::size_t i = 0; i < kSwitches.size(); ++i)
        m_switches[i]->setChecked(m_list.switchOn(kSwitches[i].which));
    m_add->setEnabled(m_editor.canAdd());
    m_edit->setEnabled(m_editor.canEdit());
    m_delete->setEnabled(m_editor.canEdit());
    for (QPushButton* b : {m_refresh, m_dccChat, m_privateChat})
        b->setEnabled(m_editor.canReachUser());
    m_network->setEnabled(m_editor.canChooseNetwork());
    m_filling = false;
}

}  // namespace nalvo
