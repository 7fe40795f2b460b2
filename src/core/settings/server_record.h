#pragma once

#include <string>
#include <string_view>

namespace nalvo {

/// How the client logs in to the user's account on a server with SASL before registering.
struct SaslAccount {
    /// "PLAIN", "EXTERNAL" or "SCRAM-SHA-256"; empty: no SASL login.
    std::string mechanism;
    std::string account;
    std::string password;
    /// A failed login ends the connection instead of going on without the account.
    bool abortOnFailure = false;

    bool operator==(const SaslAccount&) const = default;
};

/// The SASL mechanisms the client offers, in the order the server editor lists them.
inline constexpr const char* kSaslMechanisms[] = {"PLAIN", "EXTERNAL", "SCRAM-SHA-256"};

/// What the server list knows of one server: the fields of its address child and its
/// command child.
struct ServerRecord {
    std::string name;  ///< the display name (the server node's own text)
    std::string address;
    std::string ports;
    std::string password;
    std::string network;
    std::string website;
    std::string commands;  ///< run after connecting, separated by three backslashes
    std::string comments;
    SaslAccount sasl;
    /// PEM file holding the client certificate and its key, shown to the server over TLS.
    std::string clientCertificate;
    /// SHA-256 fingerprint (hex) of a server certificate the user chose to trust although it
    /// did not verify; any other certificate of this server is then refused.
    std::string trustedFingerprint;
    /// Connected when the program starts, each such server in a network of its own.
    bool connectAtStart = false;

    bool operator==(const ServerRecord&) const = default;
};

/// The separator between the fields of a server's data children.
inline constexpr char kFieldSeparator = '\x01';

/// Reads an address child ("%" address 0x01 ports 0x01 password 0x01 network 0x01 website)
/// into address, ports, password, network and website. Each of the first four fields must end
/// with a separator; a field without one is empty and the text left over is the website.
/// Fields added later follow the website as "name=value" texts, each after a separator; a
/// file without them reads as before and unknown names are skipped. The SASL login is kept
/// this way too: "saslmech", "saslaccount", "saslpassword" and "saslabort=1"; "autoconnect=1"
/// marks a server connected at start.
void ParseServerRecord(std::string_view addressChild, ServerRecord& record);
/// Reads a command child ("$" commands 0x01 comments) into commands and comments.
void ParseServerCommands(std::string_view commandChild, ServerRecord& record);

/// The address child text of a record.
std::string serverAddressChild(const ServerRecord& record);
/// The command child text of a record.
std::string serverCommandChild(const ServerRecord& record);

/// Field limits of the server editor.
struct ServerFieldLimits {
    static constexpr int kName = 34;
    static constexpr int kAddress = 70;
    static constexpr int kPorts = 60;
    static constexpr int kPassword = 20;
    static constexpr int kNetwork = 25;
    static constexpr int kWebsite = 40;
    static constexpr int kCommands = 125;
    static constexpr int kComments = 120;
    static constexpr int kSaslAccount = 64;
    static constexpr int kSaslPassword = 128;
};

}  // namespace nalvo
