#pragma once

#include <QLocale>
#include <QString>

namespace folivo {

// Numbers formatted and parsed in one fixed culture, "en-US", whatever the device's language.
class CultureHelper {
public:
    static QLocale Culture();
    // `formatString`: empty (shortest form), "F<n>" (fixed), "N<n>" (fixed with thousands separators),
    // "0.00" or "#,##0.0#" (zeros are kept decimals, hashes optional ones, a comma asks for separators).
    static QString ToCultureString(double val, const QString& formatString = {});
    static QString ToCultureString(float val, const QString& formatString = {});
    // Allows white space around, a sign, a decimal point, thousands separators, an exponent and "$".
    static bool TryParseFloat(const QString& str, float& val);
};

}  // namespace folivo
