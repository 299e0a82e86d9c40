#include "frame/settings/IOConfig.h"

#include "frame/settings/AppSettings.h"

#include <QDir>
#include <QStandardPaths>
#include <QStringList>

namespace folivo {

namespace {
QString& PersistentPath()
{
    static QString path;
    return path;
}

QString Inside(const QString& parent, const QString& name)
{
    return IOConfig::Join(parent, IOConfig::ContainedName(name));
}
}  // namespace

QString IOConfig::PersistentDataPath()
{
    if (PersistentPath().isEmpty()) {
        return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
            .filePath(QStringLiteral("folivo"));
    }
    return PersistentPath();
}

void IOConfig::SetPersistentDataPath(const QString& path)
{
    PersistentPath() = path;
}

QString IOConfig::API_URI()
{
    return DeploymentSettings::Current().live.endpoint;
}
QString IOConfig::API_KEY()
{
    return DeploymentSettings::Current().live.apiKey;
}
QString IOConfig::API_URI_TEST()
{
    return DeploymentSettings::Current().test.endpoint;
}
QString IOConfig::API_KEY_TEST()
{
    return DeploymentSettings::Current().test.apiKey;
}
QString IOConfig::API_URI_DEV()
{
    return DeploymentSettings::Current().development.endpoint;
}
QString IOConfig::API_KEY_DEV()
{
    return DeploymentSettings::Current().development.apiKey;
}

SyncEnvironment IOConfig::EnvironmentFor(int buildMode)
{
    switch (buildMode) {
        case AppSettings::DEVELOPMENT:
            return DeploymentSettings::Current().development;
        case AppSettings::TEST:
            return DeploymentSettings::Current().test;
        default:
            return DeploymentSettings::Current().live;
    }
}

SyncEnvironment IOConfig::CurrentEnvironment()
{
    return EnvironmentFor(AppSettings::RuntimeBuildMode());
}

QString IOConfig::Join(const QString& first, const QString& second)
{
    if (second.isEmpty()) {
        return first;
    }
    if (first.isEmpty() || second.startsWith(QLatin1Char('/'))) {
        return second;
    }
    return first.endsWith(QLatin1Char('/')) ? first + second : first + QLatin1Char('/') + second;
}

QString IOConfig::ContainedName(const QString& name)
{
    QStringList kept;
    for (const QString& segment : name.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (segment != QLatin1String(".") && segment != QLatin1String("..")) {
            kept << segment;
        }
    }
    return kept.join(QLatin1Char('/'));
}

QString IOConfig::FILESYNC_STORAGE_PATH()
{
    return Join(PersistentDataPath(), QStringLiteral("data"));
}
QString IOConfig::FILES_PATH()
{
    return Join(FILESYNC_STORAGE_PATH(), FILES_SUBDIR);
}
QString IOConfig::Unzipped_PATH()
{
    return Join(FILESYNC_STORAGE_PATH(), UNZIP_SUBDIR);
}
QString IOConfig::ALL_BOOKS_META_DATA_PATH()
{
    return Join(FILES_PATH(), QStringLiteral("meta"));
}
QString IOConfig::BOOKS_META_DATA_FILE()
{
    return Join(ALL_BOOKS_META_DATA_PATH(), QStringLiteral("meta.json"));
}
QString IOConfig::CUSTOM_TYPE_ICONS_PATH()
{
    return Join(FILES_PATH(), QStringLiteral("customTypeIcons"));
}
QString IOConfig::COVERS_IMAGE_TARGET_DATA_PATH()
{
    return Join(FILES_PATH(), QStringLiteral("coverImageTargets"));
}
QString IOConfig::LANGUAGE_PATH()
{
    return Join(FILES_PATH(), QStringLiteral("language"));
}

QString IOConfig::GetLocalBookPath(const QString& bookDir)
{
    return Inside(Join(FILES_PATH(), QStringLiteral("books")), bookDir);
}
QString IOConfig::GetLocalBookContentPath(const QString& bookDir)
{
    return Join(Join(GetLocalBookPath(bookDir), QStringLiteral("data")), QStringLiteral("content"));
}
QString IOConfig::GetLocalBookChapterDirectory(const QString& bookDir, const QString& chapterDir)
{
    return Inside(GetLocalBookContentPath(bookDir), chapterDir);
}
QString IOConfig::GetLocalBookRequiredDataPath(const QString& bookDir)
{
    return Join(Join(GetLocalBookPath(bookDir), QStringLiteral("data")), QStringLiteral("requiredData"));
}
QString IOConfig::GetLocalBookImageTargetsPath(const QString& bookDir)
{
    return Join(GetLocalBookRequiredDataPath(bookDir), QStringLiteral("imageTargets"));
}
QString IOConfig::GetLocalBookContentJSONFilePath(const QString& bookDir, bool fromAllBooksMetaDataPath)
{
    const QString folder = fromAllBooksMetaDataPath ? Inside(ALL_BOOKS_META_DATA_PATH(), bookDir)
                                                    : Join(GetLocalBookPath(bookDir), QStringLiteral("meta"));
    return Join(folder, QStringLiteral("content.json"));
}
QString IOConfig::GetLocalBookSourcesFilePath(const QString& bookDir, bool fromAllBooksMetaDataPath)
{
    const QString folder = fromAllBooksMetaDataPath ? Inside(ALL_BOOKS_META_DATA_PATH(), bookDir)
                                                    : Join(GetLocalBookPath(bookDir), QStringLiteral("meta"));
    return Join(folder, QStringLiteral("bookSources.txt"));
}
QString IOConfig::GetLocalUnzippedBookPath(const QString& bookDir)
{
    return Inside(Join(Unzipped_PATH(), QStringLiteral("books")), bookDir);
}
QString IOConfig::GetLocalUnzippedBookContentPath(const QString& bookDir)
{
    return Join(Join(GetLocalUnzippedBookPath(bookDir), QStringLiteral("data")), QStringLiteral("content"));
}
QString IOConfig::GetLocalUnzippedBookChapterDirectory(const QString& bookDir, const QString& chapterDir)
{
    return Inside(GetLocalUnzippedBookContentPath(bookDir), chapterDir);
}
QString IOConfig::GetLocalUnzippedRequiredDataPath(const QString& bookDir)
{
    return Join(Join(GetLocalUnzippedBookPath(bookDir), QStringLiteral("data")), QStringLiteral("requiredData"));
}
QString IOConfig::GetLocalUnzippedMarkerTextsEnginePath(const QString& bookDir)
{
    return Join(Join(GetLocalUnzippedRequiredDataPath(bookDir), QStringLiteral("contentEngines")),
                QStringLiteral("markerTextsEngine"));
}
QString IOConfig::GetLocalUnzippedMarkerTextsEngineFilePath(const QString& bookDir)
{
    return Join(Join(GetLocalUnzippedMarkerTextsEnginePath(bookDir), QStringLiteral("app")),
                QStringLiteral("index.html"));
}
QString IOConfig::GetLocalUnzippedGeoGebraEnginePath(const QString& bookDir)
{
    return Join(Join(GetLocalUnzippedRequiredDataPath(bookDir), QStringLiteral("contentEngines")),
                QStringLiteral("geoGebra"));
}
QString IOConfig::GetLocalUnzippedGeoGebraEngineFilePath(const QString& bookDir)
{
    return Join(Join(GetLocalUnzippedGeoGebraEnginePath(bookDir), QStringLiteral("engine")),
                QStringLiteral("index.html"));
}
QString IOConfig::GetLocalUnzippedAvallainEnginePath(const QString& bookDir)
{
    return Join(Join(GetLocalUnzippedRequiredDataPath(bookDir), QStringLiteral("contentEngines")),
                QStringLiteral("avallainEngine"));
}

}  // namespace folivo
