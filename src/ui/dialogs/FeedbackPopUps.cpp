/*
 * Shows modal pop-ups from a pool of reusable instances under one holder. A request goes through
 * the pool, which takes a hidden instance or builds one from the template, drops the listeners of
 * its last use and hands it the view model. The instance then fills its view, shows its panels and
 * takes the keyboard focus. Closing runs the other way: focus goes back first, the panels hide,
 * and the root item turns invisible once the blocker panel has finished. That invisibility is what
 * marks an instance as free, so visibility and pool state must stay in step.
 */
#include "ui/dialogs/FeedbackPopUps.h"

#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "ui/widgets/ColoredButtons.h"
#include "ui/widgets/Templates.h"

#include <QQuickWindow>
#include <QUrl>

namespace folivo {

// Restacks only among siblings and leaves z alone, so a sibling with a higher z still paints
// above. With children A, B, C, bringing A to the front gives B, C, A.
void BringToFront(QQuickItem* item)
{
    if (item == nullptr || item->parentItem() == nullptr) {
        return;
    }
    const QList<QQuickItem*> siblings = item->parentItem()->childItems();
    if (!siblings.isEmpty() && siblings.last() != item) {
        item->stackAfter(siblings.last());
    }
}

FeedbackPopUpViewModel::FeedbackPopUpViewModel(QObject* parent)
    : ViewModelBase(parent), _highlightColor(ColorDefinitions::valdrisDefault)
{
}

namespace {
void Show(QQuickItem* item, bool on)
{
    if (item != nullptr) {
        item->setVisible(on);
    }
}
}  // namespace

// Instances are reused, so each label and button has its visibility set both ways here. An empty
// text hides its item and leaves the old text in it unseen.
void FeedbackPopUpView::ViewModelUpdated()
{
    FeedbackPopUpViewModel* vm = ViewModel();
    if (vm == nullptr) {
        return;
    }
    if (!_templateRead) {
        // The template's own icons, so that a reused pop-up never shows an icon of its previous use.
        _templateRead = true;
        // This must run before the first icon is written below; afterwards the button would report
        // a view model's sprite instead of the template's icon.
        if (_cancelButtonWithoutTextObject) {
            _templateCancelIcon = _cancelButtonWithoutTextObject->property("icon").toString();
        }
        if (_cancelButtonWithTextObject) {
            _templateCancelTextIcon = _cancelButtonWithTextObject->property("icon").toString();
        }
    }
    if (_headlineTextfield) {
        if (!vm->HeadlineText().isEmpty()) {
            _headlineTextfield->setProperty("markup", vm->HeadlineText());
            _headlineTextfield->setProperty("color", vm->HighlightColor());
        }
        Show(_headlineTextfield, !vm->HeadlineText().isEmpty());
    }
    if (_messageTextfield) {
        if (!vm->MessageText().isEmpty()) {
            _messageTextfield->setProperty("markup", vm->MessageText());
        }
        Show(_messageTextfield, !vm->MessageText().isEmpty());
    }
    if (_confirmButtonView) {
        // The text alone decides whether the confirm button shows. A sprite without text leaves it
        // hidden, which is how a pop-up with only a cancel button is made.
        const bool hasText = !vm->ConfirmButtonText().isEmpty();
        if (hasText) {
            _confirmButtonView->setProperty("text", vm->ConfirmButtonText());
        }
        Show(_confirmButtonView, hasText);
        _confirmButtonView->setProperty("icon", vm->ConfirmButtonSprite());
        _confirmButtonView->setProperty("tint", vm->HighlightColor());
    }
    if (_confirmButtonViewModel) {
        _confirmButtonViewModel->SetButtonColor(vm->HighlightColor());
    }
    // The two cancel buttons exclude each other: with a text the labelled one shows, without one
    // the icon-only button does. Either falls back to its template icon when the view model names
    // no sprite.
    const bool cancelText = !vm->CancelButtonText().isEmpty();
    if (_cancelButtonWithTextObject) {
        if (cancelText) {
            _cancelButtonWithTextObject->setProperty("text", vm->CancelButtonText());
        }
        _cancelButtonWithTextObject->setProperty(
            "icon", vm->CancelButtonSprite().isEmpty() ? _templateCancelTextIcon : vm->CancelButtonSprite());
        _cancelButtonWithTextObject->setProperty("tint", vm->HighlightColor());
        Show(_cancelButtonWithTextObject, cancelText);
    }
    if (_cancelButtonWithoutTextObject) {
        _cancelButtonWithoutTextObject->setProperty(
            "icon", vm->CancelButtonSprite().isEmpty() ? _templateCancelIcon : vm->CancelButtonSprite());
        Show(_cancelButtonWithoutTextObject, !cancelText);
    }
}

QQuickItem* FeedbackPopUpView::FirstVisibleButton() const
{
    for (QQuickItem* button :
         {_confirmButtonView.data(), _cancelButtonWithTextObject.data(), _cancelButtonWithoutTextObject.data()}) {
        // isVisible() is also false while an ancestor is hidden, so this finds a button only after
        // the pop-up's root has been made visible.
        if (button != nullptr && button->isVisible()) {
            return button;
        }
    }
    return nullptr;
}

void FeedbackPopUpController::TakeFocus()
{
    // A modal pop-up takes the keyboard's focus, so that Enter answers it rather than pressing again the
    // button beneath that opened it. The focus ring shows only where it showed before.
    QQuickItem* item = Object();
    QQuickWindow* window = item != nullptr ? item->window() : nullptr;
    QQuickItem* button = _feedbackPopUpView ? _feedbackPopUpView->FirstVisibleButton() : nullptr;
    if (window == nullptr || button == nullptr) {
        return;
    }
    QQuickItem* before = window->activeFocusItem();
    // Focus already inside the pop-up is not recorded, so showing an open pop-up again keeps the
    // item remembered the first time.
    if (before != nullptr && !item->isAncestorOf(before)) {
        _focusBefore = before;
        _keyboardFocus = before->property("focusVisible").toBool();
    }
    button->forceActiveFocus(_keyboardFocus ? Qt::TabFocusReason : Qt::MouseFocusReason);
}

void FeedbackPopUpController::GiveFocusBack()
{
    QQuickItem* item = Object();
    QQuickWindow* window = item != nullptr ? item->window() : nullptr;
    QQuickItem* now = window != nullptr ? window->activeFocusItem() : nullptr;
    // Focus is returned only if it still lies within the pop-up. If it has moved elsewhere
    // meanwhile, or the remembered item is gone or hidden, it stays where it is.
    if (now != nullptr && item->isAncestorOf(now) && _focusBefore && _focusBefore->isVisible()) {
        _focusBefore->forceActiveFocus(_keyboardFocus ? Qt::TabFocusReason : Qt::MouseFocusReason);
    }
    _focusBefore = nullptr;
}

void FeedbackPopUpController::ShowPopUp(FeedbackPopUpViewModel* viewModel, std::shared_ptr<CustomParameters> parameters,
                                        bool animated)
{
    // Kept for Confirm and Cancel to pass on. Closing does not clear it, so the parameters stay
    // alive until the next showing replaces them.
    _currentParamters = std::move(parameters);
    if (QQuickItem* item = Object()) {
        // Being visible also takes the instance out of the pool, since Take hands out hidden ones
        // only.
        item->setVisible(true);
        BringToFront(item);
    }
    if (_feedbackPopUpView) {
        _feedbackPopUpView->SetIViewModel(viewModel);
    }
    if (_popUpPanel) {
        _popUpPanel->Show(animated, NavigationDirection::Forward);
    }
    if (_backgroundBlockerPanel) {
        _backgroundBlockerPanel->Show(animated, NavigationDirection::Forward);
    }
    // Comes last because the choice of button depends on the visibility set by the steps above.
    TakeFocus();
}

void FeedbackPopUpController::ClosePopUp(bool animated)
{
    // Runs before anything is hidden, while the focus can still be found inside the pop-up.
    GiveFocusBack();
    if (_backgroundBlockerPanel) {
        // Dropping an earlier registration keeps a second close during a running hide from adding
        // a second listener. The new one is added before Hide is called, so a completion raised
        // within that call is not missed.
        _backgroundBlockerPanel->HideCompleted()->RemoveListener(this, this);
        _backgroundBlockerPanel->HideCompleted()->AddListener(
            this,
            [this] {
                _backgroundBlockerPanel->HideCompleted()->RemoveListener(this, this);
                if (Object() != nullptr) {
                    Object()->setVisible(false);
                }
            },
            this);
    }
    if (_popUpPanel) {
        _popUpPanel->Hide(animated, NavigationDirection::Forward);
    }
    if (_backgroundBlockerPanel) {
        // Without a blocker panel no completion is listened for, so the root is hidden at once,
        // even when an animation was asked for.
        _backgroundBlockerPanel->Hide(animated, NavigationDirection::Forward);
    } else if (Object() != nullptr) {
        Object()->setVisible(false);
    }
}

void FeedbackPopUpController::Confirm()
{
    // Closing comes before the event, so a listener that opens another pop-up does so after this
    // one has given its focus back.
    ClosePopUp(true);
    _confirmClicked.Raise(_currentParamters);
}

void FeedbackPopUpController::Cancel()
{
    ClosePopUp(true);
    _cancelClicked.Raise(_currentParamters);
}

bool FeedbackPopUpController::OpenLink(const QString& link)
{
    const QUrl url(link.trimmed());
    // A link without a scheme, such as a relative path, yields an empty string here and is refused
    // like a foreign scheme.
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() ||
        (scheme != QLatin1String("https") && scheme != QLatin1String("http") && scheme != QLatin1String("mailto"))) {
        Log::Warning(QStringLiteral("A link of scheme '%1' is not opened").arg(scheme));
        return false;
    }
    return Device::Current().OpenUrl(url);
}

