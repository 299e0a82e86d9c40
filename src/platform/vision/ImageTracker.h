#pragma once

#include "FrameSource.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVideoFrame>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class QTimer;
class QVideoSink;

namespace folivo::vision {

class DataSet;
class ImageTracker;
class RecognitionWorker;
class TargetSet;

// What the tracker knows of a target's pose. Detected, Tracked and ExtendedTracked count as found.
enum class TrackableStatus { NoPose = 0, Limited = 1, Detected = 2, Tracked = 3, ExtendedTracked = 4 };

// Start-up results: 0 is success, every error is negative.
namespace InitCode {
inline constexpr int Success = 0;
inline constexpr int NoCamera = -1;      // no camera device and no stand-in
inline constexpr int CameraFailed = -2;  // the device would not start
}  // namespace InitCode
QString InitCodeName(int code);

// One target of a loaded data set. Its status changes only between NoPose and Tracked, so that a handler
// hears "found" once, and again only after "lost".
class Trackable {
public:
    using Handler = std::function<void(TrackableStatus previous, TrackableStatus now)>;

    const QString& Name() const { return _name; }
    TrackableStatus Status() const { return _status; }
    DataSet* Owner() const { return _owner; }
    int AddStatusHandler(Handler handler);
    void RemoveStatusHandler(int id);

private:
    friend class DataSet;
    friend class ImageTracker;
    Trackable(DataSet* owner, QString name, int index) : _owner(owner), _name(std::move(name)), _index(index) {}
    void SetStatus(TrackableStatus status);

    DataSet* _owner;
    QString _name;
    int _index;
    TrackableStatus _status = TrackableStatus::NoPose;
    int _misses = 0;
    int _nextId = 1;
    std::map<int, Handler> _handlers;
};

// A target set as the tracker holds it: created empty, loaded from its XML file (the DAT file beside it),
// then activated so that its targets are looked for.
class DataSet {
public:
    // Both files of the set exist.
    static bool Exists(const QString& xmlPath);
    // Reads and checks the set; a bad set is refused (false) and its reason logged.
    bool Load(const QString& xmlPath);
    bool IsLoaded() const { return _set != nullptr; }
    const QString& Path() const { return _path; }
    const std::vector<std::unique_ptr<Trackable>>& Trackables() const { return _trackables; }
    bool Contains(const Trackable* trackable) const;

private:
    friend class ImageTracker;
    DataSet() = default;

    QString _path;
    std::shared_ptr<const TargetSet> _set;
    std::vector<std::unique_ptr<Trackable>> _trackables;
};

// The image-target tracker: a frame source, a recogniser on a worker thread that always takes the newest
// frame, and the data sets and targets the scan screen works with. Everything is called on the main thread;
// the worker's answers arrive there too, and the picture never waits for them.
class ImageTracker : public QObject {
    Q_OBJECT
public:
    explicit ImageTracker(std::unique_ptr<FrameSource> source, QObject* parent = nullptr);
    ~ImageTracker() override;

    // Starts the runtime and, with it, the camera; the start-up callbacks hear the result on a later turn of the
    // event loop: NoCamera without a device, CameraFailed when it will not start, else Success.
    void Init();
    int AddInitCallback(std::function<void(int code)> callback);
    void RemoveInitCallback(int id);
    // The object tracker exists once the runtime is ready.
    bool IsReady() const { return _ready; }

    // Object tracker: recognition runs only while it is started, the camera runs and recognition is enabled.
    bool StartTracker();
    void StopTracker();
    bool IsTrackerActive() const { return _trackerActive; }

    // Data sets, in the order created.
    DataSet* CreateDataSet();
    bool DestroyDataSet(DataSet* set);
    bool ActivateDataSet(DataSet* set);
    bool DeactivateDataSet(DataSet* set);
    std::vector<DataSet*> DataSets() const;
    std::vector<DataSet*> ActiveDataSets() const;
    std::vector<Trackable*> Trackables() const;

    // Camera.
    bool HasCamera() const;
    bool StartCamera();
    void StopCamera();
    bool IsCameraActive() const;
    bool SetFocusMode(FocusMode mode);
    // The app went to the background, or came back: the camera stops, and starts again if it ran.
    void Pause();
    void Resume();

    // The tracker camera's enabled flag: without it, frames are neither recognised nor shown.
    void SetRecognitionEnabled(bool enabled);
    bool IsRecognitionEnabled() const { return _recognitionEnabled; }
    // The background picture: frames go to this sink while the display is enabled; disabling it keeps the
    // last picture standing.
    void SetDisplaySink(QVideoSink* sink);
    void SetDisplayEnabled(bool enabled);
    bool IsDisplayEnabled() const { return _displayEnabled; }
    QVideoFrame LastFrame() const { return _lastFrame; }

    // A found target is lost after this many recognised frames without it.
    void SetFramesUntilLost(int frames) { _framesUntilLost = std::max(1, frames); }
    // Frames recognised so far (for tests and benches).
    int RecognisedFrames() const { return _recognised; }

Q_SIGNALS:
    void CameraFailed(const QString& reason);

private:
    void OnFrame(const QVideoFrame& frame);
    void OnResults(quint64 generation, const std::vector<std::pair<const DataSet*, int>>& results);
    void LoseAll(const DataSet* only = nullptr);
    void UpdateWorker();
    void EndProbe(bool started);
    void FinishInit(int code);

    std::unique_ptr<FrameSource> _source;
    std::unique_ptr<RecognitionWorker> _worker;
    std::vector<std::unique_ptr<DataSet>> _sets;
    std::vector<DataSet*> _active;
    std::map<int, std::function<void(int)>> _initCallbacks;
    int _nextCallback = 1;
    bool _ready = false;
    bool _initStarted = false;
    bool _probing = false;
    bool _cameraAfterProbe = true;
    bool _resumeCamera = false;
    QTimer* _probeTimer = nullptr;
    bool _trackerActive = false;
    bool _recognitionEnabled = true;
    bool _displayEnabled = true;
    int _framesUntilLost = 4;
    int _recognised = 0;
    quint64 _generation = 0;
    QPointer<QVideoSink> _display;
    QVideoFrame _lastFrame;
};

}  // namespace folivo::vision
