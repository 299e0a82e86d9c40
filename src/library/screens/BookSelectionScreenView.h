#pragma once

#include "frame/navigation/NavigationViewBase.h"
#include "library/model/filters/PredefinedFilters.h"

#include <QtQml/qqmlregistration.h>
#include <QPointer>

namespace folivo::library {

// The state of the all-books screen's bars: the search field in use, the update banner and its button.
class BookSelectioScreenViewModel : public folivo::ViewModelBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool searchBarActive READ SearchBarActive NOTIFY changed)
    Q_PROPERTY(bool showUpdatingBooksInfo READ ShowUpdatingBooksInfo NOTIFY changed)
    Q_PROPERTY(bool showUpdatedBooksButton READ ShowUpdatedBooksButton NOTIFY changed)
public:
    explicit BookSelectioScreenViewModel(QObject* parent = nullptr);

    bool SearchBarActive() const { return _searchBarActive; }
    void SetSearchBarActive(bool active) { SetProperty(_searchBarActive, active, QStringLiteral("SearchBarActive")); }
    bool ShowUpdatingBooksInfo() const { return _showUpdatingBooksInfo; }
    void SetShowUpdatingBooksInfo(bool show)
    {
        SetProperty(_showUpdatingBooksInfo, show, QStringLiteral("ShowUpdatingBooksInfo"));
    }
    bool ShowUpdatedBooksButton() const { return _showUpdatedBooksButton; }
    void SetShowUpdatedBooksButton(bool show)
    {
        SetProperty(_showUpdatedBooksButton, show, QStringLiteral("ShowUpdatedBooksButton"));
    }

signals:
    void changed();

private:
    bool _searchBarActive = false;
    bool _showUpdatingBooksInfo = false;
    bool _showUpdatedBooksButton = false;
};

// The all-books screen's view. The bars follow its view model through bindings; the back key closes an open
// subject or category panel first, and drops the search field's focus before it goes back.
// NOLINTNEXTLINE(cppcoreguidelines-virtual-class-destructor): a QObject, whose destructor is virtual
class BookSelectionScreenView
#ifdef Q_MOC_RUN
    : public folivo::NavigationView
#else
    : public NavigationViewBase<BookSelectioScreenViewModel>
#endif
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(folivo::library::PredefinedFiltersController* _predefinedFiltersController READ PredefinedFilters WRITE
                   SetPredefinedFilters)
    Q_PROPERTY(QQuickItem* _searchField MEMBER _searchField)
public:
    using NavigationViewBase<BookSelectioScreenViewModel>::ViewBase;

    PredefinedFiltersController* PredefinedFilters() const { return _predefinedFiltersController; }
    void SetPredefinedFilters(PredefinedFiltersController* controller) { _predefinedFiltersController = controller; }
    void OnBackPressed() override;

protected:
    void ViewModelUpdated() override {}

private:
    QPointer<PredefinedFiltersController> _predefinedFiltersController;
    QPointer<QQuickItem> _searchField;
};

}  // namespace folivo::library