void FeedbackPopUpsController::SetUp()
{
    // Without a holder the flag stays unset, so the call in ShowPopUp can try again later.
    if (_initiated || !_menusHolder) {
        return;
    }
    _initiated = true;
    const QList<QQuickItem*> children = _menusHolder->childItems();
    for (QQuickItem* child : children) {
        child->setVisible(false);
        if (auto* popUp = FindOn<FeedbackPopUpController>(child)) {
            popUp->ClosePopUp(false);
            _instancesViews.append(popUp);
            Watch(popUp);
        } else {
            // deleteLater() acts only once control returns to the event loop; detaching removes
            // the child from the holder immediately. The loop walks a copy of the child list, so
            // this does not disturb it.
            child->setParentItem(nullptr);
            child->deleteLater();
        }
    }
}

// Call it once per instance, when it joins the pool; a second call would connect the signal twice.
void FeedbackPopUpsController::Watch(FeedbackPopUpController* popUp)
{
    // IsPopUpOpen follows every opening and closing, by a button, the back key or code.
    if (popUp->PopUpPanel() != nullptr) {
        connect(popUp->PopUpPanel(), &Panel::isOpenChanged, this, &FeedbackPopUpsController::openChanged);
    }
}

FeedbackPopUpController* FeedbackPopUpsController::Take()
{
    for (qsizetype i = 0; i < _instancesViews.size(); ++i) {
        FeedbackPopUpController* c = _instancesViews.at(i);
        if (c != nullptr && c->Object() != nullptr && !c->Object()->isVisible()) {
            // Keeps the list in order of opening, latest last, which CloseCurrentPopUp relies on.
            // With A, B, C and A free, the list becomes B, C, A.
            _instancesViews.move(i, _instancesViews.size() - 1);
            return c;
        }
    }
    QQuickItem* item = InstantiateTemplate(_feedbackPopUpTemplate, _menusHolder, this);
    auto* c = item != nullptr ? FindOn<FeedbackPopUpController>(item) : nullptr;
    if (c == nullptr) {
        return nullptr;
    }
    _instancesViews.append(c);
    Watch(c);
    c->ClosePopUp(false);
    return c;
}

