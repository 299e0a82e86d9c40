// An SRT subtitles file as the players read it, and the cues driven by a play position.
#include "FuzzSupport.h"

#include "media/subtitles/SrtParser.h"
#include "media/subtitles/Subtitles.h"

using namespace folivo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Start();
    std::vector<Subtitle> cues;
    if (!SrtParser::TryParseSubtitles(QString::fromUtf8(fuzz::Bytes(data, size)), cues)) {
        return 0;
    }
    Subtitles subtitles(std::move(cues));
    volatile qsizetype sink = 0;
    subtitles.SubtitleChanged.AddListener([&sink](QString text) { sink = sink + text.size(); });
    // Forwards through every cue's edges, then a jump back, as playing and seeking do.
    for (const Subtitle& cue : std::vector<Subtitle>(subtitles.Entries())) {
        subtitles.SetTime(cue.startTime);
        subtitles.SetTime(cue.endTime);
    }
    subtitles.SetTime(0);
    sink = sink + subtitles.CurrentText().size();
    return 0;
}
