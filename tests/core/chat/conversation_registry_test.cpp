/*
 * Exercises the conversation registry through the RegistryTest fixture, which supplies the
 * registry, its settings, a temporary folder and helpers such as captions(), show(), tile() and
 * displayLines(). The registry starts with six fixed rows. Each channel, private chat or DCC chat
 * it opens is slotted under its own section row, in the order it was opened. Further networks add
 * a server row after those fixed rows, with their own conversations below it. The tests cover
 * lookups, closing, log files, new-text marks, the picker's reactions and teardown, using only the
 * registry's public calls and the signals it raises.
 */
#include <array>
#include <fstream>
#include <iterator>
#include <set>

#include "core/chat/chat_test_support.h"
#include "core/chat/network_conversations.h"
#include "core/chat/registry_fixture.h"

namespace nalvo::test {
namespace {

using Strings = std::vector<std::string>;

// Checks section placement before and after opening conversations in a mixed order; the
// interleaved opens must still be grouped by kind.
TEST_F(RegistryTest, SectionsListTheirConversationsInOrderOfCreation) {
    // The fixed rows' keys are read by index straight from the registry before anything is opened.
    Strings keys;
    for (std::size_t i = 0; i < registry.count(); ++i)
        keys.push_back(registry.at(i).key);
    EXPECT_EQ(keys, (Strings{"Settings", "Server Msgs.", "Public Chat", "Private Chat", "DCC Chat",
                             "Filest"}));

    // Each row the registry adds raises `added` once; the ids are collected so that six opens can
    // be checked for six distinct rows.
    std::vector<std::uint64_t> added;
    auto watch = registry.added.connect([&](Tpickeritem& r) { added.push_back(r.id()); });
    // Set before any channel opens, so a new channel takes it up as its hide-joins, hide-parts and
    // hide-quits flags, checked below.
    settings.misc.hideTraffic = true;
    registry.opendccchat("carl", "192.0.2.1");
    registry.openchannel("#a");
    registry.openprivate("bob", "bob@host");
    // A listening DCC chat is opened with no address; it still gets a row under DCC Chat.
    registry.opendccchatlisten("dave", "");
    registry.openchannel("#b");
    registry.openprivate("eve", "");
    // Channels land after Public Chat, privates after Private Chat and DCC chats after DCC Chat,
    // each group in opening order, and Files stays last.
    EXPECT_EQ(captions(),
              (Strings{"Settings", "Server Msgs.", "Public Chat", "#a", "#b", "Private Chat", "bob",
                       "eve", "DCC Chat", "carl", "dave", "Files"}));
    // The server message row is index 1 whatever was opened after it.
    EXPECT_EQ(registry.serverMessages(), &registry.at(1));
    EXPECT_EQ(std::set<std::uint64_t>(added.begin(), added.end()).size(), 6u);

    const Tpickeritem& channel = *registry.findchannel("#a");
    EXPECT_EQ(channel.kind, PickerKind::Channel);
    EXPECT_EQ(channel.classCode, ConversationClass::Channel);
    // A fresh channel starts marked as having new text and not active, because nothing has shown
    // it yet.
    EXPECT_TRUE(channel.newtext);
    EXPECT_FALSE(channel.active);
    EXPECT_EQ(channel.mystatus, MyStatus::Slime);
    EXPECT_TRUE(channel.soundon);
    EXPECT_TRUE(channel.hidejoins && channel.hideparts && channel.hidequits);
    // Only a channel gets a nick list; the private chat checked below has none.
    EXPECT_NE(channel.nicklist, nullptr);
    const Tpickeritem& chat = *registry.findprivate("bob");
    EXPECT_EQ(chat.address, "bob@host");
    EXPECT_EQ(chat.nicklist, nullptr);
    // Counting the captions above from 0, carl is row 9 and dave row 10. The plain DCC open makes
    // the connecting side and the listen open makes the listening side.
    EXPECT_EQ(registry.at(9).dccSide, DccSide::Connecting);
    EXPECT_EQ(registry.at(10).dccSide, DccSide::Listening);
}

// A second network's rows follow Files as one server row named after the network, then its
// conversations. That group has no section rows of its own.
TEST_F(RegistryTest, EachNetworkKeepsItsOwnConversationsUnderItsServerRow) {
    registry.addNetwork(1, "Libera");
    const NetworkConversations first = registry.network(kFirstNetwork);
    const NetworkConversations second = registry.network(1);
    // The NetworkConversations handles taken above route each open to their own network; the
    // registry-level calls act on the first network.
    Tpickeritem& home = first.openchannel("#chan");
    Tpickeritem& away = second.openchannel("#CHAN");
    second.openprivate("bob", "");
    second.openchannel("#b");
    first.openprivate("bob", "");
    // A DCC chat opened on the registry itself goes to the first network's DCC section, not after
    // Libera.
    registry.opendccchat("carl", "");
    EXPECT_EQ(captions(),
              (Strings{"Settings", "Server Msgs.", "Public Chat", "#chan", "Private Chat", "bob",
                       "DCC Chat", "carl", "Files", "Libera", "#CHAN", "#b", "bob"}));

    // The same names on two networks are two conversations, each found on its own network.
    EXPECT_EQ(first.findchannel("#CHAN"), &home);
    // The lookup ignores case, so "#chan" on the second network finds "#CHAN".
    EXPECT_EQ(second.findchannel("#chan"), &away);
    EXPECT_NE(first.findprivate("bob"), second.findprivate("bob"));
    // The second network's server row carries the network name and is separate from the first
    // network's row at index 1.
    EXPECT_EQ(second.serverMessages()->name, "Libera");
    EXPECT_EQ(registry.serverMessages(), &registry.at(1));
    // A server message on the second network reaches only that network's view; the first network's
    // view stays at zero lines.
    second.servermessage("*** hello");
    EXPECT_EQ(second.serverMessages()->chatview->lineCount(), 1u);
    EXPECT_EQ(registry.serverMessages()->chatview->lineCount(), 0u);

    // A name closes on its own network only.
    second.closechannel("#chan");
    // Closing "#chan" on the second network removed "#CHAN" there but left the first network's
    // channel in place.
    EXPECT_EQ(first.findchannel("#chan"), &home);
    EXPECT_EQ(second.findchannel("#chan"), nullptr);

    // One network going down closes its conversations and keeps its row; the others stay.
    second.closeall();
    EXPECT_EQ(captions(), (Strings{"Settings", "Server Msgs.", "Public Chat", "#chan",
                                   "Private Chat", "bob", "DCC Chat", "carl", "Files", "Libera"}));
    // The first network's closeall also drops its DCC chat "carl" but keeps all six fixed rows and
    // the Libera row.
    first.closeall();
    EXPECT_EQ(captions(), (Strings{"Settings", "Server Msgs.", "Public Chat", "Private Chat",
                                   "DCC Chat", "Files", "Libera"}));
    // A conversation still open when the network is removed goes with it, as the captions that
    // follow show.
    second.openchannel("#c");
    registry.removeNetwork(1);
    EXPECT_FALSE(registry.hasNetwork(1));
    EXPECT_EQ(captions(), (Strings{"Settings", "Server Msgs.", "Public Chat", "Private Chat",
                                   "DCC Chat", "Files"}));
    // Once the network is gone, opening a channel on its id throws std::logic_error rather than
    // creating a row.
    EXPECT_THROW(registry.openchannel(1, "#gone"), std::logic_error);
}

// With autoLog on, each network after the first logs into a folder under logs named after it. The
// two networks sharing a name get distinct folders.
TEST_F(RegistryTest, AFurtherNetworksLogsGoToAFolderOfItsOwn) {
    settings.misc.autoLog = true;
    // The name holds a slash and "..". The expected paths show each slash replaced by an
    // underscore, so the folder stays one level under logs.
    registry.addNetwork(1, "Libera/../x");
    // The second network with the same sanitised name gets the suffix "-2", "Libera_.._x-2", as
    // asserted just below.
    registry.addNetwork(2, "Libera/../x");  // the same network a second time
    Tpickeritem& home = registry.openchannel("#chan");
    Tpickeritem& away = registry.network(1).openchannel("#chan");
    EXPECT_EQ(registry.network(2).openchannel("#chan").log.logPath(),
              (folder.path() / "logs" / "Libera_.._x-2" / "#chan.txt").string());
    registry.addline(home, "here", TextStyle::Other);
    registry.addline(away, "there", TextStyle::Other);
    const std::filesystem::path logs = folder.path() / "logs";
    // The first network's logs sit directly in the logs folder, with no network subfolder.
    EXPECT_EQ(home.log.logPath(), (logs / "#chan.txt").string());
    EXPECT_EQ(away.log.logPath(), (logs / "Libera_.._x" / "#chan.txt").string());
    // After closeall the two files are read back and must each contain the line their own
    // conversation received.
    registry.closeall();
    for (const auto& [file, said] : {std::pair{logs / "#chan.txt", "here"},
                                     std::pair{logs / "Libera_.._x" / "#chan.txt", "there"}}) {
        std::ifstream in(file);
        // Reads the whole file; a missing file gives empty text and the EXPECT reports its path.
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        EXPECT_NE(text.find(said), std::string::npos) << file;
    }
}

// Lookups by name ignore letter case but keep to one kind of conversation; lookups by view pointer
// and by panel id find the exact row.
TEST_F(RegistryTest, FindersIgnoreCaseAndClass) {
    Tpickeritem& channel = registry.openchannel("#Nalvo");
    Tpickeritem& chat = registry.openprivate("Bob", "");
    Tpickeritem& dcc = registry.opendccchat("bob", "");
    EXPECT_EQ(registry.findchannel("#nALVO"), &channel);
    EXPECT_EQ(registry.findprivate("BOB"), &chat);  // the DCC chat of the same nick is not one
    EXPECT_EQ(registry.findchannel("bob"), nullptr);
    EXPECT_EQ(registry.findprivate("#nalvo"), nullptr);
    // findbyview matches on the row's chat view pointer, findbypanel on the row's id.
    EXPECT_EQ(registry.findbyview(dcc.chatview.get()), &dcc);
    EXPECT_EQ(registry.findbypanel(chat.id()), &chat);

    const std::uint64_t id = dcc.id();
    registry.closedccchat("BOB");  // only a DCC chat is closed by this
    // The DCC chat's id was saved before closing because the record is gone afterwards; the
    // private chat of the same nick survives.
    EXPECT_EQ(registry.findbypanel(id), nullptr);
    EXPECT_EQ(registry.findprivate("bob"), &chat);
}

// A hidden row's newtext goes from false to true on its first line only, raising one rowChanged;
// the shown row is never marked.
TEST_F(RegistryTest, NewTextMarksAHiddenConversationOnceAndNeverAShownOne) {
    Tpickeritem& hidden = registry.openchannel("#hidden");
    Tpickeritem& shown = registry.openchannel("#shown");
    show(shown);
    // Cleared so the first addline has a false-to-true change to report.
    hidden.newtext = false;
    int marks = 0;
    // Counts only the two rows under test, so changes to other rows cannot disturb the count.
    auto watch = registry.rowChanged.connect([&](std::uint64_t id) {
        if (id == hidden.id() || id == shown.id()) ++marks;
    });
    registry.addline(hidden, "one", TextStyle::Other);
    registry.addline(hidden, "two", TextStyle::Other);
    registry.addline(shown, "three", TextStyle::You);
    EXPECT_TRUE(hidden.newtext);
    EXPECT_FALSE(shown.newtext);
    // One mark: "one" marks the hidden row, "two" finds it already marked, and "three" goes to the
    // shown row.
    EXPECT_EQ(marks, 1);
    EXPECT_EQ(displayLines(*hidden.chatview), (Strings{"one", "two"}));

    show(hidden);  // looking at it clears the mark
    EXPECT_FALSE(hidden.newtext);
    // Showing the hidden row makes it the active one and takes active away from the row shown
    // before.
    EXPECT_TRUE(hidden.active);
    EXPECT_FALSE(shown.active);
}

// The server message row gets its own fixed look: a system back colour, one font and size in every
// style, and a system text colour.
TEST_F(RegistryTest, ServerMessagesHaveTheirOwnLookAndAreMarkedAtIndexOne) {
    Tpickeritem& server = *registry.serverMessages();
    const ChatLook& look = server.chatview->look();
    EXPECT_TRUE(look.backColor.isSystem());
    EXPECT_EQ(look.backColor.value & 0xFF, 15);  // button face
    for (const ChatStyleLook& style : look.styles) {
        EXPECT_EQ(style.fontName, "terminal");
        EXPECT_EQ(style.size, 9);
        EXPECT_EQ(style.color.value & 0xFF, 8);  // window text
        EXPECT_TRUE(style.color.isSystem());
    }
    EXPECT_EQ(look.linkColor.value, 0x0006981D);
    EXPECT_EQ((std::array{look.textScaleX1, look.textScaleY1, look.textScaleX2, look.textScaleY2}),
              (std::array{5, 5, 995, 995}));

    registry.openchannel("#a");  // sits after the fixed entries, not in front of index 1
    registry.servermessage("Hello");
    EXPECT_EQ(displayLines(*server.chatview), (Strings{"Hello"}));
    // A server message is added in the Other text style, which becomes the first word's base
    // style.
    EXPECT_EQ(server.chatview->words().front().style.base, static_cast<unsigned>(TextStyle::Other));
    // The server row was never shown, so the message marks it as having new text.
    EXPECT_TRUE(server.newtext);
}

// Rows 3, 4, 5 are #a, #b, #c. Closing the top visible row shows the row below it, closing
// any other row shows the row above; the picker then scrolls back to the top.
TEST_F(RegistryTest, ClosingMovesTheDisplayToANeighbouringRow) {
    // closed names the channel to close, topRow is how far the picker is scrolled first, and
    // nowShown is the row expected to be shown after closing.
    struct Case {
        const char* closed;
        std::size_t topRow;
        const char* nowShown;
    };
    // Rows 3 to 5 are #a, #b and #c. "#b" with top row 4 is the top visible row, so #c below is
    // shown. With top row 0 it is not, so #a above is shown. "#a" with top row 0 gives Public Chat
    // above, and with top row 3 gives #b below.
    for (const Case& c : {Case{"#b", 0, "#a"}, Case{"#b", 4, "#c"}, Case{"#a", 0, "Public Chat"},
                          Case{"#a", 3, "#b"}}) {
        registry.pickersetup();  // set up again: nothing left shown from the round before
        EXPECT_EQ(registry.picker().shownPane(), 0u);
        for (const char* name : {"#a", "#b", "#c"})
            registry.openchannel(name);
        registry.picker().setHeight(44);
        while (registry.picker().topRow() < c.topRow)
            registry.picker().scrollerDown();
        // Stops this round if scrolling went past the wanted top row.
        ASSERT_EQ(registry.picker().topRow(), c.topRow);
        show(*registry.findchannel(c.closed));

        registry.closechannel(c.closed);
        EXPECT_EQ(registry.findchannel(c.closed), nullptr);
        // After closing some row must be shown; a zero pane id here would make the findbypanel
        // lookup below dereference null.
        ASSERT_NE(registry.picker().shownPane(), 0u);
        EXPECT_EQ(registry.findbypanel(registry.picker().shownPane())->name, c.nowShown)
            << c.closed << " with top row " << c.topRow;
        EXPECT_EQ(registry.picker().topRow(), 0u);
    }
}

// Closing a tiled row takes it out of the tiles first. The remaining tiles close up in order, so c
// moves from third to second.
TEST_F(RegistryTest, ClosingATileUntilesItFirst) {
    Tpickeritem& a = registry.openchannel("#a");
    Tpickeritem& b = registry.openchannel("#b");
    Tpickeritem& c = registry.openchannel("#c");
    show(a);
    tile(b);
    tile(c);
    registry.closechannel("#b");
    EXPECT_EQ(a.pickerstate, RowState::FirstTile);
    EXPECT_EQ(c.pickerstate, tileState(2));
    EXPECT_EQ(registry.picker().tiles(), (std::vector{a.id(), c.id()}));
}

// Leaving sends lines and raises an event, which the commands do: the picker only asks.
TEST_F(RegistryTest, ControlClickAsksToLeaveAConversationAndShowsAFixedEntry) {
    Tpickeritem& channel = registry.openchannel("#a");
    Strings asked;
    auto watch = registry.picker().leaveRequested.connect(
        [&](Tpickeritem& record) { asked.push_back(record.name); });

    // The second argument is the control key. The request is only raised, so #a stays open, as the
    // count of 7 below confirms: six fixed rows plus #a.
    registry.picker().leftClick(indexOf(channel), true);
    EXPECT_EQ(asked, Strings{"#a"});

    registry.picker().leftClick(1, true);  // a fixed entry is shown, never closed
    EXPECT_EQ(asked, Strings{"#a"});
    // Control-clicking the fixed row at index 1 shows it instead of raising a leave request.
    EXPECT_EQ(registry.at(1).pickerstate, RowState::Shown);
    EXPECT_EQ(registry.count(), 7u);
}

// Closing with FixedEntries::Keep removes the conversations newest first; a plain closeall removes
// every row, fixed ones included.
TEST_F(RegistryTest, TeardownClosesConversationsLastFirstAndExitRemovesEverything) {
    settings.misc.autoLog = true;
    registry.openchannel("#a");
    registry.openprivate("bob", "");
    registry.opendccchat("carl", "");
    Strings closed;
    auto watch = registry.removed.connect([&](std::uint64_t id) {
        // Records "still listed" if the row can still be found when `removed` fires; otherwise it
        // records the id, so each row must already be gone from the lookups.
        closed.push_back(registry.findbypanel(id) ? "still listed" : std::to_string(id));
    });
    // The rows are Settings, Server Msgs., Public Chat, #a (3), Private Chat, bob (5), DCC Chat,
    // carl (7), Files. Newest first is therefore 7, 5, 3.
    const Strings expected{std::to_string(registry.at(7).id()), std::to_string(registry.at(5).id()),
                           std::to_string(registry.at(3).id())};
    registry.closeall(ConversationRegistry::FixedEntries::Keep);
    EXPECT_EQ(closed, expected);
    EXPECT_EQ(captions(), (Strings{"Settings", "Server Msgs.", "Public Chat", "Private Chat",
                                   "DCC Chat", "Files"}));
    // With autoLog on, closing #a reports on the status line that logging ended, naming its log
    // file.
    EXPECT_TRUE(statusShows("Logging Terminated. (" + (folder / "logs" / "#a.txt").string() + ")"));

    registry.openchannel("#z");
    registry.closeall();
    // Without Keep, even the fixed rows go: the count drops to zero and there is no server message
    // row left.
    EXPECT_EQ(registry.count(), 0u);
    EXPECT_EQ(registry.serverMessages(), nullptr);
    registry.servermessage("nobody listens");  // harmless once the entries are gone
}

TEST_F(RegistryTest, ClosingByNameNeverClosesAFixedEntry) {
    Tpickeritem& channel = registry.openchannel("#a");
    Tpickeritem& chat = registry.openprivate("bob", "");
    // The fixed entries have an empty channel and nick: an empty name must not match them.
    registry.closechannel("");
    registry.closeprivate("");
    registry.closedccchat("");
    EXPECT_EQ(captions(), (Strings{"Settings", "Server Msgs.", "Public Chat", "#a", "Private Chat",
                                   "bob", "DCC Chat", "Files"}));

    const std::uint64_t channelId = channel.id();
    const std::uint64_t chatId = chat.id();
    // Closing by name ignores case, as lookups do; only the six fixed rows remain afterwards.
    registry.closechannel("#A");
    registry.closeprivate("BOB");
    EXPECT_EQ(registry.findbypanel(channelId), nullptr);
    EXPECT_EQ(registry.findbypanel(chatId), nullptr);
    EXPECT_EQ(registry.count(), 6u);
}

// A channel named in an expected join is shown and focused when it opens. Any other channel opens
// hidden with new text.
TEST_F(RegistryTest, ChannelsTheUserJoinsAreShownWhenTheyOpen) {
    std::vector<std::uint64_t> focused;
    auto watch =
        registry.picker().focusRequested.connect([&](std::uint64_t id) { focused.push_back(id); });
    // Shows row 0 first, then clears the focus record, so only focus requests caused by opening
    // channels are counted.
    show(registry.at(0));
    focused.clear();

    // The join text has a leading blank, a comma list of channels and a trailing key. Only the
    // channels "#One" and "#two" are expected.
    registry.expectJoin(" #One,#two key");
    Tpickeritem& invited = registry.openchannel("#invited");  // not asked for: stays hidden
    EXPECT_EQ(invited.pickerstate, RowState::Hidden);
    EXPECT_TRUE(invited.newtext);
    EXPECT_EQ(registry.at(0).pickerstate, RowState::Shown);

    Tpickeritem& one = registry.openchannel("#one");  // the server may spell it otherwise
    EXPECT_EQ(one.pickerstate, RowState::Shown);
    EXPECT_TRUE(one.active);
    EXPECT_FALSE(one.newtext);
    EXPECT_EQ(registry.picker().shownPane(), one.id());
    // Opening the expected channel requests focus exactly once, for that channel's row.
    EXPECT_EQ(focused, std::vector<std::uint64_t>{one.id()});

    // The key is no channel; a confirmation is used up once; a teardown forgets the rest.
    EXPECT_EQ(registry.openchannel("key").pickerstate, RowState::Hidden);
    registry.closechannel("#one");
    // The expectation for #one was used up by its first open, so reopening it stays hidden.
    EXPECT_EQ(registry.openchannel("#one").pickerstate, RowState::Hidden);
    registry.closeall(ConversationRegistry::FixedEntries::Keep);
    // closeall with Keep discarded the pending expectation for #two, so it opens hidden.
    EXPECT_EQ(registry.openchannel("#two").pickerstate, RowState::Hidden);
}

}  // namespace
}  // namespace nalvo::test
