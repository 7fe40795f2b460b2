#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/dcc/file_receiver.h"
#include "core/dcc/file_sender.h"
#include "core/dcc/transfer_parts.h"
#include "core/dcc/transfer_rows.h"

namespace nalvo {

/// DCC file transfers both ways: the "Sending" and "Receiving" lists and what the rest of
/// the client asks of them (offers to make, requests that arrive, the sweeps, the teardown).
class DccTransfers {
  public:
    explicit DccTransfers(TransferParts parts);
    DccTransfers(const DccTransfers&) = delete;
    DccTransfers& operator=(const DccTransfers&) = delete;

    // Each transfer belongs to the network of the offer that started it.

    /// Offers folder/file to nick on the network (`/dcc send`, a sound another user asked
    /// for...).
    void sendfile(NetworkId network, const std::string& nick, const std::string& file,
                  const std::string& folder, int theme);
    void inboundDccSend(NetworkId network, const std::string& nick, const std::string& userHost,
                        const std::string& text);
    void inboundDccAccept(NetworkId network, const std::string& nick, const std::string& text);
    void inboundDccResume(NetworkId network, const std::string& nick, const std::string& text);
    /// The network's connection is lost: an open file prompt's answer about one of its offers
    /// is dropped, its queued offers too.
    void resetPrompts(NetworkId network);
    /// Ends the network's transfers without a word (its connection is lost).
    void closeNetwork(NetworkId network);
    /// Ends every transfer without a word.
    void closeAll();
    /// Forgets resume requests the senders never accepted.
    void sweeppendingresumes();
    /// Ends everything at exit.
    void releaseTransfers();

    /// The ports transfers listen on, which DCC chats must not take.
    std::vector<int> usedPorts() const;
    /// The file server, which takes uploads in ratio mode and keeps the best rate.
    void setFileServer(FileServerHooks* fileServer) { m_parts.fileServer = fileServer; }

    TransferRows& sendingRows() { return m_sendingRows; }
    TransferRows& receivingRows() { return m_receivingRows; }
    FileSender& sender() { return m_sender; }
    FileReceiver& receiver() { return m_receiver; }

    // The buttons of the Files page.
    void removeSendingRows(const std::vector<std::uint64_t>& ids);
    void removeReceivingRows(const std::vector<std::uint64_t>& ids);
    void removeDeadSendingRows();
    void removeDeadReceivingRows();
    /// Opens a received file (only a row that shows "Done.") with its application.
    void openReceivedFile(std::uint64_t row);
    /// Opens the folder a received file is in.
    void openReceivedFolder(std::uint64_t row);

  private:
    std::vector<int> allPorts() const;

    TransferParts m_parts;
    TransferRows m_sendingRows;
    TransferRows m_receivingRows;
    FileSender m_sender;
    FileReceiver m_receiver;
};

}  // namespace nalvo
