#pragma once

#include "library/model/filters/CustomFilter.h"
#include "platform/scene/Component.h"

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>

namespace folivo::library {

// The counts shown beside a filter; its info views make the texts.
class FilterResultsInfoViewModel : public folivo::library::FilterViewModelBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its controller")
    Q_PROPERTY(int filtersCount READ FiltersCount NOTIFY changed)
    Q_PROPERTY(int resultCount READ ResultCount NOTIFY changed)
public:
    using FilterViewModelBase::FilterViewModelBase;
    int FiltersCount() const { return _filtersCount; }
    void SetFiltersCount(int count);
    int ResultCount() const { return _resultCount; }
    void SetResultCount(int count);

private:
    int _filtersCount = 0;
    int _resultCount = 0;
};

// Keeps the counts of one filter up to date for every info view that shows them.
class FilterInfoController : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(folivo::library::CustomFilterBase* _filter READ Filter WRITE SetFilter)
    Q_PROPERTY(folivo::library::FilterResultsInfoViewModel* info READ Info CONSTANT)
public:
    explicit FilterInfoController(QObject* parent = nullptr);

    CustomFilterBase* Filter() const { return _filter; }
    void SetFilter(CustomFilterBase* filter);
    FilterResultsInfoViewModel* Info() const { return _info; }
    void OnFilterSelectionChanged();

private:
    QPointer<CustomFilterBase> _filter;
    FilterResultsInfoViewModel* _info;
};

}  // namespace folivo::library
