#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

namespace folivo {

// What the shared controls block of the audio and video players shows. Every setter notifies, changed or not,
// so that a view refreshes on each; the two label flags come from the scene.
class MediaControls : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool showCloseButton READ ShowCloseButton WRITE SetShowCloseButton NOTIFY changed)
    Q_PROPERTY(bool showPlayButton READ ShowPlayButton WRITE SetShowPlayButton NOTIFY changed)
    Q_PROPERTY(bool showPauseButton READ ShowPauseButton WRITE SetShowPauseButton NOTIFY changed)
    Q_PROPERTY(bool showReplayButton READ ShowReplayButton WRITE SetShowReplayButton NOTIFY changed)
    Q_PROPERTY(bool showSeekSlider READ ShowSeekSlider WRITE SetShowSeekSlider NOTIFY changed)
    Q_PROPERTY(bool showSeekSliderLabelLeft MEMBER _showLabelLeft NOTIFY changed)
    Q_PROPERTY(bool showSeekSliderLabelRight MEMBER _showLabelRight NOTIFY changed)
    Q_PROPERTY(QString labelLeftText READ LabelLeftText NOTIFY changed)
    Q_PROPERTY(QString labelRightText READ LabelRightText NOTIFY changed)
    Q_PROPERTY(double seekBarValue READ SeekBarValue NOTIFY changed)
public:
    using QObject::QObject;

    bool ShowCloseButton() const { return _showClose; }
    bool ShowPlayButton() const { return _showPlay; }
    bool ShowPauseButton() const { return _showPause; }
    bool ShowReplayButton() const { return _showReplay; }
    bool ShowSeekSlider() const { return _showSeek; }
    QString LabelLeftText() const { return _left; }
    QString LabelRightText() const { return _right; }
    double SeekBarValue() const { return _seek; }

    void SetShowCloseButton(bool v) { Set(_showClose, v); }
    void SetShowPlayButton(bool v) { Set(_showPlay, v); }
    void SetShowPauseButton(bool v) { Set(_showPause, v); }
    void SetShowReplayButton(bool v) { Set(_showReplay, v); }
    void SetShowSeekSlider(bool v) { Set(_showSeek, v); }
    void SetLabelLeftText(const QString& v) { Set(_left, v); }
    void SetLabelRightText(const QString& v) { Set(_right, v); }
    void SetSeekBarValue(double v) { Set(_seek, v); }

    // The seek bar's value at `x` along a bar `width` wide, and its value `steps` key presses (a twentieth
    // each) from the present one; both within 0..1, and 0 on a bar without width.
    Q_INVOKABLE static double SeekValueAt(double x, double width);
    Q_INVOKABLE double SeekValueStepped(int steps) const;

    // Seconds as minutes (unpadded), ":" and two-digit seconds, without hours: 3600 s is "60:00".
    static QString TimeText(double seconds);

signals:
    void changed();

private:
    template <typename T>
    void Set(T& field, const T& value)
    {
        field = value;
        emit changed();
    }

    bool _showClose = false;
    bool _showPlay = false;
    bool _showPause = false;
    bool _showReplay = false;
    bool _showSeek = false;
    bool _showLabelLeft = true;
    bool _showLabelRight = true;
    QString _left;
    QString _right;
    double _seek = 0;
};

}  // namespace folivo
