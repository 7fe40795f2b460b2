/*
 * Front for DCC file transfers. It owns the Sending and Receiving row lists and passes each
 * request to its FileSender or FileReceiver. The receiver is given a hook that lets an incoming
 * SEND be claimed as the answer to one of the sender's passive offers. Both sides get a port list
 * that joins the transfers' ports with the chat ports. Teardown, per network or for all, cancels
 * both directions.
 */
#include "core/dcc/dcc_transfers.h"
#include "core/common/wiring.h"

#include "core/ports/launcher.h"

namespace nalvo {

namespace {
// Ids are collected first and removed afterwards, so the row list is not changed while it is being
// walked.
void removeDead(TransferRows& rows) {
    std::vector<std::uint64_t> dead;
    for (const TransferRow& row : rows.rows())
        if (isDeadStatus(row.status)) dead.push_back(row.id);
    for (const std::uint64_t id : dead)
        rows.remove(id);
}
}  // namespace

// m_parts is declared before the sender and receiver, so it is built first, and both can take a
// reference to it.
DccTransfers::DccTransfers(TransferParts parts)
    : m_parts(std::move(parts)),
      m_sender(m_parts, m_sendingRows, [this] { return allPorts(); }),
      m_receiver(
          m_parts, m_receivingRows,
          [this](NetworkId network, const std::string& nick, const DccRequest& request) {
              // Only a SEND can answer a passive offer. When passiveReply matches it to one of the
              // user's, the receiver goes no further with it.
              return request.kind == DccRequestKind::Send &&
                     m_sender.passiveReply(network, nick, request);
          },
          [this] { return allPorts(); }) {
    // chatPorts and ignoreadd are later called without a test for emptiness, so they are named
    // here for the wiring check.
    requireWired("DccTransfers",
                 {{"chatPorts", bool(m_parts.chatPorts)}, {"ignoreadd", bool(m_parts.ignoreadd)}});
}

void DccTransfers::sendfile(NetworkId network, const std::string& nick, const std::string& file,
                            const std::string& folder, int theme) {
    m_sender.sendfile(network, nick, file, folder, theme);
}

void DccTransfers::inboundDccSend(NetworkId network, const std::string& nick,
                                  const std::string& userHost, const std::string& text) {
    m_receiver.inboundDccSend(network, nick, userHost, text);
}

void DccTransfers::inboundDccAccept(NetworkId network, const std::string& nick,
                                    const std::string& text) {
    m_receiver.inboundDccAccept(network, nick, text);
}

void DccTransfers::inboundDccResume(NetworkId network, const std::string& nick,
                                    const std::string& text) {
    // Only a well-formed RESUME reaches the sender. Any other text or kind is dropped without a
    // word.
    if (const std::optional<DccRequest> request = parseDccRequest(text))
        if (request->kind == DccRequestKind::Resume)
            m_sender.inboundDccResume(network, nick, *request);
}

void DccTransfers::resetPrompts(NetworkId network) {
    m_receiver.resetPrompts(network);
}

void DccTransfers::closeNetwork(NetworkId network) {
    m_sender.canceloutbound(network);
    m_receiver.cancelinbound(network);
}

void DccTransfers::closeAll() {
    m_sender.cancelalloutbound();
    m_receiver.cancelallinbound();
}

void DccTransfers::sweeppendingresumes() {
    m_receiver.expireresumes();
}

void DccTransfers::releaseTransfers() {
    closeAll();
}

std::vector<int> DccTransfers::usedPorts() const {
    std::vector<int> ports = m_sender.usedPorts();
    const std::vector<int> receiving = m_receiver.usedPorts();
    ports.insert(ports.end(), receiving.begin(), receiving.end());
    return ports;
}

// usedPorts gives the chats only the transfers' ports. allPorts adds the chat ports for the
// transfers' own new listeners.
std::vector<int> DccTransfers::allPorts() const {
    std::vector<int> ports = usedPorts();
    const std::vector<int> chats = m_parts.chatPorts();
    ports.insert(ports.end(), chats.begin(), chats.end());
    return ports;
}

void DccTransfers::removeSendingRows(const std::vector<std::uint64_t>& ids) {
    m_sender.removeRows(ids);
}

void DccTransfers::removeReceivingRows(const std::vector<std::uint64_t>& ids) {
    m_receiver.removeRows(ids);
}

void DccTransfers::removeDeadSendingRows() {
    removeDead(m_sendingRows);
}

void DccTransfers::removeDeadReceivingRows() {
    removeDead(m_receivingRows);
}

// finishedFile gives a path only for a row showing "Done.", so nothing opens for any other row.
void DccTransfers::openReceivedFile(std::uint64_t row) {
    if (const auto file = m_receiver.finishedFile(row))
        m_parts.launcher.openDocument(file->string());
}

void DccTransfers::openReceivedFolder(std::uint64_t row) {
    if (const auto folder = m_receiver.folderOf(row))
        m_parts.launcher.openDocument(folder->string());
}

}  // namespace nalvo
