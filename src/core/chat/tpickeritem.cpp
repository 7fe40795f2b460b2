/*
 * Builds a conversation record whose registry key and caption both start as the given caption, and
 * maps a nick-list rank group to the user's channel status.
 */
#include "core/chat/tpickeritem.h"

namespace nalvo {

Tpickeritem::Tpickeritem(std::uint64_t id, PickerKind kindCode, ConversationClass classNumber,
                         std::string caption, Clock& clock, StatusLine& status,
                         std::filesystem::path programFolder)
    : kind(kindCode),
      key(caption),
      name(std::move(caption)),
      classCode(classNumber),
      log(clock, status, std::move(programFolder)),
      m_id(id) {}

MyStatus myStatusOfRank(RankGroup group) {
    if (group == RankGroup::Operator) return MyStatus::Op;
    if (group == RankGroup::Voiced) return MyStatus::Voice;
    // Any group other than Operator and Voiced gives Slime.
    return MyStatus::Slime;
}

}  // namespace nalvo
