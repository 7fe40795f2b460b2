#pragma once

#include <QString>

#include "core/settings/field_rules.h"

namespace nalvo {

/// A node text as the user typed it, made safe for the one-node-per-line server list by the
/// list's own rule (see the core's cleanNodeText).
inline QString cleanNodeText(const QString& typed) {
    return QString::fromStdString(cleanNodeText(typed.toStdString()));
}

}  // namespace nalvo
