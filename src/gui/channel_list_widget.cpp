#include "gui/channel_list_widget.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "core/app/channel_list_page.h"
#include "core/settings/channel_listing.h"
#include "gui/channel_list_model.h"
#include "qt/irc_text.h"

namespace nalvo {

namespace {
QPushButton* button(const QString& text, const char* name, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}
}  // namespace

ChannelListWidget::ChannelListWidget(ChannelListing& list, ChannelListPage& page, QWidget* parent)
    : QWidget(parent), m_list(list), m_page(page) {
    auto* layout = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    top->addWidget(makeFilterBox(), 1);
    top->addWidget(makeArchiveBox());
    layout->addLayout(top);

    auto* buttons = new QHBoxLayout;
    m_get = button(tr("Get Channel List"), "getList", this);
    m_refilter = button(tr("Re-Filter Channel List"), "refilter", this);
    m_join = button(tr("Join Selected Channel"), "joinSelected", this);
    m_addFavourite =
        button(tr("Add Selected Channel to Favorite Channels List"), "addFavourite", this);
    for (QPushButton* b : {m_get, m_refilter, m_join, m_addFavourite})
        buttons->addWidget(b);
    buttons->addStretch(1);
    layout->addLayout(buttons);

    m_gauge = new QProgressBar(this);
    m_gauge->setObjectName("gauge");
    m_gauge->setRange(0, 1);
    m_gauge->setValue(0);
    layout->addWidget(m_gauge);

    m_current = new QLabel(this);
    m_current->setObjectName("currentList");
    layout->addWidget(m_current);

    m_model = new ChannelListModel(m_list, this);
    m_view = new QTableView(this);
    m_view->setObjectName("channels");
    m_view->setModel(m_model);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setWordWrap(false);
    m_view->verticalHeader()->hide();
    // Fixed row heights let the view place tens of thousands of rows without measuring them.
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_view->verticalHeader()->setDefaultSectionSize(m_view->fontMetrics().height() + 4);
    // The topic takes the rest of the width; a long one is shown whole in its tooltip.
    m_view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_view->horizontalHeader()->setStretchLastSection(true);
    m_view->horizontalHeader()->setSortIndicatorShown(true);
    m_view->horizontalHeader()->setSortIndicator(ChannelListModel::kChannel, Qt::AscendingOrder);
    m_view->setSortingEnabled(true);
    m_view->setColumnWidth(ChannelListModel::kChannel, 200);
    m_view->setColumnWidth(ChannelListModel::kUsers, 60);
    layout->addWidget(m_view, 1);

    connect(m_get, &QPushButton::clicked, this, [this] {
        readFilter();
        m_page.getChannelList();
    });
    connect(m_refilter, &QPushButton::clicked, this, [this] {
        readFilter();
        m_page.refilter();
    });
    connect(m_join, &QPushButton::clicked, this, [this] { m_page.joinSelected(selectedRow()); });
    connect(m_view, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { m_page.joinSelected(index.row()); });
    connect(m_addFavourite, &QPushButton::clicked, this,
            [this] { m_page.addSelectedToFavourites(selectedRow()); });
    connect(m_model, &ChannelListModel::progressed, this, &ChannelListWidget::refreshProgress);
    m_stateWatch = m_page.stateChanged.connect([this] { refreshState(); });
    m_filterWatch = m_page.filterChanged.connect([this] { showFilter(); });
    refreshState();
    refreshProgress();
}

// Archives may have come or gone while the page was away.
void ChannelListWidget::showEvent(QShowEvent* event) {
    refreshArchives();
    QWidget::showEvent(event);
}

QWidget* ChannelListWidget::makeFilterBox() {
    auto* box = new QGroupBox(tr("Filter Settings"), this);
    auto* grid = new QGridLayout(box);
    const ChannelListing::Filter& filter = m_list.filter();
    m_minUsers = new QSpinBox(box);
    m_minUsers->setObjectName("minUsers");
    m_maxUsers = new QSpinBox(box);
    m_maxUsers->setObjectName("maxUsers");
    for (QSpinBox* spin : {m_minUsers, m_maxUsers})
        spin->setRange(1, 5000);
    m_minUsers->setValue(filter.minUsers);
    m_maxUsers->setValue(filter.maxUsers);
    m_keywordOn = new QCheckBox(tr("Keyword"), box);
    m_keywordOn->setObjectName("keywordOn");
    m_keywordOn->setChecked(filter.keywordOn);
    m_keyword = new QLineEdit(ircTextToQString(filter.keyword), box);
    m_keyword->setObjectName("keyword");
    m_removeAdult = new QCheckBox(tr("Remove Adult Topics"), box);
    m_removeAdult->setObjectName("removeAdult");
    m_removeAdult->setChecked(filter.removeAdultTopics);
    m_special = new QCheckBox(tr("Use Special Channel List Processing"), box);
    m_special->setObjectName("special");
    m_special->setChecked(filter.specialProcessing);
    grid->addWidget(new QLabel(tr("Min. Users"), box), 0, 0);
    grid->addWidget(m_minUsers, 0, 1);
    grid->addWidget(new QLabel(tr("Max Users"), box), 0, 2);
    grid->addWidget(m_maxUsers, 0, 3);
    grid->addWidget(m_keywordOn, 1, 0);
    grid->addWidget(m_keyword, 1, 1, 1, 3);
    grid->addWidget(m_removeAdult, 2, 0, 1, 2);
    grid->addWidget(m_special, 2, 2, 1, 2);
    for (QCheckBox* check : {m_keywordOn, m_removeAdult, m_special})
        connect(check, &QCheckBox::toggled, this, &ChannelListWidget::readFilter);
    connect(m_minUsers, &QSpinBox::valueChanged, this, &ChannelListWidget::readFilter);
    connect(m_maxUsers, &QSpinBox::valueChanged, this, &ChannelListWidget::readFilter);
    connect(m_keyword, &QLineEdit::textChanged, this, &ChannelListWidget::readFilter);
    return box;
}

QWidget* ChannelListWidget::makeArchiveBox() {
    auto* box = new QGroupBox(tr("Archived Channel Lists"), this);
    auto* layout = new QVBoxLayout(box);
    m_archives = new QListWidget(box);
    m_archives->setObjectName("archives");
    m_archives->setMaximumHeight(90);
    layout->addWidget(m_archives);
    auto* row = new QHBoxLayout;
    m_load = button(tr("Load"), "loadArchive", box);
    m_delete = button(tr("Delete"), "deleteArchive", box);
    row->addWidget(m_load);
    row->addWidget(m_delete);
    layout->addLayout(row);
    auto load = [this] {
        if (!selectedArchive().isEmpty()) {
            readFilter();
            m_page.loadArchive(qStringToIrcText(selectedArchive()));
        }
    };
    connect(m_load, &QPushButton::clicked, this, load);
    connect(m_archives, &QListWidget::itemDoubleClicked, this, load);
    connect(m_delete, &QPushButton::clicked, this, [this] {
        if (!selectedArchive().isEmpty()) m_page.deleteArchive(qStringToIrcText(selectedArchive()));
    });
    return box;
}

void ChannelListWidget::readFilter() {
    ChannelListing::Filter& filter = m_list.filter();
    filter.minUsers = m_minUsers->value();
    filter.maxUsers = m_maxUsers->value();
    filter.keywordOn = m_keywordOn->isChecked();
    filter.keyword = qStringToIrcText(m_keyword->text());
    filter.removeAdultTopics = m_removeAdult->isChecked();
    filter.specialProcessing = m_special->isChecked();
}

void ChannelListWidget::showFilter() {
    const ChannelListing::Filter filter = m_list.filter();
    // Each field would write the filter back while the others still show the old one.
    const QSignalBlocker keywordOn(m_keywordOn);
    const QSignalBlocker keyword(m_keyword);
    const QSignalBlocker minUsers(m_minUsers);
    const QSignalBlocker maxUsers(m_maxUsers);
    m_keywordOn->setChecked(filter.keywordOn);
    m_keyword->setText(ircTextToQString(filter.keyword));
    m_minUsers->setValue(filter.minUsers);
    m_maxUsers->setValue(filter.maxUsers);
}

void ChannelListWidget::refreshState() {
    const bool idle = m_page.listEnabled();
    const bool online = m_page.loggedIn();
    m_get->setEnabled(idle && online);
    m_join->setEnabled(idle && online);
    m_removeAdult->setEnabled(online);
    for (QWidget* w : {static_cast<QWidget*>(m_refilter), static_cast<QWidget*>(m_addFavourite),
                       static_cast<QWidget*>(m_archives), static_cast<QWidget*>(m_load),
                       static_cast<QWidget*>(m_delete)})
        w->setEnabled(idle);
    refreshArchives();
}

void ChannelListWidget::refreshArchives() {
    const QString selected = selectedArchive();
    m_archives->clear();
    for (const std::string& name : m_page.archives())
        m_archives->addItem(ircTextToQString(name));
    const auto found = m_archives->findItems(selected, Qt::MatchExactly);
    if (!found.isEmpty()) m_archives->setCurrentItem(found.front());
}

void ChannelListWidget::refreshProgress() {
    m_gauge->setRange(0, std::max(1, m_list.gaugeMaximum()));
    m_gauge->setValue(std::min(m_list.gaugeValue(), m_gauge->maximum()));
    m_current->setText(ircTextToQString(m_list.currentListLabel()));
    // The archive just written appears in the list of archives.
    if (m_archives->count() != static_cast<int>(m_page.archives().size())) refreshArchives();
}

int ChannelListWidget::selectedRow() const {
    const QModelIndex index = m_view->currentIndex();
    return index.isValid() ? index.row() : -1;
}

QString ChannelListWidget::selectedArchive() const {
    const QListWidgetItem* item = m_archives->currentItem();
    return item ? item->text() : QString();
}

}  // namespace nalvo
