/*
 * Turns numbers into text and text into floats by US English rules, independent of the system
 * locale. Both ToCultureString overloads go through Format, which tries the standard patterns
 * first, then the custom ones, and otherwise falls back to the shortest form. Parsing strips a
 * sign and a dollar mark by hand before the locale reads the rest.
 */
#include "frame/util/CultureHelper.h"

#include <QRegularExpression>

namespace folivo {

QLocale CultureHelper::Culture()
{
    QLocale locale(QLocale::English, QLocale::UnitedStates);
    // Without this option QLocale would write 1234.5 as "1,234.5"; Format clears it again where
    // separators are asked for.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

namespace {
QString Format(double val, const QString& format, int shortestPrecision)
{
    QLocale locale = CultureHelper::Culture();
    if (format.isEmpty()) {
        return locale.toString(val, 'g', shortestPrecision);
    }
    static const QRegularExpression standard(QStringLiteral("^([FfNn])(\\d{0,2})$"));
    if (const auto m = standard.match(format); m.hasMatch()) {
        // A letter without digits means two decimals: "N" turns 1234.5 into "1,234.50".
        const int digits = m.captured(2).isEmpty() ? 2 : m.captured(2).toInt();
        if (m.captured(1).toUpper() == QLatin1String("N")) {
            locale.setNumberOptions({});
        }
        return locale.toString(val, 'f', digits);
    }
    static const QRegularExpression custom(QStringLiteral("^[#0,]*(\\.([0#]*))?$"));
    if (const auto m = custom.match(format); m.hasMatch()) {
        const QString decimals = m.captured(2);
        const int required = static_cast<int>(decimals.count(QLatin1Char('0')));
        const int optional = static_cast<int>(decimals.count(QLatin1Char('#')));
        if (format.section(QLatin1Char('.'), 0, 0).contains(QLatin1Char(','))) {
            locale.setNumberOptions({});
        }
        // All decimals are written first and surplus zeros cut after: "0.0#" gives 1.5 as "1.50",
        // then "1.5". The loop runs at most `optional` times, so required zeros survive.
        QString text = locale.toString(val, 'f', required + optional);
        // Optional decimals fall away when they are zeros.
        for (int i = 0; i < optional && text.endsWith(QLatin1Char('0')); ++i) {
            text.chop(1);
        }
        // With no required decimals the point can be left bare: "#.#" turns 2 into "2.0", "2." and
        // then "2".
        if (text.endsWith(QLatin1Char('.'))) {
            text.chop(1);
        }
        return text;
    }
    return locale.toString(val, 'g', shortestPrecision);
}
}  // namespace

QString CultureHelper::ToCultureString(double val, const QString& formatString)
{
    return Format(val, formatString, 15);
}

QString CultureHelper::ToCultureString(float val, const QString& formatString)
{
    // A float holds about seven significant digits; more would show the widening error, such as
    // 0.100000001 for 0.1f.
    return Format(static_cast<double>(val), formatString, 7);
}

bool CultureHelper::TryParseFloat(const QString& str, float& val)
{
    QString text = str.trimmed();
    QString sign;
    if (text.startsWith(QLatin1Char('-')) || text.startsWith(QLatin1Char('+'))) {
        sign = text.left(1);
        // The sign is set aside so that a "$" behind it can be found: "-$1,234.5" is read as
        // "-1,234.5".
        text = text.mid(1).trimmed();
    }
    if (text.startsWith(QLatin1Char('$'))) {
        text = text.mid(1).trimmed();
    } else if (text.endsWith(QLatin1Char('$'))) {
        text.chop(1);
        text = text.trimmed();
    }
    QLocale locale(QLocale::English, QLocale::UnitedStates);
    bool ok = false;
    const float parsed = locale.toFloat(sign + text, &ok);
    // On failure `val` keeps what the caller had in it.
    if (ok) {
        val = parsed;
    }
    return ok;
}

}  // namespace folivo
