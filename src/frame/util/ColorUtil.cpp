/*
 * Converts colours to hexadecimal text and back. The parsers share one reader that takes two
 * characters per channel in the order red, green, blue, alpha and reports how many channels it
 * got; they differ in what they return when that number is too small. Characters after the last
 * needed pair are ignored, and a leading "#" fails because "#F" is no hexadecimal byte.
 */
#include "frame/util/ColorUtil.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace folivo {

namespace {

QString Hex2(uint8_t v)
{
    // Padded to two digits so that channels keep their positions: 10 becomes "0A", not "A".
    return QStringLiteral("%1").arg(v, 2, 16, QLatin1Char('0')).toUpper();
}

// The pair of characters at `index`, read as one hexadecimal byte; white space around the digits is allowed.
std::optional<uint8_t> Pair(const QString& hex, int index)
{
    if (hex.size() < index + 2) {
        return std::nullopt;
    }
    // Trimming may leave one digit, which is read as the whole value: " F" gives 15.
    const QString pair = hex.mid(index, 2).trimmed();
    if (pair.isEmpty()) {
        return std::nullopt;
    }
    bool ok = false;
    const uint value = pair.toUInt(&ok, 16);
    // toUInt() accepts a sign, so "+5" would otherwise pass as 5.
    if (!ok || pair.startsWith(QLatin1Char('+')) || pair.startsWith(QLatin1Char('-'))) {
        return std::nullopt;
    }
    return static_cast<uint8_t>(value);
}

uint8_t AlphaByte(float alpha)
{
    // Nearest integer, a half to the even neighbour: 0.5 gives 128.
    const float v = std::nearbyint(alpha * 255.0f);
    // Clamped before the cast, because converting an out-of-range float to a byte is undefined. An
    // alpha of 2 gives 510 and ends as 255.
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 255.0f));
}

void LogFailure(const QString& hex)
{
    Log::Error(QStringLiteral("HexString could not be parsed to Color : ") + hex);
}

// Reads the channels in order and stops at the first bad pair; `channels` says how many were read.
Color32 ReadChannels(const QString& hex, int count, Color32 start, int& channels)
{
    // Channels that are not reached keep their value from `start`, which the utils versions rely
    // on for their failure result.
    Color32 c = start;
    uint8_t* channel[4] = {&c.r, &c.g, &c.b, &c.a};
    channels = 0;
    for (int i = 0; i < count; ++i) {
        const auto v = Pair(hex, i * 2);
        if (!v) {
            return c;
        }
        *channel[i] = *v;
        ++channels;
    }
    return c;
}

}  // namespace

QString ColorUtil::ColorToHex(const Color32& color)
{
    return Hex2(color.r) + Hex2(color.g) + Hex2(color.b);
}

QString ColorUtil::ColorToHexWithAlpha(const Color32& color)
{
    return ColorToHex(color) + Hex2(color.a);
}

// Reads only three pairs, so in "FF8000CC" the "CC" is ignored and alpha comes from the argument.
// On failure the whole error colour is returned.
Color32 ColorUtil::HexToColor(const QString& hex, float alpha)
{
    int read = 0;
    Color32 c = ReadChannels(hex, 3, {}, read);
    if (read < 3) {
        LogFailure(hex);
        return hexStringToColorErrorColor;
    }
    c.a = AlphaByte(alpha);
    return c;
}

Color32 ColorUtil::HexToColorWithAlpha(const QString& hex)
{
    int read = 0;
    const Color32 c = ReadChannels(hex, 4, {}, read);
    if (read < 4) {
        LogFailure(hex);
        return hexStringToColorErrorColor;
    }
    return c;
}

namespace utils {

// Unlike the class above, a failure keeps the channels read so far on top of the error colour.
// "12ZZ56" gives red 18, with green, blue and alpha from the error colour; the alpha argument is
// not applied.
Color32 ColorUtil::HexToColor(const QString& hex, float alpha)
{
    int read = 0;
    Color32 c = ReadChannels(hex, 3, hexStringToColorErrorColor, read);
    if (read < 3) {
        LogFailure(hex);
        return c;
    }
    c.a = AlphaByte(alpha);
    return c;
}

// With only six digits, red, green and blue are kept and alpha stays that of the error colour.
Color32 ColorUtil::HexToColorWithAlpha(const QString& hex)
{
    int read = 0;
    const Color32 c = ReadChannels(hex, 4, hexStringToColorErrorColor, read);
    if (read < 4) {
        LogFailure(hex);
    }
    return c;
}

bool ColorUtil::HexToColor(const QString& hex, Color32& result, float alpha)
{
    int read = 0;
    result = ReadChannels(hex, 3, {}, read);
    if (read < 3) {
        LogFailure(hex);
        // Overwrites the partly read channels, so on false the caller gets the plain error colour.
        result = hexStringToColorErrorColor;
        return false;
    }
    result.a = AlphaByte(alpha);
    return true;
}

bool ColorUtil::HexToColorWithAlpha(const QString& hex, Color32& result)
{
    int read = 0;
    result = ReadChannels(hex, 4, {}, read);
    if (read < 4) {
        LogFailure(hex);
        result = hexStringToColorErrorColor;
        return false;
    }
    return true;
}

}  // namespace utils
}  // namespace folivo
