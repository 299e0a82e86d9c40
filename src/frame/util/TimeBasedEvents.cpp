/*
 * Compares a running time with a list of windows and raises an event when a window becomes active
 * or stops being so. The controller adds frame time to its clock in OnUpdate and passes it to the
 * collection's SetTime; the listener set up in OnReady then forwards each change to C++ listeners
 * and to the QML signal.
 */
#include "frame/util/TimeBasedEvents.h"

#include <QVariantMap>

#include <algorithm>

namespace folivo {

void TimeBasedEventCollection::SetEntries(std::vector<TimeBasedWindow> entries)
{
    _entries = std::move(entries);
    _hasEntries = true;
}

void TimeBasedEventCollection::SetTime(float time)
{
    if (!_hasEntries) {
        return;
    }
    const auto entries = _entries;  // a listener may replace them
    // Only the given time is tested, not the span since the last call. For a window from 2 to 5,
    // times 1, 2, 5 and 5.5 raise Begin at 2 and End at 5.5.
    for (const TimeBasedWindow& window : entries) {
        if (!window) {
            continue;
        }
        // Both ends belong to the window; a time that is no number is outside every one.
        const bool inside = window->startTime <= time && time <= window->endTime;
        const auto it = std::find(_active.begin(), _active.end(), window);
        const bool active = it != _active.end();
        if (inside && !active) {
            // _active is updated before the event goes out, so a listener that reads ActiveWindows
            // or calls SetTime again sees the change and gets no second Begin.
            _active.push_back(window);
            TimeBasedEventChanged.Raise(TimeBasedEventInfo::CreateBeginInfo(window));
        } else if (!inside && active) {
            _active.erase(it);
            TimeBasedEventChanged.Raise(TimeBasedEventInfo::CreateEndInfo(window));
        }
    }
}

void TimeBasedEventCollection::AddTimeBasedEventDataChangedListener(const QObject* owner, const void* tag,
                                                                    TimeBasedEvent::Listener l)
{
    TimeBasedEventChanged.RemoveListener(owner, tag);
    TimeBasedEventChanged.AddListener(owner, std::move(l), tag);
}

void TimeBasedEventCollection::RemoveTimeBasedEventDataChangedListener(const QObject* owner, const void* tag)
{
    TimeBasedEventChanged.RemoveListener(owner, tag);
}

QVariantList SimpleTimeBasedEventController::Windows() const
{
    QVariantList list;
    for (const TimeBasedWindow& w : _collection.Entries()) {
        list << QVariantMap{{QStringLiteral("id"), w->id},
                            {QStringLiteral("startTime"), w->startTime},
                            {QStringLiteral("endTime"), w->endTime}};
    }
    return list;
}

void SimpleTimeBasedEventController::SetWindows(const QVariantList& windows)
{
    std::vector<TimeBasedWindow> entries;
    for (const QVariant& v : windows) {
        const QVariantMap m = v.toMap();
        // Every assignment creates new window objects, so even an unchanged id counts as a new
        // window to the collection. A missing key reads as an empty id or a time of 0.
        entries.push_back(std::make_shared<TimeBasedMetaData>(
            TimeBasedMetaData{m.value(QStringLiteral("id")).toString(), m.value(QStringLiteral("startTime")).toFloat(),
                              m.value(QStringLiteral("endTime")).toFloat()}));
    }
    _collection.SetEntries(std::move(entries));
}

void SimpleTimeBasedEventController::OnReady()
{
    // Only the address of this static serves as the key; together with the owner it identifies the
    // subscription.
    static const char tag = 0;
    _collection.AddTimeBasedEventDataChangedListener(this, &tag, [this](const TimeBasedEventInfo& info) {
        _timeBasedEventChanged.Raise(info);
        emit timeBasedEventChanged(info.metaData->id, info.eventType);
    });
    SetUpdates(_timeIsRunning);
}

void SimpleTimeBasedEventController::OnUpdate()
{
    if (!_timeIsRunning) {
        return;
    }
    // The clock advances first, so the collection is given the time at the end of the step. A
    // _currentTime written from outside takes effect on the next running frame.
    _currentTime += static_cast<float>(FrameLoop::Instance().DeltaTime());
    _collection.SetTime(_currentTime);
}

}  // namespace folivo
