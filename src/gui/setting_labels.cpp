/*
 * Finds the controls on a settings page whose visible caption holds the typed words. Each child
 * widget's caption is read from a label's text, a button's text or a group box's title. Mnemonic
 * ampersands are stripped from it, and it is compared with the typed text through the shared name
 * matcher.
 */
#include "gui/setting_labels.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>

#include "core/common/name_match.h"

namespace nalvo {
namespace {

// A doubled ampersand stands for a literal one, so it is parked as a placeholder character while
// single marks are removed. For example "Save && &Quit" gives "Save & Quit".
QString withoutMnemonics(QString text) {
    text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return text;
}

QString labelOf(const QWidget& widget) {
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) return button->text();
    if (const auto* group = qobject_cast<const QGroupBox*>(&widget)) return group->title();
    return {};
}

}  // namespace

// Only results ranked at Inside or better count.
bool labelMatches(const QString& label, const QString& typed) {
    // Letters scattered through a long label would find nearly every page.
    return matchName(withoutMnemonics(label).toStdString(), typed.toStdString()) >=
           NameMatch::Inside;
}

QList<QWidget*> controlsLabelled(const QWidget& page, const QString& typed) {
    QList<QWidget*> found;
    // findChildren searches recursively, so controls nested in group boxes and inner layouts are
    // found too.
    for (QWidget* child : page.findChildren<QWidget*>()) {
        const QString label = labelOf(*child);
        if (!label.isEmpty() && labelMatches(label, typed)) found.append(child);
    }
    return found;
}

}  // namespace nalvo
