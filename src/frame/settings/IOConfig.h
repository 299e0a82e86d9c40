#pragma once

#include "frame/settings/DeploymentSettings.h"

#include <QString>

namespace folivo {

// Where the app keeps its files and which content-sync service it talks to. Every getter builds a path text
// anew from the persistent data folder and touches no file. Book and chapter folder names come from the
// service: a name that is absolute or climbs with ".." stays inside its parent folder all the same.
class IOConfig {
public:
    static inline const QString FILES_SUBDIR = QStringLiteral("files");
    static inline const QString UNZIP_SUBDIR = QStringLiteral("unzippedFiles");

    // The platform's persistent data folder: $XDG_DATA_HOME/folivo unless the app or a test set another.
    static QString PersistentDataPath();
    static void SetPersistentDataPath(const QString& path);

    // The three environments, from the deployment's settings; empty when the settings name none.
    static QString API_URI();
    static QString API_KEY();
    static QString API_URI_TEST();
    static QString API_KEY_TEST();
    static QString API_URI_DEV();
    static QString API_KEY_DEV();
    // The environment of the build mode: DEVELOPMENT and TEST their own, every other mode the live one.
    static SyncEnvironment EnvironmentFor(int buildMode);
    static SyncEnvironment CurrentEnvironment();  // of AppSettings::RuntimeBuildMode()

    static QString FILESYNC_STORAGE_PATH();
    static QString FILES_PATH();
    static QString Unzipped_PATH();
    static QString ALL_BOOKS_META_DATA_PATH();
    static QString BOOKS_META_DATA_FILE();
    static QString CUSTOM_TYPE_ICONS_PATH();
    static QString COVERS_IMAGE_TARGET_DATA_PATH();
    static QString LANGUAGE_PATH();  // the mirror's language folder

    static QString GetLocalBookPath(const QString& bookDir);
    static QString GetLocalBookContentPath(const QString& bookDir);
    static QString GetLocalBookChapterDirectory(const QString& bookDir, const QString& chapterDir);
    static QString GetLocalBookRequiredDataPath(const QString& bookDir);
    static QString GetLocalBookImageTargetsPath(const QString& bookDir);
    static QString GetLocalBookContentJSONFilePath(const QString& bookDir, bool fromAllBooksMetaDataPath);
    static QString GetLocalBookSourcesFilePath(const QString& bookDir, bool fromAllBooksMetaDataPath);
    static QString GetLocalUnzippedBookPath(const QString& bookDir);
    static QString GetLocalUnzippedBookContentPath(const QString& bookDir);
    static QString GetLocalUnzippedBookChapterDirectory(const QString& bookDir, const QString& chapterDir);
    static QString GetLocalUnzippedRequiredDataPath(const QString& bookDir);
    static QString GetLocalUnzippedMarkerTextsEnginePath(const QString& bookDir);
    static QString GetLocalUnzippedMarkerTextsEngineFilePath(const QString& bookDir);
    static QString GetLocalUnzippedGeoGebraEnginePath(const QString& bookDir);
    static QString GetLocalUnzippedGeoGebraEngineFilePath(const QString& bookDir);
    static QString GetLocalUnzippedAvallainEnginePath(const QString& bookDir);

    // Joins path parts: one "/" between parts, an empty part adds nothing, a part that begins with "/" starts
    // the path anew. For fixed parts of the scheme.
    static QString Join(const QString& first, const QString& second);
    // A name from outside, made safe to join below a folder: "/", "." and ".." segments are dropped, so the
    // result is a relative path that cannot leave the folder (possibly empty).
    static QString ContainedName(const QString& name);
};

}  // namespace folivo
