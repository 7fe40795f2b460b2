#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/events/event_listener.h"
#include "core/events/event_sounds.h"

namespace nalvo {

class Tpickeritem;

/// The single entry through which every handler announces a named event. The event's sound
/// plays first; the script objects of the current script are offered the event after it.
class EventEngine {
  public:
    explicit EventEngine(EventSounds& sounds) : m_sounds(sounds) {}

    /// Raises `eventName`. `conversation` is the conversation the event happened in, if any;
    /// `texts` are the event's values in the order the raising handler passes them (nick,
    /// three further texts, then the two values script objects read).
    void RaiseEvent(std::optional<SoundGate> conversation, std::string_view eventName,
                    const std::vector<std::string>& texts = {});
    /// The same for an event in a conversation (or none): its sound plays only while the
    /// conversation is displayed and its sounds are on.
    void RaiseEvent(const Tpickeritem* conversation, std::string_view eventName,
                    const std::vector<std::string>& texts = {});

    /// The one listener offered each event after its sound (the script objects), or none.
    void setListener(EventListener* listener) { m_listener = listener; }

  private:
    void offer(const Tpickeritem* conversation, std::string_view eventName,
               const std::vector<std::string>& texts);

    EventSounds& m_sounds;
    EventListener* m_listener = nullptr;
};

}  // namespace nalvo
