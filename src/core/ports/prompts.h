#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace nalvo {

/// The "Receiving File" question: another user offers a file.
struct FileOfferQuestion {
    std::string nick;
    std::string fileName;
    std::string size;
    /// A theme file, to be placed in the themes folder.
    bool theme = false;
    /// The folder the filters chose; the user may choose another.
    std::string folder;
    /// Why this offer is not taken without asking (an odd port or address); empty when it
    /// is an ordinary offer.
    std::string warning;
    /// False when the offer names a port or address nothing can connect to.
    bool canAccept = true;
    /// The size of a partial copy in `folder` that can be resumed, or nothing.
    std::function<std::optional<std::uint64_t>(const std::string& folder)> resumableSize;
};

/// The user's answer to a FileOfferQuestion, with the folder chosen.
struct FileOfferAnswer {
    enum class Choice { Reject, Accept, Resume, Ignore };
    Choice choice = Choice::Reject;
    std::string folder;
};

/// Modal questions and messages. Each call lets the event loop run until the user answers,
/// so callers must expect re-entry (and re-check what they hold) after it returns.
class Prompts {
  public:
    virtual ~Prompts() = default;

    /// A message box with an OK button.
    virtual void message(const std::string& title, const std::string& text) = 0;
    /// A Yes/No question; true for Yes.
    virtual bool confirm(const std::string& title, const std::string& text) = 0;
    /// A one-line text question; nothing when cancelled.
    virtual std::optional<std::string> askText(const std::string& title, const std::string& label,
                                               const std::string& initial = {}) = 0;
    /// The ban list window of a channel, listing masks in order. Returns the masks the user
    /// selected and chose to unban ("UnBan"), none for "Close".
    virtual std::vector<std::string> banList(const std::string& channel,
                                             const std::vector<std::string>& masks) = 0;
    /// A question answered by one of the given buttons (captions in order, the first is the
    /// default). Returns the index of the button pressed, -1 when the box was closed without.
    virtual int choose(const std::string& title, const std::string& text,
                       const std::vector<std::string>& buttons) = 0;
    /// The "Receiving File" form: Accept, Resume, Reject or Ignore, and the folder chosen.
    virtual FileOfferAnswer receivingFile(const FileOfferQuestion& question) = 0;
};

}  // namespace nalvo
