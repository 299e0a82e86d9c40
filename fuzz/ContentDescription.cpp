// A book's content description "content.json" as the library reads it, and the look-ups the screens make in it.
#include "FuzzSupport.h"

#include "library/model/BooksMeta.h"

using namespace folivo::library;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    folivo::fuzz::Start();
    try {
        // Bytes that are not valid UTF-8 become replacement characters here, so the reader is
        // handed well-formed text for any input.
        const auto book = BookContentData::CreateFromString(QString::fromUtf8(folivo::fuzz::Bytes(data, size)));
        if (!book) {
            return 0;
        }
        // Volatile, so the compiler must keep each look-up whose result is added.
        volatile qsizetype sink = 0;
        for (const ArTargetPtr& target : book->arTargets) {
            if (!target) {
                continue;
            }
            sink = sink + (book->GetArTargetById(target->targetId) != nullptr);
            // A target without content ids counts as an empty list; value_or returns it by value,
            // so it lives as long as the loop.
            for (const QString& id : target->GetContentIds().value_or(QStringList{})) {
                sink = sink + (book->GetContentById(id) != nullptr);
            }
            if (const QStringList* mapped = book->GetContentIdsForTargetId(target->targetId)) {
                sink = sink + mapped->size();
            }
        }
        for (const ChapterPtr& chapter : book->chapters) {
            if (chapter) {
                sink = sink + chapter->ChapterContentNeedsMarkerTextsEngine() +
                       chapter->ChapterContentNeedsAvallainEngine();
            }
        }
    } catch (const JsonReadError&) {
    }
    // Only a JsonReadError counts as an ordinary refusal; any other exception leaves the function
    // and stops the fuzzer.
    return 0;
}
