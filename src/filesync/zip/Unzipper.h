#pragma once

#include "filesync/web/CancellationHandler.h"
#include "platform/scene/Event.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

namespace folivo::filesync {

struct UnzipInfo {
    QString unzippedEntryName;  // as stored in the archive
    QString unzippedFilePath;   // the written file
    float progress = 0;         // entry index / entry count
};

// Extracts a zip archive entry by entry. Entries for the other platform are skipped and the Android marker is cut
// from names; no entry may land outside the output folder or become a link, and each file appears whole or not at
// all (it is written beside its target and moved into place). Blocks the calling thread; Cancel and IsPaused may
// be used from another one.
class Unzipper {
public:
    Unzipper() = default;
    Unzipper(const Unzipper&) = delete;
    Unzipper& operator=(const Unzipper&) = delete;

    // Raised on the extracting thread after each written file.
    Event<Unzipper*, UnzipInfo> ProgressChanged;

    // Returns the names written, relative to outputPath, of this and earlier extractions by this object.
    // `opened` runs once the archive has opened, before anything is written.
    QStringList Unzip(const QString& zipFilePath, const QString& outputPath,
                      CancellationHandlerPtr cancellationHandler = {}, const std::function<void()>& opened = {});
    void Cancel() { _isCanceled = true; }
    std::atomic<bool> IsPaused{false};
    void Remove() { _fileList.clear(); }

    // Fails (with nothing extracted) when the file is not a readable zip archive.
    static void CheckArchive(const QString& zipFilePath);

private:
    QStringList _fileList;
    std::atomic<bool> _isCanceled{false};
};

// Writes a folder and everything below it into a new archive.
class Zipper {
public:
    static void Zip(const QString& outPathname, const QString& password, const QString& folderName);
};

}  // namespace folivo::filesync
