/*
 * Finds the cue or gap under a play position and announces it when it changes. SetTime remembers
 * the span it last announced, so it searches only when the position leaves that span: onwards from
 * the next cue when moving forward, from the first when moving back.
 */
#include "media/subtitles/Subtitles.h"

namespace folivo {

void Subtitles::SetSubtitles(std::vector<Subtitle> entries)
{
    _entries = std::move(entries);
    // The current cue is a pointer into the replaced vector, so it must be dropped with it.
    Reset();
}

void Subtitles::Reset()
{
    _currentSubtitle = nullptr;
    _currentSubtitleIndex = -1;
    _lastTimespanStartTime = -1;
    _lastTimespanEndTime = -1;
    _emptySubtitle.startTime = -1;
    _emptySubtitle.endTime = -1;
    _emptySubtitle.text.clear();
    _subtitleInfo = {};
}

const QString& Subtitles::CurrentText() const
{
    return _currentSubtitle != nullptr ? _currentSubtitle->text : _emptySubtitle.text;
}

// Relies on cues sorted by time, with ends exclusive. With cues at 1-3 and 5-6, time 4 passes the
// first and stops before the second: the gap 3-5 with index 0, so the next forward search starts
// at cue 1.
Subtitles::SubtitleInfo Subtitles::GetSubtitleInfoAtTime(double t, int i)
{
    const int count = static_cast<int>(_entries.size());
    for (i = std::max(i, 0); i < count; ++i) {
        const Subtitle& cue = _entries[static_cast<size_t>(i)];
        if (t < cue.startTime) {
            _emptySubtitle.endTime = cue.startTime;
            _emptySubtitle.startTime = i <= 0 ? 0 : _entries[static_cast<size_t>(i - 1)].endTime;
            _subtitleInfo = {&_emptySubtitle, i - 1};
            return _subtitleInfo;
        }
        if (t < cue.endTime) {
            _subtitleInfo = {&cue, i};
            return _subtitleInfo;
        }
    }
    _emptySubtitle.startTime = count > 0 ? _entries.back().endTime : 0;
    _emptySubtitle.endTime = std::numeric_limits<float>::max();
    _subtitleInfo = {&_emptySubtitle, count - 1};
    return _subtitleInfo;
}

void Subtitles::SetTime(double t)
{
    if (_entries.empty()) {
        return;
    }
    int from = 0;
    if (t < _lastTimespanStartTime) {
        from = 0;
    } else if (t >= _lastTimespanEndTime) {
        from = _currentSubtitleIndex + 1;
    } else {
        return;
    }
    const SubtitleInfo info = GetSubtitleInfoAtTime(t, from);
    // All gaps share one object, so a jump from gap to gap raises nothing.
    if (info.subtitle == _currentSubtitle && _currentSubtitle != nullptr) {
        return;
    }
    _currentSubtitle = info.subtitle;
    _currentSubtitleIndex = info.lastValidSubtitleIndex;
    _lastTimespanStartTime = info.subtitle->startTime;
    _lastTimespanEndTime = info.subtitle->endTime;
    SubtitleChanged.Raise(info.subtitle == &_emptySubtitle ? QString() : info.subtitle->text);
}

}  // namespace folivo
