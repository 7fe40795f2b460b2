/*
 * Shows one channel's ban masks in a modal dialog and collects the chosen ones. fill resets the
 * channel, the result and the list; UnBan or a double-click gathers the selected masks into
 * m_result and accepts, while Close rejects and leaves the result empty. The UnBan button is
 * enabled only while something is selected.
 */
#include "gui/ban_list_window.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "qt/irc_text.h"

namespace nalvo {

BanListWindow::BanListWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("banListWindow"));
    setModal(true);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("banMasks"));
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);

    auto* buttons = new QDialogButtonBox(this);
    m_unban = buttons->addButton(tr("UnBan"), QDialogButtonBox::ActionRole);
    m_unban->setObjectName(QStringLiteral("unban"));
    m_unban->setEnabled(false);
    QPushButton* close = buttons->addButton(tr("Close"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("close"));
    connect(m_unban, &QPushButton::clicked, this, &BanListWindow::unban);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_list, &QListWidget::itemSelectionChanged, this,
            [this] { m_unban->setEnabled(!m_list->selectedItems().isEmpty()); });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { unban(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addWidget(buttons);
    resize(420, 320);
}

void BanListWindow::fill(const std::string& channel, const std::vector<std::string>& masks) {
    m_channel = channel;
    // The result is cleared on every fill, so a reused dialog closed with Close reports no masks
    // from an earlier use.
    m_result.clear();
    m_list->clear();
    for (const std::string& mask : masks)
        m_list->addItem(ircTextToQString(mask));
    // The caption is built as IRC text, so the channel name is converted the same way as the
    // masks.
    setWindowTitle(ircTextToQString("Ban List for " + channel));
}

void BanListWindow::unban() {
    m_result.clear();
    // Rows are walked top to bottom, so the result keeps the list order whatever order the items
    // were selected in.
    for (int row = 0; row < m_list->count(); ++row)
        if (m_list->item(row)->isSelected())
            m_result.push_back(qStringToIrcText(m_list->item(row)->text()));
    accept();
}

}  // namespace nalvo
