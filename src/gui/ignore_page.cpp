#include "gui/ignore_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/settings/flood_guard.h"
#include "core/settings/ignore_list.h"
#include "qt/irc_text.h"

namespace nalvo {

IgnorePage::IgnorePage(IgnoreList& list, FloodGuard& flood, Settings::Ignore& settings,
                       QWidget* parent)
    : QWidget(parent), m_list(list), m_flood(flood), m_settings(settings) {
    m_rows = new QTreeWidget(this);
    m_rows->setObjectName(QStringLiteral("ignoreRows"));
    m_rows->setRootIsDecorated(false);
    m_rows->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_rows->setHeaderLabels({tr("Nickname"), tr("Address"), tr("Time Left"), tr("Network")});
    m_rows->header()->setSectionResizeMode(QHeaderView::ResizeToContents);

    m_delete = new QPushButton(tr("Delete"), this);
    m_delete->setObjectName(QStringLiteral("deleteIgnore"));
    m_deleteAll = new QPushButton(tr("Delete All"), this);
    m_deleteAll->setObjectName(QStringLiteral("deleteAllIgnores"));
    m_network = new QPushButton(tr("Network..."), this);
    m_network->setObjectName(QStringLiteral("ignoreNetwork"));
    m_network->setToolTip(tr("Ignore the selected user on one network only"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_delete);
    buttons->addWidget(m_deleteAll);
    buttons->addWidget(m_network);
    buttons->addStretch(1);

    auto* duration = new QComboBox(this);
    duration->setObjectName(QStringLiteral("ignoreTime"));
    for (const char* text : IgnoreList::durationTexts())
        duration->addItem(tr(text));
    duration->setCurrentIndex(m_settings.ignoreTime);
    auto* durationLabel = new QLabel(tr("When a user is added to the list, ignore them for"), this);
    durationLabel->setBuddy(duration);
    auto* durationRow = new QHBoxLayout;
    durationRow->addWidget(durationLabel);
    durationRow->addWidget(duration);
    durationRow->addStretch(1);

    auto* protection = new QCheckBox(
        tr("Enable Flood Protection.  Users who flood you will automatically be added to the "
           "ignore list."),
        this);
    protection->setObjectName(QStringLiteral("floodProtection"));
    protection->setChecked(m_settings.floodProtection);
    auto* lines = new QSpinBox(this);
    lines->setObjectName(QStringLiteral("floodLines"));
    lines->setRange(1, 100);
    lines->setValue(m_settings.floodLines);
    auto* floodRow = new QHBoxLayout;
    floodRow->addWidget(new QLabel(tr("A Flood is"), this));
    floodRow->addWidget(lines);
    floodRow->addWidget(new QLabel(tr("lines of data received from a user in 5 seconds."), this));
    floodRow->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addWidget(m_rows, 1);
    layout->addLayout(buttons);
    layout->addLayout(durationRow);
    layout->addWidget(protection);
    layout->addLayout(floodRow);

    connect(m_delete, &QPushButton::clicked, this, [this] { m_list.deleteSelected(); });
    connect(m_deleteAll, &QPushButton::clicked, this, [this] { m_list.deleteAll(); });
    connect(m_network, &QPushButton::clicked, this, [this] { m_list.chooseNetworkForSelected(); });
    connect(m_rows, &QTreeWidget::currentItemChanged, this, [this] {
        if (m_filling) return;
        QTreeWidgetItem* item = m_rows->currentItem();
        m_list.select(item ? m_rows->indexOfTopLevelItem(item) : -1);
    });
    connect(duration, &QComboBox::currentIndexChanged, this,
            [this](int index) { m_settings.ignoreTime = index; });
    connect(protection, &QCheckBox::toggled, this,
            [this](bool on) { m_settings.floodProtection = on; });
    connect(lines, &QSpinBox::valueChanged, this, [this](int value) {
        m_settings.floodLines = value;
        m_flood.discardCounters();
    });

    m_changed = m_list.changed.connect([this] { refill(); });
    refill();
}

void IgnorePage::refill() {
    m_filling = true;
    m_rows->clear();
    bool named = false;
    for (const IgnoreRow& row : m_list.rows()) {
        m_rows->addTopLevelItem(new QTreeWidgetItem(
            {ircTextToQString(row.nick), ircTextToQString(row.address),
             QString::fromStdString(row.timeLeft()), ircTextToQString(row.network)}));
        named = named || !row.network.empty();
    }
    m_rows->setColumnHidden(3, !named);
    const int selected = m_list.selected();
    m_rows->setCurrentItem(selected >= 0 ? m_rows->topLevelItem(selected) : nullptr);
    m_delete->setEnabled(m_list.canDelete() && selected >= 0);
    m_deleteAll->setEnabled(m_list.canDelete());
    m_network->setEnabled(m_list.canChooseNetwork());
    m_filling = false;
}

}  // namespace nalvo
