#include "core/common/event_list.h"

namespace nalvo {

namespace {

// Index 3 really reads "as Left IRC": handlers raise it with that spelling.
constexpr std::array<EventInfo, kEventCount> kEvents{{
    {"You Connecting to Server", true},
    {"You Disconnecting from Server", true},
    {"A User on your Notify List has Joined IRC", false},
    {"A User on your Notify List as Left IRC", false},
    {"You Joining Channel", true},
    {"You Leaving Channel", true},
    {"You Being Kicked from Channel", true},
    {"A User is Joining Channel", false},
    {"A User is Leaving Channel", false},
    {"A User is Kicked from Channel", false},
    {"A User is Quitting IRC", false},
    {"You Receiving Invitation to Join a Channel", false},
    {"You are Promoted to Channel Operator", true},
    {"You are No longer Channel Operator", false},
    {"You are Promoted to Channel Voice", false},
    {"You are No longer Channel Voice", false},
    {"A User is Promoted to Channel Operator", false},
    {"A User is No longer Channel Operator", false},
    {"A User is Promoted to Channel Voice", false},
    {"A User is No longer Channel Voice", false},
    {"Someone being Banned", false},
    {"Someone being UnBanned", false},
    {"You Changing Nickname", true},
    {"A User is Changing Nickname", false},
    {"A User is Requesting a Private Chat", true},
    {"Inbound Message", false},
    {"Inbound Action", false},
    {"You Sending Message", false},
    {"A User is Requesting a DCC Chat", true},
    {"Inbound DCC File Transfer Request", false},
    {"Inbound DCC File Transfer Finish", false},
    {"Outbound DCC File Transfer Finish", false},
    {"You are being Flooded", true},
    {"Channel Topic has Changed", false},
    {"Channel Mode has Changed", false},
}};

}  // namespace

const std::array<EventInfo, kEventCount>& eventList() {
    return kEvents;
}

}  // namespace nalvo
