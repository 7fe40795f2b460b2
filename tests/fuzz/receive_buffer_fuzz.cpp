// Server bytes cut into lines by the line reader in small batches, with bytes, resets and the end
// of the stream arriving between two turns of the event loop or inside the handling of a line (a
// modal prompt lets events in). A plain model of the framing says which lines must come out, in
// order: LF ends a line, a CR before it is dropped, empty lines are skipped, and a partial line
// past the limit is thrown away up to its LF. No line is handed on inside another's handling.
#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "core/net/line_reader.h"
#include "fakes/fake_time.h"
#include "fuzz/fuzz_checks.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_targets.h"

namespace nalvo::fuzz {

namespace {

class FramingModel {
  public:
    void receive(std::string_view bytes) {
        for (const char c : bytes) {
            if (m_discarding) {
                m_discarding = c != '\n';
                continue;
            }
            if (c != '\n') {
                m_partial += c;
                continue;
            }
            if (!m_partial.empty() && m_partial.back() == '\r') m_partial.pop_back();
            if (!m_partial.empty()) expected.push_back(m_partial);
            m_partial.clear();
        }
        if (m_partial.size() > ReceiveBuffer::kMaxLine) {
            m_partial.clear();
            m_discarding = true;
        }
    }
    void reset() {
        expected.clear();
        m_partial.clear();
        m_discarding = false;
    }

    std::deque<std::string> expected;

  private:
    std::string m_partial;
    bool m_discarding = false;
};

struct Run {
    test::FakeTime time;
    FramingModel model;
    bool finishArmed = false;
    int depth = 0;
    // Events a modal prompt in the next line's handler lets in.
    std::deque<std::function<void()>> duringNextLine;
    LineReader reader{time, time, [this](const std::string& line) { dispatched(line); }, {3, 1}};

    void dispatched(const std::string& line) {
        require(depth == 0, "no line is handed on inside the handling of another", line);
        require(!model.expected.empty() && model.expected.front() == line,
                "the line reader hands on exactly the lines received, in order", line);
        model.expected.pop_front();
        ++depth;
        if (!duringNextLine.empty()) {
            std::function<void()> event = std::move(duringNextLine.front());
            duringNextLine.pop_front();
            event();
        }
        --depth;
    }
    void receive(const std::string& bytes) {
        model.receive(bytes);
        reader.receive(bytes);
    }
    void reset() {
        model.reset();
        finishArmed = false;
        reader.reset();
    }
    void finish() {
        if (finishArmed) return;  // a stream ends once
        finishArmed = true;
        reader.finish([this] {
            require(finishArmed, "the end of a reset stream is never reported");
            require(model.expected.empty(), "the end of a stream comes after its last line");
            finishArmed = false;
        });
    }
};

}  // namespace

void fuzzReceiveBuffer(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    Run run;
    while (!input.empty()) {
        const std::uint8_t op = input.byte();
        std::string bytes(input.take(input.byte()));
        switch (op % 7) {
            case 0:
                run.receive(bytes);
                break;
            case 1:  // a long line: the bytes many times over
                if (!bytes.empty()) {
                    std::string big;
                    const std::size_t count = std::min<std::size_t>(
                        (input.byte() + 1) * 64u, 3 * ReceiveBuffer::kMaxLine / bytes.size() + 1);
                    for (std::size_t i = 0; i < count; ++i)
                        big += bytes;
                    run.receive(big);
                }
                break;
            case 2:
                run.duringNextLine.push_back([&run, bytes] { run.receive(bytes); });
                break;
            case 3:
                run.duringNextLine.push_back([&run] { run.reset(); });
                break;
            case 4:
                run.duringNextLine.push_back([&run] { run.finish(); });
                break;
            case 5:  // turns of the event loop, each running the batch posted by the one before
                run.time.advance(input.byte() % 4);
                break;
            default:
                run.finish();
                break;
        }
        if (!run.reader.processing())
            require(run.model.expected.empty(), "every complete line is handed on",
                    run.model.expected.empty() ? "" : run.model.expected.front());
    }
    run.duringNextLine.clear();
    run.time.advance(0);
    require(run.model.expected.empty(), "a burst is handled to its end by later turns",
            run.model.expected.empty() ? "" : run.model.expected.front());
}

}  // namespace nalvo::fuzz
