#pragma once

#include "frame/navigation/NavigationViewBase.h"

#include <QtQml/qqmlregistration.h>
#include <QPointer>

Q_MOC_INCLUDE("library/screens/book/BookUpdateScreenController.h")

namespace folivo::library {

class BookUpdateScreenController;

// The book update screen: the type other screens navigate to. A forward navigation with "publicationVM"
// prepares the update; the back key asks to cancel it.
class BookUpdateScreenView
#ifdef Q_MOC_RUN
    : public folivo::NavigationView
#else
    : public NavigationViewBase<ViewModelBase>
#endif
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(folivo::library::BookUpdateScreenController* _bookUpdateScreenController MEMBER _controller)
public:
    using NavigationViewBase<ViewModelBase>::ViewBase;

    void OnNavigatedTo(const NavigationParameters& parameters) override;
    void OnBackPressed() override;

protected:
    void ViewModelUpdated() override {}

private:
    QPointer<BookUpdateScreenController> _controller;
};

}  // namespace folivo::library
