#pragma once

#include "frame/navigation/NavigationViewBase.h"

#include <QtQml/qqmlregistration.h>

namespace folivo::library {

// The sources screen: the type other screens navigate to; its controller fills it.
class BookSourcesScreenView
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
