/*
 * Gives the fuzz targets a minimal Qt application and one temporary folder per process. Start runs
 * first and returns early on later calls; paths from Scratch can then be filled with WriteFile. A
 * failure of this set-up aborts with a line on stderr, so that it does not pass for a quiet run.
 */
#include "FuzzSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace folivo::fuzz {

namespace {

void Quiet(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
        std::abort();
    }
}

QTemporaryDir& ScratchDir()
{
    static QTemporaryDir dir;
    return dir;
}

}  // namespace

void Start()
{
    // Static because QCoreApplication keeps references to both, which must stay valid as long as
    // it exists.
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance() != nullptr) {
        return;
    }
    qInstallMessageHandler(Quiet);
    new QCoreApplication(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("folivo-fuzz"));
    QCoreApplication::setApplicationVersion(QStringLiteral("3.0.0"));
    if (!ScratchDir().isValid()) {
        std::fprintf(stderr, "no scratch folder\n");
        std::abort();
    }
}

QString Scratch(const QString& name)
{
    return ScratchDir().filePath(name);
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::abort();
    }
}

}  // namespace folivo::fuzz
