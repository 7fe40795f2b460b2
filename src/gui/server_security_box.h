#pragma once

#include <QGroupBox>

#include "core/settings/server_record.h"

class QLineEdit;

namespace nalvo {

/// The TLS fields of the server editor: the client certificate file shown to the server and
/// the fingerprint of a server certificate the user chose to trust.
class ServerSecurityBox : public QGroupBox {
    Q_OBJECT
  public:
    ServerSecurityBox(const ServerRecord& record, QWidget* parent = nullptr);

    /// Writes the fields into record.
    void apply(ServerRecord& record) const;

  private:
    QLineEdit* m_certificate = nullptr;
    QLineEdit* m_fingerprint = nullptr;
};

}  // namespace nalvo
