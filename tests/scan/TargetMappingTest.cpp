#include "scan/TargetMapping.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

using folivo::scan::TargetMappingCollection;

namespace {

// The cover mapping: the first entry that names a target wins, in file order and case as written; members it
// does not know are ignored; a text that is no mapping gives none, so that covers are ignored until a later read.
TEST(TargetMapping, TheFirstEntryThatNamesTheTargetWins)
{
    const auto mapping = TargetMappingCollection::CreateFromString(QStringLiteral(R"({
        "mappingTargets": [
            {"targetIds": ["cover-a"], "associatedIds": ["a", "b", "c"], "note": "ignored"},
            {"targetIds": ["cover-a", "cover-x"], "associatedIds": ["x"]},
            {"associatedIds": ["lonely"]}
        ],
        "version": 3
    })"));
    ASSERT_NE(mapping, nullptr);
    ASSERT_EQ(mapping->mappingTargets.size(), 3);
    ASSERT_NE(mapping->GetCoverIdForTargetId(QStringLiteral("cover-a")), nullptr);
    EXPECT_EQ(*mapping->GetCoverIdForTargetId(QStringLiteral("cover-a")), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(*mapping->GetCoverIdForTargetId(QStringLiteral("cover-x")), QStringList{"x"});
    EXPECT_EQ(mapping->GetCoverIdForTargetId(QStringLiteral("Cover-A")), nullptr);
    EXPECT_EQ(mapping->GetCoverIdForTargetId(QStringLiteral("lonely")), nullptr);
    EXPECT_TRUE(mapping->mappingTargets[2].targetIds.isEmpty());
}

TEST(TargetMapping, ATextThatIsNoMappingGivesNone)
{
    folivo::test::LogCapture log;
    const struct {
        const char* text;
        bool readable;
    } cases[] = {
        {"{}", true},
        {R"({"mappingTargets": null})", true},
        {"", false},
        {"not json", false},
        {"[1, 2]", false},
        {R"({"mappingTargets": {"targetIds": []}})", false},
        {R"({"mappingTargets": [{"targetIds": [7], "associatedIds": []}]})", false},
        {R"({"mappingTargets": [{"targetIds": "cover", "associatedIds": []}]})", false},
    };
    for (const auto& c : cases) {
        const auto mapping = TargetMappingCollection::CreateFromString(QString::fromUtf8(c.text));
        EXPECT_EQ(mapping != nullptr, c.readable) << c.text;
        if (mapping) {
            EXPECT_TRUE(mapping->mappingTargets.isEmpty()) << c.text;
        }
    }
    EXPECT_EQ(TargetMappingCollection::ReadFile(QStringLiteral("/nonexistent/targetMapping.json")), nullptr);
}

}  // namespace
