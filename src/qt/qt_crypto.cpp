#include "qt/qt_crypto.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QPasswordDigestor>
#include <QRandomGenerator>

namespace nalvo {

namespace {
QByteArray bytes(std::string_view text) {
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}
std::string text(const QByteArray& bytes) {
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}
}  // namespace

std::string QtCrypto::sha256(std::string_view data) const {
    return text(QCryptographicHash::hash(bytes(data), QCryptographicHash::Sha256));
}

std::string QtCrypto::hmacSha256(std::string_view key, std::string_view data) const {
    return text(
        QMessageAuthenticationCode::hash(bytes(data), bytes(key), QCryptographicHash::Sha256));
}

std::string QtCrypto::pbkdf2Sha256(std::string_view password, std::string_view salt,
                                   int iterations) const {
    return text(QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, bytes(password),
                                                   bytes(salt), iterations, 32));
}

std::string QtCrypto::randomBytes(std::size_t count) const {
    std::string out(count, '\0');
    QRandomGenerator* random = QRandomGenerator::system();
    for (char& c : out)
        c = static_cast<char>(random->bounded(256));
    return out;
}

}  // namespace nalvo
