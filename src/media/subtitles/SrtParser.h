#pragma once

#include "media/subtitles/Subtitles.h"

#include <QString>

#include <optional>
#include <vector>

namespace folivo {

// SRT text to cues. Blocks count up from 1; a block whose number does not count up, or whose timing cannot be
// read, is left out, and the others are kept (also those after a number that is left out).
class SrtParser {
public:
    // False for no text or no readable block at all.
    static bool TryParseSubtitles(const QString& text, std::vector<Subtitle>& out);
    // "hours:minutes:seconds,milliseconds" in seconds, read the same in every language; nothing when unreadable.
    static std::optional<double> ConvertTimecode(const QString& text);
    // Line breaks and font colours of SRT to the content's rich-text tags.
    static QString ConvertToRtf(QString text);
};

// A content's subtitles file: SRT by its extension, otherwise the JSON form {"Entries": [{"text", "startTime",
// "endTime"}]}, member names in any letter case. Nothing when the file is missing or cannot be read.
std::optional<std::vector<Subtitle>> LoadSubtitlesFile(const QString& path);

}  // namespace folivo
