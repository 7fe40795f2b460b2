#include "core/events/event_engine.h"

#include "core/chat/tpickeritem.h"

namespace nalvo {

void EventEngine::RaiseEvent(std::optional<SoundGate> conversation, std::string_view eventName,
                             const std::vector<std::string>& texts) {
    m_sounds.RaiseEventSound(eventName, conversation);
    runScriptObjects(eventName, texts);
}

void EventEngine::RaiseEvent(const Tpickeritem* conversation, std::string_view eventName,
                             const std::vector<std::string>& texts) {
    std::optional<SoundGate> gate;
    if (conversation) gate = SoundGate{conversation->active, conversation->soundon};
    RaiseEvent(gate, eventName, texts);
}

void EventEngine::runScriptObjects(std::string_view /*eventName*/,
                                   const std::vector<std::string>& /*texts*/) {}

}  // namespace nalvo
