// An SRT subtitles file as the players read it, and the cues driven by a play position.
#include "FuzzSupport.h"
#include "PlayCues.h"

#include "media/subtitles/SrtParser.h"

using namespace folivo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Start();
    std::vector<Subtitle> cues;
    if (SrtParser::TryParseSubtitles(QString::fromUtf8(fuzz::Bytes(data, size)), cues)) {
        fuzz::PlayCues(std::move(cues));
    }
    return 0;
}
