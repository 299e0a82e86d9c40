#pragma once

#include "frame/startup/AppInitializeController.h"
#include "frame/startup/AppInitializer.h"
#include "platform/scene/Component.h"

#include <QtQml/qqmlregistration.h>
#include <QPointer>

namespace folivo::filesync {

// Whether the shipped sync data must be copied on this start; the app supplies the rule.
class FileSyncDefaultDataCopyCondition : public folivo::Component {
    Q_OBJECT
    QML_ANONYMOUS
public:
    using Component::Component;
    virtual bool IsCopyOfInitialDataNeccessary() const = 0;
};

// The app's rule: copy only while no catalogue has been mirrored.
class FolivoFileSyncDefaultDataCopyCondition : public folivo::filesync::FileSyncDefaultDataCopyCondition {
    Q_OBJECT
    QML_ELEMENT
public:
    using FileSyncDefaultDataCopyCondition::FileSyncDefaultDataCopyCondition;
    bool IsCopyOfInitialDataNeccessary() const override;
};

// A start-up step: on the first start, copies the shipped sync data ("initial_file_sync_data" in the package's
// streaming assets) into the persistent data folder, unpacks its zips and marks the copy as done.
class FileSyncDefaultDataCopier : public folivo::AppInitializer {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(folivo::filesync::FileSyncDefaultDataCopyCondition* _copyCondition MEMBER _copyCondition)
    Q_PROPERTY(bool _skipInitAndReportSuccess MEMBER _skipInitAndReportSuccess)
    Q_PROPERTY(
        bool _reportSuccessIfDataNotExistsInStreamingAssets MEMBER _reportSuccessIfDataNotExistsInStreamingAssets)
public:
    // NOLINTNEXTLINE(bugprone-reserved-identifier): the name the other platforms give this key
    static inline const QString _PLAYER_PREFS_KEY = QStringLiteral("initialFileSyncDataCopied");

    explicit FileSyncDefaultDataCopier(QObject* parent = nullptr);

    void Initialize() override;
    bool IsCopyOfInitialDataNeccessary() const;
    QString StreamingAssetsTargetFolder() const { return _streamingAssetsTargetFolder; }

    void SetCopyCondition(FileSyncDefaultDataCopyCondition* condition) { _copyCondition = condition; }
    void SetSkipInitAndReportSuccess(bool value) { _skipInitAndReportSuccess = value; }
    void SetReportSuccessIfDataNotExistsInStreamingAssets(bool value)
    {
        _reportSuccessIfDataNotExistsInStreamingAssets = value;
    }

private:
    void CopyFileSyncDataToPersistentStorage();

    QString _streamingAssetsTargetFolder = QStringLiteral("initial_file_sync_data");
    QPointer<FileSyncDefaultDataCopyCondition> _copyCondition;
    bool _skipInitAndReportSuccess = false;
    bool _reportSuccessIfDataNotExistsInStreamingAssets = false;
};

// When the copier failed, deletes the sync storage so that the next start begins clean.
class AppInitFailHandler : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(folivo::AppInitializeController* _appInitializeController MEMBER _appInitializeController)
    Q_PROPERTY(
        folivo::filesync::FileSyncDefaultDataCopier* _fileSyncDefaultDataCopier MEMBER _fileSyncDefaultDataCopier)
    Q_PROPERTY(QObject* _feedbackPopUpsController MEMBER _feedbackPopUpsController)
public:
    using Component::Component;
    void SetController(AppInitializeController* controller) { _appInitializeController = controller; }
    void SetCopier(FileSyncDefaultDataCopier* copier) { _fileSyncDefaultDataCopier = copier; }
    void OnAppInitFailed(AppInitializer* appInitializer, const QString& errorMessage);

protected:
    void OnCreate() override;

private:
    QPointer<AppInitializeController> _appInitializeController;
    QPointer<FileSyncDefaultDataCopier> _fileSyncDefaultDataCopier;
    QPointer<QObject> _feedbackPopUpsController;
};

}  // namespace folivo::filesync
