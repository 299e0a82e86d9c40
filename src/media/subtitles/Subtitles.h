#pragma once

#include "platform/scene/Event.h"

#include <QString>

#include <limits>
#include <vector>

namespace folivo {

struct Subtitle {
    QString text;
    double startTime = 0;  // seconds
    double endTime = 0;
};

// The cues of one content, ordered by time, driven by the play position. SubtitleChanged is raised with the
// text to show ("" for none) only when the cue or the gap under the position changes; a frame inside the
// current span does nothing and no call allocates.
class Subtitles {
public:
    struct SubtitleInfo {
        const Subtitle* subtitle = nullptr;
        int lastValidSubtitleIndex = -1;
    };

    Subtitles() { Reset(); }
    explicit Subtitles(std::vector<Subtitle> entries) : _entries(std::move(entries)) { Reset(); }

    const std::vector<Subtitle>& Entries() const { return _entries; }
    void SetSubtitles(std::vector<Subtitle> entries);

    void SetTime(double seconds);
    // The cue at `seconds`, or the gap around it, scanning from `startIndex`.
    SubtitleInfo GetSubtitleInfoAtTime(double seconds, int startIndex);
    const QString& CurrentText() const;

    Event<QString> SubtitleChanged;

private:
    void Reset();

    std::vector<Subtitle> _entries;
    const Subtitle* _currentSubtitle = nullptr;
    int _currentSubtitleIndex = -1;
    double _lastTimespanStartTime = -1;
    double _lastTimespanEndTime = -1;
    SubtitleInfo _subtitleInfo;
    Subtitle _emptySubtitle;
};

}  // namespace folivo
