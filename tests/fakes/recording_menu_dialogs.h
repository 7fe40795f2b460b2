/*
 * Each dialog method appends a "<dialog>|<caption>|<value>" line to `shown`, runs the whileOpening
 * hook, then pops the front of its answer queue; an empty queue gives nullopt, or a default-built
 * answer where the method returns a plain value. Because the hook runs between recording and
 * answering, it can read the new entry or push the answer the dialog is about to take.
 */
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/menus/menu_dialogs.h"

namespace nalvo::test {

/// Answers the conversation menu's dialogs from queues (cancelled when a queue is empty) and
/// records what each dialog showed: "<dialog>|<caption>|<initial value>".
class RecordingMenuDialogs : public MenuDialogs {
  public:
    std::optional<std::string> topic(const std::string& caption,
                                     const std::string& current) override {
        shown.push_back("topic|" + caption + "|" + current);
        whileOpen();
        return take(topics);
    }
    PasswordAnswer password(const std::string& caption, const std::string& current) override {
        shown.push_back("password|" + caption + "|" + current);
        whileOpen();
        return take(passwords).value_or(PasswordAnswer{});
    }
    LimitAnswer userLimit(const std::string& caption, int initial) override {
        shown.push_back("limit|" + caption + "|" + std::to_string(initial));
        whileOpen();
        return take(limits).value_or(LimitAnswer{});
    }
    std::optional<std::string> soundFile(const std::string& title,
                                         const std::string& folder) override {
        shown.push_back("sound|" + title + "|" + folder);
        whileOpen();
        return take(sounds);
    }
    std::vector<std::string> filesToSend(const std::string& folder) override {
        // The caption is fixed because the call carries only the folder.
        shown.push_back("files|Send File|" + folder);
        whileOpen();
        return take(files).value_or(std::vector<std::string>{});
    }
    std::optional<std::string> theme(const std::vector<std::string>& names) override {
        std::string listed;
        // Names are joined with commas and no spaces, so names a and b show as "theme|Themes|a,b";
        // an empty list leaves the last field empty.
        for (const std::string& name : names)
            listed += (listed.empty() ? "" : ",") + name;
        shown.push_back("theme|Themes|" + listed);
        whileOpen();
        return take(themes);
    }

    std::vector<std::string> shown;
    std::deque<std::string> topics;
    std::deque<PasswordAnswer> passwords;
    std::deque<LimitAnswer> limits;
    std::deque<std::string> sounds;
    std::deque<std::vector<std::string>> files;
    std::deque<std::string> themes;
    /// Runs while a dialog is open: what other events do meanwhile.
    std::function<void()> whileOpening;

  private:
    void whileOpen() {
        if (whileOpening) whileOpening();
    }
    template <typename T>
    static std::optional<T> take(std::deque<T>& queue) {
        if (queue.empty()) return std::nullopt;
        // Moves the front answer out before popping it; the optional is empty only when the queue
        // was.
        T answer = std::move(queue.front());
        queue.pop_front();
        return answer;
    }
};

}  // namespace nalvo::test
