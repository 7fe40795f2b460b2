#pragma once

#include <QDialog>

#include "core/settings/server_tree.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace nalvo {

class Launcher;
class PasswordKeeper;
class SaslLoginBox;
class ServerSecurityBox;

/// Edits one server of the server list: "Okay" writes the fields into the server's nodes,
/// "Cancel" leaves them as they were.
class ServerEditorDialog : public QDialog {
    Q_OBJECT
  public:
    /// `passwords` decides where the passwords go; without it they stay in the list file.
    ServerEditorDialog(ServerTree& tree, ServerNode& server, Launcher& launcher,
                       PasswordKeeper* passwords = nullptr, QWidget* parent = nullptr);

    /// The record as the fields now stand (a stored password left alone is empty).
    ServerRecord editedRecord() const;

    void accept() override;

  private:
    QLineEdit* addLine(const char* name, int maxLength, const std::string& text);
    void limitComments();
    QString fieldProblem() const;
    void checkFields();
    void showWebsite();
    ServerNode* liveServer() const;

    ServerTree& m_tree;
    ServerNode* m_server;
    Launcher& m_launcher;
    PasswordKeeper* m_passwords;
    // The password fields as the list held them: a reference shows as an empty field.
    std::string m_storedPassword;
    std::string m_storedSaslPassword;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_address = nullptr;
    QLineEdit* m_ports = nullptr;
    QLineEdit* m_password = nullptr;
    QLineEdit* m_network = nullptr;
    QLineEdit* m_website = nullptr;
    QLineEdit* m_commands = nullptr;
    QPlainTextEdit* m_comments = nullptr;
    QCheckBox* m_connectAtStart = nullptr;
    QLabel* m_websiteLink = nullptr;
    QLabel* m_passwordsKept = nullptr;
    QLabel* m_problem = nullptr;
    SaslLoginBox* m_sasl = nullptr;
    QPushButton* m_okay = nullptr;
    ServerSecurityBox* m_security = nullptr;
};

}  // namespace nalvo
