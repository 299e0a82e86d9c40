/*
 * Exercises subtitles from file text to the box on screen. Text is parsed into timed cues, a cue
 * list turns a running time into change events, a controller loads files and styles the current
 * cue, and buttons switch that controller on and off. The parser and cue tests work on plain
 * values, the button test loads a QML scene, and the last test wires bare items together by
 * property name. Times are in seconds throughout.
 */
#include "media/MediaFiles.h"
#include "media/subtitles/SrtParser.h"
#include "media/subtitles/SubtitleController.h"
#include "media/subtitles/Subtitles.h"
#include "media/subtitles/VideoPlayerSubtitlesAnimatePositionController.h"
#include "platform/scene/RectPlacement.h"
#include "support/QuickScene.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace folivo {
namespace {

// The success flag is dropped here, so callers judge a text by its cues alone; the flag itself is
// checked at the end of the next test.
std::vector<Subtitle> Parse(const QString& text)
{
    std::vector<Subtitle> cues;
    SrtParser::TryParseSubtitles(text, cues);
    return cues;
}

TEST(SrtParser, ReadsBlocksAndSkipsWhatItCannotRead)
{
    struct Case {
        const char* name;
        QString text;
        std::vector<QString> texts;
    };
    // The expected texts fit one rule: a block counts when its number is higher than that of the
    // last block taken, counting from 0. So 0, 1 gives only A, and 1, 3, 2, 4 gives A, C and D.
    // The lone 2 after "Count:" stays text, as no timing line follows it. A timecode with letters
    // or with only two parts costs its own block and leaves the later ones readable.
    const Case cases[] = {
        {"trailing break",
         QStringLiteral("1\n00:00:01,000 --> 00:00:02,000\nA\n\n2\n00:00:03,000 --> 00:00:04,000\nB\n"),
         {QStringLiteral("A"), QStringLiteral("B")}},
        {"no trailing break",
         QStringLiteral("1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n\r\n2\r\n00:00:03,000 --> 00:00:04,000\r\nB"),
         {QStringLiteral("A"), QStringLiteral("B")}},
        {"two lines and tags",
         QStringLiteral("1\n00:00:01,000 --> 00:00:02,000\nA<br/>b\n<font color=\"#ff0000\">c</font>\n"),
         {QStringLiteral("A\nb\n<color=\"#ff0000\">c</color>")}},
        {"first block numbered 0",
         QStringLiteral("0\n00:00:00,000 --> 00:00:01,000\nZ\n\n1\n00:00:01,000 --> 00:00:02,000\nA\n"),
         {QStringLiteral("A")}},
        {"byte-order mark",
         QString(QChar(0xFEFF)) + QStringLiteral("1\n00:00:01,000 --> 00:00:02,000\nA\n"),
         {QStringLiteral("A")}},
        {"text line that is a number",
         QStringLiteral("1\n00:00:01,000 --> 00:00:02,000\nCount:\n2\n\n2\n00:00:03,000 --> 00:00:04,000\nB\n"),
         {QStringLiteral("Count:\n2"), QStringLiteral("B")}},
        {"a number left out, one that goes back",
         QStringLiteral("1\n00:00:01,000 --> 00:00:02,000\nA\n\n3\n00:00:03,000 --> 00:00:04,000\nC\n\n"
                        "2\n00:00:04,000 --> 00:00:05,000\nB\n\n4\n00:00:05,000 --> 00:00:06,000\nD\n"),
         {QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("D")}},
        {"unreadable timing left out",
         QStringLiteral(
             "1\n00:00:xx,000 --> 00:00:02,000\nA\n\n2\n00:01 --> 00:02\nB\n\n3\n00:00:05,000 --> 00:00:06,000\nC\n"),
         {QStringLiteral("C")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto cues = Parse(c.text);
        // This has to stop the test on a mismatch, because the loop below uses one index for both
        // lists.
        ASSERT_EQ(cues.size(), c.texts.size());
        for (size_t i = 0; i < cues.size(); ++i) {
            EXPECT_EQ(cues[i].text, c.texts[i]);
        }
    }
    std::vector<Subtitle> none;
    // An empty text and a text without a single block both count as failure, not as a success with
    // no cues.
    EXPECT_FALSE(SrtParser::TryParseSubtitles(QString(), none));
    EXPECT_FALSE(SrtParser::TryParseSubtitles(QStringLiteral("no subtitles here"), none));
}

TEST(SrtParser, TimecodesAreTheSameInEveryLanguage)
{
    // German writes decimals with a comma, so a conversion that followed the default locale would
    // treat the two spellings below differently. Both must work: 0 * 3600 + 1 * 60 + 2.5 is 62.5,
    // and 1 * 3600 + 0.25 is 3600.25. The fallback of -1 makes a refused timecode fail the
    // comparison.
    QLocale::setDefault(QLocale(QLocale::German));
    EXPECT_DOUBLE_EQ(SrtParser::ConvertTimecode(QStringLiteral(" 00:01:02,500 ")).value_or(-1), 62.5);
    EXPECT_DOUBLE_EQ(SrtParser::ConvertTimecode(QStringLiteral("01:00:00.25")).value_or(-1), 3600.25);
    // The default locale belongs to the whole process, so German must not stay set for the tests
    // that run afterwards. The checks above are EXPECTs, which do not leave the test early, so
    // this line is reached even when they fail.
    QLocale::setDefault(QLocale::c());
    EXPECT_FALSE(SrtParser::ConvertTimecode(QStringLiteral("01:02")));
    EXPECT_FALSE(SrtParser::ConvertTimecode(QStringLiteral("a:b:c")));
}

TEST(Subtitles, RaisesOnlyWhenTheCueChanges)
{
    Subtitles subtitles({{QStringLiteral("one"), 1, 2}, {QStringLiteral("two"), 3, 4}});
    QStringList raised;
    subtitles.SubtitleChanged.AddListener([&](const QString& t) { raised << t; });
    // Eleven times give five events. The empty text comes first, although no cue was shown before;
    // then "one" is raised once for its whole stretch, 2.5 lies in the gap and raises the empty
    // text, 3.2 raises "two", and the end of that cue raises the empty text a last time. The later
    // times, up to 1e9, add nothing.
    for (double t : {0.0, 0.5, 1.0, 1.5, 1.9, 2.5, 3.2, 3.9, 4.0, 10.0, 1e9}) {
        subtitles.SetTime(t);
    }
    EXPECT_EQ(raised, (QStringList{{}, QStringLiteral("one"), {}, QStringLiteral("two"), {}}));

    // A jump back before the current cue scans from the start.
    raised.clear();
    subtitles.SetTime(1.5);
    // This jumps from one cue straight into the next without visiting the gap, so no empty text is
    // raised in between. The step to 3.6 stays inside "two" and is silent, which leaves two events
    // for three calls.
    subtitles.SetTime(3.5);
    subtitles.SetTime(3.6);
    EXPECT_EQ(raised, (QStringList{QStringLiteral("one"), QStringLiteral("two")}));
}

TEST(SubtitleController, LoadsFilesAndForgetsTheItemBefore)
{
    QTemporaryDir dir;
    const QString json = dir.filePath(QStringLiteral("s.json"));
    const QString broken = dir.filePath(QStringLiteral("broken.json"));
    const QString empty = dir.filePath(QStringLiteral("empty.srt"));
    // The keys are spelled in mixed letter case and are expected to be read all the same. The cue
    // runs from 0 to 2.
    ASSERT_TRUE(
        test::WriteAll(json, R"({"entries": [{"TEXT": "<b>Hi</b> & <i>you</i>", "StartTime": 0, "endtime": 2}]})"));
    ASSERT_TRUE(test::WriteAll(broken, "{\"Entries\": ["));
    ASSERT_TRUE(test::WriteAll(empty, ""));

    SubtitleController controller;
    ASSERT_TRUE(controller.SetSubtitles(test::MediaFile(QStringLiteral("leaf.srt"))));
    ASSERT_EQ(controller.Cues().Entries().size(), 3u);
    EXPECT_EQ(controller.Cues().Entries()[0].text, QStringLiteral("The leaf turns\ntowards the light."));
    controller.SetTime(3.5);
    // Text() gives styled text, while Entries() keeps the parsed form: the line break becomes a br
    // tag and the color tag a font tag.
    EXPECT_EQ(controller.Text(), QStringLiteral("Water rises<br>from the <font color=\"#7fd4ff\">roots</font>."));

    ASSERT_TRUE(controller.SetSubtitles(json));
    // The last time set was 3.5, outside this cue's 0 to 2, so its text appears only if loading a
    // new item forgets the old time. The bare ampersand is escaped, while the bold and italic tags
    // pass through.
    EXPECT_EQ(controller.Text(), QStringLiteral("<b>Hi</b> &amp; <i>you</i>"));
    ASSERT_TRUE(controller.SetSubtitles(test::MediaFile(QStringLiteral("growth.json"))));
    EXPECT_EQ(controller.Cues().Entries().size(), 3u);

    for (const QString& bad : {broken, empty, dir.filePath(QStringLiteral("missing.srt"))}) {
        // A good file is loaded before each bad one, so that the empty list below proves the
        // failed load cleared the cues and not that there were none to begin with.
        controller.SetSubtitles(json);
        EXPECT_FALSE(controller.SetSubtitles(bad));
        EXPECT_TRUE(controller.Cues().Entries().empty()) << bad.toStdString();
        EXPECT_FALSE(controller.HasText());
    }
    // Only known tags survive: the img tag is escaped and shows as plain characters, and the
    // unquoted colour value gains its quotes.
    EXPECT_EQ(SubtitleController::ToStyledText(QStringLiteral("<img src=x> <color=#fff>a</color>")),
              QStringLiteral("&lt;img src=x&gt; <font color=\"#fff\">a</font>"));
}

// Both buttons switch their controller and take their icon from it; a content without subtitles hides the
// button. The video's controller shows plain text, takes its time from the video's events, and its button finds
// it without being told.
TEST(SubtitleButtons, SwitchTheirControllerAndShowOnlyForAContentWithSubtitles)
{
    test::QuickScene scene;
    ASSERT_TRUE(scene.Load(QStringLiteral(R"(import QtQuick
import Folivo.Media
Item {
    SubtitleController { id: audio; objectName: "audio"; _subtitlesButton: audioToggle }
    Item { objectName: "audioButton"; SubtitlesButton { id: audioToggle; _subtitleController: audio } }
    VideoSubtitleController { objectName: "video"; _buttonSubtitles: videoToggle }
    Item { objectName: "videoButton"; ButtonSubtitles { id: videoToggle } }
})")));
    auto* audio = scene.Find<SubtitleController>(QStringLiteral("audio"));
    auto* video = scene.Find<VideoSubtitleController>(QStringLiteral("video"));
    ASSERT_TRUE(audio && video);
    EXPECT_EQ(VideoSubtitleController::Instance(), video);
    const std::vector<Subtitle> cues{{QStringLiteral("<color=#ff0>Day</color> one"), 1, 3}};
    struct Case {
        SubtitleControllerBase* controller;
        QString button;
        QString shown;  // the cue as the box gets it
    };
    for (const Case& c :
         {Case{audio, QStringLiteral("audioButton"), QStringLiteral("<font color=\"#ff0\">Day</font> one")},
          Case{video, QStringLiteral("videoButton"), QStringLiteral("Day one")}}) {
        QQuickItem* buttonItem = scene.Find(c.button);
        // Both button types are found through their common type. The visibility checks below look
        // at the item around the button, so hiding has to reach that wrapper.
        auto* toggle = buttonItem->findChild<SubtitlesToggleButton*>();
        ASSERT_TRUE(toggle);
        c.controller->SetSubtitles(cues);
        c.controller->SetSubtitlesAllowed(true);
        c.controller->SetTime(2);
        EXPECT_EQ(c.controller->Text(), c.shown);
        EXPECT_TRUE(buttonItem->isVisible());
        EXPECT_TRUE(toggle->IconEnabled());
        toggle->ToggleSubtitlesVisibility();
        EXPECT_FALSE(c.controller->SubtitlesActive());
        EXPECT_FALSE(toggle->IconEnabled());
        toggle->ToggleSubtitlesVisibility();
        EXPECT_TRUE(c.controller->SubtitlesActive());
        EXPECT_TRUE(toggle->IconEnabled());
        // A content without subtitles switches them off; the next one with subtitles starts so, until the tap.
        c.controller->SetSubtitlesAllowed(false);
        EXPECT_FALSE(buttonItem->isVisible());
        EXPECT_FALSE(c.controller->SubtitlesActive());
        // The cues are set again before subtitles are allowed, and neither call may switch them
        // back on; the off state left by the content before lasts until the toggle.
        c.controller->SetSubtitles(cues);
        c.controller->SetSubtitlesAllowed(true);
        EXPECT_TRUE(buttonItem->isVisible());
        EXPECT_FALSE(c.controller->SubtitlesActive());
        EXPECT_FALSE(toggle->IconEnabled());
        toggle->ToggleSubtitlesVisibility();
        EXPECT_TRUE(c.controller->SubtitlesActive());
    }
    video->SetSubtitles(cues);
    // 2.5 lies within the cue's 1 to 3, so the event alone must bring up the text. The start event
    // that follows has to drop it again, or a replay would open with the old line.
    video->OnVideoProgressChanged(2.5);
    EXPECT_EQ(video->Text(), QStringLiteral("Day one"));
    video->OnVideoStartPlaying();
    EXPECT_FALSE(video->HasText());
}

// The subtitle box keeps its distance above a sliding panel, and stays put while the panel does.
TEST(SubtitlePosition, FollowsThePanelItStandsAbove)
{
    QQuickItem box;
    QQuickItem panel;
    VideoPlayerSubtitlesAnimatePositionController follower;
    // Properties are set by name, and Qt would only add a dynamic property for a name the class
    // does not declare. A renamed property therefore shows up as wrong positions below, not as a
    // compile error.
    follower.setProperty("_subtitlesRT", QVariant::fromValue(&box));
    follower.setProperty("_referenceTransform", QVariant::fromValue(&panel));
    follower.setProperty("_offsetY", 8.0);
    RectPlacement::SetAnchoredPosition(&box, {5, 0});
    // The box's y becomes the panel's y plus the offset: 0 + 8 is 8 here, and -72 + 8 is -64 after
    // the panel moves. The x of 5 belongs to the box and must survive.
    follower.Follow();
    EXPECT_EQ(RectPlacement::AnchoredPosition(&box), QPointF(5, 8));
    RectPlacement::SetAnchoredPosition(&panel, {0, -72});
    follower.Follow();
    EXPECT_EQ(RectPlacement::AnchoredPosition(&box), QPointF(5, -64));
    RectPlacement::SetAnchoredPosition(&box, {5, 100});  // moved by someone else: the panel has not moved
    follower.Follow();
    EXPECT_EQ(RectPlacement::AnchoredPosition(&box), QPointF(5, 100));
}

}  // namespace
}  // namespace folivo
