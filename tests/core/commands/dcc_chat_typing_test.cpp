#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/chat/registry_fixture.h"
#include "core/commands/typed_text.h"
#include "core/events/event_engine.h"
#include "core/events/event_sounds.h"
#include "fakes/fake_sound.h"
#include "fakes/recording_session.h"

namespace nalvo::test {
namespace {

using Strings = std::vector<std::string>;

// Typed text on a DCC chat's connection, recorded as written: the whole client has no DCC
// chat sockets yet.
class DccChatTypingTest : public RegistryTest {
  protected:
    FakeSoundOutput sound;
    EventSounds sounds{sound, settings.sound, folder.path()};
    EventEngine events{sounds};
    RecordingSession session;
    Strings written;
    TypedText typed{{.conversations = registry,
                     .settings = settings,
                     .events = events,
                     .session = session,
                     .runcommand = [](Tpickeritem*, ConversationClass, const std::string&,
                                      const std::string&) {},
                     .writedccchat = [this](Tpickeritem&,
                                            const std::string& bytes) { written.push_back(bytes); },
                     .confirm = [](const std::string&) { return true; }}};
};

TEST_F(DccChatTypingTest, EveryLineWrittenToTheChatEndsInLfAlone) {
    Tpickeritem& dcc = registry.opendccchat("dave", "127.0.0.1");
    const struct {
        const char* name;
        std::string typed;
        Strings written;
        Strings sent;
    } cases[] = {
        {"pasted lines", "one\r\ntwo\nthree", {"one\n", "two\n", "three\n"}, {}},
        {"paste ending in a break", "solo\r\n", {"solo\n"}, {}},
        // The text after the nick goes to the chat as typed; the request goes to the server.
        {"sound request", "!dave  ding.wav", {" ding.wav\n"}, {"PRIVMSG dave :!dave ding.wav"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        written.clear();
        typed.sendtyped(dcc, dcc.classCode, c.typed);
        EXPECT_EQ(written, c.written);
        EXPECT_EQ(session.take(), c.sent);
    }
}

}  // namespace
}  // namespace nalvo::test
