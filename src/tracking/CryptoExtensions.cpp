/*
 * Hashes text through its UTF-8 bytes and byte arrays as they are, so both overloads agree on the
 * same content.
 */
#include "tracking/CryptoExtensions.h"

#include "tracking/TrackingErrors.h"

#include <QCryptographicHash>

namespace folivo::tracking {

namespace {
QString Sha1Hex(QByteArrayView bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
}
}  // namespace

QString CryptoExtensions::ToSha1(const QString& valueToEncrypt)
{
    // Null is not empty here: an empty but non-null string passes and gives the digest of zero
    // bytes.
    if (valueToEncrypt.isNull()) {
        throw ArgumentNullError(QStringLiteral("valueToEncrypt"));
    }
    return Sha1Hex(valueToEncrypt.toUtf8());
}

QString CryptoExtensions::ToSha1(const QByteArray& valueToEncrypt)
{
    if (valueToEncrypt.isNull()) {
        throw ArgumentNullError(QStringLiteral("valueToEncrypt"));
    }
    return Sha1Hex(valueToEncrypt);
}

}  // namespace folivo::tracking
