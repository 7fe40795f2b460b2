/*
 * Shows the favourite channels as a read-only five-column table, and turns button clicks, a double
 * click or a context-menu request into calls on the favourites list, the page or the prompts
 * collaborator. The table is never written directly: it is rebuilt from the list each time the
 * list's changed signal fires, and once in the constructor. Each rebuild keeps the earlier
 * selected row, clamped to the new last row. It then enables the website button only when a
 * selected row has a non-empty website.
 */
#include "gui/favourites_widget.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/app/favourites_page.h"
#include "core/settings/favourite_channels.h"
#include "gui/favourite_dialogs.h"
#include "qt/irc_text.h"

namespace nalvo {

namespace {
// Gives each button an object name, so it can be found by name with findChild.
QPushButton* button(const QString& text, const char* name, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}
}  // namespace

FavouritesWidget::FavouritesWidget(FavouriteChannels& favourites, FavouritesPage& page,
                                   FavouritePrompts& prompts, QWidget* parent)
    : QWidget(parent), m_favourites(favourites), m_page(page), m_prompts(prompts) {
    auto* layout = new QVBoxLayout(this);
    // Starts with no rows; refresh sets the row count from the list.
    m_table = new QTableWidget(0, 5, this);
    m_table->setObjectName("favourites");
    m_table->setHorizontalHeaderLabels({tr("Channel"), tr("Description"), tr("Password"),
                                        tr("Website"), tr("Commands to Perform on Joining")});
    // Rows change only through the dialog.
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    // With the custom policy the table emits customContextMenuRequested instead of showing a menu,
    // and that signal is wired to editSelected below.
    m_table->setContextMenuPolicy(Qt::CustomContextMenu);
    m_table->verticalHeader()->hide();
    m_table->setWordWrap(false);
    m_table->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(m_table, 1);

    auto* buttons = new QGridLayout;
    QPushButton* add = button(tr("Add Favorite Channel"), "addFavourite", this);
    QPushButton* edit = button(tr("Edit Selected Channel"), "editFavourite", this);
    QPushButton* remove = button(tr("Remove Selected Channel"), "removeFavourite", this);
    QPushButton* join = button(tr("Join Selected Channel"), "joinFavourite", this);
    m_website = button(tr("Go to the Channel Website"), "website", this);
    QPushButton* invite = button(tr("Invite a User to a Channel"), "invite", this);
    buttons->addWidget(add, 0, 0);
    buttons->addWidget(edit, 0, 1);
    buttons->addWidget(remove, 0, 2);
    buttons->addWidget(join, 1, 0);
    buttons->addWidget(m_website, 1, 1);
    buttons->addWidget(invite, 1, 2);
    layout->addLayout(buttons);

    auto* direct = new QHBoxLayout;
    m_channel = new QLineEdit(this);
    m_channel->setObjectName("joinChannel");
    m_password = new QLineEdit(this);
    m_password->setObjectName("joinPassword");
    QPushButton* joinTyped = button(tr("Join"), "joinTyped", this);
    direct->addWidget(new QLabel(tr("Channel Name"), this));
    direct->addWidget(m_channel, 2);
    direct->addWidget(new QLabel(tr("Password"), this));
    direct->addWidget(m_password, 1);
    direct->addWidget(joinTyped);
    layout->addLayout(direct);

    connect(add, &QPushButton::clicked, this, &FavouritesWidget::addFavourite);
    connect(edit, &QPushButton::clicked, this, &FavouritesWidget::editSelected);
    connect(m_table, &QWidget::customContextMenuRequested, this, &FavouritesWidget::editSelected);
    connect(remove, &QPushButton::clicked, this, &FavouritesWidget::removeSelected);
    // With no selection, selectedRow gives -1, and that value is passed to the page unchanged.
    connect(join, &QPushButton::clicked, this, [this] { m_page.join(selectedRow()); });
    // The double-clicked row is joined even when it is not the selected row; the column argument
    // of the signal is dropped.
    connect(m_table, &QTableWidget::cellDoubleClicked, this, [this](int row) { m_page.join(row); });
    connect(m_website, &QPushButton::clicked, this, [this] { m_page.openWebsite(selectedRow()); });
    connect(invite, &QPushButton::clicked, this, &FavouritesWidget::inviteUser);
    connect(joinTyped, &QPushButton::clicked, this, [this] {
        // Both typed fields are converted to IRC text; neither field is cleared after the join.
        m_page.joinTyped(qStringToIrcText(m_channel->text()), qStringToIrcText(m_password->text()));
    });
    connect(m_table, &QTableWidget::itemSelectionChanged, this, &FavouritesWidget::refreshButtons);
    // The connection is kept as a member for the widget's lifetime, and every change to the list
    // rebuilds the table.
    m_changed = m_favourites.changed.connect([this] { refresh(); });
    refresh();
}

void FavouritesWidget::refresh() {
    // Read before setRowCount can drop rows, so the same row can be chosen again after the
    // rebuild.
    const int selected = selectedRow();
    m_table->setRowCount(m_favourites.count());
    for (int row = 0; row < m_favourites.count(); ++row) {
        // A copy of the entry; the pointers in fields point into this copy and are used only
        // inside this loop pass.
        const FavouriteChannel favourite = m_favourites.at(row);
        const std::string* fields[] = {&favourite.channel, &favourite.description,
                                       &favourite.password, &favourite.website,
                                       &favourite.commands};
        // The column order matches the header labels given in the constructor.
        for (int column = 0; column < 5; ++column)
            m_table->setItem(row, column, new QTableWidgetItem(ircTextToQString(*fields[column])));
    }
    // The fifth column, the join commands, is skipped because it stretches to fill the remaining
    // width.
    for (int column = 0; column < 4; ++column)
        m_table->resizeColumnToContents(column);
    // Example: row 4 selected and the list shrinks to 3 entries gives min(4, 2) = 2, the new last
    // row. An empty list gives min(x, -1) = -1, which clears the selection, and no earlier
    // selection stays -1.
    select(std::min(selected, m_favourites.count() - 1));
    // The selected row's website may have changed while the selection stayed the same, so the
    // button state is computed again here.
    refreshButtons();
}

void FavouritesWidget::select(int row) {
    if (row < 0) {
        m_table->clearSelection();
        return;
    }
    m_table->selectRow(row);
}

int FavouritesWidget::selectedRow() const {
    const auto rows = m_table->selectionModel()->selectedRows();
    // Single selection leaves at most one selected row; -1 means none.
    return rows.isEmpty() ? -1 : rows.front().row();
}

void FavouritesWidget::refreshButtons() {
    const int row = selectedRow();
    // The && stops before at(row) when no row is selected.
    m_website->setEnabled(row >= 0 && !m_favourites.at(row).website.empty());
}

void FavouritesWidget::addFavourite() {
    // Adding starts from an empty favourite and passes false for websiteActive, where editing
    // passes true.
    const auto typed =
        m_prompts.editFavourite(this, tr("Add Channel to Favorites List"), {}, false);
    if (!typed) return;
    // Only a non-negative row from addTyped is selected; otherwise the selection is left as it is.
    const int row = m_favourites.addTyped(*typed);
    if (row >= 0) select(row);
}

void FavouritesWidget::editSelected() {
    const int row = selectedRow();
    if (row < 0) return;
    const auto typed =
        m_prompts.editFavourite(this, tr("Edit Favorite Channel"), m_favourites.at(row), true);
    if (!typed) return;
    // The row is selected again afterwards, so the edited entry stays selected.
    m_favourites.replace(row, *typed);
    select(row);
}

void FavouritesWidget::removeSelected() {
    const int row = selectedRow();
    if (row < 0) return;
    // remove gives the row to select next; a negative value clears the selection through select.
    select(m_favourites.remove(row));
}

void FavouritesWidget::inviteUser() {
    // A cancelled prompt gives an empty optional, and then nothing is sent to the page.
    const auto answer = m_prompts.invite(this);
    if (!answer) return;
    m_page.invite(qStringToIrcText(answer->first), qStringToIrcText(answer->second));
}

}  // namespace nalvo
