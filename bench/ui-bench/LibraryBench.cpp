/*
 * Measures the library screen in child processes and sums up the results in the parent. A child
 * fills a temporary folder with a made-up catalogue, covers and preferences, starts the real App
 * on it and waits until the visible covers are there. It then either measures idle CPU time or
 * scrolls the grid and types into the search field. Results go to stdout as tab-separated lines,
 * messages to stderr. The parent finds its numbers in those lines by key and column, so the
 * child's printf calls and the parent's lookups must change together.
 */
#include "LibraryBench.h"

#include "app/App.h"
#include "frame/localization/Language.h"
#include "frame/navigation/NavigationController.h"
#include "frame/navigation/NavigationHelper.h"
#include "library/files/AvailableBooksController.h"
#include "library/model/AppState.h"
#include "library/screens/BookSelectionScreenController.h"
#include "library/screens/BookSelectionScreenView.h"
#include "library/screens/LibraryScreenController.h"
#include "library/screens/cards/RectInnerContentAsyncLoader.h"
#include "library/viewmodels/PublicationViewModel.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/widgets/ScrollView.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QPainter>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

using namespace folivo;
using namespace folivo::library;

namespace {

// WriteShelf picks from these two lists with a fixed `i % 8` and `i % 3`, so a change in either
// list's length needs the matching divisor changed too.
const char* const kSubjects[] = {"Mathematik", "Deutsch", "Englisch", "Biologie",
                                 "Geschichte", "Musik",   "Physik",   "Chemie"};
const char* const kCategories[] = {"Schulbuch", "Arbeitsheft", "Lehrermaterial"};

// Main-thread time, which waits for nothing.
double ThreadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1000.0 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// The whole process's time, every thread.
double ProcessCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1000.0 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// The second field of statm is the resident size in pages, taken here as 4096 bytes each: 51200
// pages give 200 MB. An unreadable file gives 0.
double ResidentMb()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly)) {
        return 0;
    }
    const QList<QByteArray> fields = f.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * 4096.0 / (1024.0 * 1024.0) : 0;
}

// Waits with the event loop running, so timers, loading and drawing go on in the meantime; a plain
// sleep would hold them all up.
void Spin(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Tests `done` before the clock, so a condition that already holds returns at once. The limit is
// looked at only between spins, so one long event handler can overrun it. Callers also pass a
// condition that is always false, to let the loop run for a fixed time.
bool Until(const std::function<bool()>& done, int limitMs)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > limitMs) {
            return false;
        }
        Spin(1);
    }
    return true;
}

