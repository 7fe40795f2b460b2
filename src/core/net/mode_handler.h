#pragma once

#include <string>
#include <string_view>

#include "core/net/irc_message.h"

namespace nalvo {

class MessageContext;
class Tpickeritem;

/// MODE lines for channels with a conversation: the mode flags, key and limit, operator and
/// voice ranks in the nick list, the notices and the mode events. The channel-modes reply
/// changes the state silently; its changes name `kSyntheticNick` as their setter.
class ModeHandler {
  public:
    static constexpr const char* kSyntheticNick = "joinmodecuziamawhanger";

    explicit ModeHandler(MessageContext& context) : m_context(context) {}

    /// A MODE line of a user, or of a server in its own name.
    void handle(const IrcMessage& line);
    /// "#channel +modes params" as the channel-modes reply gives it.
    void channelModesReply(std::string_view channelAndModes);

  private:
    struct Change {
        char sign = '+';
        char letter = 0;
        bool hasParameter = false;
        std::string parameter;
    };

    void applyAll(std::string_view target, std::string_view text, const std::string& setter,
                  bool quiet);
    void apply(Tpickeritem& channel, const Change& change, const std::string& setter, bool quiet);
    void applyFlag(Tpickeritem& channel, const Change& change, const std::string& setter,
                   bool quiet);
    void applyRank(Tpickeritem& channel, const Change& change, const std::string& setter,
                   bool quiet);

    MessageContext& m_context;
};

}  // namespace nalvo
