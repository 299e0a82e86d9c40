/*
 * Cuts a sprite sheet into a grid of cells and turns a frame number into the texture offset that
 * shows one cell. Scale and offset are both derived from the grid, so RecomputeGrid has to run
 * before UpdateScale and SetFrame. While playing, a one-shot call to the frame loop re-arms itself
 * and advances a frame once its due time has passed.
 */
#include "ui/widgets/SpriteSheetAnimator.h"

#include "platform/scene/FrameLoop.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace folivo {

void MeshRendererSpriteAnimator::SetSingleSpriteResolution(QSizeF size)
{
    // Rounding up with a minimum of 1 keeps the cell size usable as a divisor: 63.2 becomes 64,
    // and 0 becomes 1.
    _singleSpriteResolution = QSizeF(std::max(1.0, std::ceil(size.width())), std::max(1.0, std::ceil(size.height())));
    RecomputeGrid();
}

void MeshRendererSpriteAnimator::SetNumberOfColumnsAndRows(QPointF grid)
{
    _configuredGrid = QPointF(std::nearbyint(grid.x()), std::nearbyint(grid.y()));
    RecomputeGrid();
}

void MeshRendererSpriteAnimator::SetSpriteSheetTexture(const QUrl& sheet, QSizeF size)
{
    _sheet = sheet;
    _sheetSize = size;
    if (_material) {
        _material->mainTexture = sheet;
        _material->textureSize = size;
    }
    RecomputeGrid();
    UpdateScale();
}

void MeshRendererSpriteAnimator::SetFramesPerSecond(int fps)
{
    _framesPerSecond = fps;
    _frameRate = fps > 0 ? 1.0 / fps : 0;
}

double MeshRendererSpriteAnimator::FrameRate()
{
    // Zero is the not-yet-computed state, so the default rate is worked out on first use; 12
    // frames per second give about 0.083 seconds.
    if (std::abs(_frameRate) < std::numeric_limits<float>::denorm_min() && _framesPerSecond > 0) {
        _frameRate = 1.0 / _framesPerSecond;
    }
    return _frameRate;
}

void MeshRendererSpriteAnimator::RecomputeGrid()
{
    if (_sheet.isEmpty() || _sheetSize.isEmpty()) {
        _grid = QPointF(0, 0);
        _numberOfFrames = 0;
        return;
    }
    const double w = std::max(1.0, _singleSpriteResolution.width());
    const double h = std::max(1.0, _singleSpriteResolution.height());
    // The configured grid is an upper limit that the texture can only lower.
    const double columns = std::min(std::floor(_sheetSize.width() / w), _configuredGrid.x());
    // For a 512 by 256 sheet, 64 by 64 cells and a configured grid of 8 by 4, this gives 8
    // columns, 4 rows and 32 frames.
    const double rows = std::min(std::floor(_sheetSize.height() / h), _configuredGrid.y());
    _grid = QPointF(std::nearbyint(std::max(0.0, columns)), std::nearbyint(std::max(0.0, rows)));
    _numberOfFrames = static_cast<int>(std::nearbyint(_grid.x() * _grid.y()));
}

void MeshRendererSpriteAnimator::UpdateScale()
{
    if (_material && _grid.x() > 0 && _grid.y() > 0) {
        _material->SetScale(QPointF(1.0 / _grid.x(), 1.0 / _grid.y()));
    }
}

void MeshRendererSpriteAnimator::OnReady()
{
    RecomputeGrid();
    if (_material) {
        _material->mainTexture = _sheet;
        _material->textureSize = _sheetSize;
    }
    UpdateScale();
    SetFrame(0);
    _timeNextFrame = FrameLoop::Instance().Time() + FrameRate();
}

void MeshRendererSpriteAnimator::Play()
{
    _isPlaying = true;
    _timeNextFrame = FrameLoop::Instance().Time() + FrameRate();
    ScheduleStep();
}

void MeshRendererSpriteAnimator::Pause()
{
    _isPlaying = false;
    if (_stepCall != 0) {
        FrameLoop::Instance().CancelCall(_stepCall);
        _stepCall = 0;
    }
}

void MeshRendererSpriteAnimator::ScheduleStep()
{
    if (_stepCall == 0 && _isPlaying) {
        _stepCall = FrameLoop::Instance().CallLater(this, kSimulationStep, [this] {
            // Cleared first, since ScheduleStep takes a non-zero id as a pending call and would
            // end the chain. A frameChanged handler that calls Play inside Step schedules the next
            // call itself, and the ScheduleStep below then adds no second one.
            _stepCall = 0;
            Step();
            ScheduleStep();
        });
    }
}

void MeshRendererSpriteAnimator::Step()
{
    const double now = FrameLoop::Instance().Time();
    if (_numberOfFrames > 0 && _isPlaying && now > _timeNextFrame) {
        NextFrame();
        // Counted from now, so a late step moves on by one frame instead of racing through the
        // missed ones.
        _timeNextFrame = now + FrameRate();
    }
}

void MeshRendererSpriteAnimator::Reset()
{
    if (_material) {
        _material->mainTexture = _sheet;
    }
    UpdateScale();
    SetFrame(0);
}

void MeshRendererSpriteAnimator::NextFrame()
{
    SetFrame(_numberOfFrames > 0 ? (_currentFrame + 1) % _numberOfFrames : 0);
}

void MeshRendererSpriteAnimator::PrevFrame()
{
    // With no frames this passes -1, which SetFrame turns into 0.
    SetFrame(_currentFrame - 1 < 0 ? _numberOfFrames - 1 : _currentFrame - 1);
}

void MeshRendererSpriteAnimator::SetFrame(int frameIdx)
{
    _currentFrame = _numberOfFrames > 0 ? std::clamp(frameIdx, 0, _numberOfFrames - 1) : 0;
    const int columns = static_cast<int>(_grid.x());
    const int rows = static_cast<int>(_grid.y());
    if (_material && columns > 0 && rows > 0) {
        const int r = _currentFrame / columns;
        const int c = _currentFrame - columns * r;
        // Rows count from the top but the offset from the bottom: in an 8 by 4 grid, frame 10 is
        // row 1, column 2, so the offset is (0.25, 0.5).
        _material->SetOffset(QPointF(static_cast<double>(c) / columns, 1.0 - static_cast<double>(r + 1) / rows));
    }
    emit frameChanged();
}

}  // namespace folivo
