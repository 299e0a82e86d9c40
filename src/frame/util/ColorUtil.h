#pragma once

#include <QColor>
#include <QString>

#include <cstdint>

namespace folivo {

// A colour of four 8-bit channels: red, green, blue, alpha.
struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 255;
    bool operator==(const Color32&) const = default;
    QColor ToQColor() const { return QColor(r, g, b, a); }
};

// Colours from and to hex texts such as "FF8000". A text that does not parse is logged and gives the whole
// error colour, opaque magenta.
class ColorUtil {
public:
    static inline const Color32 hexStringToColorErrorColor{255, 0, 255, 255};
    static QString ColorToHex(const Color32& color);
    static QString ColorToHexWithAlpha(const Color32& color);
    static Color32 HexToColor(const QString& hex, float alpha = 1.0f);
    static Color32 HexToColorWithAlpha(const QString& hex);
};

namespace utils {

// The newer twin: on a failure the channels read before the bad pair keep their values, and the rest come from
// the error colour. Its Try forms say whether the text parsed.
class ColorUtil {
public:
    static inline const Color32 hexStringToColorErrorColor{255, 0, 255, 255};
    static QString ColorToHex(const Color32& color) { return folivo::ColorUtil::ColorToHex(color); }
    static QString ColorToHexWithAlpha(const Color32& color) { return folivo::ColorUtil::ColorToHexWithAlpha(color); }
    static Color32 HexToColor(const QString& hex, float alpha = 1.0f);
    static Color32 HexToColorWithAlpha(const QString& hex);
    static bool HexToColor(const QString& hex, Color32& result, float alpha = 1.0f);
    static bool HexToColorWithAlpha(const QString& hex, Color32& result);
};

}  // namespace utils
}  // namespace folivo
