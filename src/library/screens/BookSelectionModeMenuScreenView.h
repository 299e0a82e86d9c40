#pragma once

#include "frame/navigation/NavigationViewBase.h"

#include <QtQml/qqmlregistration.h>

namespace folivo::library {

// Whether the add-books screen can go back: its header shows the back button then, else the app's logo.
class BookSelectionModeScreenViewModel : public folivo::ViewModelBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool canNavigateBack READ CanNavigateBack NOTIFY changed)
public:
    explicit BookSelectionModeScreenViewModel(QObject* parent = nullptr);
    bool CanNavigateBack() const { return _canNavigateBack; }
    void SetCanNavigateBack(bool can) { SetProperty(_canNavigateBack, can, QStringLiteral("CanNavigateBack")); }

signals:
    void changed();

private:
    bool _canNavigateBack = false;
};

// The add-books screen: the first screen until a book is in the library; "showInitialUpdate" starts the first
// download. The start logic navigates to it by this type. The back key goes back only when the screen can.
// NOLINTNEXTLINE(cppcoreguidelines-virtual-class-destructor): a QObject, whose destructor is virtual
class BookSelectionModeMenuScreenView
#ifdef Q_MOC_RUN
    : public folivo::NavigationView
#else
    : public NavigationViewBase<BookSelectionModeScreenViewModel>
#endif
{
    Q_OBJECT
    QML_ELEMENT
    // Whether the navigation asked for the first download ("showInitialUpdate").
    Q_PROPERTY(bool showInitialUpdate READ ShowInitialUpdate NOTIFY navigated)
public:
    using NavigationViewBase<BookSelectionModeScreenViewModel>::ViewBase;

    void OnNavigatedTo(const NavigationParameters& parameters) override;
    void OnBackPressed() override;

    bool ShowInitialUpdate() const { return _showInitialUpdate; }

signals:
    void navigated();

protected:
    void ViewModelUpdated() override {}

private:
    bool _showInitialUpdate = false;
};

}  // namespace folivo::library
