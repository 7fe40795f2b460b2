#include "qt/qt_text_measurer.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QString>
#include <QStringList>

#include "qt/irc_text.h"

namespace nalvo {
namespace {

QString platformFamily(const std::string& family) {
    const QString lower = QString::fromStdString(family).trimmed().toLower();
    static const QStringList kSans = {"ms sans serif",        "ms shell dlg", "ms shell dlg 2",
                                      "microsoft sans serif", "system",       "small fonts"};
    static const QStringList kMono = {"terminal", "fixedsys", "courier", "monospace"};
    if (kSans.contains(lower))
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    if (kMono.contains(lower)) return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    return QString::fromStdString(family);
}

}  // namespace

QFont toQFont(const FontSpec& spec) {
    QFont font(platformFamily(spec.family));
    if (spec.pointSize > 0) font.setPointSize(spec.pointSize);
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    font.setStrikeOut(spec.strikeOut);
    return font;
}

int QtTextMeasurer::textWidth(const FontSpec& font, std::string_view text) {
    Entry& e = entry(font);
    if (const auto found = e.widths.find(text); found != e.widths.end()) return found->second;
    const int width = e.metrics.horizontalAdvance(ircTextToQString(text));
    if (e.widths.size() >= kMaxCachedWidths) e.widths.clear();
    e.widths.emplace(text, width);
    return width;
}

std::string QtTextMeasurer::obtainedFace(std::string_view face) {
    std::string asked(face);
    const QString requested = QString::fromStdString(asked).trimmed();
    // Windows faces stand for the desktop's own, and generic names are always there.
    static const QStringList kGeneric = {"serif", "sans serif", "sans-serif",
                                         "sans",  "monospace",  "mono"};
    if (platformFamily(asked) != QString::fromStdString(asked) ||
        kGeneric.contains(requested.toLower()) || QFontDatabase::hasFamily(requested))
        return asked;
    return QFontInfo(QFont(requested)).family().toStdString();
}

int QtTextMeasurer::lineHeight(const FontSpec& font) {
    return entry(font).metrics.height();
}

QtTextMeasurer::Entry& QtTextMeasurer::entry(const FontSpec& spec) {
    if (m_last && m_last->spec == spec) return *m_last;
    for (const auto& e : m_entries) {
        if (e->spec == spec) return *(m_last = e.get());
    }
    QFont font = toQFont(spec);
    m_entries.push_back(std::make_unique<Entry>(Entry{spec, font, QFontMetrics(font), {}}));
    return *(m_last = m_entries.back().get());
}

}  // namespace nalvo
