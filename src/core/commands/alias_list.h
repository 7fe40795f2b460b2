#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/signal.h"

namespace nalvo {

/// The user's aliases: lines of the form "/name body", exactly as the alias box on the
/// settings pages shows them and as they are stored. The command interpreter always reads the
/// current lines, so hand edits in the box take effect at once.
class AliasList {
  public:
    /// lines is the stored list of the settings record, read at start-up and written at
    /// shutdown; the list works on it in place.
    explicit AliasList(std::vector<std::string>& lines) : m_lines(lines) {}

    const std::vector<std::string>& lines() const { return m_lines; }
    /// The box was edited by hand: its lines replace the list. `changed` does not fire (the
    /// box already shows them).
    void setLines(std::vector<std::string> lines);
    /// A definition typed as a command becomes the new last line; `changed` fires.
    void add(const std::string& line);
    /// The body of the first line whose name (the text before its first space, "/" included)
    /// equals name without regard to case; nothing when no line has that name.
    std::optional<std::string> body(std::string_view name) const;

    /// Fires after the list changed other than through `setLines`.
    Signal<> changed;

  private:
    std::vector<std::string>& m_lines;
};

}  // namespace nalvo
