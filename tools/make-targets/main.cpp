// make-targets PICTURES OUT: writes "imageTargets.xml" and "imageTargets.dat" into OUT from the pictures in
// the folder PICTURES, each target named after its file without the extension.
#include "platform/vision/Features.h"
#include "platform/vision/TargetSetBuilder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QMutex>
#include <QSet>
#include <QtConcurrent>

#include <atomic>
#include <cstdio>

// Works in three passes: pictures are decoded in parallel, each gets a builder of its own in
// parallel, and one thread then merges those builders in file order and saves the set. Returns 2
// for a bad call and 1 when there are no pictures, one cannot be read or saving fails.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fputs("usage: make-targets PICTURES OUT\n", stderr);
        return 2;
    }
    folivo::vision::TuneAllocator();
    const QDir pictures(args[1]);
    if (!pictures.exists()) {
        std::fprintf(stderr, "make-targets: %s is not a folder\n", qPrintable(args[1]));
        return 2;
    }
    QStringList filters;
    for (const auto& format : QImageReader::supportedImageFormats()) {
        filters << QStringLiteral("*.") + QString::fromLatin1(format);
    }
    // A target's name is its file's name without the extension, and names are unique in a set: of two pictures
    // that would share one, the first in name order is kept.
    QFileInfoList files;
    QSet<QString> names;
    for (const QFileInfo& file : pictures.entryInfoList(filters, QDir::Files, QDir::Name)) {
        // With "a.jpg" and "a.png" both names are "a", so "a.png" is left out. Only the last
        // extension is dropped: "a.b.png" becomes "a.b".
        if (names.contains(file.completeBaseName())) {
            std::fprintf(stderr, "make-targets: warning: %s is left out, a target named %s is already there\n",
                         qPrintable(file.fileName()), qPrintable(file.completeBaseName()));
            continue;
        }
        names.insert(file.completeBaseName());
        files << file;
    }
    if (files.isEmpty()) {
        std::fprintf(stderr, "make-targets: no pictures in %s\n", qPrintable(args[1]));
        return 1;
    }
    struct Loaded {
        QString name;
        QImage image;
    };
    folivo::vision::TargetSetBuilder builder;
    std::atomic<int> done = 0;
    std::atomic<bool> failed = false;
    QMutex order;
    QThreadPool pool;
    pool.setMaxThreadCount(std::min(4, QThread::idealThreadCount()));
    // Features are taken in parallel, but the targets keep the files' order.
    std::vector<Loaded> loaded(std::size_t(files.size()));
    QtConcurrent::blockingMap(&pool, loaded.begin(), loaded.end(), [&](Loaded& item) {
        // The item's place in the vector is its index in files too. This holds because the map
        // passes references to the elements themselves and the vector is never resized; each task
        // writes only its own slot, so no lock is needed.
        const auto index = std::size_t(&item - loaded.data());
        item.name = files[qsizetype(index)].completeBaseName();
        item.image = QImage(files[qsizetype(index)].filePath());
        if (item.image.isNull()) {
            std::fprintf(stderr, "make-targets: cannot read %s\n", qPrintable(files[qsizetype(index)].filePath()));
            // The other pictures are still tried, so one run reports every unreadable file. The
            // flag is tested only after blockingMap has waited for all tasks.
            failed = true;
        }
    });
    if (failed) {
        return 1;
    }
    // Must not become vector<bool>: that packs flags into shared bits, and tasks writing
    // neighbouring flags would race.
    std::vector<char> plain(loaded.size(), 0);
    std::vector<std::unique_ptr<folivo::vision::TargetSetBuilder>> parts(loaded.size());
    QtConcurrent::blockingMap(&pool, loaded.begin(), loaded.end(), [&](Loaded& item) {
        const auto index = std::size_t(&item - loaded.data());
        parts[index] = std::make_unique<folivo::vision::TargetSetBuilder>();
        plain[index] = !parts[index]->Add(item.name, item.image);
        // Lets go of this item's pixels once its features are taken, so the decoded pictures need
        // not all stay in memory until the end.
        item.image = QImage();
        // The count is taken before the lock, so each task has its own number, but two tasks may
        // print theirs in swapped order.
        const int n = ++done;
        QMutexLocker lock(&order);
        std::printf("\rfeatures %d/%d", n, int(loaded.size()));
        std::fflush(stdout);
    });
    std::printf("\n");
    for (std::size_t i = 0; i < loaded.size(); ++i) {
        // Merging by index makes the order independent of which task finished first. A plain
        // picture is merged as well and only earns a warning.
        builder.Merge(*parts[i]);
        if (plain[i]) {
            std::fprintf(stderr, "make-targets: warning: %s is too plain to be recognised well\n",
                         qPrintable(files[qsizetype(i)].fileName()));
        }
    }
    QString error;
    QString lastStep;
    const bool ok = builder.Save(args[2], &error, [&](const QString& step, int n, int total) {
        // A new step starts on a new line, which leaves the last count of the step before on
        // screen. lastStep is empty on the first call, so no blank line is printed then.
        if (step != lastStep && !lastStep.isEmpty()) {
            std::printf("\n");
        }
        lastStep = step;
        std::printf("\r%s %d/%d", qPrintable(step), n, total);
        std::fflush(stdout);
    });
    std::printf("\n");
    if (!ok) {
        std::fprintf(stderr, "make-targets: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("%d targets written to %s\n", builder.Count(), qPrintable(QDir(args[2]).absolutePath()));
    return 0;
}
