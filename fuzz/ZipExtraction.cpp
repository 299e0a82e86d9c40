// A downloaded zip archive as the content sync extracts it. Beyond crashes, each run checks the promises of the
// extraction: nothing lands outside the output folder, nothing is a link, and no partial file stays behind.
#include "FuzzSupport.h"

#include "filesync/web/SyncErrors.h"
#include "filesync/zip/Unzipper.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>

using namespace folivo;
using namespace folivo::filesync;

namespace {

[[noreturn]] void Broken(const char* promise, const QString& path)
{
    std::fprintf(stderr, "extraction broke its promise: %s: %s\n", promise, qPrintable(path));
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Start();
    static const QString root = fuzz::Scratch(QStringLiteral("zip"));
    static const QString archive = root + QStringLiteral("/in.zip");
    static const QString output = root + QStringLiteral("/out");
    QDir().mkpath(root);
    fuzz::WriteFile(archive, fuzz::Bytes(data, size));

    QStringList written;
    Unzipper unzipper;
    try {
        written = unzipper.Unzip(archive, output);
    } catch (const IOException&) {
    }
    for (const QString& name : written) {
        if (!QFileInfo(output + QLatin1Char('/') + name).exists()) {
            Broken("a reported file is missing", name);
        }
    }
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        if (path != archive && path != output && !path.startsWith(output + QLatin1Char('/'))) {
            Broken("written outside the output folder", path);
        }
        if (info.isSymLink()) {
            Broken("a link was made", path);
        }
        if (path.endsWith(QLatin1String(PARTIAL_SUFFIX))) {
            Broken("a partial file stayed", path);
        }
    }
    QDir(output).removeRecursively();
    return 0;
}
