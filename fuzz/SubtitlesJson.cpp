// A JSON subtitles file as the players load it, and the cues driven by a play position.
#include "FuzzSupport.h"
#include "PlayCues.h"

#include "media/subtitles/SrtParser.h"

using namespace folivo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Start();
    static const QString path = fuzz::Scratch(QStringLiteral("cues.json"));
    fuzz::WriteFile(path, fuzz::Bytes(data, size));
    if (auto cues = LoadSubtitlesFile(path)) {
        fuzz::PlayCues(std::move(*cues));
    }
    return 0;
}
