/*
 * Writes the number of results and of chosen filters into localised labels and shows the reset
 * button while a filter is chosen. A view model update and a text update of either label both end
 * in Refresh, which takes the texts from Language again and puts the current counts in.
 */
#include "library/screens/filters/FilterResultsInfoView.h"

#include "frame/localization/Language.h"

namespace folivo::library {

namespace {

// Serves by its address: it marks this view's listeners so that the setters can remove them from a
// label that is being replaced.
const char kRelanguage = 0;

}  // namespace

QString FilterResultsInfoView::ResultText(const QString& templateText, int count)
{
    QString text = templateText.isEmpty() ? QStringLiteral("XX") : templateText;
    return text.replace(QStringLiteral("XX"), QString::number(count));
}

QString FilterResultsInfoView::FilterCountText(const QString& caption, int count)
{
    if (count <= 0) {
        return caption;
    }
    // Caption "Filter" and count 3 give "Filter(XX)" and then "Filter(3)".
    QString text = caption.isEmpty() ? QStringLiteral("XX") : caption + QStringLiteral("(XX)");
    return text.replace(QStringLiteral("XX"), QString::number(count));
}

void FilterResultsInfoView::SetResultsText(MultiLanguageTextObject* text)
{
    if (_textfieldFilterResultsMLTO) {
        _textfieldFilterResultsMLTO->TextUpdatedEvent()->RemoveListener(this, &kRelanguage);
    }
    _textfieldFilterResultsMLTO = text;
    if (text != nullptr) {
        text->TextUpdatedEvent()->AddListener(this, [this](const QString&) { Refresh(); }, &kRelanguage);
    }
}

void FilterResultsInfoView::SetCountText(MultiLanguageTextObject* text)
{
    if (_textfieldFilterCountMLTO) {
        _textfieldFilterCountMLTO->TextUpdatedEvent()->RemoveListener(this, &kRelanguage);
    }
    _textfieldFilterCountMLTO = text;
    // Labels reload in no set order: whichever comes last must still carry its count.
    if (text != nullptr) {
        text->TextUpdatedEvent()->AddListener(this, [this](const QString&) { Refresh(); }, &kRelanguage);
    }
}

void FilterResultsInfoView::ViewModelUpdated()
{
    Refresh();
}

void FilterResultsInfoView::Refresh()
{
    FilterResultsInfoViewModel* vm = ViewModel();
    if (vm == nullptr) {
        return;
    }
    if (_resetFiltersButtonGO) {
        _resetFiltersButtonGO->setVisible(vm->FiltersCount() > 0);
    }
    if (_textfieldFilterResultsMLTO) {
        // The single form is for exactly 1; a count of 0 takes the multiple form.
        const QString key = vm->ResultCount() == 1 ? _singleResultLanguageId : _multipleResultsLanguageId;
        _textfieldFilterResultsMLTO->SetId(key, false);
        _textfieldFilterResultsMLTO->SetText(ResultText(Language::GetText(key).value_or(QString()), vm->ResultCount()),
                                             false);
    }
    if (_textfieldFilterCountMLTO) {
        // The caption is looked up by its id and not read from the label, whose text may already
        // hold a count: "Filter(3)" would otherwise grow to "Filter(3)(4)".
        const QString caption = Language::GetText(_textfieldFilterCountMLTO->Id()).value_or(QString());
        _textfieldFilterCountMLTO->SetText(FilterCountText(caption, vm->FiltersCount()), false);
    }
}

}  // namespace folivo::library
