/*
 * Runs a permission request as a coroutine that asks the system, checks once per frame for the
 * grant and then reports one result. Evaluate() turns the outcome into a state with the help of a
 * refusal count kept in the preferences, so the count survives a restart. The request object
 * deletes itself at the end, which is why callers get a guarded pointer.
 */
#include "frame/native/Permissions.h"

#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/FrameLoop.h"

#include <QMetaEnum>

namespace folivo {

QString Permissions::GetNativePermission(int permission)
{
    switch (permission) {
        case Camera:
            return QStringLiteral("android.permission.CAMERA");
        case Microphone:
            return QStringLiteral("android.permission.RECORD_AUDIO");
        case FineLocation:
            return QStringLiteral("android.permission.ACCESS_FINE_LOCATION");
        case CoarseLocation:
            return QStringLiteral("android.permission.ACCESS_COARSE_LOCATION");
        case ExternalStorageRead:
            return QStringLiteral("android.permission.READ_EXTERNAL_STORAGE");
        case ExternalStorageWrite:
            return QStringLiteral("android.permission.WRITE_EXTERNAL_STORAGE");
        default:
            return {};
    }
}

QString Permissions::PreferenceKey(int permission)
{
    // Camera gives "PH_Camera_Permission_Denied"; a value outside the enum, say 9, gives
    // "PH_9_Permission_Denied". Renaming an enumerator changes its key and so loses the stored
    // count.
    const char* name = QMetaEnum::fromType<Permission>().valueToKey(permission);
    return QStringLiteral("PH_%1_Permission_Denied")
        .arg(name != nullptr ? QString::fromLatin1(name) : QString::number(permission));
}

bool Permissions::HasUserAuthorizedPermission(int permission)
{
    return Device::Current().Permission(GetNativePermission(permission)) == PermissionState::Granted;
}

QPointer<PermissionRequest> Permissions::Request(int permission, Answer onRequestAnswered)
{
    return new PermissionRequest(permission, std::move(onRequestAnswered));
}

PermissionRequest::PermissionRequest(int permission, Permissions::Answer onRequestCompleted)
    : _permission(permission), _answer(std::move(onRequestCompleted))
{
    _task = TryRequestAsync();
}

Task<> PermissionRequest::TryRequestAsync()
{
    try {
        Device::Current().RequestPermission(Permissions::GetNativePermission(_permission), {});
        // The budget counts only frames that run: time paused behind the system's dialog does not use it up.
        double budget = 0.2;
        for (;;) {
            // Waiting comes before the first check, so even a permission already granted is
            // answered a frame later at the earliest.
            co_await NextFrame();
            if (_cancelRequested) {
                break;
            }
            // The budget is checked before the frame's time is taken off. With frames of 0.125 s
            // it reads 0.2, 0.075 and -0.05, so the wait ends on the third frame.
            if (Permissions::HasUserAuthorizedPermission(_permission) || budget <= 0) {
                break;
            }
            budget -= FrameLoop::Instance().UnscaledDeltaTime();
        }
        // A cancelled request skips Evaluate() too, so it does not count as a refusal.
        if (!_cancelRequested) {
            const PermissionRequestResult result = Evaluate();
            if (_answer) {
                _answer(result);
            }
        }
    } catch (const std::exception& e) {
        // Errors thrown by the answer callback end up here as well, and the request still finishes
        // and deletes itself below.
        Log::Error(QStringLiteral("Exception in TryRequestAsync() with message: ") + QString::fromUtf8(e.what()));
    }
    _done = true;
    deleteLater();
}

PermissionRequestResult PermissionRequest::Evaluate()
{
    PreferenceStore& prefs = PreferenceStore::Instance();
    const QString key = Permissions::PreferenceKey(_permission);
    if (Permissions::HasUserAuthorizedPermission(_permission)) {
        // A grant resets the count, so only refusals in a row add up.
        prefs.SetInt(key, 0);
        prefs.Save();
        return {_permission, PermissionState::Granted};
    }
    // Whatever is not granted when the wait ends counts as a refusal. At API level 30 the first
    // stores 1 and gives Denied, the second stores 2 and gives DeniedForever; at level 29 the
    // result stays Denied however high the count.
    const int refusals = prefs.GetInt(key, 0) + 1;
    prefs.SetInt(key, refusals);
    prefs.Save();
    const bool final = Device::Current().ApiLevel() >= 30 && refusals >= 2;
    return {_permission, final ? PermissionState::DeniedForever : PermissionState::Denied};
}

}  // namespace folivo
