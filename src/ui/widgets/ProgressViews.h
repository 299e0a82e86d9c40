#pragma once

#include "frame/mvvm/View.h"
#include "frame/mvvm/ViewModelBase.h"

#include <QPointer>
#include <QQuickItem>

namespace folivo {

// One progress value 0..1 (1 until a screen writes it); every write notifies, changed or not.
class ProgressViewModel : public folivo::ViewModelBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(float _progress READ Progress WRITE SetProgress NOTIFY progressChanged)
public:
    using ViewModelBase::ViewModelBase;
    float Progress() const { return _progress; }
    Q_INVOKABLE void SetProgress(float progress)
    {
        SetProperty(_progress, progress, QStringLiteral("Progress"));
        emit progressChanged();
    }

signals:
    void progressChanged();

private:
    float _progress = 1;
};

// The masked bar's own kind of progress value, the same in all but its type.
class RectMaskedProgressBarViewModel : public folivo::ProgressViewModel {
    Q_OBJECT
    QML_ELEMENT
public:
    using ProgressViewModel::ProgressViewModel;
};

namespace Progress {
// A progress as a whole percentage, halves to even; a value that is not a number counts as 0.
int Percent(float progress);
}  // namespace Progress

#ifdef Q_MOC_RUN
class TextfieldProgressInPercentView : public folivo::View
#else
// NOLINTNEXTLINE(cppcoreguidelines-virtual-class-destructor): a QObject, whose destructor is virtual
class TextfieldProgressInPercentView : public ViewBase<ProgressViewModel>
#endif
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool _startWith1Percent MEMBER _startWith1Percent)
    Q_PROPERTY(QQuickItem* _textfield MEMBER _textfield)
    Q_PROPERTY(QQuickItem* _localizedTextGivertextfield MEMBER _localizedTextGivertextfield)
public:
    using ViewBase::ViewBase;

protected:
    void ViewModelUpdated() override;

private:
    bool _startWith1Percent = true;
    QPointer<QQuickItem> _textfield;
    QPointer<QQuickItem> _localizedTextGivertextfield;
};

#ifdef Q_MOC_RUN
class InitialLoadingProgressBarView : public folivo::View
#else
// NOLINTNEXTLINE(cppcoreguidelines-virtual-class-destructor): a QObject, whose destructor is virtual
class InitialLoadingProgressBarView : public ViewBase<ProgressViewModel>
#endif
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* _progressBar MEMBER _progressBar)
    Q_PROPERTY(QQuickItem* _currentProgressCounterTextField MEMBER _currentProgressCounterTextField)
    Q_PROPERTY(QQuickItem* _allProgressCounterTextField MEMBER _allProgressCounterTextField)
    Q_PROPERTY(float minimumValue MEMBER minimumValue)
public:
    using ViewBase::ViewBase;
    Q_INVOKABLE void SetProgress(float progress);

protected:
    void ViewModelUpdated() override;

private:
    QPointer<QQuickItem> _progressBar;
    QPointer<QQuickItem> _currentProgressCounterTextField;
    QPointer<QQuickItem> _allProgressCounterTextField;
    float minimumValue = 0.01F;
};

// A bar drawn by cutting a mask to a fraction of a reference width; the fill inside keeps the full size.
class RectMaskedProgressBar : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* _sizeSetterRT MEMBER _sizeSetterRT)
    Q_PROPERTY(QQuickItem* _maskRT MEMBER _maskRT)
    Q_PROPERTY(QQuickItem* _maskedRT MEMBER _maskedRT)
public:
    using Component::Component;
    Q_INVOKABLE void SetProgress(float progress);

private:
    QPointer<QQuickItem> _sizeSetterRT;
    QPointer<QQuickItem> _maskRT;
    QPointer<QQuickItem> _maskedRT;
};

#ifdef Q_MOC_RUN
class RectMaskedProgressBarView : public folivo::View
#else
// NOLINTNEXTLINE(cppcoreguidelines-virtual-class-destructor): a QObject, whose destructor is virtual
class RectMaskedProgressBarView : public ViewBase<RectMaskedProgressBarViewModel>
#endif
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* _sizeSetterRT MEMBER _sizeSetterRT)
    Q_PROPERTY(QQuickItem* _maskRT MEMBER _maskRT)
    Q_PROPERTY(QQuickItem* _maskedRT MEMBER _maskedRT)
public:
    using ViewBase::ViewBase;
    Q_INVOKABLE void SetProgress(float progress);

protected:
    void ViewModelUpdated() override;

private:
    QPointer<QQuickItem> _sizeSetterRT;
    QPointer<QQuickItem> _maskRT;
    QPointer<QQuickItem> _maskedRT;
};

}  // namespace folivo
