#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace nalvo {

/// What an import left out and why, told to the user in one sentence. Entries are grouped by
/// what they are and why they were left ("nickname (longer than 30 characters)"); a group
/// names a few of its values, shortened, and how often each came, so that 5 000 copies of one
/// line make one short entry.
class ImportSkips {
  public:
    /// One value left out: kind "auto-join channel", reason "listed more than once".
    void add(std::string_view kind, std::string_view reason, std::string_view value);
    /// Values left out that have no text worth showing ("line", "not understood").
    void addCount(std::string_view kind, std::string_view reason, std::size_t count = 1);

    std::size_t count() const { return m_count; }
    /// "auto-join channel (listed more than once): #a ×4999; nickname (longer than 30
    /// characters): aaaaaaaaaaaaaaaaaaaaaaaa…"; empty when nothing was left out.
    std::string text() const;

  private:
    struct Value {
        std::string text;
        std::size_t times = 0;
    };
    struct Group {
        std::string title;
        std::size_t count = 0;
        std::vector<Value> shown;
    };
    Group& group(std::string_view kind, std::string_view reason);

    std::vector<Group> m_groups;
    std::size_t m_count = 0;
};

}  // namespace nalvo
