#pragma once

#include <QString>

namespace folivo {

// Text clean-ups for searches by number, such as an ISBN typed with hyphens and spaces.
class StringUtil {
public:
    static QString RemoveAllSignsExceptNumbers(const QString& text);  // keeps '0' to '9' only
    static QString RemoveHyphen(const QString& text);
    static QString RemoveWhitespace(const QString& text);  // the space U+0020 only
    static QString RemoveMinus(const QString& text);       // the minus sign U+2212
};

// Byte counts for people: whole kilobytes or megabytes, rounded up.
class BytesToKBOrMBParser {
public:
    static float GetBytesAsMB(int bytesToLoad);
    static float GetBytesAsKB(int bytesToLoad);
    static QString GetBytesProgressAsText(int bytesToLoad);
};

}  // namespace folivo
