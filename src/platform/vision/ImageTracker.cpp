/*
 * Runs image-target tracking on the main thread: it feeds camera frames to a recognition worker
 * and turns the answers into found and lost events on the targets. A frame passes through OnFrame
 * to the display and the worker, and the answer comes back queued into OnResults, which sets the
 * status of the targets in active sets. Each change of the tracker or of the active sets raises a
 * generation number before the worker gets its new sets, so that older answers can be told apart
 * and dropped. Init must succeed before StartTracker does anything, and a data set must be loaded
 * before it can be activated.
 */
#include "ImageTracker.h"

#include "Features.h"
#include "Recogniser.h"
#include "RecognitionWorker.h"
#include "TargetSet.h"

#include "platform/core/Log.h"

#include <QFileInfo>
#include <QPointer>
#include <QTimer>
#include <QVideoSink>

#include <algorithm>

namespace folivo::vision {

namespace {
// How long the start-up check waits for the camera to run, in milliseconds.
constexpr int kProbeTimeout = 10000;
}  // namespace

// An unknown code keeps its number in the text: -7 gives "UNKNOWN_ERROR_-7".
QString InitCodeName(int code)
{
    switch (code) {
        case InitCode::Success:
            return QStringLiteral("SUCCESS");
        case InitCode::NoCamera:
            return QStringLiteral("NO_CAMERA");
        case InitCode::CameraFailed:
            return QStringLiteral("CAMERA_FAILED");
        default:
            return QStringLiteral("UNKNOWN_ERROR_%1").arg(code);
    }
}

// Ids start at 1 and are not used again after a removal. The map is ordered by id, so handlers run
// in the order they were added.
int Trackable::AddStatusHandler(Handler handler)
{
    const int id = _nextId++;
    _handlers.emplace(id, std::move(handler));
    return id;
}

void Trackable::RemoveStatusHandler(int id)
{
    _handlers.erase(id);
}

void Trackable::SetStatus(TrackableStatus status)
{
    // An unchanged status is silent, which lets OnResults and LoseAll set it freely without
    // repeating an event.
    if (status == _status) {
        return;
    }
    const TrackableStatus previous = _status;
    // The new status and the cleared miss count are stored before the handlers run, so a handler
    // that asks for Status() already sees the new value.
    _status = status;
    _misses = 0;
    // A handler may add or remove handlers: call those present now.
    const auto handlers = _handlers;
    for (const auto& [id, handler] : handlers) {
        if (handler) {
            handler(previous, status);
        }
    }
}

bool DataSet::Exists(const QString& xmlPath)
{
    return !xmlPath.isEmpty() && QFileInfo(xmlPath).isFile() && QFileInfo(TargetSet::DataPathFor(xmlPath)).isFile();
}

// The members change only after the file has loaded, so a refused file leaves the former set and
// its targets as they were. A successful load destroys the former Trackable objects, and pointers
// to them with their handlers end there.
bool DataSet::Load(const QString& xmlPath)
{
    QString error;
    auto set = TargetSet::Load(xmlPath, &error);
    if (!set) {
        Log::Warning(QStringLiteral("Target set refused: ") + error);
        return false;
    }
    _path = xmlPath;
    _set = std::move(set);
    _trackables.clear();
    const QStringList names = _set->Names();
    for (int i = 0; i < names.size(); ++i) {
        // The index is the target's place in Names(); OnResults compares it with the number the
        // recogniser answers.
        _trackables.emplace_back(new Trackable(this, names[i], i));
    }
    return true;
}

bool DataSet::Contains(const Trackable* trackable) const
{
    return trackable && trackable->Owner() == this;
}

ImageTracker::ImageTracker(std::unique_ptr<FrameSource> source, QObject* parent)
    : QObject(parent), _source(std::move(source))
{
    TuneAllocator();
    // This callback is handed to the worker and touches no tracker state itself; OnResults does
    // that on the main thread, so the members need no lock.
    _worker = std::make_unique<RecognitionWorker>([this](quint64 generation, RecognitionWorker::Results results) {
        // Queued to the main thread; dropped there if the tracker is gone.
        QMetaObject::invokeMethod(
            this, [this, generation, results = std::move(results)] { OnResults(generation, results); },
            Qt::QueuedConnection);
    });
    if (_source) {
        connect(_source.get(), &FrameSource::FrameArrived, this, &ImageTracker::OnFrame);
        connect(_source.get(), &FrameSource::Failed, this, [this](const QString& reason) {
            Log::Warning(QStringLiteral("Camera stopped: ") + reason);
            LoseAll();
            Q_EMIT CameraFailed(reason);
        });
    }
}

ImageTracker::~ImageTracker()
{
    // The worker first: it must not answer into a half-destroyed tracker.
    _worker.reset();
    if (_source) {
        _source->Stop();
    }
}

// Only the first call has an effect. The work waits for the next turn of the event loop, so
// callbacks added right after Init() still hear the result.
void ImageTracker::Init()
{
    if (_initStarted) {
        return;
    }
    _initStarted = true;
    QTimer::singleShot(0, this, [this] {
        if (!_source || !_source->IsAvailable()) {
            FinishInit(InitCode::NoCamera);
            return;
        }
        // A device that is there may still refuse to start (busy, broken, no access): the runtime is ready
        // only once the camera runs, as the scan screen needs it to.
        _probing = true;
        _cameraAfterProbe = true;
        // Connected before Start(), so that a failure reported from inside Start() ends the check
        // too. EndProbe acts once, and the false return that may follow changes nothing.
        connect(_source.get(), &FrameSource::Failed, this, [this] { EndProbe(false); });
        if (!_source->Start()) {
            EndProbe(false);
            return;
        }
        if (_source->IsActive()) {
            EndProbe(true);
            return;
        }
        // Either signal proves that the camera runs. These connections stay for the life of the
        // source, and later frames end at the _probing test in EndProbe.
        connect(_source.get(), &FrameSource::Started, this, [this] { EndProbe(true); });
        connect(_source.get(), &FrameSource::FrameArrived, this, [this] { EndProbe(true); });
        // A device that neither runs nor reports an error is given up after a while.
        _probeTimer = new QTimer(this);
        _probeTimer->setSingleShot(true);
        connect(_probeTimer, &QTimer::timeout, this, [this] { EndProbe(false); });
        _probeTimer->start(kProbeTimeout);
    });
}

// Ends the start-up check with the first answer that arrives: a failure, a running camera or the
// timeout. A camera switched off during the check still counts as Success if it had started; it is
// merely stopped before the callbacks run.
void ImageTracker::EndProbe(bool started)
{
    if (!_probing) {
        return;
    }
    _probing = false;
    if (_probeTimer) {
        // This may be running inside the timer's own timeout signal, so the timer is deleted later
        // and not on the spot.
        _probeTimer->deleteLater();
        _probeTimer = nullptr;
    }
    if (!started || !_cameraAfterProbe) {
        // A camera that failed, or one the app switched off meanwhile, is released.
        if (_source) {
            _source->Stop();
        }
    }
    FinishInit(started ? InitCode::Success : InitCode::CameraFailed);
}

void ImageTracker::FinishInit(int code)
{
    // Set before the callbacks, so that one of them can call StartTracker() at once. The copy lets
    // them add or remove callbacks while the loop runs.
    _ready = code == InitCode::Success;
    const auto callbacks = _initCallbacks;
    for (const auto& [id, callback] : callbacks) {
        if (callback) {
            callback(code);
        }
    }
}

void ImageTracker::Pause()
{
    // The camera is the system's: a hidden app gives it up, and takes back only what it had.
    const bool running = IsCameraActive();
    if (running) {
        StopCamera();
    }
    // Stored last because StopCamera() clears the flag.
    _resumeCamera = running;
}

void ImageTracker::Resume()
{
    if (_resumeCamera) {
        _resumeCamera = false;
        StartCamera();
    }
}

// The result is announced once; a callback added after that is not called.
int ImageTracker::AddInitCallback(std::function<void(int)> callback)
{
    const int id = _nextCallback++;
    _initCallbacks.emplace(id, std::move(callback));
    return id;
}

void ImageTracker::RemoveInitCallback(int id)
{
    _initCallbacks.erase(id);
}

bool ImageTracker::StartTracker()
{
    if (!_ready) {
        return false;
    }
    if (!_trackerActive) {
        _trackerActive = true;
        // Answers still under way from an earlier run carry the old number and are dropped in
        // OnResults.
        ++_generation;
        UpdateWorker();
    }
    return true;
}

void ImageTracker::StopTracker()
{
    // The flag goes first: UpdateWorker() reads it and then hands the worker an empty list.
    // LoseAll() comes last, so that handlers find the tracker already stopped.
    _trackerActive = false;
    ++_generation;
    UpdateWorker();
    LoseAll();
}

DataSet* ImageTracker::CreateDataSet()
{
    _sets.emplace_back(new DataSet());
    return _sets.back().get();
}

bool ImageTracker::DestroyDataSet(DataSet* set)
{
    const auto it = std::find_if(_sets.begin(), _sets.end(), [set](const auto& s) { return s.get() == set; });
    if (it == _sets.end()) {
        return false;
    }
    // Deactivating first takes the set from the worker and lets its handlers hear the loss while
    // the targets still exist. For an inactive set this does nothing, and the set is still
    // destroyed.
    DeactivateDataSet(set);
    _sets.erase(it);
    return true;
}

// Refuses null, a set not yet loaded and a set this tracker did not create. Activating an active
// set again succeeds without rebuilding the recognisers.
bool ImageTracker::ActivateDataSet(DataSet* set)
{
    if (!set || !set->IsLoaded() ||
        std::none_of(_sets.begin(), _sets.end(), [set](const auto& s) { return s.get() == set; })) {
        return false;
    }
    if (std::find(_active.begin(), _active.end(), set) == _active.end()) {
        _active.push_back(set);
        ++_generation;
        UpdateWorker();
    }
    return true;
}

bool ImageTracker::DeactivateDataSet(DataSet* set)
{
    const auto it = std::find(_active.begin(), _active.end(), set);
    if (it == _active.end()) {
        return false;
    }
    _active.erase(it);
    ++_generation;
    UpdateWorker();
    LoseAll(set);
    return true;
}

std::vector<DataSet*> ImageTracker::DataSets() const
{
    std::vector<DataSet*> out;
    out.reserve(_sets.size());
    for (const auto& s : _sets) {
        out.push_back(s.get());
    }
    return out;
}

std::vector<DataSet*> ImageTracker::ActiveDataSets() const
{
    return _active;
}

// Includes the targets of inactive sets. The pointers hold until their set is loaded again or
// destroyed.
std::vector<Trackable*> ImageTracker::Trackables() const
{
    std::vector<Trackable*> out;
    for (const auto& s : _sets) {
        for (const auto& t : s->Trackables()) {
            out.push_back(t.get());
        }
    }
    return out;
}

bool ImageTracker::HasCamera() const
{
    return _source && _source->IsAvailable();
}

bool ImageTracker::StartCamera()
{
    // During the start-up check the wish is only noted, so true does not yet mean that the camera
    // runs; EndProbe acts on the note.
    if (_probing) {
        _cameraAfterProbe = true;
        return true;
    }
    return _source && _source->Start();
}

void ImageTracker::StopCamera()
{
    // An explicit stop also cancels a pending resume, so a later Resume() leaves the camera off.
    _resumeCamera = false;
    if (_probing) {
        // The start-up check still needs the device; it is released once the check has its answer.
        _cameraAfterProbe = false;
        LoseAll();
        return;
    }
    if (_source) {
        _source->Stop();
    }
    LoseAll();
}

bool ImageTracker::IsCameraActive() const
{
    return _source && _source->IsActive();
}

bool ImageTracker::SetFocusMode(FocusMode mode)
{
    return _source && _source->IsActive() && _source->SetFocusMode(mode);
}

// The worker is not told and the generation stays; while this is off, OnFrame offers no frames and
// OnResults drops what still arrives.
void ImageTracker::SetRecognitionEnabled(bool enabled)
{
    _recognitionEnabled = enabled;
    if (!enabled) {
        LoseAll();
    }
}

void ImageTracker::SetDisplaySink(QVideoSink* sink)
{
    _display = sink;
    // A new sink gets the last frame at once, even with the display disabled, so that it does not
    // stay blank until the next frame.
    if (_display && _lastFrame.isValid()) {
        _display->setVideoFrame(_lastFrame);
    }
}

void ImageTracker::SetDisplayEnabled(bool enabled)
{
    _displayEnabled = enabled;
}

void ImageTracker::OnFrame(const QVideoFrame& frame)
{
    if (!_recognitionEnabled || !frame.isValid()) {
        return;
    }
    _lastFrame = frame;
    if (_displayEnabled && _display) {
        _display->setVideoFrame(frame);
    }
    if (_trackerActive && !_active.empty()) {
        _worker->Offer(frame);
    }
}

// Builds a new recogniser for each active set at every change. Callers raise _generation first,
// since the number passed here comes back with the answers. The DataSet pointer is the key by
// which OnResults finds the set again.
void ImageTracker::UpdateWorker()
{
    std::vector<std::pair<const DataSet*, std::shared_ptr<Recogniser>>> sets;
    if (_trackerActive) {
        for (const DataSet* s : _active) {
            sets.emplace_back(s, std::make_shared<Recogniser>(s->_set));
        }
    }
    _worker->SetSets(_generation, std::move(sets));
}

void ImageTracker::OnResults(quint64 generation, const std::vector<std::pair<const DataSet*, int>>& results)
{
    // Answers for a frame taken before the sets or the tracker changed are stale.
    if (generation != _generation || !_trackerActive || !_recognitionEnabled) {
        return;
    }
    ++_recognised;
    for (const auto& [set, index] : results) {
        // The pointer is only compared until it is found among the active sets; a handler called
        // earlier in this loop may have deactivated the set.
        if (std::find(_active.begin(), _active.end(), set) == _active.end()) {
            continue;
        }
        for (const auto& t : set->Trackables()) {
            if (t->_index == index) {
                // Cleared here because SetStatus() returns early for a target that is already
                // tracked and would leave old misses standing.
                t->_misses = 0;
                // Each result names one index for its set, so the other found targets of that set
                // count a miss. With _framesUntilLost at 4, three misses in a row change nothing
                // and the fourth reports the loss; a hit in between starts the count again.
                t->SetStatus(TrackableStatus::Tracked);
            } else if (t->_status != TrackableStatus::NoPose && ++t->_misses >= _framesUntilLost) {
                t->SetStatus(TrackableStatus::NoPose);
            }
        }
    }
}

// Null means all sets, active or not. Targets already at NoPose stay silent.
void ImageTracker::LoseAll(const DataSet* only)
{
    for (const auto& s : _sets) {
        if (only && s.get() != only) {
            continue;
        }
        for (const auto& t : s->Trackables()) {
            t->SetStatus(TrackableStatus::NoPose);
        }
    }
}

}  // namespace folivo::vision
