/*
 * Checks how command-line arguments become options: the defaults, accepted values at and around
 * the window limits, and the wording of errors. Parse returns a value that tests false on failure
 * and fills the error string passed to it.
 */
#include "app/options/Options.h"

#include <gtest/gtest.h>

using namespace folivo;

TEST(Options, ReadsEachOptionAndKeepsThePhoneSizeByDefault)
{
    QString error;
    const auto none = Options::Parse({}, error);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->window, QSize(412, 915));
    EXPECT_TRUE(none->settingsFile.isEmpty());

    const auto all = Options::Parse({"--settings", "s.json", "--window", "1280x800", "--help", "--version"}, error);
    ASSERT_TRUE(all) << error.toStdString();
    EXPECT_EQ(all->settingsFile, QStringLiteral("s.json"));
    EXPECT_EQ(all->window, QSize(1280, 800));
    EXPECT_TRUE(all->help);
    EXPECT_TRUE(all->version);

    // The minimum itself is accepted, so the lower limit is inclusive.
    const auto smallest = Options::Parse({"--window", "320x320"}, error);
    ASSERT_TRUE(smallest) << error.toStdString();
    EXPECT_EQ(smallest->window, Options::MinimumWindow);
    // A window wider than it is high is valid too; 412 is enough as a height.
    const auto sideways = Options::Parse({"--window", "915x412"}, error);
    ASSERT_TRUE(sideways) << error.toStdString();
    EXPECT_EQ(sideways->window, QSize(915, 412));
}

TEST(Options, AFaultIsOneLineThatNamesTheOption)
{
    // Each row pairs arguments with the name that must open the error. The last two expect the
    // whole argument back, since neither is a known option as written.
    const std::pair<QStringList, const char*> cases[] = {
        {{"--settings"}, "--settings"},
        {{"--window"}, "--window"},
        {{"--window", "412"}, "--window"},
        {{"--window", "412x915x2"}, "--window"},
        {{"--window", "-412x915"}, "--window"},
        // Smaller than the window the app lays out: it would be enlarged without a word.
        {{"--window", "250x400"}, "--window"},
        {{"--window", "412x20000"}, "--window"},
        {{"--camera", "/nonexistent/picture.png"}, "--camera"},
        {{"--settings=s.json"}, "--settings=s.json"},
        {{"s.json"}, "s.json"},
    };
    for (const auto& [arguments, named] : cases) {
        QString error;
        EXPECT_FALSE(Options::Parse(arguments, error)) << arguments.join(' ').toStdString();
        // For 412x915x2 the message has to begin with "--window:".
        EXPECT_TRUE(error.startsWith(QString::fromUtf8(named) + QLatin1Char(':'))) << error.toStdString();
        EXPECT_FALSE(error.contains(QLatin1Char('\n'))) << error.toStdString();
    }
}
