#pragma once

#include "frame/navigation/NavigationViewBase.h"
#include "frame/util/TypedEvents.h"
#include "library/files/AvailableBooksController.h"
#include "platform/scene/Component.h"
#include "ui/widgets/ProgressViews.h"

#include <QtQml/qqmlregistration.h>
#include <QPointer>

#include <exception>
#include <functional>

namespace folivo::library {

// The first download of catalogue and covers on the add-books screen: asks its size, starts it, drives the
// progress bar, offers retry or cancel when it fails, and reports the outcome.
class InitialUpdateViewController : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(folivo::library::AvailableBooksController* _availableBooksController MEMBER _availableBooksController)
    Q_PROPERTY(folivo::InitialLoadingProgressBarView* _progressBarView MEMBER _progressBarView)
    Q_PROPERTY(folivo::SceneEvent* _updateFinished READ UpdateFinished CONSTANT)
    Q_PROPERTY(folivo::SceneEvent* _updateCanceled READ UpdateCanceled CONSTANT)
public:
    using Component::Component;

    VoidEvent* UpdateFinished() { return &_updateFinished; }
    VoidEvent* UpdateCanceled() { return &_updateCanceled; }

    void GetUpdateSize(std::function<void(qint64)> onUpdateSizeReceived,
                       std::function<void(std::exception_ptr)> onFail);
    Q_INVOKABLE void MakeUpdate();
    Q_INVOKABLE void DownloadUpdates();
    Q_INVOKABLE void CancelUpdate();

private:
    AvailableBooksController* Books();
    void Subscribe();
    void Unsubscribe();
    void SetBar(float progress);
    void OnUpdateCoversError(const std::exception_ptr& error);

    QPointer<AvailableBooksController> _availableBooksController;
    QPointer<InitialLoadingProgressBarView> _progressBarView;
    VoidEvent _updateFinished;
    VoidEvent _updateCanceled;
    QPointer<AvailableBooksController> _subscribedTo;
};

// A screen that only shows the progress of a running update and, once it has finished, opens the library or
// the add-books screen. Only the scene's configuration opens it: the main scene starts on it, until the
// catalogue owner has chosen the first screen.
// NOLINTNEXTLINE(cppcoreguidelines-virtual-class-destructor): a QObject, whose destructor is virtual
class InitialUpdateScreenView
#ifdef Q_MOC_RUN
    : public folivo::NavigationView
#else
    : public NavigationViewBase<ViewModelBase>
#endif
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(folivo::InitialLoadingProgressBarView* _progressBarView MEMBER _progressBarView)
    Q_PROPERTY(folivo::library::AvailableBooksController* _availableBooksController MEMBER _availableBooksController)
public:
    using NavigationViewBase<ViewModelBase>::ViewBase;

    void OnNavigatedTo(const NavigationParameters& parameters) override;
    void OnNavigatedFrom(const NavigationParameters& parameters) override;

protected:
    void ViewModelUpdated() override {}

private:
    void SetBar(float progress);
    void Unsubscribe();

    QPointer<InitialLoadingProgressBarView> _progressBarView;
    QPointer<AvailableBooksController> _availableBooksController;
    QPointer<AvailableBooksController> _subscribedTo;
};

}  // namespace folivo::library
