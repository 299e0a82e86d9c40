/*
 * Converts bytes to and from hexadecimal text, cuts times to whole seconds, scales numbers to
 * metric prefixes and removes spaces. The functions keep no state between calls and return new
 * values, leaving their arguments as they were. Malformed hexadecimal input is reported by
 * exceptions, not by a partial result.
 */
#include "frame/util/Extensions.h"

#include "frame/util/CultureHelper.h"

#include <QStringList>
#include <QTime>

#include <cmath>
#include <limits>

namespace folivo {

QString ByteArrayExtensions::ToHexString(const QByteArray& array)
{
    return QString::fromLatin1(array.toHex());
}

QString ByteArrayExtensions::ToString(const QByteArray& array, const QString& /*format*/)
{
    QStringList pairs;
    for (const char byte : array) {
        // The cast matters where char is signed: byte 0xa0 would otherwise be the number -96 and
        // not print as "a0".
        pairs << QStringLiteral("%1").arg(static_cast<uchar>(byte), 2, 16, QLatin1Char('0'));
    }
    return QStringLiteral("0x") + pairs.join(QStringLiteral(", 0x"));
}

QByteArray ByteArrayExtensions::ToByteArray(const QString& hex)
{
    // Checked before the loop, which reads hex[i + 1] without a test of its own. An empty text
    // passes and gives an empty array.
    if (hex.size() % 2 != 0) {
        throw std::invalid_argument("");
    }
    auto digit = [](QChar c) -> int {
        const char16_t u = c.unicode();
        if (u >= u'0' && u <= u'9') {
            return u - u'0';
        }
        if (u >= u'a' && u <= u'f') {
            return u - u'a' + 10;
        }
        if (u >= u'A' && u <= u'F') {
            return u - u'A' + 10;
        }
        return -1;
    };
    QByteArray bytes;
    bytes.reserve(hex.size() / 2);
    for (qsizetype i = 0; i < hex.size(); i += 2) {
        const int hi = digit(hex[i]);
        const int lo = digit(hex[i + 1]);
        if (hi < 0 || lo < 0) {
            throw FormatError("not a hexadecimal pair: " + hex.mid(i, 2).toStdString());
        }
        // "A0" gives 10 * 16 + 0 = 160.
        bytes.append(static_cast<char>(hi * 16 + lo));
    }
    return bytes;
}

QDateTime DateTimeExtensions::TrimMilliseconds(const QDateTime& dt)
{
    // Working on a copy keeps the date and the time zone; only the time of day is replaced.
    QDateTime out = dt;
    const QTime t = dt.time();
    out.setTime(QTime(t.hour(), t.minute(), t.second()));
    return out;
}

QString DoubleExtensions::ToStringWithMetricPrefix(double val, int maxNumDigits)
{
    static const QString positive = QStringLiteral("kMGTPEZY");
    static const QString negative = QStringLiteral("m\u03BCnpfazy");
    // Written as a negated comparison so that NaN, for which every comparison is false, also ends
    // up here with zero.
    if (!(std::fabs(val) > std::numeric_limits<double>::denorm_min())) {
        return QStringLiteral("0") + METRIC_UNIT_SEPARATOR;
    }
    // The group is the power of 1000: 1500 has log10 of about 3.18, a third of it is 1.06, so
    // group 1 and 1.5. For 0.002 it is -2.70, then -0.90, which floor takes to -1, giving 2. The
    // float cast absorbs tiny logarithm errors at exact powers of 1000.
    const int group = static_cast<int>(std::floor(static_cast<float>(std::log10(std::fabs(val))) / 3.0f));
    const double scaled = val * std::pow(1000.0, -group);
    QString prefix;
    if (group > 0 && group <= positive.size()) {
        prefix = positive[group - 1];
    } else if (group < 0 && -group <= negative.size()) {
        prefix = negative[-group - 1];
    }
    QString number = CultureHelper::Culture().toString(scaled, 'f', std::max(0, maxNumDigits));
    // Zeros are cut only behind a decimal point; otherwise "100" would shrink to "1".
    if (number.contains(QLatin1Char('.'))) {
        while (number.endsWith(QLatin1Char('0'))) {
            number.chop(1);
        }
        if (number.endsWith(QLatin1Char('.'))) {
            number.chop(1);
        }
    }
    // The separator is added even when there is no prefix, so 5 gives "5" followed by a hair
    // space.
    return number + METRIC_UNIT_SEPARATOR + prefix;
}

QString StringExtensions::StripSpaces(const QString& str)
{
    if (str.isEmpty()) {
        return str;
    }
    return QString(str).remove(QLatin1Char(' '));
}

}  // namespace folivo
