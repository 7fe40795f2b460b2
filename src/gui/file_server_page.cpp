/*
 * Builds the file server settings page from group boxes whose controls write straight into fields
 * of the settings record; only the master switch and the timed-message box go through the file
 * server. Each text or number control registers a shower closure bound by reference to its field.
 * showRecord runs all showers to copy the record back into the controls, then calls showServer for
 * the on/off state and the statistics. The constructor and every showEvent call showRecord, while
 * the server's changed signal calls only showServer. Those closures hold references into the
 * settings record, so the record must outlive the page.
 */
#include "gui/file_server_page.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <limits>

#include "core/fileserver/file_server.h"
#include "core/settings/settings.h"
#include "qt/irc_text.h"

namespace nalvo {

// Follows the server's changes for as long as the page lives.
struct FileServerPage::Watch {
    // Holds the connection made in the constructor; it is destroyed together with the page.
    Signal<>::Connection changed;
};

FileServerPage::FileServerPage(FileServer& server, Settings& settings, QWidget* parent)
    : QWidget(parent), m_server(server), m_settings(settings), m_watch(std::make_unique<Watch>()) {
    // Two columns with equal stretch, built left first.
    auto* columns = new QHBoxLayout(this);
    columns->setContentsMargins(10, 10, 10, 10);
    columns->setSpacing(10);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    left->addWidget(buildSwitch());
    left->addWidget(buildServed());
    left->addWidget(buildRatio());
    left->addWidget(buildLimits());
    left->addStretch(1);
    right->addWidget(buildMessages());
    right->addWidget(buildTimed());
    right->addWidget(buildStatistics());
    right->addStretch(1);
    // A server change redraws only the switch and the statistics; record fields are refreshed only
    // by showRecord.
    m_watch->changed = m_server.changed.connect([this] { showServer(); });
    // Must come after every build call, because the showers and showServer use the controls those
    // calls create.
    showRecord();
}

FileServerPage::~FileServerPage() = default;

QGroupBox* FileServerPage::buildSwitch() {
    auto* group = new QGroupBox(tr("Master Switch"), this);
    m_on = new QRadioButton(tr("On"), group);
    m_on->setObjectName(QStringLiteral("fileServerOn"));
    m_off = new QRadioButton(tr("Off"), group);
    m_off->setObjectName(QStringLiteral("fileServerOff"));
    // clicked fires only on user action, not on the setChecked calls in showServer, so showing the
    // state never calls setOn back.
    connect(m_on, &QRadioButton::clicked, this, [this] { m_server.setOn(true); });
    connect(m_off, &QRadioButton::clicked, this, [this] { m_server.setOn(false); });
    auto* row = new QHBoxLayout(group);
    row->addWidget(m_on);
    row->addWidget(m_off);
    row->addStretch(1);
    return group;
}

void FileServerPage::addText(QFormLayout* form, const QString& label, const char* name,
                             std::string& stored, const QString& tip) {
    auto* edit = new QLineEdit(form->parentWidget());
    edit->setObjectName(QString::fromLatin1(name));
    if (!tip.isEmpty()) edit->setToolTip(tip);
    // textEdited, unlike textChanged, is not emitted by setText, so a shower writing the record
    // into the edit does not store it again.
    connect(edit, &QLineEdit::textEdited, this,
            [&stored](const QString& text) { stored = qStringToIrcText(text); });
    // The comparison skips setText when the text already matches, which keeps the cursor where the
    // user left it.
    m_showers.emplace_back([edit, &stored] {
        const QString text = ircTextToQString(stored);
        if (edit->text() != text) edit->setText(text);
    });
    form->addRow(label, edit);
}

void FileServerPage::addNumber(QFormLayout* form, const QString& label, const char* name,
                               int& stored, int lowest, int highest) {
    auto* spin = new QSpinBox(form->parentWidget());
    spin->setObjectName(QString::fromLatin1(name));
    spin->setRange(lowest, highest);
    // valueChanged also fires when a shower's setValue changes the shown value, so the value
    // written back is the one after clamping to the range.
    connect(spin, &QSpinBox::valueChanged, this, [&stored](int value) { stored = value; });
    m_showers.emplace_back([spin, &stored] { spin->setValue(stored); });
    form->addRow(label, spin);
}

QGroupBox* FileServerPage::buildServed() {
    auto* group = new QGroupBox(tr("Served Folder"), this);
    auto* form = new QFormLayout(group);
    Settings::FileServer& config = m_settings.fileServer;
    addText(form, tr("Root Folder"), "fileServerRoot", config.root,
            tr("Visitors see this folder and the folders below it, and nothing else."));
    addText(form, tr("Trigger"), "fileServerTrigger", config.trigger,
            tr("Another user typing this word in a channel or a private message is offered "
               "a DCC chat with the file server."));
    return group;
}

QGroupBox* FileServerPage::buildRatio() {
    auto* group = new QGroupBox(tr("File Ratio"), this);
    auto* form = new QFormLayout(group);
    Settings::FileServer& config = m_settings.fileServer;
    auto* on = new QCheckBox(tr("On"), group);
    on->setObjectName(QStringLiteral("fileServerRatioOn"));
    on->setToolTip(tr("Visitors spend a byte credit on each file and earn credit by uploading."));
    // clicked, not toggled, so the shower's setChecked does not write back into the record.
    connect(on, &QCheckBox::clicked, this,
            [&config](bool checked) { config.ratioActive = checked; });
    m_showers.emplace_back([on, &config] { on->setChecked(config.ratioActive); });
    form->addRow(on);
    // The ratio is 1 at least; the upper bound is the largest int.
    addNumber(form, tr("Ratio is 1:"), "fileServerRatio", config.ratio, 1,
              std::numeric_limits<int>::max());
    addText(form, tr("Upload Folder"), "fileServerUploadFolder", config.uploadFolder);
    addText(form, tr("Start Credit (bytes.)"), "fileServerStartCredit", config.startCredit);
    return group;
}

QGroupBox* FileServerPage::buildLimits() {
    auto* group = new QGroupBox(tr("Limits"), this);
    auto* form = new QFormLayout(group);
    Settings::FileServer& config = m_settings.fileServer;
    constexpr int kMost = std::numeric_limits<int>::max();
    addNumber(form, tr("Users"), "fileServerMaxUsers", config.maxUsers, 1, kMost);
    addNumber(form, tr("Gets"), "fileServerMaxGets", config.maxGets, 1, kMost);
    addNumber(form, tr("Idle (minutes)"), "fileServerMaxIdle", config.maxIdle, 1, kMost);
    return group;
}

QGroupBox* FileServerPage::buildMessages() {
    auto* group = new QGroupBox(tr("Messages"), this);
    auto* form = new QFormLayout(group);
    Settings::FileServer& config = m_settings.fileServer;
    const QString where = tr("A file in the \"fileserver\" folder of the program folder.");
    addText(form, tr("On Connect"), "fileServerGoodConnect", config.messageGoodConnect, where);
    addText(form, tr("Can't Connect"), "fileServerNoConnect", config.messageNoConnect, where);
    addText(form, tr("Greet Message"), "fileServerGreet", config.messageGreet, where);
    return group;
}

QGroupBox* FileServerPage::buildTimed() {
    auto* group = new QGroupBox(tr("Timed Message"), this);
    auto* form = new QFormLayout(group);
    Settings::FileServer& config = m_settings.fileServer;
    auto* enable = new QCheckBox(tr("Enable Timed Message"), group);
    enable->setObjectName(QStringLiteral("fileServerTimedOn"));
    // The box is written through the server but shown from config.messageTimedOn. It picks up the
    // server's change only when showRecord runs, which the changed signal does not trigger.
    connect(enable, &QCheckBox::clicked, this,
            [this](bool checked) { m_server.setTimedMessage(checked); });
    m_showers.emplace_back([enable, &config] { enable->setChecked(config.messageTimedOn); });
    form->addRow(enable);
    addText(form, tr("Send"), "fileServerTimedFile", config.messageTimedMsg);
    // Example: a stored delay of 200 is shown as 120, and if that changes the shown value,
    // valueChanged stores 120 back into the record.
    addNumber(form, tr("every"), "fileServerTimedDelay", config.messageTimedDelay, 1, 120);
    addText(form, tr("Minutes to"), "fileServerTimedChannel", config.messageTimedChannel);
    return group;
}

QGroupBox* FileServerPage::buildStatistics() {
    auto* group = new QGroupBox(tr("Statistics"), this);
    auto* column = new QVBoxLayout(group);
    // The number of labels is fixed by the line count at construction time; showServer later fills
    // at most that many.
    for (std::size_t i = 0; i < m_server.statisticsLines().size(); ++i) {
        auto* label = new QLabel(group);
        label->setObjectName(QStringLiteral("fileServerStatistic%1").arg(i));
        column->addWidget(label);
        m_statistics.push_back(label);
    }
    return group;
}

void FileServerPage::showServer() {
    m_on->setChecked(m_server.isOn());
    m_off->setChecked(!m_server.isOn());
    const std::vector<std::string> lines = m_server.statisticsLines();
    // Example: with 5 labels and 7 lines, the first 5 lines are shown. With 3 lines, the last two
    // labels keep their earlier text.
    for (std::size_t i = 0; i < lines.size() && i < m_statistics.size(); ++i)
        m_statistics[i]->setText(QString::fromStdString(lines[i]));
}

void FileServerPage::showRecord() {
    for (const auto& show : m_showers)
        show();
    showServer();
}

// The record is copied into the controls before the base class handles the event.
void FileServerPage::showEvent(QShowEvent* event) {
    showRecord();
    QWidget::showEvent(event);
}

}  // namespace nalvo
