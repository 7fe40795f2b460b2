#pragma once

#include <functional>

class QLineEdit;

namespace nalvo {

/// Shows a password field whose password is kept in the desktop's secret store. The secret is
/// not read for that: the field is empty and says where the password is, and a button at its
/// end forgets it. `forgotten` runs when the user presses that button; the field then stands
/// for no password until the user types one.
void showStoredPassword(QLineEdit* field, std::function<void()> forgotten);

}  // namespace nalvo
