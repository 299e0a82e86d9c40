#pragma once

#include "frame/util/TypedEvents.h"
#include "library/model/filters/PredefinedFilters.h"
#include "library/screens/PooledView.h"

#include <QtQml/qqmlregistration.h>
#include <QPointer>

namespace folivo::library {

// A pooled subject or category button of the predefined filters, or the chip of a selected one: a chip shows
// the same view model as its button.
class PredefinedFilterButtonView
#ifdef Q_MOC_RUN
    : public folivo::View
#else
    : public PooledView<PredefinedFilterButtonViewModel>
#endif
{
    Q_OBJECT
    QML_ELEMENT
    // The start of the object's name, which ends with the title, so that a button is found by what it shows.
    Q_PROPERTY(QString _objectNamePrefix MEMBER _objectNamePrefix)
    Q_PROPERTY(QString title READ Title NOTIFY buttonChanged)
    Q_PROPERTY(bool marked READ Marked NOTIFY buttonChanged)
public:
    using PooledView<PredefinedFilterButtonViewModel>::PooledView;

    QString Title() const { return _title; }
    bool Marked() const { return _marked; }
    // The button's own tap when the scene binds it: flips its state and nothing else.
    Q_INVOKABLE void OnItemClicked();

signals:
    void buttonChanged();

protected:
    void ViewModelUpdated() override;

private:
    QString _objectNamePrefix;
    QString _title;
    bool _marked = false;
};

using PredefinedFilterButtonEvent = TypedEvent<PredefinedFilterButtonView*>;

// The tap of a filter button or chip, handed to the filter bar with the button's view.
class PredefinedFilterButtonController : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(folivo::library::PredefinedFilterButtonView* _view MEMBER _view)
public:
    using Component::Component;

    PredefinedFilterButtonView* GetView() const { return _view; }
    PredefinedFilterButtonEvent& PredefinedFilterClicked() { return _predefinedFilterClicked; }
    Q_INVOKABLE void OnClick() { _predefinedFilterClicked.Raise(_view); }

private:
    QPointer<PredefinedFilterButtonView> _view;
    PredefinedFilterButtonEvent _predefinedFilterClicked;
};

}  // namespace folivo::library
