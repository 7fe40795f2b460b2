#include "core/settings/import_report.h"

#include "core/common/utf8_cut.h"

namespace nalvo {

namespace {

// A group names this many different values; the rest are counted.
constexpr std::size_t kShownValues = 3;
// A value is shown with at most this many characters.
constexpr std::size_t kShownCharacters = 40;

std::string shortened(std::string_view value) {
    const std::string_view start = utf8Prefix(value, kShownCharacters);
    return std::string(start) + (start.size() < value.size() ? "\xE2\x80\xA6" : "");
}

}  // namespace

ImportSkips::Group& ImportSkips::group(std::string_view kind, std::string_view reason) {
    std::string title = std::string(kind) + " (" + std::string(reason) + ")";
    for (Group& known : m_groups)
        if (known.title == title) return known;
    m_groups.push_back({std::move(title), 0, {}});
    return m_groups.back();
}

void ImportSkips::add(std::string_view kind, std::string_view reason, std::string_view value) {
    Group& into = group(kind, reason);
    ++into.count;
    ++m_count;
    const std::string shown = shortened(value);
    for (Value& known : into.shown) {
        if (known.text == shown) {
            ++known.times;
            return;
        }
    }
    if (into.shown.size() < kShownValues) into.shown.push_back({shown, 1});
}

void ImportSkips::addCount(std::string_view kind, std::string_view reason, std::size_t count) {
    if (count == 0) return;
    group(kind, reason).count += count;
    m_count += count;
}

std::string ImportSkips::text() const {
    std::string out;
    for (const Group& skipped : m_groups) {
        if (!out.empty()) out += "; ";
        out += skipped.title;
        std::size_t named = 0;
        for (std::size_t i = 0; i < skipped.shown.size(); ++i) {
            const Value& value = skipped.shown[i];
            out += (i == 0 ? ": " : ", ") + value.text;
            if (value.times > 1) out += " \xC3\x97" + std::to_string(value.times);
            named += value.times;
        }
        if (named == 0)
            out += ": " + std::to_string(skipped.count);
        else if (named < skipped.count)
            out += " and " + std::to_string(skipped.count - named) + " more";
    }
    return out;
}

}  // namespace nalvo
