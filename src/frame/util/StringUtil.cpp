/*
 * Filters characters out of copies of strings and turns byte counts into short size labels.
 */
#include "frame/util/StringUtil.h"

#include <cmath>

namespace folivo {

QString StringUtil::RemoveAllSignsExceptNumbers(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // Compares with ASCII digits, so digits of other scripts are dropped too, which
        // QChar::isDigit would keep.
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            out += c;
        }
    }
    return out;
}

QString StringUtil::RemoveHyphen(const QString& text)
{
    return QString(text).remove(QLatin1Char('-'));
}

QString StringUtil::RemoveWhitespace(const QString& text)
{
    return QString(text).remove(QLatin1Char(' '));
}

QString StringUtil::RemoveMinus(const QString& text)
{
    return QString(text).remove(QChar(0x2212));
}

float BytesToKBOrMBParser::GetBytesAsMB(int bytesToLoad)
{
    return static_cast<float>(bytesToLoad) / 1048576.0f;
}

float BytesToKBOrMBParser::GetBytesAsKB(int bytesToLoad)
{
    return static_cast<float>(bytesToLoad) / 1024.0f;
}

QString BytesToKBOrMBParser::GetBytesProgressAsText(int bytesToLoad)
{
    const float mb = GetBytesAsMB(bytesToLoad);
    // Rounding up comes after the unit is chosen: 1572864 bytes are 1.5 MB and read "2 MB", while
    // 1048575 bytes stay below 1 MB and read "1024 KB".
    if (mb >= 1.0f) {
        return QString::number(static_cast<long long>(std::ceil(mb))) + QStringLiteral(" MB");
    }
    const float kb = GetBytesAsKB(bytesToLoad);
    if (kb >= 1.0f) {
        return QString::number(static_cast<long long>(std::ceil(kb))) + QStringLiteral(" KB");
    }
    // Anything under 1024 bytes ends here, zero included.
    return QStringLiteral("1 KB");
}

}  // namespace folivo
