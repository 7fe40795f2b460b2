#pragma once

#include <string>

#include "core/net/server_line.h"

namespace nalvo {

class MessageContext;
class Tpickeritem;

/// MODE lines for channels with a conversation: the mode flags, key and limit, operator and
/// voice ranks in the nick list, the notices and the mode events. The synthetic line the
/// channel-modes reply makes (nick `kSyntheticNick`, user "mode", host "bypass") changes the
/// state silently.
class ModeHandler {
  public:
    static constexpr const char* kSyntheticNick = "joinmodecuziamawhanger";

    explicit ModeHandler(MessageContext& context) : m_context(context) {}

    void handle(const UserShape& line);

  private:
    struct Change {
        char sign = '+';
        char letter = 0;
        bool hasParameter = false;
        std::string parameter;
    };

    void apply(Tpickeritem& channel, const Change& change, const std::string& setter, bool quiet);
    void applyFlag(Tpickeritem& channel, const Change& change, const std::string& setter,
                   bool quiet);
    void applyRank(Tpickeritem& channel, const Change& change, const std::string& setter,
                   bool quiet);

    MessageContext& m_context;
};

}  // namespace nalvo
