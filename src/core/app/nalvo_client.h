#pragma once

#include <filesystem>
#include <set>
#include <string>

#include "core/app/auto_save.h"
#include "core/app/desktop_alerts.h"
#include "core/app/favourites_page.h"
#include "core/app/link_actions.h"
#include "core/app/network.h"
#include "core/app/window_placement.h"
#include "core/chat/attention.h"
#include "core/chat/conversation_registry.h"
#include "core/chat/line_decorator.h"
#include "core/chat/spell_check.h"
#include "core/chat/status_line.h"
#include "core/commands/alias_list.h"
#include "core/dcc/dcc_chat_requests.h"
#include "core/dcc/dcc_chats.h"
#include "core/dcc/dcc_networks.h"
#include "core/dcc/dcc_transfers.h"
#include "core/events/event_engine.h"
#include "core/events/event_sounds.h"
#include "core/fileserver/file_server.h"
#include "core/menus/conversation_menu.h"
#include "core/menus/menu_modifications.h"
#include "core/net/ident_responder.h"
#include "core/ports/platform.h"
#include "core/scripts/script_engine.h"
#include "core/scripts/script_library.h"
#include "core/settings/favourite_channels.h"
#include "core/settings/first_identity.h"
#include "core/settings/flood_guard.h"
#include "core/settings/ignore_list.h"
#include "core/settings/network_question.h"
#include "core/settings/notify_editor.h"
#include "core/settings/notify_list.h"
#include "core/settings/password_keeper.h"
#include "core/settings/recent_connections.h"
#include "core/settings/server_tree.h"
#include "core/settings/settings.h"
#include "core/themes/theme_editor.h"
#include "core/themes/themes.h"

namespace nalvo {

/// The composition root of the client: owns every subsystem for the whole run, wires them
/// together and runs start-up and shutdown in their fixed order. Widgets observe what it
/// owns and forward the user's input to it.
class NalvoClient : private DccNetworks {
  public:
    NalvoClient(Platform& platform, std::filesystem::path programFolder);
    NalvoClient(const NalvoClient&) = delete;
    NalvoClient& operator=(const NalvoClient&) = delete;
    ~NalvoClient() override;

    /// Brings the client up: lists, settings and files loaded; nothing connects by itself.
    void startUp();
    /// Takes the client down in order and writes the settings. Safe to call more than once.
    void shutDown();
    bool isShutDown() const { return m_shutDown; }
    /// Connects to an irc:// or ircs:// address given on the command line.
    void connectAtStart(const IrcUrl& url);
    /// Opens an irc:// or ircs:// link as the command line does: a link to a server a network
    /// is on (its host, and its port when the link names one) joins its channel there; another
    /// server is connected on the first network while it is idle, else in a network of its own.
    void openIrcUrl(const IrcUrl& url);
    /// The desktop shows dark colours: a first run then picks the dark theme. Before startUp.
    void setDarkDesktop(bool dark) { m_darkDesktop = dark; }
    /// The user's login name: a user who chose no nickname goes online under one made of it.
    void setLoginName(std::string_view login);
    /// A nickname and real name chosen in the welcome of a first run, taken at once.
    void takeFirstIdentity(const FirstIdentity& identity);

    const std::filesystem::path& programFolder() const { return m_programFolder; }
    std::string caption() const { return m_caption; }
    StatusLine& statusLine() { return m_statusLine; }
    Settings& settings() { return m_settings; }
    std::filesystem::path settingsPath() const { return m_programFolder / "nalvo.ini"; }

    // Networks. The first is always there; its parts are the ones a client with one
    // connection has, and the accessors below without a network name its parts.
    Network& firstNetwork() { return *m_networks.front(); }
    /// The networks' connections as DCC uses them.
    DccNetworks& dccNetworks() { return *this; }
    /// The network a conversation belongs to; the first for one whose network has gone.
    Network& networkOf(const Tpickeritem& record);
    /// The network with this id, or none.
    Network* findNetwork(NetworkId id);
    /// Whether a network is connected (or connecting) to the server of this server-list entry.
    bool isServerInUse(const ServerNode& server);
    /// A network connected, logged in, went down, opened or closed.
    Signal<> networksChanged;
    /// The network with this id; the first once it has gone.
    Network& networkOrFirst(NetworkId id);
    std::size_t networkCount() const { return m_networks.size(); }
    Network& networkAt(std::size_t index) { return *m_networks[index]; }
    /// Opens another network and connects it to a server ("/connect"); its "Server Msgs."
    /// is shown.
    Network& openNetwork(const IrcUrl& url);
    /// Connects the servers marked "Connect at start", in the list's order: the first on the
    /// first network while it is idle, each other in a network of its own.
    void connectServersAtStart();
    /// Opens another network and connects it to a server of the server list, as the list's
    /// "Connect" does; its "Server Msgs." is shown.
    Network& openNetworkForServer(const ServerNode& server);
    /// Quits a network other than the first and closes its conversations and its row; its
    /// parts go once the work in hand is done. The first network stays for the whole run.
    void closeNetwork(NetworkId id);

