#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/chat/conversation_registry.h"

namespace nalvo {

/// The conversations of one network as the handlers of its connection see them: channels and
/// private chats are found, opened and closed among that network's only, and its server lines
/// go to its own "Server Msgs.". Everything that is not a network's own (adding lines, showing,
/// the picker, the status line, DCC chats) goes to the registry as it is.
///
/// A small handle: copy it freely; the registry must outlive it. Made from a registry alone it
/// means the first network, which is all a client with one connection has.
class NetworkConversations {
  public:
    // Implicit on purpose: whatever takes a registry today serves its first network.
    NetworkConversations(ConversationRegistry& registry,  // NOLINT(google-explicit-constructor)
                         NetworkId network = kFirstNetwork)
        : m_registry(&registry), m_network(network) {}

    ConversationRegistry& registry() const { return *m_registry; }
    NetworkId id() const { return m_network; }
    bool owns(const Tpickeritem& record) const { return record.network == m_network; }

    // The network's own.
    const ServerFeatures& serverFeatures() const { return m_registry->serverFeatures(m_network); }
    Tpickeritem& openchannel(const std::string& name) const {
        return m_registry->openchannel(m_network, name);
    }
    Tpickeritem& openprivate(const std::string& nick, const std::string& address) const {
        return m_registry->openprivate(m_network, nick, address);
    }
    void expectJoin(std::string_view channels) const {
        m_registry->expectJoin(m_network, channels);
    }
    Tpickeritem* findchannel(std::string_view name) const {
        return m_registry->findchannel(m_network, name);
    }
    Tpickeritem* findprivate(std::string_view nick) const {
        return m_registry->findprivate(m_network, nick);
    }
    Tpickeritem* serverMessages() const { return m_registry->serverMessages(m_network); }
    void servermessage(std::string_view text) const { m_registry->servermessage(m_network, text); }
    /// The network's conversations, its "Server Msgs." first, in list order.
    std::vector<Tpickeritem*> records() const { return m_registry->records(m_network); }
    void closechannel(std::string_view name) const { m_registry->closechannel(m_network, name); }
    void closeprivate(std::string_view nick) const { m_registry->closeprivate(m_network, nick); }
    /// Closes the network's conversations when its connection went down; "Server Msgs." stays.
    void closeall() const { m_registry->closeNetwork(m_network); }
    /// Names the network in the picker (its server's host, or its NETWORK= name).
    void setCaption(const std::string& caption) const {
        m_registry->setNetworkCaption(m_network, caption);
    }

    // Shared with every network.
    void addline(Tpickeritem& record, std::string_view text, TextStyle style) const {
        m_registry->addline(record, text, style);
    }
    void statusline(const std::string& text) const { m_registry->statusline(text); }
    StatusLine& status() const { return m_registry->status(); }
    Tpickeritem* findbypanel(std::uint64_t id) const { return m_registry->findbypanel(id); }
    Tpickeritem* findbyview(const Tchattext* chatview) const {
        return m_registry->findbyview(chatview);
    }
    void setTitle(Tpickeritem& record, std::string title) const {
        m_registry->setTitle(record, std::move(title));
    }
    void show(Tpickeritem& record) const { m_registry->show(record); }
    PickerState& picker() const { return m_registry->picker(); }
    void setLineTime(std::optional<std::int64_t> unixMillis) const {
        m_registry->setLineTime(unixMillis);
    }
    std::optional<std::int64_t> lineTime() const { return m_registry->lineTime(); }
    void setLineReplayed(bool replayed) const { m_registry->setLineReplayed(replayed); }
    bool lineReplayed() const { return m_registry->lineReplayed(); }
    void closeconversation(Tpickeritem& record, bool quitting) const {
        m_registry->closeconversation(record, quitting);
    }
    void closedccchat(std::string_view nick) const { m_registry->closedccchat(nick); }
    void startLogging(Tpickeritem& record) const { m_registry->startLogging(record); }
    void stopLogging(Tpickeritem& record) const { m_registry->stopLogging(record); }

  private:
    ConversationRegistry* m_registry;
    NetworkId m_network;
};

}  // namespace nalvo
