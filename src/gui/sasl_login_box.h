#pragma once

#include <QGroupBox>

#include "core/settings/server_record.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace nalvo {

/// The server editor's "Account (SASL)" group: the mechanism (or none), the account name and
/// password, and whether a failed login ends the connection. EXTERNAL takes no password: the
/// client certificate proves the account.
class SaslLoginBox : public QGroupBox {
    Q_OBJECT
  public:
    /// labelWidth lines the fields up with those of the editor's other groups.
    SaslLoginBox(const SaslAccount& account, int labelWidth, QWidget* parent = nullptr);

    /// The login as the fields now stand.
    SaslAccount account() const;

  private:
    void enableFields();

    QComboBox* m_mechanism = nullptr;
    QLineEdit* m_account = nullptr;
    QLineEdit* m_password = nullptr;
    QCheckBox* m_abort = nullptr;
};

}  // namespace nalvo
