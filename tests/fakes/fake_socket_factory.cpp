/*
 * Hands out fake streams and listeners that register themselves through adopt() when built and
 * call forget() when destroyed, so the factory keeps one slot per socket ever made, in creation
 * order. A destroyed stream's slot becomes nullptr instead of being erased, which keeps every
 * index a test holds valid. What that stream had written and nobody took is saved under its index,
 * and its address maps back to that index.
 */
#include "fakes/fake_socket_factory.h"

#include <algorithm>
#include <utility>

namespace nalvo::test {

// Sockets or listeners that outlive the factory lose their back pointer here, so their destructors
// skip forget() on a factory that is gone.
FakeSocketFactory::~FakeSocketFactory() {
    for (FakeStreamSocket* socket : m_streams)
        if (socket) socket->m_factory = nullptr;
    for (FakeListener* listener : m_listeners)
        if (listener) listener->m_factory = nullptr;
}

std::unique_ptr<StreamSocket> FakeSocketFactory::createStream() {
    return std::make_unique<FakeStreamSocket>(this);
}

std::unique_ptr<Listener> FakeSocketFactory::createListener() {
    return std::make_unique<FakeListener>(this);
}

FakeStreamSocket* FakeSocketFactory::stream(std::size_t index) const {
    return index < m_streams.size() ? m_streams[index] : nullptr;
}

FakeStreamSocket* FakeSocketFactory::lastStream() const {
    return m_streams.empty() ? nullptr : m_streams.back();
}

FakeListener* FakeSocketFactory::listener(std::size_t index) const {
    return index < m_listeners.size() ? m_listeners[index] : nullptr;
}

FakeListener* FakeSocketFactory::lastListener() const {
    return m_listeners.empty() ? nullptr : m_listeners.back();
}

bool FakeSocketFactory::holds(const FakeStreamSocket* socket) const {
    return socket && std::find(m_streams.begin(), m_streams.end(), socket) != m_streams.end();
}

int FakeSocketFactory::listenRefusal(std::uint16_t port) const {
    auto found = m_listenRefusals.find(port);
    return found == m_listenRefusals.end() ? 0 : found->second;
}

// For a destroyed slot the saved text comes back; an index past the end, or a slot with nothing
// saved, gives an empty string.
std::string FakeSocketFactory::writtenBy(std::size_t index) const {
    if (index >= m_streams.size()) return {};
    if (m_streams[index]) return m_streams[index]->written();
    const auto kept = m_writtenByDestroyed.find(index);
    return kept == m_writtenByDestroyed.end() ? std::string() : kept->second;
}

// Live streams are searched first because a new stream may be allocated at a destroyed one's
// address; only when no live stream matches is the saved text taken, and exchange leaves it empty
// so a second call returns "".
std::string FakeSocketFactory::takeWrittenBy(const FakeStreamSocket* socket) {
    for (FakeStreamSocket* stream : m_streams)
        if (stream && stream == socket) return stream->takeWritten();
    const auto index = m_destroyedIndex.find(socket);
    if (index == m_destroyedIndex.end()) return {};
    return std::exchange(m_writtenByDestroyed[index->second], {});
}

// Copies the unread written bytes before the slot is cleared, and records the index under the
// address so takeWrittenBy() can still find them by pointer.
void FakeSocketFactory::forget(FakeStreamSocket* socket) {
    for (std::size_t i = 0; i < m_streams.size(); ++i)
        if (m_streams[i] == socket) {
            m_writtenByDestroyed[i] = socket->written();
            m_destroyedIndex[socket] = i;
            m_streams[i] = nullptr;
        }
}

void FakeSocketFactory::forget(FakeListener* listener) {
    std::replace(m_listeners.begin(), m_listeners.end(), listener,
                 static_cast<FakeListener*>(nullptr));
}

}  // namespace nalvo::test
