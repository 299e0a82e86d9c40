#pragma once

#include <QByteArray>
#include <QString>

namespace folivo::tracking {

// SHA-1 digests as 40 lower-case hexadecimal digits. A null value is refused (ArgumentNullError).
class CryptoExtensions {
public:
    static QString ToSha1(const QString& valueToEncrypt);
    static QString ToSha1(const QByteArray& valueToEncrypt);
};

}  // namespace folivo::tracking
