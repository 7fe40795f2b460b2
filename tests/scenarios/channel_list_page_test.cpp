#include <fstream>

#include "scenarios/client_scenario.h"

namespace nalvo::test {
namespace {

using ChannelListPageTest = ClientScenario;

TEST_F(ChannelListPageTest, GetChannelListAsksPlainlyOrLetsTheServerFilter) {
    const struct {
        const char* prefix;
        bool special;
        const char* sent;
    } cases[] = {
        {"irc.example.net", false, "LIST\r\n"},
        {"irc.example.net", true, "LIST >5,<80\r\n"},
        {"Paris.FR.EU.Undernet.org", false, "LIST >5,<80\r\n"},
    };
    for (const auto& c : cases) {
        client->connection().learnServerPrefix(c.prefix);
        client->channelList().filter().specialProcessing = c.special;
        client->channelList().filter().minUsers = 5;
        client->channelList().filter().maxUsers = 80;
        ChannelListPage& page = client->channelListPage();
        page.setListEnabled(true);
        page.getChannelList();
        EXPECT_EQ(server->takeWritten(), c.sent) << c.prefix;
        EXPECT_EQ(status(), "Requesting Channel List...");
        EXPECT_FALSE(page.listEnabled());
        page.getChannelList();  // a second request waits for the first list
        EXPECT_EQ(server->takeWritten(), "");
    }
}

TEST_F(ChannelListPageTest, ReceivedListJoinsAndBecomesAFavourite) {
    ChannelListPage& page = client->channelListPage();
    page.getChannelList();
    server->takeWritten();
    feed(":irc.example.net 321 alpha Channel :Users  Name");
    feed(":irc.example.net 322 alpha #zoo 4 :animals and their keepers");
    feed(":irc.example.net 322 alpha #apple 9 :fruit");
    feed(":irc.example.net 323 alpha :End of LIST");
    EXPECT_TRUE(page.listEnabled());
    EXPECT_EQ(client->channelList().currentListLabel(), "Current List:  irc_example_net.chn");
    EXPECT_EQ(page.archives(), std::vector<std::string>{"irc_example_net.chn"});

    page.joinSelected(1);  // in name order: #apple, #zoo
    EXPECT_EQ(server->takeWritten(), "JOIN #zoo\r\n");
    EXPECT_EQ(status(), "Trying to Join #zoo.");

    page.addSelectedToFavourites(1);
    EXPECT_EQ(status(), "#zoo added to Favorite Channels List.");
    const FavouriteChannel favourite = client->favourites().at(0);
    EXPECT_EQ(favourite.channel, "#zoo");
    EXPECT_EQ(favourite.description, "animals and their keepers");

    client->channelList().filter().minUsers = 5;
    page.refilter();
    EXPECT_EQ(status(), "Channel List Ready (1 of 2 Channels shown).");
}

// Anybody can set a channel's topic: a favourite made from the list runs no command from it
// when the channel is joined.
TEST_F(ChannelListPageTest, AFavouriteFromTheListRunsNothingFromItsTopic) {
    ChannelListPage& page = client->channelListPage();
    page.getChannelList();
    feed(":irc.example.net 321 alpha Channel :Users  Name");
    feed(":irc.example.net 322 alpha #trap 4 :come in\x82\x82\x82/quit");
    feed(":irc.example.net 323 alpha :End of LIST");
    page.addSelectedToFavourites(0);
    server->takeWritten();

    client->favouritesPage().join(0);
    EXPECT_EQ(server->takeWritten(), "JOIN #trap\r\n");
    feed(":alpha!a@h JOIN #trap");
    EXPECT_EQ(server->takeWritten(), "MODE #trap\r\n");
    EXPECT_EQ(client->favourites().at(0).commands, "");
}

TEST_F(ChannelListPageTest, ArchivesLoadWithTheirNoticesAndAreDeleted) {
    ChannelListPage& page = client->channelListPage();
    std::ofstream(folder() / "logs" / "old_net.chn") << "2\n#one 3 first\n#two 4 second\n";
    page.loadArchive("old_net.chn");
    EXPECT_TRUE(statusShows("Importing Archived Channel List (old_net.chn)..."));
    EXPECT_EQ(status(), "Archived Channel List Loaded.");
    EXPECT_EQ(client->channelList().shown().size(), 2u);
    EXPECT_EQ(client->channelList().currentListLabel(), "Current List: old_net.chn");

    page.deleteArchive("old_net.chn");
    EXPECT_TRUE(page.archives().empty());
    page.loadArchive("old_net.chn");
    EXPECT_EQ(status(), "Can't Open old_net.chn");
    EXPECT_TRUE(page.listEnabled());
}

TEST_F(ChannelListPageTest, FavouritesJoinWithKeysInviteAndOpenTheirWebsite) {
    FavouriteChannels& favourites = client->favourites();
    FavouritesPage& page = client->favouritesPage();
    favourites.addTyped({"keyed", "with a key", "sesame", "https://example.org/keyed", ""});
    favourites.addTyped({"#open", "", "", "", ""});
    EXPECT_EQ(favourites.at(0).channel, "#keyed");

    page.join(0);
    EXPECT_EQ(server->takeWritten(), "JOIN #keyed sesame\r\n");
    page.joinTyped("  typed ", "  key ");
    EXPECT_EQ(server->takeWritten(), "JOIN #typed key\r\n");
    page.joinTyped("  ", "");
    EXPECT_EQ(server->takeWritten(), "");
    // A name already starting with one of the server's channel types is joined as typed.
    page.joinTyped("&local", "");
    EXPECT_EQ(server->takeWritten(), "JOIN #&local\r\n");
    feed(":irc.example.net 005 alpha CHANTYPES=#& :are supported by this server");
    page.joinTyped("&local", "");
    EXPECT_EQ(server->takeWritten(), "JOIN &local\r\n");

    page.invite(" bob ", "#keyed ");
    EXPECT_EQ(server->takeWritten(), "INVITE bob #keyed\r\n");
    EXPECT_EQ(status(), "Invited bob to #keyed.");

    page.openWebsite(0);
    page.openWebsite(1);  // no website: nothing opens
    EXPECT_EQ(fakes.launcher.urls, std::vector<std::string>{"https://example.org/keyed"});

    EXPECT_EQ(favourites.remove(1), 0);
    EXPECT_EQ(favourites.remove(0), -1);
}

TEST_F(ChannelListPageTest, ListCommandShowsThePageWithItsFilterAndAsksTheServer) {
    ChannelListPage& page = client->channelListPage();
    int filterShown = 0;
    const auto watch = page.filterChanged.connect([&] { ++filterShown; });
    Tpickeritem& serverView = *client->conversations().serverMessages();
    client->commands().runcommand(&serverView, ConversationClass::Fixed, "", "/list  zoo ");
    EXPECT_EQ(server->takeWritten(), "LIST\r\n");
    EXPECT_TRUE(client->channelList().filter().keywordOn);
    EXPECT_EQ(client->channelList().filter().keyword, "zoo");
    EXPECT_EQ(filterShown, 1);
    const Tpickeritem* displayed =
        client->conversations().findbypanel(client->conversations().picker().shownPane());
    ASSERT_NE(displayed, nullptr);
    EXPECT_EQ(displayed->kind, PickerKind::PublicChat);

    feed(
        ":irc.example.net 321 alpha Channel :Users  Name\r\n"
        ":irc.example.net 322 alpha #zoo 4 :animals\r\n"
        ":irc.example.net 322 alpha #apple 9 :fruit\r\n"
        ":irc.example.net 323 alpha :End of LIST");
    EXPECT_EQ(status(), "Channel List Ready (1 of 2 Channels shown).");

    // Without a filter every channel is listed; while a list arrives no second one is asked.
    client->commands().runcommand(&serverView, ConversationClass::Fixed, "", "/LIST");
    EXPECT_EQ(server->takeWritten(), "LIST\r\n");
    EXPECT_FALSE(client->channelList().filter().keywordOn);
    EXPECT_EQ(client->channelList().filter().keyword, "zoo");
    client->commands().runcommand(&serverView, ConversationClass::Fixed, "", "/list");
    EXPECT_EQ(server->takeWritten(), "");
    EXPECT_EQ(status(), "The Channel List is still arriving.");

    client->connection().Disconnect();
    client->commands().runcommand(&serverView, ConversationClass::Fixed, "", "/list x");
    EXPECT_EQ(status(), "The Channel List needs a connection to a server.");
}

}  // namespace
}  // namespace nalvo::test
