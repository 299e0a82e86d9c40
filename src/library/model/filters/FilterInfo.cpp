#include "library/model/filters/FilterInfo.h"

namespace folivo::library {

void FilterResultsInfoViewModel::SetFiltersCount(int count)
{
    _filtersCount = count;
    Notify(QStringLiteral("FiltersCount"));
}

void FilterResultsInfoViewModel::SetResultCount(int count)
{
    _resultCount = count;
    Notify(QStringLiteral("ResultCount"));
}

QString FilterResultsInfoViewModel::ResultText(const QString& singleResultText,
                                               const QString& multipleResultsText) const
{
    QString text = _resultCount == 1 ? singleResultText : multipleResultsText;
    if (text.isEmpty()) {
        text = QStringLiteral("XX");
    }
    return text.replace(QStringLiteral("XX"), QString::number(_resultCount));
}

QString FilterResultsInfoViewModel::FilterCountText(const QString& caption) const
{
    if (_filtersCount <= 0) {
        return caption;
    }
    QString text = caption.isEmpty() ? QStringLiteral("XX") : caption + QStringLiteral("(XX)");
    return text.replace(QStringLiteral("XX"), QString::number(_filtersCount));
}

FilterInfoController::FilterInfoController(QObject* parent)
    : Component(parent), _info(new FilterResultsInfoViewModel(this))
{
}

void FilterInfoController::SetFilter(CustomFilterBase* filter)
{
    if (_filter) {
        _filter->FilterSelectionChanged.RemoveListener(this, this);
    }
    _filter = filter;
    if (_filter) {
        _filter->FilterSelectionChanged.AddListener(this, [this] { OnFilterSelectionChanged(); }, this);
    }
}

void FilterInfoController::OnFilterSelectionChanged()
{
    if (!_filter) {
        return;
    }
    _info->SetFiltersCount(_filter->SelectedFiltersCount());
    _info->SetResultCount(_filter->ResultCount());
}

}  // namespace folivo::library