// A catalogue of `count` books, each with its own 600x850 cover, in a mirror under `data`, all in the library.
void WriteShelf(const QString& data, int count)
{
    const QString meta = data + QStringLiteral("/data/files/meta");
    QDir().mkpath(meta);
    // Twelve designs, each book a file of its own, so that every cover is read and decoded for itself.
    std::vector<QByteArray> designs;
    for (int d = 0; d < 12; ++d) {
        QImage cover(600, 850, QImage::Format_RGB32);
        cover.fill(QColor::fromHsv(d * 30, 140, 200));
        QPainter p(&cover);
        p.fillRect(0, 0, 600, 260, Qt::white);
        p.setPen(Qt::black);
        QFont font = p.font();
        font.setPixelSize(64);
        p.setFont(font);
        p.drawText(QRect(30, 40, 540, 200), Qt::AlignLeft | Qt::TextWordWrap, QStringLiteral("Buch %1").arg(d));
        for (int i = 0; i < 40; ++i) {
            p.setBrush(QColor::fromHsv((d * 30 + i * 9) % 360, 200, 150));
            // The centres are scattered over x 0 to 599 and y 300 to 849, below the white title
            // band that ends at 260, with radii from 20 to 59.
            p.drawEllipse(QPoint((i * 97) % 600, 300 + (i * 53) % 550), 20 + i % 50, 20 + i % 50);
        }
        // Painting has to be finished before the image is encoded below.
        p.end();
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        cover.save(&buffer, "JPG", 85);
        designs.push_back(bytes);
    }
    QJsonArray publications;
    // A device that has run this generation of the app before (its upgrade clean-up is done).
    QJsonObject prefs{{QStringLiteral("LanguageSetByUser"), QStringLiteral("de")},
                      {QStringLiteral("Upgrade_to_FV3_Done"), 1}};
    for (int i = 0; i < count; ++i) {
        // Pads the number to four digits, so book 7 lives in "book-0007". The same name is the
        // catalogue's `directory` and the start of the preference key, and the failure report in
        // RunLibraryChild looks up "book-0000" by it.
        const QString dir = QStringLiteral("book-%1").arg(i, 4, 10, QLatin1Char('0'));
        QDir().mkpath(meta + QLatin1Char('/') + dir);
        QFile file(meta + QLatin1Char('/') + dir + QStringLiteral("/cover.jpg"));
        file.open(QIODevice::WriteOnly);
        file.write(designs[static_cast<size_t>(i) % designs.size()]);
        // Book 9 becomes "Deutsch 8": 9 % 8 picks the second subject and 5 + 9 % 6 is 8. Titles
        // repeat every 24 books, while the subtitle and the isbn stay different for each one.
        publications.append(QJsonObject{
            {QStringLiteral("title"),
             QStringLiteral("%1 %2").arg(QString::fromLatin1(kSubjects[i % 8])).arg(5 + i % 6)},
            {QStringLiteral("subtitle"), QStringLiteral("Band %1").arg(i)},
            {QStringLiteral("isbn"), QStringLiteral("978-3-12-%1-0").arg(100000 + i)},
            {QStringLiteral("subject"), QString::fromLatin1(kSubjects[i % 8])},
            {QStringLiteral("categoryTitle"), QString::fromLatin1(kCategories[i % 3])},
            {QStringLiteral("color"), QStringLiteral("2458D6")},
            {QStringLiteral("image"), QStringLiteral("cover.jpg")},
            {QStringLiteral("directory"), dir},
            {QStringLiteral("schoolTypes"), QJsonArray{QStringLiteral("Gymnasium")}},
            {QStringLiteral("federalStates"), QJsonArray{QStringLiteral("Bayern"), QStringLiteral("Hessen")}},
        });
        // Without this entry the book would be in the catalogue but not marked as in the library,
        // and the child waits for a card count equal to `books`.
        prefs.insert(dir + QStringLiteral("_IsInLibrary"), 1);
    }
    // This file and the preferences are written out in full when their QFile objects are destroyed
    // at the end of the function, which is before the child constructs App.
    QFile catalogue(meta + QStringLiteral("/meta.json"));
    catalogue.open(QIODevice::WriteOnly);
    catalogue.write(QJsonDocument(QJsonObject{{QStringLiteral("publications"), publications}}).toJson());
    QFile prefsFile(data + QStringLiteral("/preferences.json"));
    prefsFile.open(QIODevice::WriteOnly);
    prefsFile.write(QJsonDocument(prefs).toJson());
}

// Searches depth first through the visual tree. The direct QObject children of each item are
// looked at as well, because a controller that is not an item does not appear in childItems(). An
// object with the right name but another type is passed over and the search goes on; null means
// nothing matched.
template <typename T>
T* FindIn(QQuickItem* root, const QString& name)
{
    if (root == nullptr) {
        return nullptr;
    }
    if (root->objectName() == name) {
        if (auto* t = qobject_cast<T*>(root)) {
            return t;
        }
    }
    for (QObject* child : root->children()) {
        if (child->objectName() == name) {
            if (auto* t = qobject_cast<T*>(child)) {
                return t;
            }
        }
    }
    for (QQuickItem* child : root->childItems()) {
        if (T* found = FindIn<T>(child, name)) {
            return found;
        }
    }
    return nullptr;
}

