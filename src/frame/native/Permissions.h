#pragma once

#include "platform/device/Device.h"
#include "platform/scene/Task.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

namespace folivo {

class PermissionRequest;

struct PermissionRequestResult {
    int Permission = 0;  // Permissions::Permission
    PermissionState State = PermissionState::Denied;
};

// Asks the user for a runtime permission and tells a refusal for now from one for good: refusals are counted
// per permission ("PH_<name>_Permission_Denied"), and from API level 30 a second refusal in a row is final.
class Permissions : public QObject {
    Q_OBJECT
public:
    enum Permission {
        Camera = 0,
        Microphone = 1,
        FineLocation = 2,
        CoarseLocation = 3,
        ExternalStorageRead = 4,
        ExternalStorageWrite = 5
    };
    Q_ENUM(Permission)

    using Answer = std::function<void(const PermissionRequestResult&)>;
    // Starts a request at once; the answer comes once, on the main thread. The request ends itself.
    static QPointer<PermissionRequest> Request(int permission, Answer onRequestAnswered);
    static bool HasUserAuthorizedPermission(int permission);
    static QString GetNativePermission(int permission);  // empty for a value outside the table
    static QString PreferenceKey(int permission);
};

class PermissionRequest : public QObject {
    Q_OBJECT
public:
    PermissionRequest(int permission, Permissions::Answer onRequestCompleted);
    // A request still waiting ends without an answer.
    void Cancel() { _cancelRequested = true; }
    bool IsDone() const { return _done; }

private:
    Task<> TryRequestAsync();
    PermissionRequestResult Evaluate();

    int _permission;
    Permissions::Answer _answer;
    bool _cancelRequested = false;
    bool _done = false;
    Task<> _task;
};

}  // namespace folivo
