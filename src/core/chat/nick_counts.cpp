#include "core/chat/nick_counts.h"

#include "core/chat/nick_list.h"

namespace nalvo {
namespace {

std::string counted(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

NickCounts countNicks(const NickList& list) {
    NickCounts counts;
    counts.users = list.count();
    for (std::size_t i = 0; i < counts.users; ++i) {
        switch (list.group(i)) {
            case RankGroup::Operator:
                ++counts.operators;
                break;
            case RankGroup::Voiced:
                ++counts.voiced;
                break;
            default:
                ++counts.others;
                break;
        }
    }
    return counts;
}

std::string nickCountsText(const NickCounts& counts) {
    return counted(counts.users, "user", "users") + ": " + counted(counts.operators, "op", "ops") +
           ", " + std::to_string(counts.voiced) + " voiced, " +
           counted(counts.others, "other", "others");
}

}  // namespace nalvo
