/*
 * Raising an event first asks the sound player for the event's sound, passing the optional
 * conversation gate, and then hands the name and texts to runScriptObjects.
 */
#include "core/app/event_engine.h"

namespace nalvo {

void EventEngine::RaiseEvent(std::optional<SoundGate> conversation, std::string_view eventName,
                             const std::vector<std::string>& texts) {
    m_sounds.RaiseEventSound(eventName, conversation);
    runScriptObjects(eventName, texts);
}

void EventEngine::runScriptObjects(std::string_view /*eventName*/,
                                   const std::vector<std::string>& /*texts*/) {}

}  // namespace nalvo
