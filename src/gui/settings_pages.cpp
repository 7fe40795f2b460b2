#include "gui/settings_pages.h"

#include <QScrollArea>

#include "core/app/nalvo_client.h"
#include "gui/alias_page.h"
#include "gui/connect_page.h"
#include "gui/dcc_page.h"
#include "gui/import_page.h"
#include "gui/messages_page.h"
#include "gui/qt_platform.h"
#include "gui/sound_page.h"

namespace nalvo {

namespace {
// A page keeps the size its controls need and scrolls in a small window instead of squashing.
QWidget* scrolling(QWidget* page) {
    auto* area = new QScrollArea;
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(page);
    return area;
}
}  // namespace

SettingsPages::SettingsPages(NalvoClient& client, QtPlatform& platform, QWidget* parent)
    : QTabWidget(parent) {
    setDocumentMode(true);
    addTab(scrolling(new ConnectPage({client.serverTree(), client.recentConnections(),
                                      client.settings(), client.connection(), client.rawConsole(),
                                      platform.prompts(), platform.platform().launcher})),
           tr("Connect"));
    addTab(scrolling(new MessagesPage(client.settings(), client.typed())), tr("Messages"));
    addTab(scrolling(new SoundPage(client.eventSounds(), client.settings().sound, m_fileChooser)),
           tr("Sounds"));
    addTab(scrolling(new AliasPage(client.aliases())), tr("Aliases"));
    addTab(scrolling(new DccPage(client.settings(), client.programFolder())), tr("DCC"));
    addTab(scrolling(new ImportPage(client.serverTree(), client.settings())), tr("Import"));
}

}  // namespace nalvo
