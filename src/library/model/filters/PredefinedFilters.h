#pragma once

#include "library/model/BooksMeta.h"
#include "library/model/filters/FilterViewModels.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "ui/widgets/Pools.h"

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlListProperty>
#include <QQuickItem>

namespace folivo::library {

// The open panel of the predefined filter bar.
class PredefinedFiltersViewModel : public folivo::library::FilterViewModelBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the filter bar")
    Q_PROPERTY(FilterType type READ Type NOTIFY changed)
public:
    enum FilterType { Undefined = 0, Subject = 1, Category = 2 };
    Q_ENUM(FilterType)

    using FilterViewModelBase::FilterViewModelBase;
    FilterType Type() const { return _type; }
    void SetType(FilterType type)
    {
        _type = type;
        Notify(QStringLiteral("Type"));
    }

private:
    FilterType _type = Undefined;
};

// One subject or category button; a chip shows the same view model as its button.
class PredefinedFilterButtonViewModel : public folivo::library::FilterViewModelBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the filter bar")
    Q_PROPERTY(State selectionState READ SelectionState NOTIFY changed)
    Q_PROPERTY(QString title READ Title NOTIFY changed)
public:
    enum State { Selectable = 0, MarkSelected = 1 };
    Q_ENUM(State)

    using FilterViewModelBase::FilterViewModelBase;
    State SelectionState() const { return _state; }
    void SetSelectionState(State state)
    {
        _state = state;
        Notify(QStringLiteral("SelectionState"));
    }
    QString Title() const { return _title; }
    void SetTitle(const QString& title)
    {
        _title = title;
        Notify(QStringLiteral("Title"));
    }

private:
    State _state = Selectable;
    QString _title = QStringLiteral("title");
};

// A menu button that opens the subject or the category panel; its type is screen configuration.
class FilterMenuButtonViewModel : public folivo::library::FilterViewModelBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(folivo::library::PredefinedFiltersViewModel::FilterType type READ Type WRITE SetType NOTIFY changed)
    Q_PROPERTY(bool selected READ Selected NOTIFY changed)
public:
    using FilterViewModelBase::FilterViewModelBase;
    PredefinedFiltersViewModel::FilterType Type() const { return _type; }
    void SetType(PredefinedFiltersViewModel::FilterType type)
    {
        _type = type;
        Notify(QStringLiteral("Type"));
    }
    bool Selected() const { return _selected; }
    void SetSelected(bool selected)
    {
        _selected = selected;
        Notify(QStringLiteral("Selected"));
    }

private:
    PredefinedFiltersViewModel::FilterType _type = PredefinedFiltersViewModel::Undefined;
    bool _selected = false;
};

class PredefinedFilterButtonView;

// The filter bar of the all-books screen in its predefined mode: subject and category buttons built from the
// catalogue, the selected ones in two lists and as chips, and an event whenever the selection may have changed.
// Buttons and chips are pooled scene objects placed under the panel's containers and the chips row; without
// pools (or holders) the bar keeps its lists alone.
class PredefinedFiltersController : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQmlListProperty<folivo::library::FilterMenuButtonViewModel> _filterMenuButtons READ MenuButtonsForQml)
    Q_PROPERTY(folivo::SceneObjectPool* _predefinedFilterButtonsPool MEMBER _predefinedFilterButtonsPool)
    Q_PROPERTY(
        folivo::SceneObjectPool* _selectedPredefinedFilterButtonsPool MEMBER _selectedPredefinedFilterButtonsPool)
    Q_PROPERTY(QQuickItem* _predefinedFilterButtonsSubject MEMBER _predefinedFilterButtonsSubject)
    Q_PROPERTY(QQuickItem* _predefinedFilterButtonsCategories MEMBER _predefinedFilterButtonsCategories)
    Q_PROPERTY(QQuickItem* _selectedPredefinedFilterButtonsHolder MEMBER _selectedPredefinedFilterButtonsHolder)
    Q_PROPERTY(folivo::library::PredefinedFiltersViewModel* view READ View CONSTANT)
    Q_PROPERTY(bool panelVisible READ PanelVisible NOTIFY buttonsChanged)
    Q_PROPERTY(bool chipsRowVisible READ ChipsRowVisible NOTIFY buttonsChanged)
