/*
 * Shows the library's pop-ups and toasts through the app's overlay services and tracks which
 * pop-ups are open. ShowPopUp wraps the content in a handle, gives the service a view model and
 * attaches the handle to the pop-up it gets back; a button, the closing panel or Close then ends
 * the showing. Ending takes the handle out of the shared list of showings, signals the change and
 * schedules the handle's deletion. That list is kept in the order of showing, so its last open
 * entry is the current pop-up.
 */
#include "library/files/LibraryFeedback.h"

#include "frame/ioc/Container.h"
#include "frame/localization/Language.h"
#include "frame/navigation/Panel.h"
#include "platform/core/Log.h"
#include "platform/widgets/Theme.h"
#include "ui/dialogs/FeedbackPopUps.h"
#include "ui/dialogs/Toasts.h"

#include <QJSEngine>

namespace folivo::library {

namespace {
// The open showings, in the order they were shown.
QList<QPointer<FeedbackPopUpHandle>>& Showings()
{
    static QList<QPointer<FeedbackPopUpHandle>> showings;
    return showings;
}
}  // namespace

FeedbackPopUpHandle::FeedbackPopUpHandle(FeedbackPopUpContent content, CustomParameters parameters, QObject* parent)
    : QObject(parent), _content(std::move(content)), _parameters(std::move(parameters))
{
}

FeedbackPopUpController* FeedbackPopUpHandle::PopUp() const
{
    return _open ? _popUp.data() : nullptr;
}

void FeedbackPopUpHandle::Attach(FeedbackPopUpController* popUp)
{
    _popUp = popUp;
    _open = true;
    // The service has just taken every listener off the pop-up, so these are the only ones.
    popUp->ConfirmClicked().AddListener(this, [this](const std::shared_ptr<CustomParameters>&) {
        // Ending comes first, so a listener already finds this showing closed. The handle is
        // deleted later by the event loop, which keeps it valid for raising the event.
        Ended();
        ConfirmClicked.Raise(_parameters);
    });
    popUp->CancelClicked().AddListener(this, [this](const std::shared_ptr<CustomParameters>&) {
        Ended();
        CancelClicked.Raise(_parameters);
    });
    if (Panel* panel = popUp->PopUpPanel()) {
        // Closed without a button (by code), or taken for another showing.
        connect(panel, &Panel::isOpenChanged, this, [this, panel] {
            if (!panel->IsOpen()) {
                Ended();
            }
        });
    }
}

void FeedbackPopUpHandle::Ended()
{
    // A button, the panel's signal and Close can all arrive for one showing; the first does the
    // work.
    if (!_open) {
        return;
    }
    _open = false;
    if (_popUp) {
        if (Panel* panel = _popUp->PopUpPanel()) {
            disconnect(panel, nullptr, this, nullptr);
        }
    }
    // Done before the signal, so that a listener asking for the current pop-up no longer gets this
    // one.
    Showings().removeAll(this);
    emit isOpenChanged();
    deleteLater();
}

void FeedbackPopUpHandle::confirm()
{
    if (FeedbackPopUpController* popUp = PopUp()) {
        popUp->Confirm();
    }
}

void FeedbackPopUpHandle::cancel()
{
    if (FeedbackPopUpController* popUp = PopUp()) {
        popUp->Cancel();
    }
}

void FeedbackPopUpHandle::Close()
{
    if (FeedbackPopUpController* popUp = PopUp()) {
        popUp->ClosePopUp(true);
        // Needed for a pop-up without a panel, where no signal ends the showing; if the panel's
        // signal has already done so, this has no effect.
        Ended();
    }
}

FeedbackPopUpsController* LibraryFeedback::PopUps()
{
    return Container::Exists() ? Container::Resolve<FeedbackPopUpsController>() : nullptr;
}

ToastMessagesController* LibraryFeedback::Toasts()
{
    return Container::Exists() ? Container::Resolve<ToastMessagesController>() : nullptr;
}

// Returns a handle in every case. When nothing could be shown it is closed and already due for
// deletion by the event loop, so a caller may add listeners right away but must not keep the bare
// pointer.
FeedbackPopUpHandle* LibraryFeedback::ShowPopUp(FeedbackPopUpContent content, CustomParameters parameters,
                                                bool animated)
{
    auto* handle = new FeedbackPopUpHandle(std::move(content), std::move(parameters), nullptr);
    // The handle has no parent yet, and the QML engine could otherwise collect a parentless object
    // that is handed to it.
    QJSEngine::setObjectOwnership(handle, QJSEngine::CppOwnership);
    const FeedbackPopUpContent& c = handle->Content();
    Log::Info(QStringLiteral("Pop-up shown: ") + c.MessageText);
    FeedbackPopUpsController* service = PopUps();
    if (service == nullptr) {
        Log::Warning(QStringLiteral("No pop-up service to show a pop-up"));
        handle->deleteLater();
        return handle;
    }
    auto* vm = new FeedbackPopUpViewModel;
    vm->SetHeadlineText(c.HeadlineText);
    vm->SetMessageText(c.MessageText);
    vm->SetConfirmButtonText(c.ConfirmButtonText);
    // The library's pop-ups always say what their cancel button does, also those that name no text.
    vm->SetCancelButtonText(c.CancelButtonText.isEmpty() ? Language::Text(QStringLiteral("button_cancel"))
                                                         : c.CancelButtonText);
    vm->SetConfirmButtonSprite(c.ConfirmButtonSprite.toString());
    // Black counts as no colour, just like an invalid one, and gives way to the accent; a red is
    // kept.
    const bool ownColour = c.HighlightColor.isValid() && c.HighlightColor != QColor(Qt::black);
    vm->SetHighlightColor(ownColour ? c.HighlightColor : Theme::Instance().accent);
    FeedbackPopUpController* popUp = service->ShowPopUp(vm, nullptr, animated);
    if (popUp == nullptr) {
        delete vm;
        handle->deleteLater();
        return handle;
    }
    // The pop-up keeps the content it shows; that of its earlier showings goes.
    for (auto* old : popUp->findChildren<FeedbackPopUpViewModel*>(Qt::FindDirectChildrenOnly)) {
        old->deleteLater();
    }
    // Set only after the loop, which would otherwise find the new content among the children and
    // delete it too.
    vm->setParent(popUp);
    handle->setParent(popUp);
    handle->Attach(popUp);
    Showings().append(handle);
    return handle;
}

void LibraryFeedback::ShowToast(const QString& title, const QString& message, bool animated)
{
    ToastMessagesController* service = Toasts();
    if (service == nullptr) {
        Log::Warning(QStringLiteral("No toast service to show: ") + title);
        return;
    }
    auto* vm = new ToastMessageViewModel;
    vm->SetTitleText(title);
    vm->SetMessageText(message);
    ToastMessageController* toast = service->ShowToast(vm, animated);
    if (toast == nullptr) {
        // It still has no parent, so nothing else would free it.
        delete vm;
        return;
    }
    for (auto* old : toast->findChildren<ToastMessageViewModel*>(Qt::FindDirectChildrenOnly)) {
        old->deleteLater();
    }
    vm->setParent(toast);
}

void LibraryFeedback::HideToast()
{
    if (ToastMessagesController* service = Toasts()) {
        service->HideCurrentToast();
    }
}

bool LibraryFeedback::IsPopUpOpen()
{
    return CurrentPopUp() != nullptr;
}

bool LibraryFeedback::CloseCurrentPopUp()
{
    FeedbackPopUpHandle* current = CurrentPopUp();
    if (current == nullptr) {
        return false;
    }
    // Takes the way of the cancel button, so listeners of CancelClicked run, which Close would
    // leave out.
    current->cancel();
    return true;
}

QList<FeedbackPopUpHandle*> LibraryFeedback::OpenPopUps()
{
    QList<FeedbackPopUpHandle*> open;
    for (const QPointer<FeedbackPopUpHandle>& handle : std::as_const(Showings())) {
        // A handle destroyed together with its pop-up leaves a null pointer in the list, which is
        // passed over here.
        if (handle && handle->IsOpen()) {
            open.append(handle);
        }
    }
    return open;
}

FeedbackPopUpHandle* LibraryFeedback::CurrentPopUp()
{
    const QList<FeedbackPopUpHandle*> open = OpenPopUps();
    return open.isEmpty() ? nullptr : open.last();
}

}  // namespace folivo::library
