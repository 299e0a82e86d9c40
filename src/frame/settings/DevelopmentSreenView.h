#pragma once

#include "frame/mvvm/ViewModelBase.h"
#include "frame/navigation/NavigationViewBase.h"

#include <QtQml/qqmlregistration.h>

namespace folivo {

// The developer menu's screen: a navigation screen over the plain view model that draws nothing itself; the
// scene holds its entries (log console, frame rate and the rest).
#ifdef Q_MOC_RUN
class DevelopmentSreenView : public folivo::NavigationView {
#else
class DevelopmentSreenView : public folivo::NavigationViewBase<folivo::ViewModelBase> {
#endif
    Q_OBJECT
    QML_ELEMENT
public:
    using NavigationViewBase<ViewModelBase>::NavigationViewBase;

protected:
    void ViewModelUpdated() override {}
};

}  // namespace folivo
