/*
 * Turns tracker values into text: an instant into Unix seconds, a status code into its name, and a
 * response into one log line that uses the status name and masks the token in the URL.
 */
#include "tracking/piwik/PiwikTypes.h"

#include <QHash>
#include <QRegularExpression>

#include <charconv>

namespace folivo::tracking::piwik {

QString DateTimeUtils::ConvertToUnixTime(const QDateTime& dateTime)
{
    // No timestamp becomes "0", so the array form of an attribution keeps its four places.
    if (!dateTime.isValid()) {
        return QStringLiteral("0");
    }
    const double seconds = static_cast<double>(dateTime.toMSecsSinceEpoch()) / 1000.0;
    char buffer[64];
    // Without a format or precision, to_chars writes the shortest text that reads back as the same
    // double: 1500 ms gives "1.5". It adds no terminating null, hence the length from result.ptr.
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), seconds);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

QString HttpStatusName(int code)
{
    static const QHash<int, QString> names{
        {200, QStringLiteral("OK")},
        {201, QStringLiteral("Created")},
        {202, QStringLiteral("Accepted")},
        {204, QStringLiteral("NoContent")},
        {301, QStringLiteral("MovedPermanently")},
        {302, QStringLiteral("Found")},
        {304, QStringLiteral("NotModified")},
        {400, QStringLiteral("BadRequest")},
        {401, QStringLiteral("Unauthorized")},
        {403, QStringLiteral("Forbidden")},
        {404, QStringLiteral("NotFound")},
        {405, QStringLiteral("MethodNotAllowed")},
        {408, QStringLiteral("RequestTimeout")},
        {413, QStringLiteral("RequestEntityTooLarge")},
        {429, QStringLiteral("TooManyRequests")},
        {500, QStringLiteral("InternalServerError")},
        {502, QStringLiteral("BadGateway")},
        {503, QStringLiteral("ServiceUnavailable")},
        {504, QStringLiteral("GatewayTimeout")},
    };
    return names.value(code, QString::number(code));
}

QString HideToken(QString text)
{
    // The captured part takes in the separators, so "token_auth=abc&x=1" becomes
    // "token_auth=(hidden)&x=1" and the JSON text "token_auth":"abc" keeps its quotes.
    static const QRegularExpression token(QStringLiteral("(token_auth[=\"':]+)[^&\"\\s]*"));
    return text.replace(token, QStringLiteral("\\1(hidden)"));
}

QString TrackingResponse::ToString() const
{
    return QStringLiteral("%1: %2, %3: %4")
        .arg(QStringLiteral("HttpStatusCode"), HttpStatusName(HttpStatusCode), QStringLiteral("RequestedUrl"),
             HideToken(RequestedUrl));
}

}  // namespace folivo::tracking::piwik
