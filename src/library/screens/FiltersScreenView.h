#pragma once

#include "frame/navigation/NavigationViewBase.h"
#include "library/model/filters/FilterViewModels.h"
#include "library/screens/filters/FilterThemeViews.h"
#include "platform/widgets/ScrollView.h"

#include <QtQml/qqmlregistration.h>
#include <QPointer>

namespace folivo::library {

// The filter screen: the themes of the all-books screen's filter, each a row that opens to its values. A new
// visit opens with every theme closed and the list at its top; the selections stay. Its results button goes
// back to the list.
class FiltersScreenView
#ifdef Q_MOC_RUN
    : public folivo::NavigationView
#else
    : public NavigationViewBase<ViewModelBase>
#endif
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(folivo::ScrollView* _scrollRect MEMBER _scrollRect)
    Q_PROPERTY(folivo::library::FilterThemesView* _filterThemesView MEMBER _filterThemesView)
public:
    using NavigationViewBase<ViewModelBase>::ViewBase;

    void OnNavigatedTo(const NavigationParameters& parameters) override;
    Q_INVOKABLE void OnClickShowResults();

protected:
    void ViewModelUpdated() override {}
    // Captions with a language key show its text, and follow a change of language.
    void OnCreate() override;

private:
    FilterThemesViewModel* FilterThemes() const { return _filterThemesView ? _filterThemesView->ViewModel() : nullptr; }

    QPointer<ScrollView> _scrollRect;
    QPointer<FilterThemesView> _filterThemesView;
};

}  // namespace folivo::library
