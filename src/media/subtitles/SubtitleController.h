#pragma once

#include "media/subtitles/Subtitles.h"
#include "media/subtitles/SubtitlesButtons.h"
#include "platform/scene/Component.h"

#include <QPointer>
#include <QString>

namespace folivo {

// What both subtitle controllers share: the cues of one content under the play position, whether the content
// has subtitles (`allowed`, which shows the button) and whether the user wants them (`active`). The scene binds
// the box to `allowed && active && hasText`.
class SubtitleControllerBase : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The players take a SubtitleController or a VideoSubtitleController.")
    Q_PROPERTY(bool _startVisible MEMBER _subtitlesVisible)
    Q_PROPERTY(QString text READ Text NOTIFY textChanged)
    Q_PROPERTY(bool hasText READ HasText NOTIFY textChanged)
    Q_PROPERTY(bool styled READ Styled CONSTANT)
    Q_PROPERTY(bool allowed READ SubtitlesAllowed NOTIFY stateChanged)
    Q_PROPERTY(bool active READ SubtitlesActive NOTIFY stateChanged)
public:
    using Component::Component;

    // Loads the file; one that is missing or unreadable leaves no subtitles (never those of the item before).
    bool SetSubtitles(const QString& path);
    void SetSubtitles(std::vector<Subtitle> cues);
    void Clear() { SetSubtitles(std::vector<Subtitle>{}); }
    // Shows the button for a content with subtitles; without them the box goes too, and stays off for the next
    // content until the user switches it on.
    void SetSubtitlesAllowed(bool allowed);
    // A content's subtitles file ("" for none): allowed with its cues when it loads, else not allowed.
    void SetUpForContent(const QString& path);
    bool SubtitlesAllowed() const { return _subtitlesEnabled; }
    bool SubtitlesActive() const { return _subtitlesVisible; }
    Q_INVOKABLE void Show();
    Q_INVOKABLE void Hide();
    void SetTime(double seconds);

    QString Text() const { return _text; }  // the current cue as the box shows it
    bool HasText() const { return !_text.isEmpty(); }
    virtual bool Styled() const = 0;
    const Subtitles& Cues() const { return _subtitles; }

signals:
    void textChanged();
    void stateChanged();

protected:
    void OnReady() override { ApplyToButton(); }
    // The cue as the box's label takes it.
    virtual QString Render(const QString& cue) const = 0;
    virtual SubtitlesToggleButton* Button() const = 0;

private:
    void OnText(const QString& text);
    void ApplyToButton();

    Subtitles _subtitles;
    QString _text;
    bool _subtitlesEnabled = true;
    bool _subtitlesVisible = true;
    bool _listening = false;
};

// The subtitle box of a player screen, with its SubtitlesButton; the player sets the time.
class SubtitleController : public folivo::SubtitleControllerBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(folivo::SubtitlesToggleButton* _subtitlesButton READ Button WRITE SetButton)
public:
    using SubtitleControllerBase::SubtitleControllerBase;

    bool Styled() const override { return true; }
    // The content's tags (<color=...>, <b>, <i>, <u>) as styled text; everything else is shown as written.
    static QString ToStyledText(const QString& cue);

protected:
    QString Render(const QString& cue) const override { return ToStyledText(cue); }
    SubtitlesToggleButton* Button() const override { return _button; }

private:
    void SetButton(SubtitlesToggleButton* button) { _button = button; }
    QPointer<SubtitlesToggleButton> _button;
};

// The scene's one subtitle box for a video, in plain text, with its ButtonSubtitles; the scene drives it from
// the video's events.
class VideoSubtitleController : public folivo::SubtitleControllerBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(folivo::SubtitlesToggleButton* _buttonSubtitles READ Button WRITE SetButton)
public:
    explicit VideoSubtitleController(QObject* parent = nullptr);
    ~VideoSubtitleController() override;

    static VideoSubtitleController* Instance() { return _instance; }

    // A video that starts from its beginning starts its subtitles there too.
    Q_INVOKABLE void OnVideoStartPlaying() { SetTime(0); }
    // The position the video shows, in seconds.
    Q_INVOKABLE void OnVideoProgressChanged(double seconds) { SetTime(seconds); }

    bool Styled() const override { return false; }
    // The cue without the content's tags.
    static QString ToPlainText(const QString& cue);

protected:
    QString Render(const QString& cue) const override { return ToPlainText(cue); }
    SubtitlesToggleButton* Button() const override { return _button; }

private:
    void SetButton(SubtitlesToggleButton* button) { _button = button; }
    QPointer<SubtitlesToggleButton> _button;
    static inline VideoSubtitleController* _instance = nullptr;
};

}  // namespace folivo
