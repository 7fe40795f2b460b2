/*
 * Shows the event-sound list as a checkable list of kEventCount rows, with each row mirroring one
 * entry of the EventSounds model. Ticking a row goes to the model's setEnabled, and the toolbar
 * actions act on the selected row. The model's entryChanged redraws one row and its listReset
 * redraws all of them. Two check boxes write straight into booleans of the sound settings record.
 */
#include "gui/sound_page.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QSignalBlocker>
#include <QToolBar>
#include <QVBoxLayout>

#include "gui/file_chooser.h"

namespace nalvo {

namespace {

// Two filter choices separated by ";;", passed to both file dialogs.
const QString kSoundFilter =
    QStringLiteral("Sound files (*.wav *.mid *.midi *.rmi);;All files (*)");

QString fromStd(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

SoundPage::SoundPage(EventSounds& sounds, Settings::Sound& settings, FileChooser& chooser,
                     QWidget* parent)
    : QWidget(parent), m_sounds(sounds), m_settings(settings), m_chooser(chooser) {
    auto* tools = new QToolBar(this);
    tools->setObjectName(QStringLiteral("soundTools"));
    tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Five long button texts do not fit side by side; they stand in a column beside the list.
    tools->setOrientation(Qt::Vertical);
    // The action's object name lets it be found by name; the lambda slot ignores triggered's
    // checked argument.
    const auto addAction = [&](const char* name, const QString& text, auto slot) {
        QAction* action = tools->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, slot);
    };
    addAction("linkSound", tr("Link event to a Sound"), [this] { linkSelected(); });
    addAction("unlinkSound", tr("Unlink event from sound"), [this] {
        // With no row selected the action does nothing.
        if (const int row = selectedRow(); row >= 0) m_sounds.unlinkSound(std::size_t(row));
    });
    addAction("playSound", tr("Play this sound"), [this] {
        if (const int row = selectedRow(); row >= 0) m_sounds.playEntry(std::size_t(row));
    });
    addAction("soundFolder", tr("Specify where your sound files are located"),
              [this] { chooseSoundFolder(); });
    addAction("stopSounds", tr("Stop all Sounds"), [this] { m_sounds.stopAllSounds(); });

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("soundList"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(m_list, &QListWidget::itemChanged, this, &SoundPage::entryEdited);
    // A double click plays the row clicked, whether or not it was already selected.
    connect(m_list, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { m_sounds.playEntry(std::size_t(m_list->row(item))); });

    m_acceptRequests = switchBox("acceptRequests", tr("Accept Sound Requests"),
                                 tr("Send a file from your sound folder to a user who asks for "
                                    "it with \"!yournick file\""),
                                 m_settings.acceptRequests);
    m_privateRequests =
        switchBox("privateRequests", tr("Your Sound Requests are Private"),
                  tr("Ask for a sound file in a private message instead of in the channel"),
                  m_settings.privateRequests);

    auto* listAndTools = new QHBoxLayout;
    listAndTools->addWidget(m_list, 1);
    listAndTools->addWidget(tools);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(listAndTools, 1);
    layout->addWidget(m_acceptRequests);
    layout->addWidget(m_privateRequests);

    m_entryChanged = m_sounds.entryChanged.connect([this](std::size_t i) { showEntry(i); });
    // A reset rebuilds every row and reads both switches again, because user clicks are the only
    // other thing that updates them.
    m_listReset = m_sounds.listReset.connect([this] {
        rebuild();
        m_acceptRequests->setChecked(m_settings.acceptRequests);
        m_privateRequests->setChecked(m_settings.privateRequests);
    });
    rebuild();
}

// Only clicked, which comes from the user, writes the boolean, so setChecked during a reset never
// writes back. The referenced boolean must outlive the page.
QCheckBox* SoundPage::switchBox(const char* name, const QString& text, const QString& tip,
                                bool& stored) {
    auto* box = new QCheckBox(text, this);
    box->setObjectName(QString::fromLatin1(name));
    box->setToolTip(tip);
    box->setChecked(stored);
    connect(box, &QCheckBox::clicked, this, [&stored](bool on) { stored = on; });
    return box;
}

void SoundPage::rebuild() {
    // Blocked so that filling the rows does not raise itemChanged and push every state back
    // through setEnabled.
    const QSignalBlocker blocker(m_list);
    // Read before clear, so the selected row survives the rebuild; with nothing selected, row 0
    // becomes current.
    const int row = selectedRow();
    m_list->clear();
    for (std::size_t i = 0; i < kEventCount; ++i) {
        auto* item = new QListWidgetItem(m_list);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        showEntry(i);
    }
    m_list->setCurrentRow(row >= 0 ? row : 0);
}

void SoundPage::showEntry(std::size_t index) {
    QListWidgetItem* item = m_list->item(int(index));
    // An index past the rows is ignored.
    if (!item) return;
    // Setting the check state would otherwise raise itemChanged and echo the model's own change
    // back into setEnabled.
    const QSignalBlocker blocker(m_list);
    const SoundListEntry& entry = m_sounds.entries()[index];
    item->setText(fromStd(entry.text));
    item->setCheckState(entry.on ? Qt::Checked : Qt::Unchecked);
}

int SoundPage::selectedRow() const {
    const QListWidgetItem* item = m_list->currentItem();
    // A current item that is not selected counts as no selection, and -1 is returned.
    return item && item->isSelected() ? m_list->row(item) : -1;
}

void SoundPage::linkSelected() {
    const int row = selectedRow();
    if (row < 0) return;
    const auto file = m_chooser.openFile(this, tr("Link event to a Sound"),
                                         fromStd(m_sounds.soundDialogFolder()), kSoundFilter);
    // An empty result means the dialog was cancelled, and nothing is linked.
    if (file) m_sounds.linkSound(std::size_t(row), file->toStdString());
}

void SoundPage::chooseSoundFolder() {
    // A folder stored relative to the program folder opens there, not in the working folder.
    const auto file = m_chooser.openFile(this, tr("Specify where your sound files are located"),
                                         fromStd(m_sounds.soundFolder().string()), kSoundFilter);
    if (file) m_sounds.setDefaultSoundFolder(file->toStdString());
}

void SoundPage::entryEdited(QListWidgetItem* item) {
    // Only the check state is read; text changes reach here too but still only resend the switch.
    m_sounds.setEnabled(std::size_t(m_list->row(item)), item->checkState() == Qt::Checked);
}

}  // namespace nalvo
