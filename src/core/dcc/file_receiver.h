#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/chat/network_id.h"
#include "core/dcc/dcc_request.h"
#include "core/dcc/live_transfers.h"
#include "core/dcc/transfer_parts.h"
#include "core/dcc/transfer_rows.h"

namespace nalvo {

class Timer;

/// What starts one inbound transfer (`receivefile`).
struct ReceiveOrder {
    /// The network of the offer: requests and answers go out there.
    NetworkId network = kFirstNetwork;
    std::string nick;
    /// The offered name as it goes back into requests (quotes included when it had them).
    std::string offeredName;
    /// The safe name the file is written under.
    std::string fileName;
    std::filesystem::path folder;
    std::uint64_t size = 0;
    std::string address;  ///< dotted
    std::uint16_t port = 0;
    std::uint64_t resumePosition = 0;
    /// A passive offer's token: the user's side listens and tells the sender where.
    std::string token;
};

/// Other users' files coming in (`inboundtransfers`): offers taken, asked about or ignored
/// as the settings say, the receive filters choosing the folder, the connection to the
/// sender (or, for a passive offer, the sender's connection to a port of the user's), the
/// data written and acknowledged, resume through DCC RESUME and DCC ACCEPT, and the
/// "Receiving" list.
class FileReceiver {
  public:
    /// Seconds a finished or broken transfer stays before it is removed.
    static constexpr int kLingerSeconds = 5;
    /// Seconds a resume request waits for the sender's DCC ACCEPT.
    static constexpr int kResumeLifeSeconds = 240;

    /// `passiveReplies` takes a DCC SEND that answers one of the user's own passive offers.
    FileReceiver(
        TransferParts& parts, TransferRows& rows,
        std::function<bool(NetworkId, const std::string&, const DccRequest&)> passiveReplies,
        std::function<std::vector<int>()> otherPorts);
    ~FileReceiver();
    FileReceiver(const FileReceiver&) = delete;
    FileReceiver& operator=(const FileReceiver&) = delete;

    /// A CTCP "DCC SEND ..." from nick on the network.
    void inboundDccSend(NetworkId network, const std::string& nick, const std::string& userHost,
                        const std::string& text);
    /// A CTCP "DCC ACCEPT ..." from nick on the network.
    void inboundDccAccept(NetworkId network, const std::string& nick, const std::string& text);
    void receivefile(const ReceiveOrder& order);
    /// Ends every transfer and forgets resume requests and queued offers, without a word.
    void cancelallinbound();
    /// The same for the transfers, resumes and offers of one network (its connection went).
    void cancelinbound(NetworkId network);
    /// Forgets resume requests older than kResumeLifeSeconds.
    void expireresumes();
    /// The network's connection is gone: a prompt still open about one of its offers answers
    /// nothing and its queued offers are dropped.
    void resetPrompts(NetworkId network);
    /// "Remove a File Transfer Task from List Below".
    void removeRows(const std::vector<std::uint64_t>& ids);
    /// The ports passive receives listen on.
    std::vector<int> usedPorts() const;
    std::size_t activeCount() const { return m_transfers.size(); }
    std::size_t pendingResumeCount() const { return m_resumes.size(); }
    /// The received file of a row that shows "Done.", for opening it.
    std::optional<std::filesystem::path> finishedFile(std::uint64_t row) const;
    /// The folder of a row's file.
    std::optional<std::filesystem::path> folderOf(std::uint64_t row) const;

  private:
    struct Transfer;
    struct Offer;
    struct Resume {
        ReceiveOrder order;
        std::int64_t createdMs = 0;
    };
    enum class Status { Looking, Connected, Receiving, Done, KilledBySender, Ended };

    void handleOffer(NetworkId network, const std::string& nick, const std::string& userHost,
                     const std::string& text);
    void ask(const Offer& offer);
    void requestResume(const Offer& offer, const std::filesystem::path& folder);
    std::filesystem::path receiveFolder() const;
    void onConnected(Transfer& transfer);
    void onData(Transfer& transfer);
    void onDisconnected(Transfer& transfer);
    void onTimer();
    void fail(Transfer& transfer, const std::string& status, bool announce = false);
    void event(const char* name, const Transfer& transfer);
    std::vector<std::filesystem::path> pathsInUse() const;
    std::int64_t now() const;

    TransferParts& m_parts;
    TransferRows& m_rows;
    std::function<bool(NetworkId, const std::string&, const DccRequest&)> m_passiveReplies;
    std::function<std::vector<int>()> m_otherPorts;
    LiveTransfers<Transfer> m_transfers;
    std::vector<Resume> m_resumes;  // `pendingresumes`
    struct Queued {
        NetworkId network = kFirstNetwork;
        std::string nick, userHost, text;
    };
    std::deque<Queued> m_queued;  // `queuedfileoffers`
    bool m_promptOpen = false;
    /// The network of the offer the open prompt asks about; set when that connection is lost
    /// while the prompt is open: its answer is dropped.
    NetworkId m_promptNetwork = kFirstNetwork;
    bool m_promptNetworkReset = false;
    std::unique_ptr<Timer> m_timer;
};

}  // namespace nalvo
