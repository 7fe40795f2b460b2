/*
 * Passes each numeric-reply hand-off from the NumericPeers interface straight to the part in Parts
 * that owns it. The only branching is in monitorReply, which picks one of three notify-watch calls
 * by the numeric's value.
 */
#include "core/app/client_numeric_peers.h"

#include "core/app/channel_list_page.h"
#include "core/commands/request_replies.h"
#include "core/events/event_engine.h"
#include "core/net/message_handler.h"
#include "core/settings/notify_watch.h"

namespace nalvo {

void ClientNumericPeers::channelModes(const std::string& channelAndModes) {
    m_parts.messages.channelModes(channelAndModes);
}

void ClientNumericPeers::raiseEvent(Tpickeritem* conversation, const std::string& name,
                                    const std::vector<std::string>& values) {
    m_parts.events.RaiseEvent(conversation, name, values);
}

void ClientNumericPeers::userhostReply(const std::string& nick, const std::string& host) {
    m_parts.replies.userhostReply(nick, host);
}

void ClientNumericPeers::isonReply(const std::string& names) {
    m_parts.notify.isonReply(names);
}

void ClientNumericPeers::monitorReply(int numeric, const std::string& targets) {
    // 730 goes to monitorOnline and 731 to monitorOffline; every other numeric lands in
    // monitorRefused, so a caller passing, say, 999 gets the refused path.
    if (numeric == 730)
        m_parts.notify.monitorOnline(targets);
    else if (numeric == 731)
        m_parts.notify.monitorOffline(targets);
    else
        m_parts.notify.monitorRefused(targets);
}

void ClientNumericPeers::whoisReply(int numeric, const IrcMessage& reply) {
    m_parts.replies.whoisReply(numeric, reply);
}

void ClientNumericPeers::namesReply(const std::string& channel, const std::string& names) {
    m_parts.replies.namesReply(channel, names);
}

void ClientNumericPeers::namesEnd(const std::string& channel) {
    m_parts.replies.namesEnd(channel);
}

void ClientNumericPeers::banReply(const std::string& channel, const std::string& mask) {
    m_parts.replies.banReply(channel, mask);
}

void ClientNumericPeers::banListEnd(const std::string& channel) {
    m_parts.replies.banListEnd(channel);
}

// Only the list button is switched here; the join-selected button is switched through ClientPeers.
void ClientNumericPeers::setChannelListEnabled(bool on) {
    m_parts.channelListPage.setListEnabled(on);
}

}  // namespace nalvo
