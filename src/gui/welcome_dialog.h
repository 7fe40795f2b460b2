#pragma once

#include <QDialog>

#include "core/settings/first_identity.h"

class QLabel;
class QLineEdit;

namespace nalvo {

/// The welcome of a first run: the nickname, an alternative and the real name, offered from
/// the login name. OK takes them only when the identity panel's rules do; the field at fault is
/// named and keeps the keyboard.
class WelcomeDialog : public QDialog {
    Q_OBJECT
  public:
    explicit WelcomeDialog(const FirstIdentity& suggested, QWidget* parent = nullptr);

    /// The fields as typed, trimmed.
    FirstIdentity identity() const;

    void accept() override;

  private:
    QLineEdit* m_nick = nullptr;
    QLineEdit* m_alternative = nullptr;
    QLineEdit* m_realName = nullptr;
    QLabel* m_problem = nullptr;
};

}  // namespace nalvo
