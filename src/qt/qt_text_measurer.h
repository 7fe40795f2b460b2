#pragma once

#include <QFont>
#include <QFontMetrics>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/ports/text_measurer.h"

namespace nalvo {

/// The font a FontSpec names on this platform. Windows faces such as "MS Sans Serif" and
/// "terminal" become the platform's sans-serif and monospace faces.
QFont toQFont(const FontSpec& spec);

/// Measures with QFontMetrics, keeping one font and its metrics per FontSpec in use and the
/// widths of recently measured words (chat text repeats its words a lot).
class QtTextMeasurer : public TextMeasurer {
  public:
    int textWidth(const FontSpec& font, std::string_view text) override;
    int lineHeight(const FontSpec& font) override;
    std::string obtainedFace(std::string_view face) override;

    /// The cached QFont for a FontSpec (stable while this measurer lives).
    const QFont& font(const FontSpec& spec) { return entry(spec).font; }
    const QFontMetrics& metrics(const FontSpec& spec) { return entry(spec).metrics; }

  private:
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>{}(text);
        }
    };
    struct Entry {
        FontSpec spec;
        QFont font;
        QFontMetrics metrics;
        std::unordered_map<std::string, int, TextHash, std::equal_to<>> widths;
    };
    // Bounds the width cache of one font; it starts afresh when full.
    static constexpr std::size_t kMaxCachedWidths = 8192;

    Entry& entry(const FontSpec& spec);

    std::vector<std::unique_ptr<Entry>> m_entries;
    Entry* m_last = nullptr;
};

}  // namespace nalvo
