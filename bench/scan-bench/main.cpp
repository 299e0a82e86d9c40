// scan-bench SET.xml FRAME...: runs the app's recogniser on each frame by itself, on one thread, and prints
// the frame's path, the target's name or "-", and the milliseconds, separated by tabs.
//
// scan-bench --against OTHER.xml SET.xml FRAME...: the same, and each frame is also recognised with OTHER's
// targets, alternately in the same run; the ratio of the median times (SET over OTHER) goes to standard error.
// With OTHER a small set and SET a large one, it shows how the time grows with the number of targets.
#include "platform/vision/Features.h"
#include "platform/vision/Recogniser.h"
#include "platform/vision/TargetSet.h"

#include <opencv2/core/utility.hpp>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

std::shared_ptr<const folivo::vision::TargetSet> Load(const QString& path)
{
    QElapsedTimer clock;
    clock.start();
    QString error;
    auto set = folivo::vision::TargetSet::Load(path, &error);
    if (!set) {
        std::fprintf(stderr, "scan-bench: %s\n", qPrintable(error));
        return nullptr;
    }
    std::fprintf(stderr, "scan-bench: %d targets loaded in %.0f ms\n", set->Count(), clock.nsecsElapsed() / 1e6);
    return set;
}

double Median(std::vector<double> values)
{
    if (values.empty()) {
        return 0;
    }
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    args.removeFirst();
    QString against;
    if (args.size() >= 2 && args[0] == QStringLiteral("--against")) {
        against = args[1];
        args = args.mid(2);
    }
    if (args.size() < 2) {
        std::fputs("usage: scan-bench [--against OTHER.xml] SET.xml FRAME...\n", stderr);
        return 2;
    }
    folivo::vision::TuneAllocator();
    // One thread, as the figures are stated: OpenCV would otherwise spread a frame's work over its own workers.
    cv::setNumThreads(1);
    const auto set = Load(args[0]);
    const auto other = against.isEmpty() ? nullptr : Load(against);
    if (!set || (!against.isEmpty() && !other)) {
        return 1;
    }
    folivo::vision::Recogniser recogniser(set);
    std::unique_ptr<folivo::vision::Recogniser> comparison;
    if (other) {
        comparison = std::make_unique<folivo::vision::Recogniser>(other);
    }
    std::vector<double> times, otherTimes;
    QElapsedTimer clock;
    for (int i = 1; i < args.size(); ++i) {
        const QImage frame(args[i]);
        if (comparison) {
            clock.start();
            comparison->Recognise(frame);
            otherTimes.push_back(clock.nsecsElapsed() / 1e6);
        }
        clock.start();
        const auto found = recogniser.Recognise(frame);
        const double ms = clock.nsecsElapsed() / 1e6;
        times.push_back(ms);
        std::printf("%s\t%s\t%.1f\n", qPrintable(args[i]), found ? qPrintable(found->name) : "-", ms);
        std::fflush(stdout);
    }
    if (comparison) {
        std::fprintf(stderr, "scan-bench: median %.1f ms against %.1f ms: %.2f times as long\n", Median(times),
                     Median(otherTimes), Median(times) / std::max(1e-9, Median(otherTimes)));
    }
    return 0;
}
