/*
 * Ties a component to its view model across the component's life. Before creation a view model is
 * only stored; OnReady() attaches it and triggers the first build, and later assignments detach,
 * attach and rebuild at once.
 */
#include "frame/mvvm/View.h"

namespace folivo {

View::~View()
{
    // The view model keeps plain pointers to its views, so a view has to leave that list before it
    // dies.
    if (_viewModel) {
        _viewModel->DetachView(this);
    }
}

void View::SetIViewModel(ViewModelBase* viewModel)
{
    // Runs before anything changes, so when it throws for a wrong type the previous view model
    // stays attached.
    CheckType(viewModel);
    if (!IsCreated()) {
        _viewModel = viewModel;
        emit viewModelChanged();
        return;
    }
    if (_viewModel) {
        _viewModel->DetachView(this);
    }
    _viewModel = viewModel;
    emit viewModelChanged();
    if (viewModel != nullptr) {
        viewModel->AttachView(this);
        OnViewModelUpdated(QStringLiteral("ViewModel"));
    }
}

void View::SetViewModelFromScene(ViewModelBase* viewModel)
{
    try {
        SetIViewModel(viewModel);
    } catch (const std::exception& e) {
        Log::Error(QStringLiteral("%1 cannot show a %2: %3")
                       .arg(QString::fromUtf8(metaObject()->className()),
                            viewModel != nullptr ? QString::fromUtf8(viewModel->metaObject()->className())
                                                 : QStringLiteral("null"),
                            QString::fromUtf8(e.what())));
    }
}

void View::OnViewModelUpdated(const QString& /*propertyName*/)
{
    ViewModelUpdated();
}

void View::OnReady()
{
    if (!_viewModel) {
        throw std::runtime_error(QStringLiteral("%1 started without a view model")
                                     .arg(QString::fromUtf8(metaObject()->className()))
                                     .toStdString());
    }
    // AttachView() ignores a view that is already attached, so this cannot lead to double
    // notifications.
    _viewModel->AttachView(this);
    OnViewModelUpdated(QStringLiteral("ViewModel"));
}

void View::OnRemove()
{
    if (_viewModel) {
        _viewModel->DetachView(this);
    }
}

}  // namespace folivo
