/*
 * Performs the one-time clean-up after an upgrade: it checks a marker in the preferences, resets
 * them, and then deletes the folders below the persistent data folder. A folder that cannot be
 * deleted is only logged, and as the marker is already stored it is not tried again.
 */
#include "frame/startup/AppInitializer_Upgrade_FV2_to_FV3.h"

#include "frame/settings/IOConfig.h"
#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"

#include <QDir>
#include <QFileInfo>

namespace folivo {

namespace {
const QString MarkerKey = QStringLiteral("Upgrade_to_FV3_Done");

// Deletes a folder's contents and then the folder; a link is removed as a link.
bool RemoveTree(const QString& path)
{
    const QFileInfo info(path);
    // isDir() follows links, so the link test has to come first or a linked folder's contents
    // would be deleted.
    if (info.isSymLink() || !info.isDir()) {
        return QFile::remove(path);
    }
    bool ok = true;
    const QDir dir(path);
    for (const QFileInfo& entry :
         dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        // The recursive call stands before "&& ok" so that the remaining entries are still tried
        // after a failure.
        ok = RemoveTree(entry.filePath()) && ok;
    }
    return QDir().rmdir(path) && ok;
}
}  // namespace

void AppInitializer_Upgrade_FV2_to_FV3::Run()
{
    PreferenceStore& prefs = PreferenceStore::Instance();
    if (prefs.GetInt(MarkerKey, 0) != 0) {
        return;
    }
    if (prefs.WasDamaged()) {
        // The marker may have been in the lost file: the pupil's downloads stay.
        Log::Warning(QStringLiteral("The preferences were damaged; the upgrade clean-up is skipped."));
        // Stored here too; otherwise the next start would find no marker in a readable file and
        // wipe the data.
        prefs.SetInt(MarkerKey, 1);
        prefs.Save();
        return;
    }
    // Has to come before SetInt(), as it would delete the marker as well.
    prefs.DeleteAll();
    prefs.SetInt(MarkerKey, 1);
    prefs.Save();

    const QDir root(IOConfig::PersistentDataPath());
    if (!root.exists()) {
        return;
    }
    const QFileInfoList entries =
        root.entryInfoList(QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (qsizetype i = entries.size() - 1; i >= 0; --i) {
        const QFileInfo& entry = entries[i];
        if (entry.isSymLink() ? !QFile::remove(entry.filePath()) : !RemoveTree(entry.filePath())) {
            Log::Warning(QStringLiteral("Could not delete %1").arg(entry.fileName()));
        }
    }
}

}  // namespace folivo
