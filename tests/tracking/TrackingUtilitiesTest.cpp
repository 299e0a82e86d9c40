/*
 * Checks the stateless tracking helpers: user agent, locale codes, random ids, Base64 and SHA-1.
 * Most tests compare fixed inputs with known results, including the inputs at the edge of what a
 * helper accepts. For random ids only the shape can be checked.
 */
#include "tracking/CryptoExtensions.h"
#include "tracking/TrackerHelpers.h"
#include "tracking/TrackingErrors.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace folivo::tracking;

namespace {
// The user agent ends with the runtime's name and version. Taking them from the helpers keeps the
// expected texts valid when the runtime changes.
const QString kRuntime = TrackerHelpers::RuntimeName() + QStringLiteral(" ") + TrackerHelpers::RuntimeVersion();
}

// The version comes from the API number, not from the system's name: "4.0 / API-15" gives "<4.1",
// and "API-28" alone gives 9.0. Levels beyond the known range become "<4.1" or ">11.0". With no
// API number, and also for "API-3", the Android part is left out.
TEST(TrackingUtilities, UserAgentFollowsTheApiLevel)
{
    struct Case {
        const char* os;
        const char* expectedStart;
    };
    const Case cases[] = {
        {"Android OS 9 / API-28 (PPR1)", "Mozilla 5.0 (Linux; U; Android 9.0; Pixel 3) "},
        {"Android OS 4.0 / API-15", "Mozilla 5.0 (Linux; U; Android <4.1; Pixel 3) "},
        {"Android OS 4.4W / API-20", "Mozilla 5.0 (Linux; U; Android 4.4W; Pixel 3) "},
        {"Android OS 12 / API-31", "Mozilla 5.0 (Linux; U; Android >11.0; Pixel 3) "},
        {"Debian GNU/Linux 12 (bookworm)", "Mozilla 5.0 "},
        {"API-3", "Mozilla 5.0 "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TrackerHelpers::UserAgentFor(QString::fromLatin1(c.os), QStringLiteral("Pixel 3")),
                  QString::fromLatin1(c.expectedStart) + kRuntime)
            << c.os;
    }
    // Double blanks from the platform's values collapse to one.
    EXPECT_EQ(TrackerHelpers::UserAgentFor(QStringLiteral("API-28"), QStringLiteral("Big  Phone ")),
              QStringLiteral("Mozilla 5.0 (Linux; U; Android 9.0; Big Phone ) ") + kRuntime);
}

// A language name and its ISO code lead to the same result, as with "German" and "de". Some codes
// have no region, and a bare "zh" means simplified Chinese. Unknown and empty input both give
// "unknown".
TEST(TrackingUtilities, LocaleCodesByLanguageNameOrIsoCode)
{
    const std::pair<const char*, const char*> cases[] = {
        {"German", "de-de"},
        {"de", "de-de"},
        {"English", "en-us"},
        {"Afrikaans", "af"},
        {"Greek", "el"},
        {"Korean", "ko"},
        {"Vietnamese", "vi"},
        {"ChineseSimplified", "zh-cn"},
        {"zh", "zh-cn"},
        {"ChineseTraditional", "zh-tw"},
        {"SerboCroatian", "sr-sp"},
        {"Klingon", "unknown"},
        {"", "unknown"},
    };
    for (const auto& [language, code] : cases) {
        EXPECT_EQ(TrackerHelpers::LocaleFor(QString::fromLatin1(language)), QString::fromLatin1(code)) << language;
    }
}

TEST(TrackingUtilities, RandomIdsHaveTheirShape)
{
    const QRegularExpression guid(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"));
    EXPECT_TRUE(guid.match(TrackerHelpers::GetGuid()).hasMatch());
    EXPECT_NE(TrackerHelpers::GetGuid(), TrackerHelpers::GetGuid());
    const QRegularExpression hex(QStringLiteral("^[0-9a-f]*$"));
    // The id is cut from a SHA-1 in hex, which has 40 digits. So 50 yields 40, and a negative
    // length yields an empty id just like 0; the pattern accepts empty text for that reason.
    for (const auto& [length, expected] : {std::pair{32, 32}, std::pair{50, 40}, std::pair{0, 0}, std::pair{-3, 0}}) {
        const QString id = TrackerHelpers::GetSha1Guid(length);
        EXPECT_EQ(id.size(), expected);
        EXPECT_TRUE(hex.match(id).hasMatch()) << id.toStdString();
    }
}

TEST(TrackingUtilities, Base64OfUtf8Text)
{
    EXPECT_EQ(TrackerHelpers::Base64Encode(QString()), QString());
    EXPECT_EQ(TrackerHelpers::Base64Encode(QStringLiteral("ab")), QStringLiteral("YWI="));
    const QString text = QStringLiteral("Größe €");
    // In UTF-8 the text has 11 bytes: two each for ö and ß, three for the euro sign and four for
    // the rest. That makes four groups of four characters, the last padded with one '='.
    EXPECT_EQ(TrackerHelpers::Base64Encode(text), QStringLiteral("R3LDtsOfZSDigqw="));
    EXPECT_EQ(TrackerHelpers::Base64Decode(TrackerHelpers::Base64Encode(text)), text);
}

TEST(TrackingUtilities, Sha1IsLowerCaseHexAndRefusesNothing)
{
    EXPECT_EQ(CryptoExtensions::ToSha1(QStringLiteral("abc")),
              QStringLiteral("a9993e364706816aba3e25717850c26c9cd0d89d"));
    // An empty text is valid input and has a hash of its own. Only a null one is refused, although
    // Qt compares the two as equal, so the check has to ask for null.
    EXPECT_EQ(CryptoExtensions::ToSha1(QStringLiteral("")), QStringLiteral("da39a3ee5e6b4b0d3255bfef95601890afd80709"));
    EXPECT_EQ(CryptoExtensions::ToSha1(QByteArray("abc")), CryptoExtensions::ToSha1(QStringLiteral("abc")));
    // Caught by hand rather than with EXPECT_THROW, because the parameter name inside the error is
    // checked too.
    try {
        CryptoExtensions::ToSha1(QString());
        FAIL() << "a null text was hashed";
    } catch (const ArgumentNullError& e) {
        EXPECT_EQ(e.ParamName(), QStringLiteral("valueToEncrypt"));
    }
    EXPECT_THROW(CryptoExtensions::ToSha1(QByteArray()), ArgumentNullError);
}