public:
    using FilterType = PredefinedFiltersViewModel::FilterType;
    using ButtonState = PredefinedFilterButtonViewModel::State;

    explicit PredefinedFiltersController(QObject* parent = nullptr);

    void AddFilterMenuButton(FilterMenuButtonViewModel* button) { _filterMenuButtons.append(button); }
    PredefinedFiltersViewModel* View() const { return _view; }

    void SetupFilterButtons(const BooksMetaDataPtr& booksMetaData);
    Q_INVOKABLE void OnClickFilterMenu(QObject* menuButton);
    Q_INVOKABLE void OnClickPredefinedFilterButton(QObject* button);
    Q_INVOKABLE void DeselectFilterMenu();
    Q_INVOKABLE void OnClickButtonConfirmFilters() { DeselectFilterMenu(); }

    const QList<PredefinedFilterButtonViewModel*>& CurrentSubjectFilters() const { return _currentSubjectFilters; }
    const QList<PredefinedFilterButtonViewModel*>& CurrentCategoryFilters() const { return _currentCategoryFilters; }
    const QList<PredefinedFilterButtonViewModel*>& SubjectButtons() const { return _subjectButtons; }
    const QList<PredefinedFilterButtonViewModel*>& CategoryButtons() const { return _categoryButtons; }
    const QList<PredefinedFilterButtonViewModel*>& Chips() const { return _chips; }
    // A book passes when its subject and its category each match a selected button, or none is selected.
    bool Passes(const Publication& publication) const;

    bool PanelVisible() const { return _view->Type() != PredefinedFiltersViewModel::Undefined; }
    bool ChipsRowVisible() const { return !PanelVisible() && !_chips.isEmpty(); }

    Event<> FiltersChangedEvent;

signals:
    void filtersChanged();
    void buttonsChanged();

private:
    QQmlListProperty<FilterMenuButtonViewModel> MenuButtonsForQml()
    {
        return QQmlListProperty<FilterMenuButtonViewModel>(this, &_filterMenuButtons);
    }

    void RaiseFiltersChanged();
    void SetPredefinedFilterButtonSelectionState(FilterType type, PredefinedFilterButtonViewModel* button,
                                                 ButtonState state, bool raiseEvent);
    void AddPredefinedFilterButton(const QString& title, QList<PredefinedFilterButtonViewModel*>& container,
                                   FilterType type, bool markSelected);
    void UpdateList(QList<PredefinedFilterButtonViewModel*>& list, PredefinedFilterButtonViewModel* button,
                    ButtonState state);
    void RemoveChip(PredefinedFilterButtonViewModel* button);
    // Takes a pooled button or chip, places it under `holder`, binds it to `button` and hears its taps.
    void PlacePooled(SceneObjectPool* pool, QQuickItem* holder, PredefinedFilterButtonViewModel* button);
    void OnClickPooled(PredefinedFilterButtonView* view);

    PredefinedFiltersViewModel* _view;
    QPointer<SceneObjectPool> _predefinedFilterButtonsPool;
    QPointer<SceneObjectPool> _selectedPredefinedFilterButtonsPool;
    QPointer<QQuickItem> _predefinedFilterButtonsSubject;
    QPointer<QQuickItem> _predefinedFilterButtonsCategories;
    QPointer<QQuickItem> _selectedPredefinedFilterButtonsHolder;
    QList<FilterMenuButtonViewModel*> _filterMenuButtons;
    bool _menuWired = false;
    QList<PredefinedFilterButtonViewModel*> _subjectButtons;
    QList<PredefinedFilterButtonViewModel*> _categoryButtons;
    QList<PredefinedFilterButtonViewModel*> _chips;
    QList<PredefinedFilterButtonViewModel*> _currentSubjectFilters;
    QList<PredefinedFilterButtonViewModel*> _currentCategoryFilters;
    QStringList _subjects;
    QStringList _categories;
};

}  // namespace folivo::library
