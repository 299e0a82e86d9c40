/*
 * Keeps the list of views attached to a view model and tells them, in the order they attached,
 * that a property was set. The signal for other listeners follows once the views have reacted.
 */
#include "frame/mvvm/ViewModelBase.h"

#include "frame/mvvm/View.h"

#include <algorithm>

namespace folivo {

void ViewModelBase::AttachView(IView* view)
{
    if (view != nullptr && !IsAttached(view)) {
        _attachedViews.push_back(view);
    }
}

void ViewModelBase::DetachView(IView* view)
{
    std::erase(_attachedViews, view);
}

bool ViewModelBase::IsAttached(const IView* view) const
{
    return std::find(_attachedViews.begin(), _attachedViews.end(), view) != _attachedViews.end();
}

View* ViewModelBase::GetAttachedView(int index) const
{
    if (index < 0 || index >= AttachedViewCount()) {
        return nullptr;
    }
    return dynamic_cast<View*>(_attachedViews[static_cast<size_t>(index)]);
}

void ViewModelBase::NotifyViews(const QString& propertyName)
{
    // A view's reaction may detach another; views attached meanwhile wait for the next notification.
    const auto views = _attachedViews;
    for (IView* view : views) {
        // The check compares pointers without touching the view, so one that was destroyed during
        // an earlier reaction, and detached by its destructor, is skipped.
        if (IsAttached(view)) {
            view->OnViewModelUpdated(propertyName);
        }
    }
    emit propertySet(propertyName);
}

}  // namespace folivo
