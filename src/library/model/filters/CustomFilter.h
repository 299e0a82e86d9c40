#pragma once

#include "library/model/filters/FilterProperty.h"
#include "library/model/filters/FilterViewModels.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"

#include <QtQml/qqmlregistration.h>
#include <QHash>
#include <QList>
#include <QQmlListProperty>

#include <memory>
#include <vector>

namespace folivo::library {

// A filter over a list of records of one type: a theme of distinct values for each selection property, the
// records that match the selected values (OR within a theme, AND across themes) and a free search text.
// Fields are looked up by name, so the same filter serves any record type; the typed part is CustomFilter<T>.
class CustomFilterBase : public folivo::Component {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QQmlListProperty<folivo::library::FilterProperty> _filterProperties READ FilterPropertiesForQml)
    Q_PROPERTY(folivo::library::FilterThemesViewModel* filterThemes READ FilterThemes CONSTANT)
    Q_PROPERTY(folivo::library::ActiveFiltersViewModel* activeFilters READ ActiveFilters CONSTANT)
    Q_PROPERTY(int resultCount READ ResultCount NOTIFY filterSelectionChanged)
    Q_PROPERTY(int selectedFiltersCount READ SelectedFiltersCount NOTIFY filterSelectionChanged)
    Q_PROPERTY(QString searchText READ SearchText NOTIFY filterSelectionChanged)
public:
    explicit CustomFilterBase(QObject* parent = nullptr);
    ~CustomFilterBase() override;

    const QList<FilterProperty*>& FilterProperties() const { return _filterProperties; }
    void AddFilterProperty(FilterProperty* property) { _filterProperties.append(property); }

    FilterThemesViewModel* FilterThemes() const { return _themes; }
    ActiveFiltersViewModel* ActiveFilters() const { return _activeFilters; }

    QString SearchText() const { return _searchText; }
    QString SearchTextNumbers() const { return _searchTextNumbers; }
    Q_INVOKABLE void SetSearchText(const QString& text, bool updateSelection = true);
    Q_INVOKABLE void SetSearchTextNumbers(const QString& text, bool updateSelection = true);

    int ResultCount() const;
    int SelectedFiltersCount() const { return static_cast<int>(GetSelectedFilters().size()); }
    const QList<SelectableTextViewModel*>& GetSelectedFilters() const { return _themes->GetSelectedFilters(); }

    Q_INVOKABLE void UpdateSelection();
    Q_INVOKABLE void ResetFilters();

    // Raised at the end of every UpdateSelection, once the results are complete.
    Event<> FilterSelectionChanged;

signals:
    void filterSelectionChanged();

protected:
    // The records as the typed filter holds them; null records are never handed over.
    virtual qsizetype RecordCount() const = 0;
    virtual FilterFieldValue Field(qsizetype record, const QString& name) const = 0;
    virtual void ClearResults(qsizetype capacity) = 0;
    virtual void AddResult(qsizetype record) = 0;
    virtual void SetResults(const std::vector<qsizetype>& records) = 0;
    // Builds the themes from the current records and binds the filter to them.
    void RebuildThemes();
    // The number of results, or -1 before the first set of records.
    virtual qsizetype ResultsSize() const = 0;

private:
    QQmlListProperty<FilterProperty> FilterPropertiesForQml();
    QList<FilterThemeButtonViewModel*> CreateFilterThemes() const;
    // Carries expanded themes and selected values over by title; returns which new value took each old one's place.
    QHash<SelectableTextViewModel*, SelectableTextViewModel*> ActivateThemesAndSelectables(
        const QList<FilterThemeButtonViewModel*>& themes) const;
    bool IsSearchTextPartOfString(const QString& text, bool searchNumbersOnly) const;
    bool RecordMatchesSearch(qsizetype record) const;

    QList<FilterProperty*> _filterProperties;
    QString _searchText = QStringLiteral("");
    QString _searchTextNumbers = QStringLiteral("");
    FilterThemesViewModel* _themes;
    ActiveFiltersViewModel* _activeFilters;
};

// Field look-up of a record type by the field's exact name.
template <typename T>
struct FilterFields;

template <typename T>
class CustomFilter : public CustomFilterBase {
public:
    using RecordPtr = std::shared_ptr<T>;
    using CustomFilterBase::CustomFilterBase;

    // Binds the filter to the records and rebuilds the themes; selections carry over by title.
    void SetFilterSource(const QList<RecordPtr>& records)
    {
        _filterSources.clear();
        _filterSources.reserve(records.size());
        for (const RecordPtr& r : records) {
            if (r) {
                _filterSources.append(r);
            }
        }
        _filterResults.clear();
        _filterResults.reserve(_filterSources.size());
        _resultsExist = true;
        RebuildThemes();
    }
    const QList<RecordPtr>& FilterSources() const { return _filterSources; }
    const QList<RecordPtr>& FilterResults() const { return _filterResults; }

protected:
    qsizetype RecordCount() const override { return _filterSources.size(); }
    FilterFieldValue Field(qsizetype record, const QString& name) const override
    {
        return FilterFields<T>::Get(*_filterSources.at(record), name);
    }
    void ClearResults(qsizetype capacity) override
    {
        _filterResults.clear();
        _filterResults.reserve(capacity);
    }
    void AddResult(qsizetype record) override { _filterResults.append(_filterSources.at(record)); }
    void SetResults(const std::vector<qsizetype>& records) override
    {
        _filterResults.clear();
        for (const qsizetype r : records) {
            _filterResults.append(_filterSources.at(r));
        }
    }
    qsizetype ResultsSize() const override { return _resultsExist ? _filterResults.size() : -1; }

private:
    QList<RecordPtr> _filterSources;
    QList<RecordPtr> _filterResults;
    bool _resultsExist = false;
};

}  // namespace folivo::library