// The cards of a grid that are in view, and how many of them show no cover yet.
struct CoverCount {
    int inView = 0;
    int missing = 0;
};
// Compares rectangles in scene coordinates, because the slots move with the scrolled content while
// the grid stays put. A card that is only partly in view counts. A null grid, loader or holder
// gives zero in view, which callers must not take for "all covers present".
CoverCount CountCovers(QQuickItem* grid, RectInnerContentAsyncLoader* loader)
{
    CoverCount count;
    if (loader == nullptr || grid == nullptr || loader->ContentsHolder() == nullptr) {
        return count;
    }
    const QRectF view = grid->mapRectToScene(QRectF(0, 0, grid->width(), grid->height()));
    for (QQuickItem* slot : loader->ContentsHolder()->childItems()) {
        if (!slot->isVisible() || !view.intersects(slot->mapRectToScene(QRectF(0, 0, slot->width(), slot->height())))) {
            continue;
        }
        for (QQuickItem* card : slot->childItems()) {
            auto* vm = qobject_cast<PublicationViewModel*>(card->property("viewModel").value<QObject*>());
            if (vm == nullptr) {
                continue;
            }
            ++count.inView;
            if (vm->PreviewImage().isNull()) {
                ++count.missing;
            }
        }
    }
    return count;
}

// Takes its own copy because it sorts. The index is p times the size, rounded down and held to the
// last element: of 5 values, 0.5 gives index 2, the middle one, and 1.0 gives 5, held to 4, the
// largest. No values give 0.
double Percentile(std::vector<double> v, double p)
{
    if (v.empty()) {
        return 0;
    }
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

// Shared libraries and plugins that are loaded appear in this process's memory map by path, so a
// part of the file name is enough to detect one.
bool MappedFileContains(const char* what)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(what);
}

