#pragma once

#include <QFont>
#include <QFontMetrics>
#include <memory>
#include <vector>

#include "core/ports/text_measurer.h"

namespace nalvo {

/// The font a FontSpec names on this platform. Windows faces such as "MS Sans Serif" and
/// "terminal" become the platform's sans-serif and monospace faces.
QFont toQFont(const FontSpec& spec);

/// Measures with QFontMetrics, keeping one font and its metrics per FontSpec in use.
class QtTextMeasurer : public TextMeasurer {
  public:
    int textWidth(const FontSpec& font, std::string_view text) override;
    int lineHeight(const FontSpec& font) override;

    /// The cached QFont for a FontSpec (stable while this measurer lives).
    const QFont& font(const FontSpec& spec) { return entry(spec).font; }
    const QFontMetrics& metrics(const FontSpec& spec) { return entry(spec).metrics; }

  private:
    struct Entry {
        FontSpec spec;
        QFont font;
        QFontMetrics metrics;
    };
    Entry& entry(const FontSpec& spec);

    std::vector<std::unique_ptr<Entry>> m_entries;
    Entry* m_last = nullptr;
};

}  // namespace nalvo
