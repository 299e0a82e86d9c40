#pragma once

#include <QString>

namespace folivo {

// Copies the files of a streaming-assets folder into the data folder that are not there yet.
class CopyHelper {
public:
    // Returns the number of files copied; the file system's errors are thrown as std::runtime_error.
    static int CopyFromStreamingAssets(const QString& folderIn, const QString& folderOut, bool verbose);
};

}  // namespace folivo
