#pragma once

#include "platform/scene/Component.h"

#include <QPointer>
#include <QString>

namespace folivo {

class SubtitleControllerBase;
class SubtitleController;
class VideoSubtitleController;
Q_MOC_INCLUDE("media/subtitles/SubtitleController.h")

// The button that shows or hides a player's subtitles. Its controller shows the button's object only for a
// content with subtitles and sets its icon: `icon` is the enabled or the disabled glyph.
class SubtitlesToggleButton : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A player takes a SubtitlesButton or a ButtonSubtitles.")
    Q_PROPERTY(QString _subtitlesEnabledSprite MEMBER _subtitlesEnabledSprite)
    Q_PROPERTY(QString _subtitlesDisabledSprite MEMBER _subtitlesDisabledSprite)
    Q_PROPERTY(bool iconEnabled READ IconEnabled NOTIFY iconChanged)
    Q_PROPERTY(QString icon READ Icon NOTIFY iconChanged)
public:
    using Component::Component;

    Q_INVOKABLE void ToggleSubtitlesVisibility();
    Q_INVOKABLE void EnableSubtitles();
    Q_INVOKABLE void DisableSubtitles();
    void SetIconStateEnabled() { SetIcon(true); }
    void SetIconStateDisabled() { SetIcon(false); }
    bool IconEnabled() const { return _iconEnabled; }
    QString Icon() const { return _iconEnabled ? _subtitlesEnabledSprite : _subtitlesDisabledSprite; }

signals:
    void iconChanged();

protected:
    virtual SubtitleControllerBase* Controller() const = 0;

private:
    void SetIcon(bool enabled);

    QString _subtitlesEnabledSprite = QStringLiteral("CC");
    QString _subtitlesDisabledSprite = QStringLiteral("CC");
    bool _iconEnabled = true;
};

// The button of a player screen's SubtitleController.
class SubtitlesButton : public folivo::SubtitlesToggleButton {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(folivo::SubtitleController* _subtitleController READ SubtitleControllerObject WRITE SetController)
public:
    using SubtitlesToggleButton::SubtitlesToggleButton;

protected:
    SubtitleControllerBase* Controller() const override;

private:
    SubtitleController* SubtitleControllerObject() const;
    void SetController(SubtitleController* controller);
    QPointer<SubtitleController> _controller;
};

// The button of the scene's VideoSubtitleController; without one set it works on the scene's instance.
class ButtonSubtitles : public folivo::SubtitlesToggleButton {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(folivo::VideoSubtitleController* _videoSubtitleController READ VideoController WRITE SetController)
public:
    using SubtitlesToggleButton::SubtitlesToggleButton;

protected:
    SubtitleControllerBase* Controller() const override;

private:
    VideoSubtitleController* VideoController() const;
    void SetController(VideoSubtitleController* controller);
    QPointer<VideoSubtitleController> _controller;
};

}  // namespace folivo
