#pragma once

#include <QMetaEnum>
#include <QRandomGenerator>
#include <QString>

namespace folivo {

// Random ids drawn from letters and digits with the shared random generator.
class RandomIdGenerator {
public:
    static inline const QString UpperCaseLettersPool = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    static inline const QString LowerCaseLettersPool = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
    static inline const QString NumbersPool = QStringLiteral("0123456789");

    static QString CreateId(int length, bool useUpperCaseLetters, bool useLowerCaseLetters, bool useNumbers);
    static QString CreateIdFromUpperCaseLetters(int length) { return CreateId(length, true, false, false); }
    static QString CreateIdFromLowerCaseLetters(int length) { return CreateId(length, false, true, false); }
    static QString CreateIdFromNumbers(int length) { return CreateId(length, false, false, true); }
    // pool size ^ length in 32-bit floating point, so large counts are approximate.
    static qint64 GetMaxUniqueIdsCount(int length, bool useUpperCaseLetters, bool useLowerCaseLetters, bool useNumbers);
};

// One of the defined values of a Q_ENUM, each with the same chance.
template <typename T>
T RandomEnumValue()
{
    const QMetaEnum meta = QMetaEnum::fromType<T>();
    const int index = static_cast<int>(QRandomGenerator::global()->bounded(meta.keyCount()));
    return static_cast<T>(meta.value(index));
}

}  // namespace folivo
