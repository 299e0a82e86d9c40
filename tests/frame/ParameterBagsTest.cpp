/*
 * Checks how parameter bags store, convert and print their entries. A bag keeps an ordered list of
 * key and value pairs, filled by Add or by parsing query text; typed reads convert the stored
 * value on demand, and ToString turns the list back into query text.
 */
#include "frame/navigation/ParameterBags.h"

#include <gtest/gtest.h>

using namespace folivo;

// Add appends without replacing, so the second "a" is hidden from GetValue but still shows in
// GetValues, Keys, Count and the printed text, in the order added.
TEST(ParameterBags, RepeatedKeysKeepTheFirstForLookUps)
{
    NavigationParameters bag;
    bag.Add("a", 1);
    bag.Add("a", 2);
    EXPECT_EQ(bag.GetValue<int>("a"), 1);
    EXPECT_EQ(bag.GetValues<int>("a"), QList<int>({1, 2}));
    EXPECT_EQ(bag.Count(), 2);
    EXPECT_EQ(bag.Keys(), QStringList({"a", "a"}));
    EXPECT_EQ(bag.ToString(), "?a=1&a=2");
}

TEST(ParameterBags, QueryTextRoundTripsEncodedValues)
{
    CustomParameters bag;
    bag.Add("name", QStringLiteral("x y&z"));
    bag.Add("umlaut", QStringLiteral("Größe=/"));
    bag.Add("flag", true);
    // Values are percent-encoded as UTF-8, so "ö" becomes the two bytes %C3%B6. Encoding & and =
    // keeps them from being taken for separators when the text is parsed again.
    EXPECT_EQ(bag.ToString(), "?name=x%20y%26z&umlaut=Gr%C3%B6%C3%9Fe%3D%2F&flag=True");
    const CustomParameters back(bag.ToString());
    EXPECT_EQ(back.GetValue<QString>("name"), "x y&z");
    EXPECT_EQ(back.GetValue<QString>("umlaut"), QStringLiteral("Größe=/"));
    EXPECT_TRUE(back.GetValue<bool>("flag"));
    EXPECT_EQ(CustomParameters().ToString(), "");
}

TEST(ParameterBags, ReadingQueryTextTable)
{
    struct Case {
        const char* text;
        QList<QPair<QString, QString>> pairs;
    };
    // Only the first = splits a pair, so "a=1=2" yields "1=2"; "b" has no = and is dropped, while
    // "=3" keeps an empty key. The leading ? is optional, an invalid escape stays as written, + is
    // not a space, and empty segments are skipped.
    const Case cases[] = {
        {"?a=1=2&b&=3&c=", {{"a", "1=2"}, {"", "3"}, {"c", ""}}},
        {"a=1", {{"a", "1"}}},
        {"   ", {}},
        {"?x=%zz&p=a+b&&", {{"x", "%zz"}, {"p", "a+b"}}},
    };
    for (const Case& c : cases) {
        const NavigationParameters bag{QString::fromUtf8(c.text)};
        QList<QPair<QString, QString>> pairs;
        for (const auto& entry : bag.Entries()) {
            pairs.append({entry.first, entry.second.toString()});
        }
        EXPECT_EQ(pairs, c.pairs) << c.text;
    }
}

TEST(ParameterBags, TypedReadsConvertOrFail)
{
    const NavigationParameters bag{QStringLiteral("?flag=true&no=FALSE&bad=yes&n=42&f=1.5&word=abc")};
    EXPECT_TRUE(bag.GetValue<bool>("flag"));
    EXPECT_FALSE(bag.GetValue<bool>("no"));
    EXPECT_THROW(bag.GetValue<bool>("bad"), ParameterConversionError);
    EXPECT_EQ(bag.GetValue<int>("n"), 42);
    EXPECT_DOUBLE_EQ(bag.GetValue<double>("f"), 1.5);
    EXPECT_THROW(bag.GetValue<int>("word"), ParameterConversionError);
    // "1.5" is not cut down to 1: a value that does not fit the type throws.
    EXPECT_THROW(bag.GetValue<int>("f"), ParameterConversionError);
    int out = 7;
    // TryGetValue returns false only for a missing key; a value that is present but cannot be
    // converted throws here as well.
    EXPECT_THROW(bag.TryGetValue<int>("word", out), ParameterConversionError);
    // Case matters.
    EXPECT_FALSE(bag.ContainsKey("Flag"));
    EXPECT_EQ(bag.GetValue<QString>("Flag"), "");
}

TEST(ParameterBags, NullValuesAndFallbacks)
{
    NavigationParameters bag;
    bag.Add("empty", QVariant());
    QObject object;
    object.setObjectName("thing");
    bag.Add("object", &object);
    int value = 5;
    // A null entry counts as found, so the 5 is overwritten with 0. GetValue with a fallback
    // treats the same entry as absent and returns 9.
    EXPECT_TRUE(bag.TryGetValue<int>("empty", value));
    EXPECT_EQ(value, 0);
    EXPECT_FALSE(bag.TryGetValue<int>("missing", value));
    EXPECT_EQ(bag.GetValue<int>("missing", 9), 9);
    EXPECT_EQ(bag.GetValue<int>("empty", 9), 9);
    EXPECT_EQ(bag.GetValue<QObject*>("object"), &object);
    EXPECT_FALSE(bag["missing"].isValid());
    EXPECT_EQ(bag.ToString(), "?empty=&object=thing");
}

TEST(ParameterBags, NewNavigationBagDefaultsAndSharing)
{
    NavigationParameters bag;
    EXPECT_TRUE(bag.Animated());
    EXPECT_TRUE(bag.NewScreenIsRootScreen());
    EXPECT_TRUE(bag.NavigatesForward());
    EXPECT_EQ(bag.LastScreen(), nullptr);
    EXPECT_EQ(bag.NewScreen(), nullptr);
    // Direction and the other navigation settings are kept apart from the entries, which is why
    // Count is 1 below after one Add and one SetDirection.
    EXPECT_EQ(bag.Count(), 0);
    NavigationParameters copy = bag;  // the same bag, as every screen of a navigation appends to it
    copy.Add("k", 1);
    copy.SetDirection(NavigationDirection::Back);
    EXPECT_EQ(bag.Count(), 1);
    EXPECT_TRUE(bag.NavigatesBack());
}
