/*
 * Passes each raised event first to the event sounds and then to the registered listener, if any.
 * The gate overload gives the listener no conversation; the conversation overload builds the gate
 * from the conversation's active and soundon flags, and a null conversation plays with no gate.
 */
#include "core/events/event_engine.h"

#include "core/chat/tpickeritem.h"

namespace nalvo {

void EventEngine::RaiseEvent(std::optional<SoundGate> conversation, std::string_view eventName,
                             const std::vector<std::string>& texts) {
    m_sounds.RaiseEventSound(eventName, conversation);
    // The listener gets null here, since only the gate flags were passed in.
    offer(nullptr, eventName, texts);
}

void EventEngine::RaiseEvent(const Tpickeritem* conversation, std::string_view eventName,
                             const std::vector<std::string>& texts) {
    std::optional<SoundGate> gate;
    if (conversation) gate = SoundGate{conversation->active, conversation->soundon};
    m_sounds.RaiseEventSound(eventName, gate);
    offer(conversation, eventName, texts);
}

void EventEngine::offer(const Tpickeritem* conversation, std::string_view eventName,
                        const std::vector<std::string>& texts) {
    if (m_listener) m_listener->eventRaised(conversation, eventName, texts);
}

}  // namespace nalvo
