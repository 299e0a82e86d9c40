/*
 * Checks the helpers for texts, bytes, colours, numbers, collections and random ids against worked
 * values. Most tests call static functions and compare results, with the stress on edges: empty
 * input, odd lengths, bad digits, rounding and equal elements. Where a helper reports trouble, the
 * test also fixes how, be it an exception, a logged line or a fallback value. The culture test
 * changes the process-wide default locale and puts it back at the end.
 */
#include "frame/settings/AppSettings.h"
#include "frame/util/CollectionExtensions.h"
#include "frame/util/ColorUtil.h"
#include "frame/util/CultureHelper.h"
#include "frame/util/Extensions.h"
#include "frame/util/RandomIdGenerator.h"
#include "frame/util/StringUtil.h"
#include "support/TestSupport.h"

#include <QList>
#include <QLocale>
#include <QSet>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace folivo;

TEST(StringUtil, CleansNumbersAndCountsBytes)
{
    // Only the ASCII digits 0 to 9 count. The half sign (U+00BD) and the Arabic-Indic one (U+0661)
    // are numbers in Unicode, yet both must go.
    EXPECT_EQ(StringUtil::RemoveAllSignsExceptNumbers(QStringLiteral("ISBN 978-3-12-\u00BD345 678-9 \u0661")),
              QStringLiteral("978312345678 9").remove(QLatin1Char(' ')));
    EXPECT_EQ(StringUtil::RemoveHyphen(QStringLiteral("978-3-12")), QStringLiteral("978312"));
    // Only the space character is removed; the tab stays.
    EXPECT_EQ(StringUtil::RemoveWhitespace(QStringLiteral("a b\tc")), QStringLiteral("ab\tc"));
    // Removes the minus sign U+2212 and leaves the ordinary hyphen, the opposite of RemoveHyphen
    // above.
    EXPECT_EQ(StringUtil::RemoveMinus(QStringLiteral("\u22125-3")), QStringLiteral("5-3"));
    EXPECT_EQ(StringExtensions::StripSpaces(QStringLiteral(" a b ")), QStringLiteral("ab"));

    // Sizes are rounded up to whole units and are never below 1 KB, not even for zero or a
    // negative count. 1025 bytes are just over 1 KB and show as 2 KB; 1048577 are one byte over 1
    // MB and show as 2 MB.
    const std::pair<int, const char*> sizes[] = {
        {0, "1 KB"},       {1023, "1 KB"},    {1024, "1 KB"}, {1025, "2 KB"},
        {1048576, "1 MB"}, {1048577, "2 MB"}, {-5, "1 KB"},   {52428800, "50 MB"},
    };
    for (const auto& [bytes, text] : sizes) {
        EXPECT_EQ(BytesToKBOrMBParser::GetBytesProgressAsText(bytes), QString::fromLatin1(text)) << bytes;
    }
}

TEST(ByteArrayExtensions, HexTextsAndBytes)
{
    // The length is passed because the data begins with a zero byte, at which a plain C string
    // would end.
    EXPECT_EQ(ByteArrayExtensions::ToHexString(QByteArray("\x00\xff", 2)), QStringLiteral("00ff"));
    EXPECT_EQ(ByteArrayExtensions::ToByteArray(QStringLiteral("00FF")), QByteArray("\x00\xff", 2));
    EXPECT_EQ(ByteArrayExtensions::ToByteArray(QStringLiteral("0a1B")), QByteArray("\x0a\x1b", 2));
    // Two kinds of bad input, two exceptions: an odd number of digits cannot form pairs, while
    // "zz" has the right length but no hex digits.
    EXPECT_THROW(ByteArrayExtensions::ToByteArray(QStringLiteral("abc")), std::invalid_argument);
    EXPECT_THROW(ByteArrayExtensions::ToByteArray(QStringLiteral("zz")), FormatError);
    EXPECT_EQ(ByteArrayExtensions::ToString(QByteArray("\x1f\xa0", 2)), QStringLiteral("0x1f, 0xa0"));
    // No bytes still give the bare prefix, not an empty text.
    EXPECT_EQ(ByteArrayExtensions::ToString({}), QStringLiteral("0x"));
    const QString key = QStringLiteral("0123456789abcdef0123456789abcdef01234567");
    EXPECT_EQ(ByteArrayExtensions::ToByteArray(key).size(), 20);
    EXPECT_EQ(ByteArrayExtensions::ToHexString(ByteArrayExtensions::ToByteArray(key)), key);
}

