/*
 * Shows short messages that hide themselves after a set time, using a pool of reusable instances.
 * Each new toast first sends the open one away, then takes a hidden instance or builds one from
 * the template. An instance holds at most one pending hide call, and becomes free again when its
 * root item turns invisible.
 */
#include "ui/dialogs/Toasts.h"

#include "ui/widgets/Templates.h"

namespace folivo {

void ToastMessageView::ViewModelUpdated()
{
    ToastMessageViewModel* vm = ViewModel();
    if (vm == nullptr) {
        return;
    }
    if (_titleTextField) {
        _titleTextField->setProperty("markup", vm->TitleText());
        _titleTextField->setVisible(!vm->TitleText().isEmpty());
    }
    if (_messageTextField) {
        _messageTextField->setProperty("markup", vm->MessageText());
        _messageTextField->setVisible(!vm->MessageText().isEmpty());
    }
}

void ToastMessageController::Show(ToastMessageViewModel* viewModel, bool animated, double displayTimeDuration)
{
    if (QQuickItem* item = Object()) {
        item->setVisible(true);
    }
    if (_view) {
        _view->SetIViewModel(viewModel);
    }
    // Qt lays out at once when sizes are bound, so the toast already has the size of its new texts here.
    if (_panel) {
        _panel->Show(animated, NavigationDirection::Forward);
    }
    // A call left from an earlier showing would cut this one short: with a display time of 3 and a
    // second showing at 2, the new text would vanish after 1.
    if (_hideCall != 0) {
        CancelCall(_hideCall);
    }
    _hideCall = CallLater(displayTimeDuration, [this] {
        // Cleared first, as this call has now run and must not be cancelled by a later Show or
        // Hide.
        _hideCall = 0;
        HideAnimated();
    });
}

void ToastMessageController::Hide(bool animated)
{
    if (_hideCall != 0) {
        CancelCall(_hideCall);
        _hideCall = 0;
    }
    // With no panel there is no animation to wait for, so the item is hidden directly.
    if (!_panel) {
        if (Object() != nullptr) {
            Object()->setVisible(false);
        }
        return;
    }
    _panel->Hide(animated, NavigationDirection::Forward);
    _panel->HideCompleted()->RemoveListener(this, this);
    _panel->HideCompleted()->AddListener(
        this,
        [this] {
            _panel->HideCompleted()->RemoveListener(this, this);
            // The toast may have been shown again before the hide completed; the open check then
            // keeps it visible.
            if (Object() != nullptr && !_panel->IsOpen()) {
                Object()->setVisible(false);
            }
        },
        this);
}

void ToastMessagesController::SetUp()
{
    if (_initiated || !_instancesHolder) {
        return;
    }
    _initiated = true;
    const QList<QQuickItem*> children = _instancesHolder->childItems();
    for (QQuickItem* child : children) {
        child->setVisible(false);
        if (auto* toast = FindOn<ToastMessageController>(child)) {
            toast->Hide(false);
            _instancesViews.append(toast);
        } else {
            // Children that carry no toast controller are placeholders to the pool: they are
            // detached at once and deleted later.
            child->setParentItem(nullptr);
            child->deleteLater();
        }
    }
}

ToastMessageController* ToastMessagesController::Take()
{
    for (qsizetype i = 0; i < _instancesViews.size(); ++i) {
        ToastMessageController* c = _instancesViews.at(i);
        if (c != nullptr && c->Object() != nullptr && !c->Object()->isVisible()) {
            // Moving the instance to the end keeps the latest toast last, where the backward
            // searches below look first.
            _instancesViews.move(i, _instancesViews.size() - 1);
            return c;
        }
    }
    QQuickItem* item = InstantiateTemplate(_template, _instancesHolder, this);
    auto* c = item != nullptr ? FindOn<ToastMessageController>(item) : nullptr;
    if (c == nullptr) {
        return nullptr;
    }
    _instancesViews.append(c);
    c->Hide(false);
    return c;
}

ToastMessageController* ToastMessagesController::ShowToast(ToastMessageViewModel* viewModel, bool animated)
{
    SetUp();
    // A toast still animating out remains visible, so Take passes over it and the new text appears
    // in another instance.
    HideCurrentToast();
    ToastMessageController* toast = Take();
    if (toast != nullptr) {
        toast->Show(viewModel, animated, _maxToastDisplayTime);
    }
    return toast;
}

ToastMessageController* ToastMessagesController::showToast(const QString& title, const QString& message)
{
    // Created without a parent, so this method owns it until the toast adopts it below, and
    // deletes it if no toast could be had.
    auto* vm = new ToastMessageViewModel;
    vm->SetTitleText(title);
    vm->SetMessageText(message);
    ToastMessageController* toast = ShowToast(vm, true);
    if (toast == nullptr) {
        delete vm;
        return nullptr;
    }
    // The toast keeps the texts it shows; those of its earlier showings go.
    for (auto* old : toast->findChildren<ToastMessageViewModel*>(Qt::FindDirectChildrenOnly)) {
        old->deleteLater();
    }
    vm->setParent(toast);
    return toast;
}

bool ToastMessagesController::IsToastOpen() const
{
    for (auto it = _instancesViews.rbegin(); it != _instancesViews.rend(); ++it) {
        if (*it && (*it)->GetPanel() != nullptr && (*it)->GetPanel()->IsOpen()) {
            return true;
        }
    }
    return false;
}

// Hides one toast at most, the latest open one, and returns false when none is open.
bool ToastMessagesController::HideCurrentToast()
{
    for (auto it = _instancesViews.rbegin(); it != _instancesViews.rend(); ++it) {
        if (*it && (*it)->GetPanel() != nullptr && (*it)->GetPanel()->IsOpen()) {
            (*it)->HideAnimated();
            return true;
        }
    }
    return false;
}

}  // namespace folivo