FeedbackPopUpController* FeedbackPopUpsController::ShowPopUp(FeedbackPopUpViewModel* viewModel,
                                                             std::shared_ptr<CustomParameters> parameters,
                                                             bool animated)
{
    SetUp();
    if (viewModel == nullptr) {
        return nullptr;
    }
    if (viewModel->ConfirmButtonSprite().isEmpty()) {
        // This writes into the caller's view model, so the standard icon stays there after the
        // pop-up closes.
        viewModel->SetConfirmButtonSprite(_standardConfirmSprite);
    }
    FeedbackPopUpController* popUp = Take();
    if (popUp == nullptr) {
        return nullptr;
    }
    // Listeners of the previous use must not hear this one's answer. Callers therefore add theirs
    // to the returned controller after each call.
    popUp->CancelClicked().RemoveAllListeners();
    popUp->ConfirmClicked().RemoveAllListeners();
    popUp->ShowPopUp(viewModel, std::move(parameters), animated);
    return popUp;
}

bool FeedbackPopUpsController::IsPopUpOpen() const
{
    for (auto it = _instancesViews.rbegin(); it != _instancesViews.rend(); ++it) {
        if (*it && (*it)->PopUpPanel() != nullptr && (*it)->PopUpPanel()->IsOpen()) {
            return true;
        }
    }
    return false;
}

// Closes only the pop-up opened last; with two open, it takes two calls. It goes through Cancel,
// so cancel listeners run as if the button had been pressed.
bool FeedbackPopUpsController::CloseCurrentPopUp()
{
    for (auto it = _instancesViews.rbegin(); it != _instancesViews.rend(); ++it) {
        if (*it && (*it)->PopUpPanel() != nullptr && (*it)->PopUpPanel()->IsOpen()) {
            (*it)->Cancel();
            return true;
        }
    }
    return false;
}

}  // namespace folivo