    IrcConnection& connection() { return firstNetwork().connection(); }
    RawConsole& rawConsole() { return firstNetwork().rawConsole(); }
    ServerTree& serverTree() { return m_serverTree; }
    /// Where the passwords of the server list and the settings are kept.
    PasswordKeeper& passwords() { return m_passwords; }
    ConversationRegistry& conversations() { return m_conversations; }
    ChannelListing& channelList() { return firstNetwork().channelList(); }
    /// The channel list page's requests, filters, archives and joins.
    ChannelListPage& channelListPage() { return firstNetwork().channelListPage(); }
    FavouriteChannels& favourites() { return m_favourites; }
    FavouritesPage& favouritesPage() { return m_favouritesPage; }
    MessageHandler& messages() { return firstNetwork().messages(); }
    LinkActions& links() { return m_links; }
    RecentConnections& recentConnections() { return m_recent; }
    EventSounds& eventSounds() { return m_eventSounds; }
    /// The single entry through which handlers raise named events.
    EventEngine& events() { return m_events; }
    /// The user's questions waiting for their answers.
    PendingRequests& requests() { return firstNetwork().requests(); }
    LagTimer& lagTimer() { return firstNetwork().lagTimer(); }
    /// Typed text, starting conversations, the away switch.
    TypedText& typed() { return firstNetwork().typed(); }
    /// The user's aliases, shown and edited in the alias box.
    AliasList& aliases() { return m_aliases; }
    /// Lines starting with "/" from anywhere: typed, connect, join and menu commands.
    CommandInterpreter& commands() { return firstNetwork().commands(); }
    /// Direct chats: offered, accepted, open and being set up.
    DccChats& dccChats() { return m_dccChats; }
    /// Other users' chat requests and the prompt that puts them to the user.
    DccChatRequests& dccChatRequests() { return m_dccChatRequests; }
    /// DCC file transfers both ways, with the Files page's lists.
    DccTransfers& transfers() { return m_dccTransfers; }
    /// The watched nicknames and who of them is online.
    NotifyList& notifyList() { return m_notify; }
    /// The notify page's toolbar.
    NotifyEditor& notifyEditor() { return m_notifyEditor; }
    /// Ignored users, timed and permanent.
    IgnoreList& ignoreList() { return m_ignore; }
    /// Counts other users' lines and ignores flooders.
    FloodGuard& floodGuard() { return m_flood; }
    /// The file server and its credits, switched on and off from its settings tab.
    FileServer& fileServer() { return m_fileServer; }
    std::filesystem::path serverListPath() const { return m_programFolder / "nlvsrvs.txt"; }
    /// The current script, its objects and the active objects the events are offered to.
    ScriptLibrary& scripts() { return m_scripts; }
    /// Theme files, the use list and the poster.
    Themes& themes() { return m_themes; }
    ThemeEditor& themeEditor() { return m_themeEditor; }
    /// The menu of each channel, private and DCC chat.
    ConversationMenu& conversationMenu() { return m_menu; }
    /// The user's own menu entries and the menu mod files they are kept in.
    MenuModifications& menuMods() { return m_menuMods; }
    /// Time stamps, nick colours and highlights of the lines going into conversations.
    LineDecorator& lineDecorator() { return m_lineDecorator; }
    /// Unread mentions per conversation and the line where the user stopped reading.
    Attention& attention() { return m_attention; }
    /// Which lines and offers become desktop notices.
    DesktopAlerts& desktopAlerts() { return m_desktopAlerts; }
    /// Spell checking of the entry boxes.
    SpellCheck& spelling() { return m_spelling; }

    /// Where the main window stood when the program last closed.
    WindowPlacement windowPlacement() const;
    /// Remembers where the main window stands now; written with the settings at shutdown.
    void setWindowPlacement(const WindowPlacement& placement);

  private:
    // What DCC asks of the networks.
    IrcSession* session(NetworkId network) override;
    std::string localAddress(NetworkId network) override;
    // What a network borrows from the client.
    Network::Parts networkParts(NetworkId id);
    // A further network, named in the picker by caption until its server names it.
    Network& addNetwork(const std::string& caption);
    std::vector<std::unique_ptr<Network>> firstNetworkOnly();
    // Start-up steps, in order.
    void applyPoster();
    void setUpPicker();
    void showWelcome();
    void loadSettings();
    void loadCreditFile();
    void loadLastScript();
    void openLastEditedTheme();
    void loadMenuModification();
    void loadServerList();
    void startAutoSave();

