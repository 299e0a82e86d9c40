/*
 * Checks how a tracker payload turns into JSON text and back through payloadjson, and how Clone
 * copies it. ToWire writes camelCase keys and drops fields without a value, while ToStored writes
 * PascalCase keys, keeps nulls and wraps the payloads in an array that FromStored reads back. The
 * tests build payloads in memory and compare text or whole objects, so they need no server or
 * device.
 */
#include "tracking/json/ValdrisTrackerPayload.h"

#include <gtest/gtest.h>

using namespace folivo::tracking::valdris;

TEST(Payload, WireFormIsCamelCaseWithoutNulls)
{
    ValdrisTrackerPayload payload;
    EXPECT_EQ(payloadjson::ToWire(payload),
              R"({"head":{"created":"","appId":"","appVersion":"","appStage":"","usageProductId":"",)"
              R"("salesProductId":"","userId":"","location":"","requestId":"","userAgent":""},)"
              R"("event":{"eventId":"","eventSubject":"","eventVerb":"","eventObject":"","eventPayload":{}}})");

    // A null QString inside an engaged optional is still a value: assetId is written as "".
    // Setting std::nullopt is what removes a key, as with location.
    payload.Event.EventId = QStringLiteral("screen_view");
    payload.Event.EventPayload.UielementTitle = QStringLiteral("Über \"uns\"");
    payload.Event.EventPayload.AssetId = QString();
    payload.Head.Location = std::nullopt;
    const std::string wire = payloadjson::ToWire(payload);
    EXPECT_NE(wire.find(R"("eventPayload":{"assetId":"","uielementTitle":"Über \"uns\""}})"), std::string::npos)
        << wire;
    EXPECT_EQ(wire.find("location"), std::string::npos);
}

TEST(Payload, CloneLeavesTheLanguageSettingOut)
{
    ValdrisTrackerPayload templ;
    templ.Event.EventId = QStringLiteral("language");
    templ.Event.EventPayload.ProfileLanguageSetting = QStringLiteral("de");
    templ.Event.EventPayload.ScreenId = QStringLiteral("about");
    templ.Head.SalesProductId = QStringLiteral("978");
    ValdrisTrackerPayload copy = templ.Clone();
    EXPECT_FALSE(copy.Event.EventPayload.ProfileLanguageSetting.has_value());
    EXPECT_EQ(copy.Event.EventPayload.ScreenId, templ.Event.EventPayload.ScreenId);
    // Head must be copied whole, because the language setting is the field the clone leaves out.
    EXPECT_EQ(copy.Head, templ.Head);
    EXPECT_EQ(payloadjson::ToWire(copy).find("profileLanguageSetting"), std::string::npos);
    // Changing the copy must not reach the template, so the two may not share their fields.
    copy.Event.EventPayload.ScreenId = QStringLiteral("changed");
    EXPECT_EQ(*templ.Event.EventPayload.ScreenId, QStringLiteral("about"));
}

TEST(Payload, StoredFormKeepsNullsAndReadsBack)
{
    auto a = std::make_shared<ValdrisTrackerPayload>();
    a->Head.Created = QStringLiteral("2019-04-01T09:30:00 +0200");
    a->Head.UserId = std::nullopt;
    a->Event.EventPayload.AssetTitle = QStringLiteral("Kapitel 1");
    auto b = std::make_shared<ValdrisTrackerPayload>();
    b->Event.EventVerb = QStringLiteral("opened");
    const std::string stored = payloadjson::ToStored({a, b});
    // Searching backwards from position 0 can match only at the start, which makes this a
    // starts-with check.
    EXPECT_EQ(stored.rfind(R"([{"Head":{"Created":"2019-04-01T09:30:00 +0200","AppId":"",)", 0), 0u) << stored;
    EXPECT_NE(stored.find(R"("UserId":null)"), std::string::npos);
    EXPECT_NE(stored.find(R"("AssetId":null)"), std::string::npos);

    const auto back = payloadjson::FromStored(stored);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(*back[0], *a);
    EXPECT_EQ(*back[1], *b);
}

// Absent keys keep the defaults, an empty string for EventVerb and no value for AssetTitle. An
// explicit null overrides the default, so Location ends without a value.
TEST(Payload, TemplatesMatchNamesWithoutCaseAndKeepDefaults)
{
    const auto read = payloadjson::FromStored(
        R"([{"event":{"EVENTID":"book_download","eventSubject":"user","eventpayload":{"assettype":"book"}}},)"
        R"({"Head":{"Location":null}}])");
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(*read[0]->Event.EventId, QStringLiteral("book_download"));
    EXPECT_EQ(*read[0]->Event.EventSubject, QStringLiteral("user"));
    EXPECT_EQ(*read[0]->Event.EventVerb, QString());
    EXPECT_EQ(*read[0]->Event.EventPayload.AssetType, QStringLiteral("book"));
    EXPECT_FALSE(read[0]->Event.EventPayload.AssetTitle.has_value());
    EXPECT_EQ(*read[0]->Head.Created, QString());
    EXPECT_FALSE(read[1]->Head.Location.has_value());

    // "{}" and "\"text\"" are valid JSON but not arrays, and must fail with the same exception
    // family as broken text.
    for (const char* bad : {"", "{}", "[1,", "nonsense", "\"text\""}) {
        EXPECT_THROW(payloadjson::FromStored(bad), nlohmann::json::exception) << bad;
    }
}
