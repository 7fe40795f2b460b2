/*
 * Keeps the newest notices at the back, at most kMaxNotices of them, dropping the oldest first.
 * Each change fires its signal afterwards; replaceNewest on an empty list adds instead and so
 * fires added.
 */
#include "core/chat/status_line.h"

namespace nalvo {

void StatusLine::add(const std::string& text) {
    m_notices.push_back(text);
    if (m_notices.size() > kMaxNotices) m_notices.pop_front();
    added(text);
}

void StatusLine::replaceNewest(const std::string& text) {
    if (m_notices.empty()) {
        add(text);
        return;
    }
    m_notices.back() = text;
    replaced(text);
}

void StatusLine::clear() {
    m_notices.clear();
    cleared();
}

std::string StatusLine::current() const {
    return m_notices.empty() ? std::string() : m_notices.back();
}

}  // namespace nalvo