// Finds direct children only, by comparing the parent's process id. Linux cuts the name in stat to
// 15 characters, so `what` must be no longer than that: "QtWebEngineProc" is exactly 15.
bool ChildProcessNamed(const char* what)
{
    const QString self = QString::number(QCoreApplication::applicationPid());
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly)) {
            continue;
        }
        const QByteArray text = stat.readAll();
        // The process name stands in parentheses and may itself contain spaces or a ")", so
        // splitting starts after the last one. Field 0 is then the state and field 1 the parent's
        // id.
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields[1] == self.toLatin1() && text.contains(what)) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Returns 1 when the app, the library or the search field does not come up, else 0. The folder is
// declared before the app so that it is removed only after the app is gone. Each stage relies on
// the one before: the start-up checks come before any other screen is opened, and scrolling comes
// before the search screen covers the library.
int RunLibraryChild(int books, bool full)
{
    QTemporaryDir data;
    WriteShelf(data.path(), books);
    Options options;
    options.dataFolder = data.path();
    options.window = {412, 915};
    // Settings that name no service: the app starts offline, as the numbers should not wait on a network.
    options.settingsFile = data.filePath(QStringLiteral("settings.json"));
    QFile settings(options.settingsFile);
    settings.open(QIODevice::WriteOnly);
    settings.write("{}");
    // Closing writes the buffered text out; App is constructed next and is given this path.
    settings.close();
    App app(options);
    // The first scene sets up the language before the main scene loads; this start goes to the main scene at once.
    Language::Initialize();

    // The time covers Start() and the wait for the covers, not the writing of the shelf, App's
    // constructor or the language set-up.
    QElapsedTimer clock;
    clock.start();
    if (!app.Start(QStringLiteral("Main"))) {
        return 1;
    }
    QQuickWindow* window = app.Window();
    QQuickItem* stage = window->contentItem();
    auto* libraryGrid = FindIn<ScrollView>(stage, QStringLiteral("libraryGrid"));
    auto* library = FindIn<LibraryScreenController>(stage, QStringLiteral("libraryController"));
    if (libraryGrid == nullptr || library == nullptr) {
        std::fprintf(stderr, "ui-bench: the main scene has no library\n");
        return 1;
    }
    auto* libraryLoader = libraryGrid->property("loader").value<RectInnerContentAsyncLoader*>();
    // Usable: the library is the screen, its cards are bound and every card in view shows its cover.
    const bool usable = Until(
        [&] {
            NavigationScreen* current = NavigationHelper::GetCurrentScreen();
            // `inView > 0` is needed beside `missing == 0`, since a grid that has not laid out any
            // card yet has no missing covers either.
            const CoverCount covers = CountCovers(libraryGrid, libraryLoader);
            return current != nullptr && current->objectName() == QStringLiteral("libraryScreen") &&
                   library->CardCount() == books && covers.inView > 0 && covers.missing == 0;
        },
        20000);
    const double startMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    if (!usable) {
        const NavigationScreen* current = NavigationHelper::GetCurrentScreen();
        const CoverCount covers = CountCovers(libraryGrid, libraryLoader);
        std::fprintf(
            stderr,
            "ui-bench: the library of %d books did not become usable (screen %s, %d cards, %d of %d covers missing)\n",
            books, current ? qPrintable(current->objectName()) : "none", library->CardCount(), covers.missing,
            covers.inView);
        std::fprintf(stderr, "catalogue %d, initial incomplete %d, first in library %d\n",
                     AvailableBooksController::IsLocalBookDataAvailable() ? 1 : 0,
                     AvailableBooksController::InitialCoverUpdatesAreIncomplete() ? 1 : 0,
                     PreferenceStore::Instance().GetInt(QStringLiteral("book-0000_IsInLibrary")));
        return 1;
    }
    // The key holds a space, not a tab, so the count is part of the first column: the parent looks
    // for "start 1000" as a whole. The line is printed only after a usable start, and its absence
    // is how the parent notices a failure.
    std::printf("start %d\t%.0f\n", books, startMs);
    // Taken before another screen is opened, so whatever is found was loaded by starting the
    // library alone. The web engine is looked for in a child process too, as it does part of its
    // work there.
    const bool web = MappedFileContains("qtwebengine") || ChildProcessNamed("QtWebEngineProc");
    const bool players = MappedFileContains("libgstreamermediaplugin") || MappedFileContains("libgstcoreelements");
    const bool camera = MappedFileContains("libgstvideo4linux") || MappedFileContains("libv4l");
    // Lists the mapped files behind those flags when the variable is set. They go to stderr, so
    // the lines that the parent reads are not disturbed.
    if (qEnvironmentVariableIsSet("UI_BENCH_MAPS")) {
        QFile maps(QStringLiteral("/proc/self/maps"));
        maps.open(QIODevice::ReadOnly);
        for (const QByteArray& line : maps.readAll().split('\n')) {
            if (line.contains("gst") || line.contains("multimedia") || line.contains("webengine") ||
                line.contains("v4l")) {
                std::fprintf(stderr, "%s\n", line.mid(line.lastIndexOf(' ') + 1).constData());
            }
        }
    }
    std::printf("startcost\t%d\t%d\t%d\n", web ? 1 : 0, players ? 1 : 0, camera ? 1 : 0);
    if (!full) {
        // At rest on the library: the CPU time of five quiet seconds, once the screen has settled.
        Spin(1000);
        // CPU time of all threads over five seconds, as a share of one core: 50 ms of work in 5000
        // ms is 1 %. Several busy threads could take it above 100.
        const double cpu = ProcessCpuMs();
        Spin(5000);
        std::printf("idle\t%.2f\n", (ProcessCpuMs() - cpu) / 5000.0 * 100.0);
        std::fflush(stdout);
        return 0;
    }

    // Scrolling the whole library, twice, a tenth of the view per frame: main-thread time of each frame, the
    // cards in view without their cover, and memory after each pass.
    std::vector<double> frameMs;
    int framesWithMissing = 0;
    int cardFramesMissing = 0;
    int cardFrames = 0;
    double lastCpu = ThreadCpuMs();
    bool counting = false;
    // With `window` as the context object the handler runs on the window's thread. That matters
    // because ThreadCpuMs reads the clock of the calling thread, and a render thread may be the
    // one that emits frameSwapped.
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
        const double now = ThreadCpuMs();
        if (counting) {
            frameMs.push_back(now - lastCpu);
            const CoverCount covers = CountCovers(libraryGrid, libraryLoader);
            cardFrames += covers.inView;
            cardFramesMissing += covers.missing;
            framesWithMissing += covers.missing > 0 ? 1 : 0;
        }
        // Kept current while not counting too, so the work done in a pause between passes is not
        // charged to the first frame of the next one.
        lastCpu = now;
    });
    const double step = libraryGrid->height() / 10;
    double memory[2] = {0, 0};
    for (int pass = 0; pass < 2; ++pass) {
        for (int direction : {1, -1}) {
            // Content shorter than the view would make the end negative; held to 0, the loop has
            // nothing to scroll. The half pixel of tolerance below keeps rounding in the position
            // from prolonging the loop.
            const double end =
                direction > 0 ? std::max(0.0, libraryGrid->ContentSize().height() - libraryGrid->height()) : 0.0;
            counting = true;
            while (direction > 0 ? libraryGrid->ContentY() < end - 0.5 : libraryGrid->ContentY() > 0.5) {
                const double next = libraryGrid->ContentY() + direction * step;
                libraryGrid->SetContentY(direction > 0 ? std::min(end, next) : std::max(0.0, next));
                window->update();
                // No event is handled between the update and this line, so the count cannot miss
                // the new frame. Waiting for it to grow gives one scroll step per drawn frame, and
                // the limit of a second keeps a frame that never comes from hanging the run.
                int frames = static_cast<int>(frameMs.size());
                Until([&] { return static_cast<int>(frameMs.size()) > frames; }, 1000);
            }
            counting = false;
        }
        // Lets the event loop run for 300 ms, so that work still queued from the scroll is done
        // before the memory is read. Both readings are taken at the top of the list and can be
        // compared.
        Until([] { return false; }, 300);
        memory[pass] = ResidentMb();
    }
    // The parent reads these by position, 1 to 7: frames, median, 99th percentile, longest, frames
    // with a missing cover, missing covers summed over the frames, and cards in view summed over
    // the frames.
    std::printf("scroll\t%zu\t%.2f\t%.2f\t%.2f\t%d\t%d\t%d\n", frameMs.size(), Percentile(frameMs, 0.5),
                Percentile(frameMs, 0.99), Percentile(frameMs, 1.0), framesWithMissing, cardFramesMissing, cardFrames);
    std::printf("memory\t%.1f\t%.1f\n", memory[0], memory[1]);

    // A key in the search field of all books: from the key to the drawn, updated list.
    NavigationHelper::NavigateTo<BookSelectionScreenView>(NavigationParameters::None(), false, false);
    Until([] { return false; }, 500);
    auto* allBooks = FindIn<BookSelectionScreenController>(stage, QStringLiteral("allBooksController"));
    auto* input = FindIn<QQuickItem>(stage, QStringLiteral("searchInput"));
    if (allBooks == nullptr || input == nullptr) {
        std::fprintf(stderr, "ui-bench: no search field\n");
        return 1;
    }
    // Key events are sent to the window, which passes them to the item with active focus, so the
    // field must have it first.
    input->forceActiveFocus();
    std::vector<double> keyMs;
    std::vector<double> keyCpuMs;
    // The letters add up to "mathe", the beginning of the subject "Mathematik", which every eighth
    // book has in its title.
    for (const char* text : {"m", "a", "t", "h", "e"}) {
        bool swapped = false;
        auto connection = QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] { swapped = true; });
        const int before = allBooks->CardCount();
        QElapsedTimer t;
        t.start();
        const double cpu0 = ThreadCpuMs();
        // The key code is 0 because the letter travels in the event's text. sendEvent delivers at
        // once, so the search text can be checked straight after the two calls.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromLatin1(text));
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString::fromLatin1(text));
        QCoreApplication::sendEvent(window, &press);
        QCoreApplication::sendEvent(window, &release);
        const bool changed = allBooks->SearchText().endsWith(QLatin1String(text));
        // Cleared again so that only a frame swapped after the key was handled ends the wait. If
        // none comes within two seconds, the key is still recorded, with the time waited.
        swapped = false;
        window->update();
        Until([&] { return swapped; }, 2000);
        keyMs.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
        // CPU time leaves out the wait for the frame, so it shows the main thread's own share of
        // the elapsed time above.
        keyCpuMs.push_back(ThreadCpuMs() - cpu0);
        // The handler writes to this round's `swapped`, which is gone after the round, so the
        // connection must not outlive it.
        QObject::disconnect(connection);
        std::printf("key\t%s\t%d\t%d\t%d\n", text, changed ? 1 : 0, before, allBooks->CardCount());
        Until([] { return false; }, 100);
    }
    std::printf("keys\t%.1f\t%.1f\t%.1f\n", Percentile(keyMs, 0.5), Percentile(keyMs, 1.0), Percentile(keyCpuMs, 1.0));
    std::fflush(stdout);
    return 0;
}

