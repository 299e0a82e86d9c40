/*
 * Copies the data shipped with the application into the persistent data folder at start-up and
 * unpacks the zip archives among it. A preference key records that this is done, so later starts
 * report success at once. The key is written only after the last file, and a failed copy deletes
 * it, so the next start tries again. A separate handler listens for the failure of this step and
 * removes the storage folder.
 */
#include "filesync/zip/FileSyncDefaultDataCopier.h"

#include "filesync/web/SyncErrors.h"
#include "filesync/zip/Unzipper.h"
#include "frame/settings/IOConfig.h"
#include "frame/util/MUFileManager.h"
#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace folivo::filesync {

bool FolivoFileSyncDefaultDataCopyCondition::IsCopyOfInitialDataNeccessary() const
{
    // One metadata file stands for the whole data set: if it exists, no copy is made.
    const bool available = QFileInfo::exists(IOConfig::BOOKS_META_DATA_FILE());
    Log::Info(QStringLiteral("IsLocalBookDataAvailable() : ") +
              (available ? QStringLiteral("True") : QStringLiteral("False")));
    if (available) {
        Log::Info(QStringLiteral("FolivoFileSyncDefaultDataCopier BookData already available!"));
    }
    return !available;
}

FileSyncDefaultDataCopier::FileSyncDefaultDataCopier(QObject* parent) : AppInitializer(parent)
{
}

bool FileSyncDefaultDataCopier::IsCopyOfInitialDataNeccessary() const
{
    // Without a condition object the copy counts as needed.
    return _copyCondition ? _copyCondition->IsCopyOfInitialDataNeccessary() : true;
}

void FileSyncDefaultDataCopier::Initialize()
{
    PreferenceStore& prefs = PreferenceStore::Instance();
    // The skip switch reports success without writing the key, so turning it off later brings back
    // the normal check.
    if (_skipInitAndReportSuccess || prefs.HasKey(_PLAYER_PREFS_KEY)) {
        ReportInitialized();
        return;
    }
    if (!IsCopyOfInitialDataNeccessary()) {
        // Data that is already there counts as a finished copy, so later starts stop at the key
        // and do not ask the condition again.
        prefs.SetString(_PLAYER_PREFS_KEY, QCoreApplication::applicationVersion());
        prefs.Save();
        ReportInitialized();
        return;
    }
    // The start-up screen draws first: the copy blocks the main thread.
    CallLater(0.1, [this] { CopyFileSyncDataToPersistentStorage(); });
}

namespace {
// Each file appears whole or not at all, so an interrupted copy never leaves a torn file behind.
void WriteWhole(const QString& target, const QByteArray& bytes)
{
    // The partial file lies beside its target, so the rename stays within one folder: "a.json" is
    // first written as "a.json.folivo-part".
    const QString partial = target + QString::fromLatin1(PARTIAL_SUFFIX);
    QFile file(partial);
    // flush() is part of the test because buffered bytes may fail only when they are really
    // written out.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !file.flush()) {
        // Read before close(), which can clear the error text.
        const QString why = file.errorString();
        file.close();
        QFile::remove(partial);
        throw IOException(QStringLiteral("Cannot write %1: %2").arg(target, why));
    }
    file.close();
    // On POSIX systems std::rename replaces an existing target in one step, whereas QFile::rename
    // refuses to overwrite. A repeated copy depends on this.
    if (std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(target).constData()) != 0) {
        QFile::remove(partial);
        throw IOException(QStringLiteral("Cannot write %1").arg(target));
    }
}
}  // namespace

void FileSyncDefaultDataCopier::CopyFileSyncDataToPersistentStorage()
{
    const QString assets = MUFileManager::GetStreamingAssetsPath();
    const QString source = QDir(assets).filePath(_streamingAssetsTargetFolder);
    // The empty name is tested by itself, because filePath would then give the assets folder,
    // which does exist.
    if (_streamingAssetsTargetFolder.isEmpty() || !QFileInfo(source).isDir()) {
        if (_reportSuccessIfDataNotExistsInStreamingAssets) {
            ReportInitialized();
        } else {
            ReportFailed(_streamingAssetsTargetFolder.isEmpty()
                             ? QStringLiteral("Initial FileSync Data path not defined")
                             : QStringLiteral("Initial FileSync Data path not exists"));
        }
        return;
    }
    PreferenceStore& prefs = PreferenceStore::Instance();
    try {
        const QString persistent = IOConfig::PersistentDataPath();
        QDirIterator it(source, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            QString target = QDir(assets).relativeFilePath(file);
            // Swaps the source folder for the persistent one. With the folder "Init", the file
            // "Init/a/b.txt" ends up as "a/b.txt" below the persistent path.
            target.replace(_streamingAssetsTargetFolder, persistent);
            // Looks at the whole path, so a marked folder leaves out everything in it.
            if (target.contains(QStringLiteral("_p-ios"))) {
                continue;
            }
            // The mark is dropped from file and folder names, so "x_p-android.png" is stored as
            // "x.png". This comes before mkpath, so that the folders are created under their final
            // names.
            target.remove(QStringLiteral("_p-android"));
            if (!QDir().mkpath(QFileInfo(target).absolutePath())) {
                throw IOException(QStringLiteral("Cannot create the folder of %1").arg(target));
            }
            QFile in(file);
            if (!in.open(QIODevice::ReadOnly)) {
                throw IOException(QStringLiteral("Cannot read %1: %2").arg(file, in.errorString()));
            }
            WriteWhole(target, in.readAll());
            if (file.endsWith(QStringLiteral(".zip"))) {
                Unzipper unzipper;
                // Unpacks into the folder the archive was copied to, after which the copy of the
                // archive is no longer needed.
                unzipper.Unzip(target, QFileInfo(target).absolutePath());
                if (QFileInfo::exists(target)) {
                    QFile::remove(target);
                }
            }
        }
        prefs.SetString(_PLAYER_PREFS_KEY, QCoreApplication::applicationVersion());
        prefs.Save();
        ReportInitialized();
    } catch (const std::exception& e) {
        // Files copied before the failure stay in place here; the next attempt writes over them.
        prefs.DeleteKey(_PLAYER_PREFS_KEY);
        Log::Info(QStringLiteral("FileSync Initial Copy did not work : ") + QString::fromUtf8(e.what()));
        ReportFailed(QString::fromUtf8(e.what()));
    }
}

void AppInitFailHandler::OnCreate()
{
    if (_appInitializeController) {
        _appInitializeController->InitializerFailed()->AddListener(
            this, [this](AppInitializer* step, const QString& message) { OnAppInitFailed(step, message); });
    }
}

void AppInitFailHandler::OnAppInitFailed(AppInitializer* appInitializer, const QString& /*errorMessage*/)
{
    // The null test comes first because a copier that is not set would otherwise equal a null
    // step. Failures of other steps leave the data alone.
    if (appInitializer == nullptr || appInitializer != _fileSyncDefaultDataCopier.data()) {
        return;
    }
    const QString root = IOConfig::FILESYNC_STORAGE_PATH();
    if (QFileInfo(root).isDir()) {
        Log::Error(QStringLiteral("Remove Copied Initial FileSync Data on AppInitFail --> make a cleanup!"));
        // Takes away the whole storage folder with its contents, not just the files of the failed
        // copy.
        QDir(root).removeRecursively();
    }
}

}  // namespace folivo::filesync
