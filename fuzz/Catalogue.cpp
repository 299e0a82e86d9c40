// The catalogue "meta.json" as the library reads it, with what a book's row makes of its texts: the ISBN's
// digits, the colour and the lowest app version.
#include "FuzzSupport.h"

#include "frame/settings/AppVersionTool.h"
#include "frame/util/ColorUtil.h"
#include "library/model/BooksMeta.h"

using namespace folivo;
using namespace folivo::library;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Start();
    try {
        const auto catalogue = BooksMetaData::CreateFromString(QString::fromUtf8(fuzz::Bytes(data, size)));
        if (!catalogue) {
            return 0;
        }
        volatile qsizetype sink = 0;
        for (const PublicationPtr& p : catalogue->publications) {
            if (!p) {
                continue;
            }
            sink = sink + p->GetIsbnAsNumber().size() + p->schoolTypes.size() + p->BookContentData()->chapters.size();
            sink = sink + AppVersionTool::IsAppVersionOutdated(QStringLiteral("3.0.0"), p->minAppVersion);
            if (p->color.size() == 6) {
                sink = sink + ColorUtil::HexToColor(p->color, 1.0f).r;
            } else if (p->color.size() == 8) {
                sink = sink + ColorUtil::HexToColorWithAlpha(p->color).a;
            }
        }
    } catch (const JsonReadError&) {
    }
    return 0;
}
