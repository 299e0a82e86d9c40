/*
 * Resolves a field name to a pointer into the given book, so the result is usable only as long as
 * that book lives and stays in place. Plain texts come from a table, the two lists and the one
 * non-text field from checks after it, and an unknown name falls through to a default-built value.
 */
#include "library/model/filters/PublicationsFilter.h"

namespace folivo::library {

FilterFieldValue FilterFields<Publication>::Get(const Publication& p, const QString& name)
{
    struct TextField {
        const char* name;
        const QString Publication::* field;
    };
    // Names are compared exactly, case included, so a further text field is found only once it has
    // a row here.
    static const TextField texts[] = {
        {"title", &Publication::title},
        {"subtitle", &Publication::subtitle},
        {"scannedMultipleBooksTitle", &Publication::scannedMultipleBooksTitle},
        {"scannedMultipleBooksButton", &Publication::scannedMultipleBooksButton},
        {"isbn", &Publication::isbn},
        {"subject", &Publication::subject},
        {"color", &Publication::color},
        {"image", &Publication::image},
        {"directory", &Publication::directory},
        {"categoryTitle", &Publication::categoryTitle},
        {"analyticsId", &Publication::analyticsId},
        {"minAppVersion", &Publication::minAppVersion},
    };
    for (const TextField& t : texts) {
        if (name == QLatin1String(t.name)) {
            return {FilterFieldValue::Text, &(p.*t.field), nullptr};
        }
    }
    if (name == QLatin1String("schoolTypes")) {
        return {FilterFieldValue::TextList, nullptr, &p.schoolTypes};
    }
    if (name == QLatin1String("federalStates")) {
        return {FilterFieldValue::TextList, nullptr, &p.federalStates};
    }
    // A field that is no text: it exists but holds no text, as a look-up by name would find it.
    if (name == QLatin1String("authorityRequired")) {
        // Both pointers are null although the kind says Text, so a caller has to test the pointer
        // before reading it.
        return {FilterFieldValue::Text, nullptr, nullptr};
    }
    return {};
}

PublicationsFilter::PublicationsFilter(QObject* parent) : CustomFilter<Publication>(parent)
{
}

}  // namespace folivo::library
