/*
 * Holds the texture window a surface shows and the player that moves it. The player pushes offset
 * and scale into a material it doesn't own, and the material's changed signal tells QML bindings
 * to read them again. The grid in use, the frame count and the current frame are worked out from
 * the configured values and the sheet size.
 */
#pragma once

#include "platform/scene/Component.h"

#include <QPointF>
#include <QPointer>
#include <QSizeF>
#include <QUrl>

namespace folivo {

// A surface's material as plain values: the texture it shows, and the window into it (offset and scale in
// texture fractions, y up from the bottom).
class SurfaceMaterial : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl mainTexture MEMBER mainTexture NOTIFY changed)
    Q_PROPERTY(QSizeF textureSize MEMBER textureSize NOTIFY changed)
    Q_PROPERTY(QPointF mainTextureOffset MEMBER mainTextureOffset NOTIFY changed)
    Q_PROPERTY(QPointF mainTextureScale MEMBER mainTextureScale NOTIFY changed)
public:
    using QObject::QObject;
    void SetOffset(QPointF offset)
    {
        // Stored before the signal, so that handlers read the new window.
        mainTextureOffset = offset;
        emit changed();
    }
    void SetScale(QPointF scale)
    {
        mainTextureScale = scale;
        emit changed();
    }

    QUrl mainTexture;
    QSizeF textureSize;
    QPointF mainTextureOffset{0, 0};
    QPointF mainTextureScale{1, 1};

signals:
    void changed();
};

// Plays a flip-book: moves its material's texture window from cell to cell of a sprite sheet at a fixed rate,
// on the fixed simulation step, and only while playing.
class MeshRendererSpriteAnimator : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QSizeF _singleSpriteResolution READ SingleSpriteResolution WRITE SetSingleSpriteResolution)
    Q_PROPERTY(QPointF _numberOfColumnsAndRows READ NumberOfColumnsAndRows WRITE SetNumberOfColumnsAndRows)
    Q_PROPERTY(QUrl _spriteSheetTexture READ SpriteSheetTexture WRITE SetSpriteSheetTexture)
    Q_PROPERTY(QSizeF _spriteSheetSize MEMBER _sheetSize)
    Q_PROPERTY(folivo::SurfaceMaterial* _meshRendererMaterial MEMBER _material)
    Q_PROPERTY(int _framesPerSecond READ FramesPerSecond WRITE SetFramesPerSecond)
    Q_PROPERTY(int currentFrame READ CurrentFrame NOTIFY frameChanged)
public:
    // Seconds between two checks for a due frame. A check advances one frame at most, so playback
    // can't exceed about 50 frames per second.
    static constexpr double kSimulationStep = 0.02;

    using Component::Component;

    QSizeF SingleSpriteResolution() const { return _singleSpriteResolution; }
    void SetSingleSpriteResolution(QSizeF size);
    // Returns the grid in use, which may be smaller than the one written through the setter.
    QPointF NumberOfColumnsAndRows() const { return _grid; }
    void SetNumberOfColumnsAndRows(QPointF grid);
    QUrl SpriteSheetTexture() const { return _sheet; }
    void SetSpriteSheetTexture(const QUrl& sheet, QSizeF size);
    // The property's writer; it keeps the sheet size set so far.
    void SetSpriteSheetTexture(const QUrl& sheet) { SetSpriteSheetTexture(sheet, _sheetSize); }
    void SetMaterial(SurfaceMaterial* material) { _material = material; }
    int FramesPerSecond() const { return _framesPerSecond; }
    void SetFramesPerSecond(int fps);
    // The result is seconds per frame, not frames per second. It isn't const because it fills
    // _frameRate on first use.
    double FrameRate();
    int NumberOfFrames() const { return _numberOfFrames; }
    bool IsPlaying() const { return _isPlaying; }
    int CurrentFrame() const { return _currentFrame; }

    Q_INVOKABLE void Play();
    Q_INVOKABLE void Pause();
    Q_INVOKABLE void Reset();
    Q_INVOKABLE void NextFrame();
    Q_INVOKABLE void PrevFrame();
    Q_INVOKABLE void SetFrame(int frameIdx);

signals:
    void frameChanged();

protected:
    void OnReady() override;

private:
    void RecomputeGrid();
    void UpdateScale();
    void Step();
    void ScheduleStep();

    QSizeF _singleSpriteResolution{0, 0};
    QPointF _grid{0, 0};
    // The wanted grid, kept apart from _grid so that a larger sheet set later can use the full
    // limit again.
    QPointF _configuredGrid{0, 0};
    QUrl _sheet;
    QSizeF _sheetSize;
    // Turns null by itself when the material is destroyed, hence the checks before its use.
    QPointer<SurfaceMaterial> _material;
    int _framesPerSecond = 12;
    double _frameRate = 0;
    double _timeNextFrame = 0;
    int _numberOfFrames = 0;
    bool _isPlaying = false;
    int _currentFrame = 0;
    // Id of the pending frame-loop call; 0 means none.
    int _stepCall = 0;
};

}  // namespace folivo
