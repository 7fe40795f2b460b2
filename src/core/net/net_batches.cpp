#include "core/net/net_batches.h"

namespace nalvo {

namespace {

bool isPlayback(const std::string& type) {
    return type == "znc.in/playback" || type == "chathistory" || type == "draft/chathistory";
}

}  // namespace

NetBatches::Open* NetBatches::find(const std::string& id) {
    for (Open& open : m_open)
        if (open.id == id) return &open;
    return nullptr;
}

const NetBatches::Open* NetBatches::find(const std::string& id) const {
    for (const Open& open : m_open)
        if (open.id == id) return &open;
    return nullptr;
}

bool NetBatches::replayed(const IrcMessage& message) const {
    const std::string* id = message.tag("batch");
    const Open* open = id != nullptr ? find(*id) : nullptr;
    return open != nullptr && open->playback;
}

bool NetBatches::take(const IrcMessage& message, const std::function<void(const NetBatch&)>& done) {
    if (message.command == "BATCH" && !message.hasUserAddress()) {
        const std::string& reference = message.param(0);
        if (reference.size() < 2) return true;
        const std::string id = reference.substr(1);
        if (reference.front() == '+') {
            if (find(id) != nullptr || m_open.size() >= kMaxOpen) return true;
            Open open;
            open.id = id;
            open.batch.type = message.param(1);
            open.held = open.batch.type == "netsplit" || open.batch.type == "netjoin";
            open.playback = isPlayback(open.batch.type) || replayed(message);
            open.batch.serverA = message.param(2);
            open.batch.serverB = message.param(3);
            m_open.push_back(std::move(open));
        } else if (reference.front() == '-') {
            for (auto it = m_open.begin(); it != m_open.end(); ++it) {
                if (it->id != id) continue;
                const Open closed = std::move(*it);
                m_open.erase(it);
                if (closed.held) done(closed.batch);
                break;
            }
        }
        return true;
    }
    const std::string* id = message.tag("batch");
    if (id == nullptr) return false;
    Open* open = find(*id);
    if (open == nullptr || !open->held) return false;
    NetBatch& batch = open->batch;
    if (batch.lines.size() + batch.others.size() >= kMaxLines) return false;
    const bool member =
        message.hasUserAddress() && message.command == (batch.type == "netsplit" ? "QUIT" : "JOIN");
    (member ? batch.lines : batch.others).push_back(message);
    return true;
}

}  // namespace nalvo
