#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "core/ports/prompts.h"

namespace nalvo::test {

/// Records every prompt shown and answers from a script the test fills beforehand.
/// Unscripted questions are answered No / cancelled.
class RecordingPrompts : public Prompts {
  public:
    struct Shown {
        std::string kind;  ///< "message", "confirm", "askText", "banList" or "choose"
        std::string title;
        std::string text;
    };

    void message(const std::string& title, const std::string& text) override;
    bool confirm(const std::string& title, const std::string& text) override;
    std::optional<std::string> askText(const std::string& title, const std::string& label,
                                       const std::string& initial) override;
    std::vector<std::string> banList(const std::string& channel,
                                     const std::vector<std::string>& masks) override;
    int choose(const std::string& title, const std::string& text,
               const std::vector<std::string>& buttons) override;
    FileOfferAnswer receivingFile(const FileOfferQuestion& question) override;

    std::vector<Shown> shown;
    std::deque<bool> confirmAnswers;
    std::deque<std::optional<std::string>> textAnswers;
    /// Masks listed by each ban list window shown, and the masks to unban in answer.
    std::vector<std::vector<std::string>> banLists;
    std::deque<std::vector<std::string>> unbanAnswers;
    /// The buttons of each choice shown, and the indexes pressed in answer (-1 when none is
    /// scripted: the box was closed).
    std::vector<std::vector<std::string>> choiceButtons;
    std::deque<int> choiceAnswers;
    /// Runs while each choice is on screen, before it is answered: what other events do while
    /// a modal box lets the event loop run.
    std::function<void()> whileChoosing;
    /// Every "Receiving File" question asked, and the answers to give (Reject when none).
    /// An answer with an empty folder takes the folder the question offered.
    std::vector<FileOfferQuestion> fileOffers;
    std::deque<FileOfferAnswer> fileOfferAnswers;
    /// Runs while a "Receiving File" form is open, as other events would.
    std::function<void()> whileFileOfferOpen;
};

}  // namespace nalvo::test
