/*
 * Joins address parts into one text, closing each non-empty part with a slash and dropping the one
 * at the end.
 */
#include "frame/util/WebUri.h"

namespace folivo {

std::optional<QString> WebUri::Combine(const QStringList& parts)
{
    if (parts.isEmpty()) {
        return QString();
    }
    QString joined;
    for (const QString& part : parts) {
        const QUrl url(part, QUrl::TolerantMode);
        if (!url.isValid()) {
            continue;
        }
        QString text = url.toString();
        if (!text.isEmpty() && !text.endsWith(QLatin1Char('/'))) {
            text += QLatin1Char('/');
        }
        joined += text;
    }
    if (joined.isEmpty()) {
        return std::nullopt;
    }
    // The size check keeps a lone slash: the single part "/" gives "/", not an empty text.
    if (joined.size() > 1 && joined.endsWith(QLatin1Char('/'))) {
        joined.chop(1);
    }
    return joined;
}

}  // namespace folivo