    // Shutdown steps, in order.
    void stopRawLogging();
    void sendQuitAndClose();
    void saveServerList();
    void saveSettings();
    // The writers behind the exit's saves and the saves while running.
    Result writeServerList();
    Result writeSettings();
    // The settings record brought up to date with the lists kept outside it.
    void gatherSettings();
    std::string settingsText();
    void saveCreditFile();
    void closeAllConversations();

    void raiseEvent(const std::string& name, const std::vector<std::string>& values);
    // A watched nick arrived on a network or left it: said in its "Server Msgs.", the status
    // line and a desktop notice, naming the network while several are open.
    void watchedNickSeen(NetworkId network, const std::string& nick, std::string text);
    // The names of the networks with a server, as the picker shows them.
    std::vector<std::string> openNetworkNames() const;

    Platform& m_platform;
    std::filesystem::path m_programFolder;
    std::string m_caption;
    StatusLine m_statusLine;
    Settings m_settings;
    AliasList m_aliases{m_settings.aliases.lines};
    FavouriteChannels m_favourites{m_settings.channels.favourites};
    ServerTree m_serverTree;
    RecentConnections m_recent;
    PasswordKeeper m_passwords{m_platform.secrets,
                               [this](const std::string& text) { m_statusLine.add(text); }};
    // The secret store keys the saved files refer to, so that a save can drop the unused ones.
    std::set<std::string> m_savedServerKeys;
    std::set<std::string> m_savedProxyKeys;
    bool m_serverTreeChanged = false;
    Signal<>::Connection m_serverTreeWatch;
    ConversationRegistry m_conversations;
    // Made before the shared parts that lend a hand to the first network's connection.
    std::vector<std::unique_ptr<Network>> m_networks;
    NetworkId m_lastNetworkId = kFirstNetwork;
    // Closed networks wait here for the end of the work in hand, which may be theirs.
    std::vector<std::unique_ptr<Network>> m_closedNetworks;
    std::unique_ptr<Timer> m_reaper;
    // The nickname made of the login name, for networks opened later.
    std::string m_fallbackNick;
    Themes m_themes;
    ThemeEditor m_themeEditor;
    bool m_darkDesktop = false;
    DccChats m_dccChats;
    DccChatRequests m_dccChatRequests;
    DccTransfers m_dccTransfers;
    NetworkQuestion m_networkQuestion{
        {.prompts = m_platform.prompts, .openNetworks = [this] { return openNetworkNames(); }}};
    IgnoreList m_ignore;
    FloodGuard m_flood;
    NotifyList m_notify;
    NotifyEditor m_notifyEditor;
    FileServer m_fileServer;
    IdentResponder m_ident;
    EventSounds m_eventSounds;
    EventEngine m_events{m_eventSounds};
    LinkActions m_links;
    ScriptLibrary m_scripts{m_programFolder, m_statusLine};
    ScriptEngine m_scriptEngine;
    MenuModifications m_menuMods{m_statusLine, m_programFolder / "Menu Mods",
                                 m_settings.misc.modName};
    ConversationMenu m_menu;
    FavouritesPage m_favouritesPage{
        {.favourites = m_favourites,
         .connection = firstNetwork().connection(),
         .conversations = m_conversations,
         .joinchannel =
             [this](const std::string& channel) { firstNetwork().typed().joinchannel(channel); },
         .openLink = [this](const std::string& address) { m_links.openWebLink(address); }}};
    LineDecorator m_lineDecorator{{.settings = m_settings.desktop,
                                   .clock = m_platform.clock,
                                   .currentNick = [this](const Tpickeritem& record) {
                                       return networkOf(record).connection().currentNickname();
                                   }}};
    Attention m_attention{m_conversations, m_settings.desktop};
    DesktopAlerts m_desktopAlerts{
        {.registry = m_conversations, .attention = m_attention, .settings = m_settings.desktop}};
    SpellCheck m_spelling{
        {.dictionaries = m_platform.dictionaries, .settings = m_settings.desktop}};
    AutoSave m_autoSave{m_platform.timers,
                        [this](const std::string& text) { m_statusLine.add(text); }};
    // Drops the automatic answers still waiting for users who become ignored.
    Signal<>::Connection m_ignoreWatch;
    bool m_started = false;
    bool m_shutDown = false;
};

}  // namespace nalvo
