#pragma once

#include "media/subtitles/Subtitles.h"

#include <vector>

namespace folivo::fuzz {

// Drives read cues as the players do: forwards through every cue's edges, then a jump back, as playing and
// seeking do.
inline void PlayCues(std::vector<Subtitle> cues)
{
    Subtitles subtitles(std::move(cues));
    volatile qsizetype sink = 0;
    subtitles.SubtitleChanged.AddListener([&sink](QString text) { sink = sink + text.size(); });
    for (const Subtitle& cue : std::vector<Subtitle>(subtitles.Entries())) {
        subtitles.SetTime(cue.startTime);
        subtitles.SetTime(cue.endTime);
    }
    subtitles.SetTime(0);
    sink = sink + subtitles.CurrentText().size();
}

}  // namespace folivo::fuzz
