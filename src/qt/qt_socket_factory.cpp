#include "qt/qt_socket_factory.h"

#include "qt/qt_listener.h"
#include "qt/qt_stream_socket.h"

namespace nalvo {

std::unique_ptr<StreamSocket> QtSocketFactory::createStream() {
    return std::make_unique<QtStreamSocket>(m_guard);
}

std::unique_ptr<Listener> QtSocketFactory::createListener() {
    return std::make_unique<QtListener>(m_guard);
}

}  // namespace nalvo
