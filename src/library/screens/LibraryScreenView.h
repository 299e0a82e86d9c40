#pragma once

#include "frame/navigation/NavigationViewBase.h"

#include <QtQml/qqmlregistration.h>

namespace folivo::library {

// The library screen: the books the pupil has added.
// The start logic navigates to it by this type.
// NOLINTNEXTLINE(cppcoreguidelines-virtual-class-destructor): a QObject, whose destructor is virtual
class LibraryScreenView
#ifdef Q_MOC_RUN
    : public folivo::NavigationView
#else
    : public NavigationViewBase<ViewModelBase>
#endif
{
    Q_OBJECT
    QML_ELEMENT
public:
    using NavigationViewBase<ViewModelBase>::ViewBase;

protected:
    void ViewModelUpdated() override {}
};

}  // namespace folivo::library
