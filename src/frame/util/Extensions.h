#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <stdexcept>

namespace folivo {

// A text that is not in the form asked for, such as a pair that is no hexadecimal number.
struct FormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class ByteArrayExtensions {
public:
    static QString ToHexString(const QByteArray& array);  // lower case, two digits per byte
    // "0x1f, 0xa0"; `format` is not used.
    static QString ToString(const QByteArray& array, const QString& format = {});
    // Two hexadecimal digits (either case) per byte. Odd length: std::invalid_argument; a bad pair: FormatError.
    static QByteArray ToByteArray(const QString& hex);
};

class DateTimeExtensions {
public:
    static QDateTime TrimMilliseconds(const QDateTime& dt);
};

class DoubleExtensions {
public:
    static inline const QChar METRIC_UNIT_SEPARATOR{0x200A};
    // 1500 gives "1.5 k" (with a hair space), 0.002 gives "2 m".
    static QString ToStringWithMetricPrefix(double val, int maxNumDigits = 2);
};

class StringExtensions {
public:
    static QString StripSpaces(const QString& str);  // without any U+0020
};

}  // namespace folivo
