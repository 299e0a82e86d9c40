#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"

#include <QtQml/qqmlregistration.h>
#include <QString>
#include <QVariantList>

#include <memory>
#include <vector>

namespace folivo {

// One time window: an id, a start and an end in seconds of the clock that feeds it.
struct TimeBasedMetaData {
    QString id;
    float startTime = 0;
    float endTime = 0;
};
using TimeBasedWindow = std::shared_ptr<TimeBasedMetaData>;

struct TimeBasedEventInfo {
    enum TimeBasedEventType { Unknown = 0, Begin = 1, End = 2 };
    TimeBasedWindow metaData;
    TimeBasedEventType eventType = Unknown;
    static TimeBasedEventInfo CreateBeginInfo(const TimeBasedWindow& m) { return {m, Begin}; }
    static TimeBasedEventInfo CreateEndInfo(const TimeBasedWindow& m) { return {m, End}; }
};

using TimeBasedEvent = Event<TimeBasedEventInfo>;

// Turns a clock into Begin and End events of windows: each evaluation raises Begin for every window the time
// has entered and End for every one it has left, in list order. Windows are told apart by identity.
class TimeBasedEventCollection {
public:
    TimeBasedEvent TimeBasedEventChanged;

    const std::vector<TimeBasedWindow>& Entries() const { return _entries; }
    // Replaces the windows; those active and still listed stay active without a new Begin.
    void SetEntries(std::vector<TimeBasedWindow> entries);
    void SetTimeBasedEvents(std::vector<TimeBasedWindow> entries) { SetEntries(std::move(entries)); }
    bool HasEntries() const { return _hasEntries; }
    void SetTime(float time = 0);

    // Never subscribes the same owner and tag twice.
    void AddTimeBasedEventDataChangedListener(const QObject* owner, const void* tag, TimeBasedEvent::Listener l);
    void RemoveTimeBasedEventDataChangedListener(const QObject* owner, const void* tag);
    void DiscardAllListeners() { TimeBasedEventChanged.RemoveAllListeners(); }
    const std::vector<TimeBasedWindow>& ActiveWindows() const { return _active; }

private:
    std::vector<TimeBasedWindow> _entries;
    bool _hasEntries = false;
    std::vector<TimeBasedWindow> _active;
};

// A clock that runs with the scaled frame time while `_timeIsRunning` is set and feeds its collection. The
// scene gives the windows as [{id, startTime, endTime}, ...] and hears `timeBasedEventChanged(id, type)`.
class SimpleTimeBasedEventController : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList timeBasedEvents READ Windows WRITE SetWindows)
    Q_PROPERTY(float _currentTime MEMBER _currentTime)
    Q_PROPERTY(bool _timeIsRunning READ TimeIsRunning WRITE SetTimeIsRunning)
public:
    using Component::Component;
    TimeBasedEvent& TimeBasedEventChanged() { return _timeBasedEventChanged; }
    TimeBasedEventCollection& Collection() { return _collection; }
    float CurrentTime() const { return _currentTime; }
    bool TimeIsRunning() const { return _timeIsRunning; }
    // A stopped clock asks for no frames, so that an idle scene costs nothing.
    void SetTimeIsRunning(bool running)
    {
        _timeIsRunning = running;
        SetUpdates(running);
    }

    QVariantList Windows() const;
    void SetWindows(const QVariantList& windows);

signals:
    void timeBasedEventChanged(const QString& id, int eventType);

protected:
    void OnReady() override;
    void OnUpdate() override;

private:
    TimeBasedEvent _timeBasedEventChanged;
    TimeBasedEventCollection _collection;
    float _currentTime = 0;
    bool _timeIsRunning = false;
};

}  // namespace folivo
