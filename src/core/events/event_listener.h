#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nalvo {

class Tpickeritem;

/// What a higher layer registers with the event engine to be offered every raised event after
/// its sound: the script objects of the current script act on a few of them.
class EventListener {
  public:
    virtual ~EventListener() = default;

    /// `conversation` is the conversation the event happened in, or null; `values` are the
    /// event's texts as the raising handler passed them.
    virtual void eventRaised(const Tpickeritem* conversation, std::string_view eventName,
                             const std::vector<std::string>& values) = 0;
};

}  // namespace nalvo
