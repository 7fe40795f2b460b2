#pragma once

#include <stdexcept>
#include <string>

namespace nalvo {

/// The one error kind the socket layer raises to its callers, carrying the message shown to
/// the user and the system error number behind it (0 for the fixed messages).
class SocketException : public std::runtime_error {
  public:
    SocketException(int code, const std::string& message)
        : std::runtime_error(message), m_code(code) {}
    int code() const { return m_code; }

  private:
    int m_code;
};

/// The system's text for an errno value; "Unknown Error N" when it has none.
std::string errnoText(int code);

/// "Error N (text) operation", the message of a failed socket operation, for example
/// "Error 111 (Connection refused) connecting". Without a number: "Error (text) operation".
std::string socketErrorMessage(int code, const std::string& text, const std::string& operation);

}  // namespace nalvo
