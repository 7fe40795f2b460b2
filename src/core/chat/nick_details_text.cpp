#include "core/chat/nick_details_text.h"

#include "core/chat/nick_list.h"

namespace nalvo {

std::string nickDetailsText(const NickList& list, std::size_t index) {
    const NickList::Item& item = list.at(index);
    std::string text = item.nick;
    if (const NickList::Details* details = list.details(item.nick)) {
        if (!details->realName.empty()) text += "\nReal name: " + details->realName;
        if (!details->address.empty()) text += "\n" + details->address;
        if (!details->account.empty()) text += "\nLogged in as " + details->account;
    }
    if (item.bot) text += "\nBot";
    if (item.away) text += "\nAway";
    return text;
}

}  // namespace nalvo
