// sync-bench --endpoint URL --key HEX --root DIR [--timeout SECONDS] PATH...
// Queues the paths on the app's own sync queue and syncer, on the real frame loop, with DIR as the storage root.
// Exits 0 when all are mirrored, else 1 with the error's message on stderr.
#include "filesync/FileSyncer.h"
#include "filesync/queue/FileSyncQueue.h"
#include "platform/scene/FrameLoop.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>
#include <exception>

using namespace folivo;
using namespace folivo::filesync;

namespace {
// Returns 2, which keeps a malformed command line apart from a failed sync, for which main returns
// 1.
int Usage()
{
    std::fprintf(stderr, "usage: sync-bench --endpoint URL --key HEX --root DIR [--timeout SECONDS] PATH...\n");
    return 2;
}
}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QString endpoint;
    QString key;
    QString root;
    double timeout = 10;
    QStringList paths;
    const QStringList args = app.arguments().mid(1);
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // An option in last place has no value, so it fails its own test, reaches the "--" branch
        // and ends in the usage text. Otherwise `++i` consumes the value, even one that itself
        // starts with "--".
        const bool hasValue = i + 1 < args.size();
        if (a == QStringLiteral("--endpoint") && hasValue) {
            endpoint = args[++i];
        } else if (a == QStringLiteral("--key") && hasValue) {
            key = args[++i];
        } else if (a == QStringLiteral("--root") && hasValue) {
            root = args[++i];
        } else if (a == QStringLiteral("--timeout") && hasValue) {
            bool ok = false;
            timeout = args[++i].toDouble(&ok);
            if (!ok || timeout <= 0) {
                return Usage();
            }
        } else if (a.startsWith(QStringLiteral("--"))) {
            return Usage();
        } else {
            paths << a;
        }
    }
    if (endpoint.isEmpty() || key.isEmpty() || root.isEmpty() || paths.isEmpty()) {
        return Usage();
    }
    // fromHex skips characters that are not hex digits, so a key such as "zz" decodes to nothing
    // and is turned away here. The length of a decoded key is not checked at this point.
    const QByteArray keyBytes = QByteArray::fromHex(key.toLatin1());
    if (keyBytes.isEmpty()) {
        return Usage();
    }

    int exitCode = 0;
    QString failure;
    // Declared outside the try block because the queue holds on to the syncer, and before the
    // queue so that it is destroyed after it.
    std::unique_ptr<FileSyncer> syncer;
    try {
        syncer = std::make_unique<FileSyncer>(root, QUrl(endpoint), keyBytes);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    syncer->TimeOutTime = timeout;
    FileSyncQueue queue(*syncer, false);
    queue.ErrorOccurred.AddListener([&](FileSyncQueue*, const std::exception_ptr& error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            failure = QString::fromUtf8(e.what());
        }
    });
    qint64 bytes = 0;
    try {
        for (const QString& path : paths) {
            queue.Add(path, nullptr, nullptr, [&bytes](Queue::ProgressInfo& info) { bytes += info.DownloadedBytes; });
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    QElapsedTimer clock;
    clock.start();
    // How long the main thread was ever kept from its loop: a timer that should fire every 5 ms.
    qint64 longestStallMs = 0;
    // Each tick's restart() yields the gap since the tick before. An unhindered loop gives about 5
    // ms, so only larger values mean a stall: a handler that blocks for 60 ms shows as a gap of at
    // least 60.
    QElapsedTimer sinceTick;
    sinceTick.start();
    QTimer meter;
    meter.setTimerType(Qt::PreciseTimer);
    QObject::connect(&meter, &QTimer::timeout, [&] { longestStallMs = std::max(longestStallMs, sinceTick.restart()); });
    meter.start(5);
    // The coroutine reaches its captures through this closure object, so `run` has to stay alive
    // until the task is done; a temporary lambda called in place would leave them dangling after
    // the first suspension.
    auto run = [&]() -> Task<> {
        try {
            co_await queue.ProcessQueueAsync();
        } catch (const std::exception& e) {
            failure = QString::fromUtf8(e.what());
        }
        // A recorded error fails the run even when the queue has emptied, and paths left in the
        // queue fail it even when no error was reported.
        if (!failure.isEmpty() || !queue.IsEmpty()) {
            exitCode = 1;
        }
        QCoreApplication::exit(exitCode);
    };
    auto running = run();
    // If the queue finished without suspending, exit() was called before any event loop ran and
    // had no effect. Entering exec() then would wait for ever.
    if (!running.IsDone()) {
        app.exec();
    }
    if (exitCode != 0) {
        std::fprintf(stderr, "%s\n", failure.isEmpty() ? "not every path was mirrored" : qPrintable(failure));
        return 1;
    }
    std::printf("mirrored %lld paths, %lld bytes in %.3f s; longest main-thread stall %lld ms\n",
                static_cast<long long>(paths.size()), static_cast<long long>(bytes),
                static_cast<double>(clock.nsecsElapsed()) / 1e9, static_cast<long long>(longestStallMs));
    return 0;
}
