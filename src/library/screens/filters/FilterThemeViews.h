#pragma once

#include "library/model/filters/FilterViewModels.h"
#include "library/screens/PooledView.h"
#include "ui/widgets/Pools.h"
#include "ui/widgets/Toggles.h"

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QQuickItem>

namespace folivo::library {

// One value of a theme: its label and its toggle. The toggle sets the value's selection; the view models keep
// the selected lists and let the filter recompute.
class SelectableTextView
#ifdef Q_MOC_RUN
    : public folivo::View
#else
    : public PooledView<SelectableTextViewModel>
#endif
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* _titleText MEMBER _titleText)
    Q_PROPERTY(folivo::MUToggle* _toggle MEMBER _toggle)
public:
    using PooledView<SelectableTextViewModel>::PooledView;

    Q_INVOKABLE void OnToggleSelectionStateChanged(bool selected);

protected:
    void ViewModelUpdated() override;

private:
    QPointer<QQuickItem> _titleText;
    QPointer<MUToggle> _toggle;
};

// One theme row: its caption toggle opens and closes the list of its values; the selected values show under
// the caption, the one selected last first.
class FilterThemeButtonView
#ifdef Q_MOC_RUN
    : public folivo::View
#else
    : public PooledView<FilterThemeButtonViewModel>
#endif
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* _titleText MEMBER _titleText)
    Q_PROPERTY(QQuickItem* _selectedItemsText MEMBER _selectedItemsText)
    Q_PROPERTY(QQuickItem* _iconSelected MEMBER _iconSelected)
    Q_PROPERTY(QQuickItem* _bottomLineSelected MEMBER _bottomLineSelected)
    Q_PROPERTY(QQuickItem* _bottomLineDeselected MEMBER _bottomLineDeselected)
    Q_PROPERTY(QQuickItem* _selectablesHolder MEMBER _selectablesHolder)
    Q_PROPERTY(folivo::MUToggle* _toggle MEMBER _toggle)
    Q_PROPERTY(folivo::SimpleSceneObjectPool* _selectablesPool MEMBER _selectablesPool)
public:
    using PooledView<FilterThemeButtonViewModel>::PooledView;

    Q_INVOKABLE void OnToggleSelectionStateChanged(bool selected);
    // A click that leaves the caption open brings the row into view.
    Q_INVOKABLE void OnToggleClicked(folivo::MUToggle* toggle);

protected:
    void ViewModelUpdated() override;

private:
    void ShowContentButtons();

    QPointer<QQuickItem> _titleText;
    QPointer<QQuickItem> _selectedItemsText;
    QPointer<QQuickItem> _iconSelected;
    QPointer<QQuickItem> _bottomLineSelected;
    QPointer<QQuickItem> _bottomLineDeselected;
    QPointer<QQuickItem> _selectablesHolder;
    QPointer<MUToggle> _toggle;
    QPointer<SimpleSceneObjectPool> _selectablesPool;
};

// The filter screen's list of themes, one pooled row each, and the reset button while anything is selected.
class FilterThemesView
#ifdef Q_MOC_RUN
    : public folivo::View
#else
    : public ViewBase<FilterThemesViewModel>
#endif
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(folivo::SimpleSceneObjectPool* _filtersPool MEMBER _filtersPool)
    Q_PROPERTY(QQuickItem* _resetFiltersButtonGO MEMBER _resetFiltersButtonGO)
public:
    using ViewBase<FilterThemesViewModel>::ViewBase;

protected:
    void ViewModelUpdated() override;

private:
    QPointer<SimpleSceneObjectPool> _filtersPool;
    QPointer<QQuickItem> _resetFiltersButtonGO;
};

}  // namespace folivo::library
