#include "library/files/LibraryFeedback.h"

#include "frame/ioc/Container.h"
#include "platform/core/Log.h"
#include "platform/scene/FrameLoop.h"
#include "ui/dialogs/FeedbackPopUps.h"
#include "ui/dialogs/Toasts.h"

#include <QJSEngine>
#include <QQmlEngine>

namespace folivo::library {

FeedbackPopUpHandle::FeedbackPopUpHandle(FeedbackPopUpContent content, CustomParameters parameters, QObject* parent)
    : QObject(parent), _content(std::move(content)), _parameters(std::move(parameters))
{
}

void FeedbackPopUpHandle::Close()
{
    if (!_open) {
        return;
    }
    _open = false;
    emit isOpenChanged();
    LibraryFeedback::Instance()->Closed(this);
    deleteLater();
}

void FeedbackPopUpHandle::confirm()
{
    if (!_open) {
        return;
    }
    Close();
    ConfirmClicked.Raise(_parameters);
}

void FeedbackPopUpHandle::cancel()
{
    if (!_open) {
        return;
    }
    Close();
    CancelClicked.Raise(_parameters);
}

LibraryFeedback::LibraryFeedback(QObject* parent) : QObject(parent)
{
}

LibraryFeedback* LibraryFeedback::Instance()
{
    static auto* instance = [] {
        auto* feedback = new LibraryFeedback();
        QJSEngine::setObjectOwnership(feedback, QJSEngine::CppOwnership);
        return feedback;
    }();
    return instance;
}

LibraryFeedback* LibraryFeedback::create(QQmlEngine* /*engine*/, QJSEngine* /*js*/)
{
    return Instance();
}

FeedbackPopUpHandle* LibraryFeedback::ShowPopUp(FeedbackPopUpContent content, CustomParameters parameters,
                                                bool /*animated*/)
{
    LibraryFeedback* self = Instance();
    auto* handle = new FeedbackPopUpHandle(std::move(content), std::move(parameters), self);
    QJSEngine::setObjectOwnership(handle, QJSEngine::CppOwnership);
    self->_open.append(handle);
    Log::Info(QStringLiteral("Pop-up shown: ") + handle->MessageText());
    emit self->popUpsChanged();
    return handle;
}

void LibraryFeedback::ShowToast(const QString& title, const QString& message, bool /*animated*/)
{
    LibraryFeedback* self = Instance();
    self->_toastTitle = title;
    self->_toastMessage = message;
    self->_toastOpen = true;
    emit self->toastChanged();
    if (self->_toastCall != 0) {
        FrameLoop::Instance().CancelCall(self->_toastCall);
    }
    self->_toastCall = FrameLoop::Instance().CallLater(
        self, TOAST_SECONDS,
        [self] {
            self->_toastCall = 0;
            HideToast();
        },
        TimeKind::Unscaled);
}

void LibraryFeedback::HideToast()
{
    LibraryFeedback* self = Instance();
    if (!self->_toastOpen) {
        return;
    }
    self->_toastOpen = false;
    emit self->toastChanged();
}

bool LibraryFeedback::IsPopUpOpen()
{
    return !OpenPopUps().isEmpty();
}

bool LibraryFeedback::CloseCurrentPopUp()
{
    FeedbackPopUpHandle* current = Instance()->CurrentPopUp();
    if (current == nullptr) {
        return false;
    }
    current->cancel();
    return true;
}

QList<FeedbackPopUpHandle*> LibraryFeedback::OpenPopUps()
{
    QList<FeedbackPopUpHandle*> open;
    for (const QPointer<FeedbackPopUpHandle>& handle : std::as_const(Instance()->_open)) {
        if (handle && handle->IsOpen()) {
            open.append(handle);
        }
    }
    return open;
}

FeedbackPopUpHandle* LibraryFeedback::CurrentPopUp() const
{
    for (auto it = _open.crbegin(); it != _open.crend(); ++it) {
        if (*it && (*it)->IsOpen()) {
            return *it;
        }
    }
    return nullptr;
}

void LibraryFeedback::Closed(FeedbackPopUpHandle* handle)
{
    _open.removeAll(handle);
    emit popUpsChanged();
}

}  // namespace folivo::library