TEST(ColorUtil, HexTextsToColoursAndBack)
{
    EXPECT_EQ(ColorUtil::HexToColor(QStringLiteral("FF8000")), (Color32{255, 128, 0, 255}));
    // The alpha is given from 0 to 1 and rounded: 0.5 * 255 = 127.5 becomes 128.
    EXPECT_EQ(ColorUtil::HexToColor(QStringLiteral("ff8000"), 0.5f), (Color32{255, 128, 0, 128}));
    EXPECT_EQ(ColorUtil::HexToColorWithAlpha(QStringLiteral("10203040")), (Color32{16, 32, 48, 64}));
    // The alpha of 7 is left out of the text.
    EXPECT_EQ(ColorUtil::ColorToHex({255, 128, 0, 7}), QStringLiteral("FF8000"));
    EXPECT_EQ(ColorUtil::ColorToHexWithAlpha({1, 2, 3, 255}), QStringLiteral("010203FF"));

    test::LogCapture log;
    // The colour that stands for a text that could not be read.
    const Color32 magenta{255, 0, 255, 255};
    EXPECT_EQ(ColorUtil::HexToColor(QStringLiteral("FF800")), magenta);
    EXPECT_EQ(ColorUtil::HexToColor(QStringLiteral("12zz56")), magenta);
    EXPECT_EQ(log.Count(QStringLiteral("HexString could not be parsed to Color : FF800")), 1);
    // The newer form keeps what it read before the bad pair.
    EXPECT_EQ(utils::ColorUtil::HexToColor(QStringLiteral("12zz56")), (Color32{0x12, 0, 255, 255}));
    // Without a fourth pair the alpha is 255.
    EXPECT_EQ(utils::ColorUtil::HexToColorWithAlpha(QStringLiteral("123456")), (Color32{0x12, 0x34, 0x56, 255}));
    Color32 result;
    // This form reports failure by its return value and sets the result to plain magenta, dropping
    // the red it could have read.
    EXPECT_FALSE(utils::ColorUtil::HexToColor(QStringLiteral("12zz56"), result));
    EXPECT_EQ(result, magenta);
    // A blank before a digit is accepted within a pair, so " 1", " 2" and " 3" are read as 1, 2
    // and 3.
    EXPECT_TRUE(utils::ColorUtil::HexToColor(QStringLiteral(" 1 2 3"), result));
    EXPECT_EQ(result, (Color32{1, 2, 3, 255}));
}

TEST(DoubleExtensions, MetricPrefixes)
{
    const QString s = QString(DoubleExtensions::METRIC_UNIT_SEPARATOR);
    // The separator is there even when no prefix follows, as for 12 and 0. The sign of a negative
    // number stays in front, and the prefix for millionths is the Greek letter U+03BC, not the
    // micro sign U+00B5.
    const std::pair<double, QString> cases[] = {
        {1500, QStringLiteral("1.5") + s + QStringLiteral("k")},
        {0.002, QStringLiteral("2") + s + QStringLiteral("m")},
        {12, QStringLiteral("12") + s},
        {1050, QStringLiteral("1.05") + s + QStringLiteral("k")},
        {0, QStringLiteral("0") + s},
        {-2.5e6, QStringLiteral("-2.5") + s + QStringLiteral("M")},
        {3e-6, QStringLiteral("3") + s + QStringLiteral("\u03BC")},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(DoubleExtensions::ToStringWithMetricPrefix(value), text) << value;
    }
}

