// The catalogue "meta.json" as the library reads it.
#include "FuzzSupport.h"

#include "library/model/BooksMeta.h"

using namespace folivo::library;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    folivo::fuzz::Start();
    try {
        const auto catalogue = BooksMetaData::CreateFromString(QString::fromUtf8(folivo::fuzz::Bytes(data, size)));
        if (!catalogue) {
            return 0;
        }
        volatile qsizetype sink = 0;
        for (const PublicationPtr& p : catalogue->publications) {
            if (p) {
                sink =
                    sink + p->GetIsbnAsNumber().size() + p->schoolTypes.size() + p->BookContentData()->chapters.size();
            }
        }
    } catch (const JsonReadError&) {
    }
    return 0;
}
