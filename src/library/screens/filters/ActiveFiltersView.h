#pragma once

#include "frame/util/TypedEvents.h"
#include "library/model/filters/FilterViewModels.h"
#include "library/screens/PooledView.h"
#include "ui/widgets/Pools.h"

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QQuickItem>

namespace folivo::library {

// One chip of a selected filter value; its remove button asks the chips to drop the value.
class SelectedFilterButtonView
#ifdef Q_MOC_RUN
    : public folivo::View
#else
    : public PooledView<SelectableTextViewModel>
#endif
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* _titleText MEMBER _titleText)
public:
    using PooledView<SelectableTextViewModel>::PooledView;

    VoidEvent& RemoveClicked() { return _removeClicked; }
    Q_INVOKABLE void OnClickRemove() { _removeClicked.Raise(); }

protected:
    void ViewModelUpdated() override;

private:
    QPointer<QQuickItem> _titleText;
    VoidEvent _removeClicked;
};

// The row of chips, one pooled chip for each selected value, the one selected last first; hidden while
// nothing is selected.
class ActiveFiltersView
#ifdef Q_MOC_RUN
    : public folivo::View
#else
    : public ViewBase<ActiveFiltersViewModel>
#endif
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* _selectablesHolder MEMBER _selectablesHolder)
    Q_PROPERTY(folivo::SimpleSceneObjectPool* _filtersPool MEMBER _filtersPool)
public:
    using ViewBase<ActiveFiltersViewModel>::ViewBase;

protected:
    void ViewModelUpdated() override;

private:
    void OnRemoveFilter(SelectedFilterButtonView* chip);

    QPointer<QQuickItem> _selectablesHolder;
    QPointer<SimpleSceneObjectPool> _filtersPool;
};

}  // namespace folivo::library