TEST(CultureHelper, FormatsAndParsesTheSameOnAGermanDevice)
{
    const QLocale before;
    // German writes a decimal comma and groups with points, so any helper that fell back on the
    // default locale would give different texts here.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(CultureHelper::ToCultureString(1234.5, QStringLiteral("F2")), QStringLiteral("1234.50"));
    EXPECT_EQ(CultureHelper::ToCultureString(1234.5, QStringLiteral("N1")), QStringLiteral("1,234.5"));
    EXPECT_EQ(CultureHelper::ToCultureString(2.5f, QStringLiteral("0.##")), QStringLiteral("2.5"));
    EXPECT_EQ(CultureHelper::ToCultureString(0.25), QStringLiteral("0.25"));
    float v = 0;
    // Blanks around the number and commas between groups are accepted.
    EXPECT_TRUE(CultureHelper::TryParseFloat(QStringLiteral(" 1,000.5 "), v));
    EXPECT_FLOAT_EQ(v, 1000.5f);
    EXPECT_TRUE(CultureHelper::TryParseFloat(QStringLiteral("-2.5e3"), v));
    EXPECT_FLOAT_EQ(v, -2500.0f);
    EXPECT_FALSE(CultureHelper::TryParseFloat(QStringLiteral("1,5x"), v));
    // A failed EXPECT does not leave the test, so this line is reached and later tests get their
    // locale back.
    QLocale::setDefault(before);
}

TEST(Collections, ShuffleSortByMovesAndFriends)
{
    EXPECT_TRUE(Shuffle(QList<int>{}).isEmpty());
    EXPECT_EQ(Shuffle(QList<int>{7}), QList<int>{7});
    QList<int> many;
    for (int i = 0; i < 50; ++i) {
        many << i;
    }
    auto shuffled = Shuffle(many);
    EXPECT_NE(shuffled, many);  // 1 in 50! to fail by chance
    // Sorting the shuffled list must bring back the original, which proves that nothing was lost
    // or doubled.
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, many);

    // Equal elements: a move must not take one that is already in place.
    QList<QString> list{"b", "a", "b", "a"};
    const std::function<int(const QString&, const QString&)> byText = [](const QString& a, const QString& b) {
        return a.compare(b);
    };
    SortByMoves(list, byText);
    EXPECT_EQ(list, (QList<QString>{"a", "a", "b", "b"}));

    EXPECT_TRUE(EqualsAnyOf(3, 1, 2, 3));
    EXPECT_FALSE(EqualsAnyOf(QStringLiteral("x"), QStringLiteral("y")));
    int sum = 0;
    ForEach(QList<int>{1, 2, 3}, [&](int x) { sum += x; });
    EXPECT_EQ(sum, 6);

    const QDateTime t(QDate(2026, 5, 4), QTime(10, 11, 12, 345), Qt::UTC);
    const QDateTime trimmed = DateTimeExtensions::TrimMilliseconds(t);
    // The 345 milliseconds are cut off, and the time must still be in UTC.
    EXPECT_EQ(trimmed.time(), QTime(10, 11, 12));
    EXPECT_EQ(trimmed.timeSpec(), Qt::UTC);
}

TEST(RandomIdGenerator, DrawsFromTheChosenPools)
{
    // With every pool switched off there is nothing to draw from, and the id is empty whatever
    // length was asked for.
    EXPECT_EQ(RandomIdGenerator::CreateId(8, false, false, false), QString());
    const QString digits = RandomIdGenerator::CreateIdFromNumbers(32);
    EXPECT_EQ(digits.size(), 32);
    EXPECT_EQ(StringUtil::RemoveAllSignsExceptNumbers(digits), digits);
    const QString upper = RandomIdGenerator::CreateIdFromUpperCaseLetters(16);
    EXPECT_EQ(upper, upper.toUpper());
    // Two pools of 26 letters and 10 digits give 36 signs, and 36 * 36 = 1296 ids of length 2.
    EXPECT_EQ(RandomIdGenerator::GetMaxUniqueIdsCount(2, true, false, true), 1296);
    QSet<int> seen;
    // All six build modes should turn up. If the draw is even, the chance that 200 draws miss one
    // is about 6 * (5/6)^200, far below one in a billion.
    for (int i = 0; i < 200; ++i) {
        seen.insert(RandomEnumValue<AppSettings::BuildMode>());
    }
    EXPECT_EQ(seen.size(), 6);
}
