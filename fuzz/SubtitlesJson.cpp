// A JSON subtitles file as the players load it, and the cues driven by a play position.
#include "FuzzSupport.h"

#include "media/subtitles/SrtParser.h"
#include "media/subtitles/Subtitles.h"

using namespace folivo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Start();
    static const QString path = fuzz::Scratch(QStringLiteral("cues.json"));
    fuzz::WriteFile(path, fuzz::Bytes(data, size));
    auto cues = LoadSubtitlesFile(path);
    if (!cues) {
        return 0;
    }
    Subtitles subtitles(std::move(*cues));
    volatile qsizetype sink = 0;
    subtitles.SubtitleChanged.AddListener([&sink](QString text) { sink = sink + text.size(); });
    for (const Subtitle& cue : std::vector<Subtitle>(subtitles.Entries())) {
        subtitles.SetTime(cue.startTime);
        subtitles.SetTime(cue.endTime);
    }
    subtitles.SetTime(0);
    sink = sink + subtitles.CurrentText().size();
    return 0;
}
