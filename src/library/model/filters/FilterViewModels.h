#pragma once

#include "frame/mvvm/ViewModelBase.h"
#include "platform/scene/Event.h"

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>

namespace folivo::library {

// The view models of the library's screens. Every setter notifies the attached views, changed or not, so that
// a view rebuilds as a whole; `changed` is the same notification for QML bindings.
class FilterViewModelBase : public folivo::ViewModelBase {
    Q_OBJECT
    QML_ANONYMOUS
public:
    explicit FilterViewModelBase(QObject* parent = nullptr) : ViewModelBase(parent)
    {
        connect(this, &ViewModelBase::propertySet, this, &FilterViewModelBase::changed);
    }
    void Notify(const QString& name) { NotifyViews(name); }

signals:
    void changed();
};

// One selectable value of a theme.
class SelectableTextViewModel : public folivo::library::FilterViewModelBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the filter")
public:
    explicit SelectableTextViewModel(QString title = QStringLiteral("title"), bool selected = false,
                                     QObject* parent = nullptr);

    QString Title() const { return _title; }
    void SetTitle(const QString& title);
    bool Selected() const { return _selected; }
    // Notifies always; raises SelectionChanged only when the value changes.
    void SetSelected(bool selected);

    Event<SelectableTextViewModel*> SelectionChanged;

private:
    QString _title;
    bool _selected;
};

// One theme of the filter: a field of the records and the values found in it.
class FilterThemeButtonViewModel : public folivo::library::FilterViewModelBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the filter")
public:
    enum PropertyKind { String = 0, StringList = 1 };

    explicit FilterThemeButtonViewModel(QObject* parent = nullptr);

    bool Selected() const { return _selected; }  // expanded on screen
    void SetSelected(bool selected);
    QString LocalizeId() const { return _localizeId; }
    void SetLocalizeId(const QString& id);
    QString Title() const { return _title; }
    void SetTitle(const QString& title);
    QString PropertyName() const { return _propertyName; }
    void SetPropertyName(const QString& name) { _propertyName = name; }
    PropertyKind PropertyType() const { return _propertyType; }
    void SetPropertyType(PropertyKind type) { _propertyType = type; }

    const QList<SelectableTextViewModel*>& Selectables() const { return _selectables; }
    void SetSelectables(QList<SelectableTextViewModel*> selectables);
    const QList<SelectableTextViewModel*>& GetSelectedFilters() const { return _selectedSelectables; }
    void SetSelectedSelectables(QList<SelectableTextViewModel*> selected);

    void AddSelectedFilter(SelectableTextViewModel* value);
    void RemoveSelectedFilter(SelectableTextViewModel* value);
    bool SelectablesContainsTitle(const QString& title) const;
    SelectableTextViewModel* AddSelectable(const QString& title, bool selected);
    // Deselects every selected value in list order, then notifies "ViewModel".
    void ResetSelectables();
    // The selected values that are still selected, the one selected last first, joined with ", ".
    QString SelectedItemsText() const;

private:
    bool _selected = false;
    QString _localizeId = QStringLiteral("");
    QString _title = QStringLiteral("title");
    QString _propertyName = QStringLiteral("property");
    PropertyKind _propertyType = String;
    QList<SelectableTextViewModel*> _selectables;
    QList<SelectableTextViewModel*> _selectedSelectables;
};

// The list of themes, and the values selected in the whole filter in the order they were selected. It keeps
// the selected lists up to date as values are toggled, and raises SelectedFiltersUpdated after every toggle
// and after every new list of themes: the filter recomputes on it.
class FilterThemesViewModel : public folivo::library::FilterViewModelBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the filter")
public:
    explicit FilterThemesViewModel(QObject* parent = nullptr);

    const QList<FilterThemeButtonViewModel*>& Filters() const { return _filters; }
    // Takes the themes over (the old ones are released), gives captions their language texts, wires the values
    // and raises SelectedFiltersUpdated.
    void SetFilters(QList<FilterThemeButtonViewModel*> filters);
    const QList<SelectableTextViewModel*>& GetSelectedFilters() const { return _selectedSelectables; }
    void SetSelectedFilters(QList<SelectableTextViewModel*> selected) { _selectedSelectables = std::move(selected); }

    void AddSelectedFilter(SelectableTextViewModel* value);
    void RemoveSelectedFilter(SelectableTextViewModel* value);
    Q_INVOKABLE void ResetFilters();
    Q_INVOKABLE void DeselectAll();
    void UpdateThemeViews();
    bool IsAnyValueSelected() const;

    // The language text of a caption's key; a theme with a key whose text is not empty shows that text.
    using CaptionTexts = std::function<QString(const QString& key)>;
    void SetCaptionTexts(CaptionTexts texts) { _captionTexts = std::move(texts); }

    Event<> SelectedFiltersUpdated;

private:
    void OnValueSelectionChanged(FilterThemeButtonViewModel* theme, SelectableTextViewModel* value);

    QList<FilterThemeButtonViewModel*> _filters;
    QList<SelectableTextViewModel*> _selectedSelectables;
    CaptionTexts _captionTexts;
};

// The chips of the selected values. The filter assigns its selected list; the first chip is the value selected
// last.
class ActiveFiltersViewModel : public folivo::library::FilterViewModelBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the filter")
public:
    explicit ActiveFiltersViewModel(QObject* parent = nullptr) : FilterViewModelBase(parent) {}

    const QList<SelectableTextViewModel*>& Selectables() const { return _selectables; }
    void SetSelectables(QList<SelectableTextViewModel*> selectables);
    void Clear() { SetSelectables({}); }
    QList<SelectableTextViewModel*> Chips() const;
    bool ChipsVisible() const { return !_selectables.isEmpty(); }
    // A chip's remove button: deselects its value, then raises FilterButtonRemoved.
    Q_INVOKABLE void RemoveChip(QObject* value);

    Event<> FilterButtonRemoved;

private:
    QList<SelectableTextViewModel*> _selectables;
};

}  // namespace folivo::library
