#pragma once

#include "frame/mvvm/ViewModelBase.h"
#include "platform/scene/Component.h"

#include <QPointer>

#include <stdexcept>

namespace folivo {

// A component bound to one view model; it rebuilds itself on every notification. Concrete views derive from
// ViewBase<T> (show moc `View` as the base under Q_MOC_RUN).
class View : public folivo::Component, public IView {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(folivo::ViewModelBase* _viewModel READ GetIViewModel WRITE SetViewModelFromScene NOTIFY viewModelChanged)
public:
    using Component::Component;
    ~View() override;

    ViewModelBase* GetIViewModel() const override { return _viewModel; }
    // Detaches from the old view model, attaches to the new one and rebuilds; null only detaches. A scene that
    // sets it while the view is being made only stores it: the view attaches when it starts.
    void SetIViewModel(ViewModelBase* viewModel) override;
    void OnViewModelUpdated(const QString& propertyName) override;
    // The scene's write: a view model of the wrong type is logged there, as QML cannot take the error.
    void SetViewModelFromScene(ViewModelBase* viewModel);

signals:
    void viewModelChanged();

protected:
    // Rebuilds the whole view from its view model.
    virtual void ViewModelUpdated() = 0;
    // Refuses a view model of the wrong type (a cast error).
    virtual void CheckType(ViewModelBase* viewModel) const { (void)viewModel; }
    void OnReady() override;
    void OnRemove() override;

private:
    QPointer<ViewModelBase> _viewModel;
};

// The typed form of a view: T is its view model's type. Base is View or a subclass such as NavigationView.
template <typename T, typename Base = View>
class ViewBase : public Base {
public:
    using Base::Base;
    T* ViewModel() const { return static_cast<T*>(Base::GetIViewModel()); }
    void SetViewModel(T* viewModel) { Base::SetIViewModel(viewModel); }

protected:
    void CheckType(ViewModelBase* viewModel) const override
    {
        if (viewModel != nullptr && qobject_cast<T*>(viewModel) == nullptr) {
            throw std::bad_cast();
        }
    }
};

}  // namespace folivo
