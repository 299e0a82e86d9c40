#pragma once

#include "frame/localization/MultiLanguageTextObject.h"
#include "frame/mvvm/View.h"
#include "library/model/filters/FilterInfo.h"

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QQuickItem>
#include <QString>

namespace folivo::library {

// The counts of a filter as localised texts on a screen: the number of results, the caption of the filter
// button with the number of chosen values, and the reset button while anything is chosen. Each part is left
// alone when the screen has no object for it.
class FilterResultsInfoView
#ifdef Q_MOC_RUN
    : public folivo::View
#else
    : public ViewBase<FilterResultsInfoViewModel>
#endif
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(folivo::MultiLanguageTextObject* _textfieldFilterResultsMLTO READ ResultsText WRITE SetResultsText)
    Q_PROPERTY(folivo::MultiLanguageTextObject* _textfieldFilterCountMLTO READ CountText WRITE SetCountText)
    Q_PROPERTY(QQuickItem* _resetFiltersButtonGO MEMBER _resetFiltersButtonGO)
    Q_PROPERTY(QString _singleResultLanguageId MEMBER _singleResultLanguageId)
    Q_PROPERTY(QString _multipleResultsLanguageId MEMBER _multipleResultsLanguageId)
public:
    using ViewBase<FilterResultsInfoViewModel>::ViewBase;

    MultiLanguageTextObject* ResultsText() const { return _textfieldFilterResultsMLTO; }
    // A reload of the language rewrites the result text; the counts go back in then.
    void SetResultsText(MultiLanguageTextObject* text);
    MultiLanguageTextObject* CountText() const { return _textfieldFilterCountMLTO; }
    void SetCountText(MultiLanguageTextObject* text);
    void SetResetButton(QQuickItem* button) { _resetFiltersButtonGO = button; }
    void SetResultKeys(const QString& single, const QString& multiple)
    {
        _singleResultLanguageId = single;
        _multipleResultsLanguageId = multiple;
    }

    // The template with every "XX" as the number; a missing or empty template is the bare number.
    static QString ResultText(const QString& templateText, int count);
    // The caption followed directly by "(n)" while n > 0; without a caption the bare number.
    static QString FilterCountText(const QString& caption, int count);

protected:
    void ViewModelUpdated() override;

private:
    void Refresh();

    QPointer<MultiLanguageTextObject> _textfieldFilterResultsMLTO;
    QPointer<MultiLanguageTextObject> _textfieldFilterCountMLTO;
    QPointer<QQuickItem> _resetFiltersButtonGO;
    QString _singleResultLanguageId;
    QString _multipleResultsLanguageId;
};

}  // namespace folivo::library
