#pragma once

#include "media/subtitles/Subtitles.h"
#include "platform/scene/Component.h"

#include <QString>

namespace folivo {

// The subtitle box of a player screen: shows the cue under the play position, with a button that shows or
// hides the box. The scene binds the box to `hasText && active` and the button to `allowed`.
class SubtitleController : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool _startVisible MEMBER _subtitlesVisible)
    Q_PROPERTY(QString text READ Text NOTIFY textChanged)
    Q_PROPERTY(bool hasText READ HasText NOTIFY textChanged)
    Q_PROPERTY(bool allowed READ SubtitlesAllowed NOTIFY stateChanged)
    Q_PROPERTY(bool active READ SubtitlesActive NOTIFY stateChanged)
public:
    using Component::Component;

    // Loads the file; one that is missing or unreadable leaves no subtitles (never those of the item before).
    bool SetSubtitles(const QString& path);
    void SetSubtitles(std::vector<Subtitle> cues);
    void Clear() { SetSubtitles(std::vector<Subtitle>{}); }
    void SetSubtitlesAllowed(bool allowed);
    bool SubtitlesAllowed() const { return _subtitlesEnabled; }
    bool SubtitlesActive() const { return _subtitlesVisible; }
    Q_INVOKABLE void Show();
    Q_INVOKABLE void Hide();
    Q_INVOKABLE void ToggleSubtitlesVisibility();
    void SetTime(double seconds);

    QString Text() const { return _text; }  // styled text of the current cue
    bool HasText() const { return !_text.isEmpty(); }
    const Subtitles& Cues() const { return _subtitles; }

    // The content's tags (<color=...>, <b>, <i>, <u>) as styled text; everything else is shown as written.
    static QString ToStyledText(const QString& cue);

signals:
    void textChanged();
    void stateChanged();

private:
    void OnText(const QString& text);

    Subtitles _subtitles;
    QString _text;
    bool _subtitlesEnabled = true;
    bool _subtitlesVisible = true;
    bool _listening = false;
};

}  // namespace folivo