// Returns 1 when either measured start printed no start line, after showing what the children did
// print.
int RunLibraryBench(const char* program)
{
    // One fresh process per start; the first one only warms the disk cache and the QML cache files.
    auto run = [program](int books, bool full) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The last argument is "full" or an empty string, and main compares it with "full". Only a
        // full run scrolls and types; only a short one prints the idle line.
        child.start(QString::fromLocal8Bit(program),
                    {QStringLiteral("--library"), QString::number(books), full ? QStringLiteral("full") : QString()});
        // A child still running after ten minutes is killed when its QProcess is destroyed.
        // Whatever it had printed is returned, and lines that never came show up as -1 in `field`.
        child.waitForFinished(600000);
        return QString::fromUtf8(child.readAllStandardOutput());
    };
    // Looks for the first line whose first column equals the key exactly, so "key" is not taken
    // for "keys", nor "start 1000" for "start 10". Column 0 is the key itself: for "idle", a tab
    // and "0.42", index 1 gives 0.42. A missing line or column gives -1, which no measurement can
    // be.
    auto field = [](const QString& out, const QString& key, int index) {
        for (const QString& line : out.split(QLatin1Char('\n'))) {
            const QStringList parts = line.split(QLatin1Char('\t'));
            if (!parts.isEmpty() && parts[0] == key && index < parts.size()) {
                return parts[index].toDouble();
            }
        }
        return -1.0;
    };
    (void)run(10, false);
    const QString ten = run(10, false);
    const QString thousand = run(1000, true);
    const double start10 = field(ten, QStringLiteral("start 10"), 1);
    const double start1000 = field(thousand, QStringLiteral("start 1000"), 1);
    if (start10 < 0 || start1000 < 0) {
        std::fprintf(stderr, "ui-bench: a library start failed\n%s%s", qPrintable(ten), qPrintable(thousand));
        return 1;
    }
    std::printf("library start, 10 books\t%.0f ms\n", start10);
    // Starts of 200 ms and 500 ms print a ratio of 2.50. Both values were checked above, so a -1
    // cannot get into the division.
    std::printf("library start, 1000 books\t%.0f ms\t(bar 500 ms)\tratio %.2f\t(bar 3)\n", start1000,
                start1000 / start10);
    std::printf("idle on the library, 10 books\t%.2f%% of one core\t(bar under 2%%)\n",
                field(ten, QStringLiteral("idle"), 1));
    std::printf("start-up cost before use\tweb engine %s\tplayers %s\tcamera %s\n",
                field(thousand, QStringLiteral("startcost"), 1) > 0 ? "LOADED" : "none",
                field(thousand, QStringLiteral("startcost"), 2) > 0 ? "LOADED" : "none",
                field(thousand, QStringLiteral("startcost"), 3) > 0 ? "LOADED" : "none");
    std::printf(
        "scroll 1000 books, 2 passes\t%.0f frames\tmain thread median %.1f ms\t99%% %.1f ms\tmax %.1f ms\t"
        "(bar 99%% under 16 ms)\n",
        field(thousand, QStringLiteral("scroll"), 1), field(thousand, QStringLiteral("scroll"), 2),
        field(thousand, QStringLiteral("scroll"), 3), field(thousand, QStringLiteral("scroll"), 4));
    std::printf("cards in view without cover\t%.0f of %.0f frames\t%.0f of %.0f card-frames\t(bar none)\n",
                field(thousand, QStringLiteral("scroll"), 5), field(thousand, QStringLiteral("scroll"), 1),
                field(thousand, QStringLiteral("scroll"), 6), field(thousand, QStringLiteral("scroll"), 7));
    std::printf("memory after pass 1\t%.1f MB\tafter pass 2\t%.1f MB\t(bar under 300 MB, not growing)\n",
                field(thousand, QStringLiteral("memory"), 1), field(thousand, QStringLiteral("memory"), 2));
    std::printf("key to updated list\tmedian %.1f ms\tmax %.1f ms\tmain thread max %.1f ms\t(bar 50 ms)\n",
                field(thousand, QStringLiteral("keys"), 1), field(thousand, QStringLiteral("keys"), 2),
                field(thousand, QStringLiteral("keys"), 3));
    std::fflush(stdout);
    // The bars are only printed beside the figures; missing one does not change the result, so
    // main goes on to the content screens.
    return 0;
}
