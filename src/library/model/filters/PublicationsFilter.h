#pragma once

#include "library/model/BooksMeta.h"
#include "library/model/filters/CustomFilter.h"

#include <QtQml/qqmlregistration.h>

namespace folivo::library {

// The text and list-of-text fields of a catalogue book, by name.
template <>
struct FilterFields<Publication> {
    static FilterFieldValue Get(const Publication& p, const QString& name);
};

// The filter of the all-books screen, over the catalogue's books.
// NOLINTNEXTLINE(cppcoreguidelines-virtual-class-destructor): a QObject, whose destructor is virtual
class PublicationsFilter : public
#ifdef Q_MOC_RUN
                           folivo::library::CustomFilterBase
#else
                           CustomFilter<Publication>
#endif
{
    Q_OBJECT
    QML_ELEMENT
public:
    explicit PublicationsFilter(QObject* parent = nullptr);
};

}  // namespace folivo::library
