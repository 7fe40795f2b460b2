/*
 * Each prompt first appends what it shows to `shown`, then answers by popping the front of its own
 * deque, so scripted answers are used up in the order the questions arrive. When that deque is
 * empty, the answer is the refusing one: false, nullopt, no masks, -1 or Reject. choose and
 * receivingFile also run a test callback before answering, which stands in for events that reach
 * the client while a modal box is open.
 */
#include "fakes/recording_prompts.h"

#include <utility>

namespace nalvo::test {

void RecordingPrompts::message(const std::string& title, const std::string& text) {
    shown.push_back({"message", title, text});
}

bool RecordingPrompts::confirm(const std::string& title, const std::string& text) {
    shown.push_back({"confirm", title, text});
    if (confirmAnswers.empty()) return false;
    const bool answer = confirmAnswers.front();
    confirmAnswers.pop_front();
    return answer;
}

std::optional<std::string> RecordingPrompts::askText(const std::string& title,
                                                     const std::string& label,
                                                     const std::string& /*initial*/) {
    // The label is recorded as the text; the initial value is neither kept nor returned.
    shown.push_back({"askText", title, label});
    if (textAnswers.empty()) return std::nullopt;
    std::optional<std::string> answer = textAnswers.front();
    textAnswers.pop_front();
    return answer;
}

std::vector<std::string> RecordingPrompts::banList(const std::string& channel,
                                                   const std::vector<std::string>& masks) {
    // A ban list records no text. The masks it offered go to banLists, in step with the entries of
    // `shown`.
    shown.push_back({"banList", "Ban List for " + channel, {}});
    banLists.push_back(masks);
    if (unbanAnswers.empty()) return {};
    std::vector<std::string> answer = std::move(unbanAnswers.front());
    unbanAnswers.pop_front();
    return answer;
}

int RecordingPrompts::choose(const std::string& title, const std::string& text,
                             const std::vector<std::string>& buttons) {
    shown.push_back({"choose", title, text});
    choiceButtons.push_back(buttons);
    if (whileChoosing) whileChoosing();
    if (choiceAnswers.empty()) return -1;
    const int answer = choiceAnswers.front();
    choiceAnswers.pop_front();
    return answer;
}

FileOfferAnswer RecordingPrompts::receivingFile(const FileOfferQuestion& question) {
    shown.push_back({"receivingFile", "Receiving File", question.nick + " wants to send you"});
    fileOffers.push_back(question);
    // std::exchange clears whileFileOfferOpen before calling it. The callback therefore runs for
    // one offer only, and an offer it causes itself does not run it again. whileChoosing, by
    // contrast, stays set for every choice.
    if (auto during = std::exchange(whileFileOfferOpen, nullptr)) during();
    // An unscripted offer is rejected, but its answer still carries the folder the question
    // offered.
    if (fileOfferAnswers.empty()) return {FileOfferAnswer::Choice::Reject, question.folder};
    FileOfferAnswer answer = fileOfferAnswers.front();
    fileOfferAnswers.pop_front();
    if (answer.folder.empty()) answer.folder = question.folder;
    return answer;
}

}  // namespace nalvo::test
