// tapper [--seed N] [--actions N] [--window WxH] [--trace]: a seeded random user of the whole app. It taps
// visible controls and random points, drags, presses back, resizes the window and pauses the app, while the
// content service fails at random (cuts, stalls, errors and wrong answers). It stops with exit code 1 at the
// first QML warning, dead end or hang; the sanitizers stop it at the first memory or undefined-behaviour fault.
#include "ContentService.h"
#include "journeys/Journey.h"
#include "platform/core/Log.h"
#include "platform/scene/Component.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <mutex>
#include <numeric>
#include <random>
#include <set>
#include <string>
#include <thread>

using folivo::test::Journey;
using folivo::tools::Fault;

namespace {

// The service receives these bytes as they are and the settings file carries them in hex, so both
// have to be fed from this one value.
const QByteArray kKey = QByteArray::fromHex("0f1e2d3c4b5a69788796a5b4c3d2e1f00a1b2c3d");
const QSize kWindows[] = {{412, 915}, {360, 640}, {915, 412}, {1280, 800}};

// The command line can set the first four; the two limits at the end keep the values given here.
struct TapperOptions {
    unsigned long long seed = 1;
    long actions = 300;
    QSize window{412, 915};
    bool trace = false;
    int hangSeconds = 180;     // real time one action may take
    int deadEndActions = 400;  // actions on one unchanged screen before it is probed for a way out
};

// Starts at 1 to skip the program's name. An option that takes a value also consumes the next
// argument; a number option at the end of the line has none, so its conversion fails and the usage
// is printed.
bool ParseOptions(const QStringList& arguments, TapperOptions& options)
{
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        const QString value = i + 1 < arguments.size() ? arguments[i + 1] : QString();
        bool ok = true;
        if (a == QLatin1String("--seed")) {
            options.seed = value.toULongLong(&ok);
            ++i;
        } else if (a == QLatin1String("--actions")) {
            options.actions = value.toLong(&ok);
            ++i;
        } else if (a == QLatin1String("--window")) {
            const QStringList wh = value.split(QLatin1Char('x'));
            ok = wh.size() == 2;
            if (ok) {
                options.window = QSize(wh[0].toInt(), wh[1].toInt());
            }
            ++i;
        } else if (a == QLatin1String("--trace")) {
            options.trace = true;
        } else {
            ok = false;
        }
        if (!ok) {
            std::fprintf(stderr, "usage: tapper [--seed N] [--actions N] [--window WxH] [--trace]\n");
            return false;
        }
    }
    return true;
}

// Every QML warning, from the engine's signal (through the log) or from Qt's message handler.
std::mutex warningsLock;
// Guarded by the lock above, because messages can arrive from other threads. Run looks at it after
// each action, and a single entry ends the run.
QStringList qmlWarnings;
QtMessageHandler previousHandler = nullptr;

// Judged by the text alone: a message that names "qrc:/" or a ".qml" file counts, whoever wrote
// it.
bool IsQmlWarning(const QString& text)
{
    return text.contains(QLatin1String("qrc:/")) || text.contains(QLatin1String(".qml"));
}

void OnQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtDebugMsg && type != QtInfoMsg && IsQmlWarning(text)) {
        std::lock_guard lock(warningsLock);
        qmlWarnings << text;
    }
    // Each message is passed on, counted or not, so that the normal output stays as it was.
    if (previousHandler != nullptr) {
        previousHandler(type, context, text);
    }
}

// What the tapper did last, for the report of a fault; the watchdog thread reads it too.
class Trail {
public:
    void Add(const std::string& line)
    {
        std::lock_guard lock(_lock);
        _lines.push_back(line);
        // Keeps the newest 150 lines: the 151st pushes out the oldest.
        if (_lines.size() > 150) {
            _lines.pop_front();
        }
    }
    void Print() const
    {
        std::lock_guard lock(_lock);
        std::fprintf(stderr, "tapper: the last actions:\n");
        for (const auto& line : _lines) {
            std::fprintf(stderr, "  %s\n", line.c_str());
        }
    }

private:
    mutable std::mutex _lock;
    std::deque<std::string> _lines;
};

// Takes the addresses that the app hands to the system (a browser, a viewer), so that no program starts.
class UrlSink : public QObject {
    Q_OBJECT
public:
    UrlSink()
    {
        // The handler is called by the slot's name, so "Open" has to stay a slot with exactly that
        // name.
        for (const char* scheme : {"http", "https", "mailto", "file"}) {
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "Open");
        }
    }
    ~UrlSink() override
    {
        // QDesktopServices keeps a pointer to this object for each scheme, so the same four have
        // to be taken back before it goes.
        for (const char* scheme : {"http", "https", "mailto", "file"}) {
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
        }
    }
    long opened = 0;
public slots:
    void Open(const QUrl&) { ++opened; }
};

// Holds the service, the running app and the random generator of one run. Run works on the main
// thread, but the watchdog reads the beat and the trail, and the service's threads call
// DecideFault. What changes while those threads run is therefore atomic or behind a lock.
class Tapper {
public:
    explicit Tapper(const TapperOptions& options) : _options(options), _random(options.seed) {}

    int Run();

private:
    bool SetUp();
    void Act(long index);
    void Settle(int frames);
    void Wait(double seconds, double step);
    QList<QQuickItem*> Tappables() const;
    void Collect(QQuickItem* item, QRectF clip, QList<QQuickItem*>& out) const;
    QString Signature() const;
    bool Probe();
    void TapAt(QPointF point);
    void Drag(QPointF from, QPointF to, int steps);
    void ChangeServedFile();
    Fault DecideFault(const folivo::tools::SeenRequest& request);
    QString Describe(const QQuickItem* item) const;
    void Note(long index, const QString& what);
    int Fail(const QString& what);

    double Uniform() { return std::uniform_real_distribution<double>(0, 1)(_random); }
    int Pick(int n) { return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(_random); }

    TapperOptions _options;
    // Used on the main thread only. The choices of a run depend on the order of the draws, so an
    // added or removed draw changes what a given seed does from there on.
    std::mt19937_64 _random;
    // Declared before the service and the app, so the folder is removed only after both are gone.
    QTemporaryDir _dir;
    std::unique_ptr<folivo::tools::ContentService> _service;
    std::unique_ptr<Journey> _journey;
    Trail _trail;
    // The time in milliseconds at which the current action began; the watchdog measures a hang
    // from it.
    std::atomic<long long> _beat{0};
    std::atomic<bool> _done{false};
    std::atomic<bool> _storm{false};
    std::atomic<unsigned long long> _requests{0};
    std::atomic<long> _faults{0};
    QString _signature;
    // The index of the action after which the set of controls last changed, from which the
    // dead-end limit is counted.
    long _signatureSince = 0;
    std::set<QString> _screensSeen;
    std::set<QString> _controlsTapped;
    UrlSink _urls;
    long _backs = 0;
    long _taps = 0;
};

// Taken from the steady clock, so that a change of the system time cannot look like a hang.
long long NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The order matters: the settings file needs the endpoint, which is asked for once the service has
// started, and the app has to be told the file's name before it starts. A failure at a checked
// step returns false and ends the run before the first action.
bool Tapper::SetUp()
{
    if (!_dir.isValid()) {
        return false;
    }
    // A copy of the sample shelf, so that the tapper can change what is served and books offer updates.
    const QString shelf = QStringLiteral(SAMPLE_SHELF);
    const QString served = _dir.filePath(QStringLiteral("served"));
    QDirIterator it(shelf, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString from = it.next();
        // Keeps the part of the path below the shelf: with a shelf of "/s", the file "/s/a/b.json"
        // goes to "/a/b.json" under the served folder.
        const QString to = served + from.mid(shelf.size());
        // QFile::copy does not create folders, so the target's folder has to exist first.
        QDir().mkpath(QFileInfo(to).path());
        if (!QFile::copy(from, to)) {
            return false;
        }
    }
    _service = std::make_unique<folivo::tools::ContentService>(served.toStdString(), kKey.toStdString());
    if (_service->Start() <= 0) {
        return false;
    }
    // Set before the app starts, so requests made during its start can already fail, at the calm
    // rate.
    _service->SetFaults([this](const folivo::tools::SeenRequest& r) { return DecideFault(r); });
    QFile settings(_dir.filePath(QStringLiteral("settings.json")));
    if (!settings.open(QIODevice::WriteOnly)) {
        return false;
    }
    settings.write(QStringLiteral(R"({"environments": {"live": {"endpoint": "%1", "apiKey": "%2"}}})")
                       .arg(QString::fromStdString(_service->Endpoint()), QString::fromLatin1(kKey.toHex()))
                       .toUtf8());
    // Closing writes out what is still buffered, so that the app finds the whole file.
    settings.close();
    _journey = std::make_unique<Journey>(_options.window, _dir.filePath(QStringLiteral("data")));
    _journey->Configure().settingsFile = settings.fileName();
    return _journey->Start();
}

Fault Tapper::DecideFault(const folivo::tools::SeenRequest& request)
{
    // The service's threads ask; each request draws from its own generator so that no state is shared.
    const unsigned long long n = _requests++;
    // The request's number is part of the seed; without it each request would draw the same
    // numbers. The same seed and number give the same answer again, but which request gets which
    // number depends on the order of arrival.
    std::mt19937_64 draw(_options.seed * 0x9E3779B97F4A7C15ULL + n);
    std::uniform_real_distribution<double> uniform(0, 1);
    // A storm fails 40 requests in 100 and a calm stretch 5: a draw of 0.2 is a fault in a storm
    // and none in a calm.
    if (uniform(draw) >= (_storm ? 0.4 : 0.05)) {
        return {};
    }
    _faults++;
    static const char* const bodies[] = {
        "",
        "{",
        "not json at all",
        "[]",
        "{\"status\":\"Success\",\"details\":\"\",\"content\":null}",
        "{\"status\":\"Success\",\"details\":\"\",\"content\":{\"id\":\"x\",\"children\":7}}",
        "{\"status\":\"Success\",\"details\":\"\",\"content\":-1}",
        "{\"publications\":[null,{}]}"};
    // Six equally likely outcomes. The default stands for the value 4 alone and picks one of the
    // eight bodies, so each body comes up in about one fault out of 48.
    switch (draw() % 6) {
        case 0:
            return {Fault::Kind::Cut, {}};
        case 5:
            return {Fault::Kind::StallMidway, {}};
        case 1:
            return {Fault::Kind::Stall, {}};
        case 2:
            return {Fault::Kind::Status500, {}};
        case 3:
            return {Fault::Kind::ErrorEnvelope, {}};
        default:
            (void)request;
            return {Fault::Kind::Body, bodies[draw() % std::size(bodies)]};
    }
}

// Events go out before each step, so that what the last frame posted is handled before time moves
// on. Three frames are 0.05 s of clock time.
void Tapper::Settle(int frames)
{
    for (int i = 0; i < frames; ++i) {
        folivo::test::ProcessEvents();
        folivo::test::Clock().Step(1.0 / 60.0);
    }
    folivo::test::ProcessEvents();
}

// Large steps cross long stretches cheaply: 20 s in steps of 0.1 are about 200 rounds, with at
// least 0.4 s of real time for the other threads. Steps of a single frame do not sleep.
void Tapper::Wait(double seconds, double step)
{
    for (double t = 0; t < seconds; t += step) {
        folivo::test::ProcessEvents();
        folivo::test::Clock().Step(step);
        if (step > 1.0 / 60.0) {
            // The service and the workers need real time as well.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    folivo::test::ProcessEvents();
}

// Walks the item tree depth first and adds an item before its children. A hidden or nearly
// transparent item ends the walk for all that is below it. The clip is passed by value, so
// narrowing it affects this subtree and not the siblings.
void Tapper::Collect(QQuickItem* item, QRectF clip, QList<QQuickItem*>& out) const
{
    if (item == nullptr || !item->isVisible() || item->opacity() <= 0.01) {
        return;
    }
    const QRectF rect = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    if (item->clip()) {
        clip &= rect;
    }
    // A MouseArea's own "enabled" is not the item's.
    if (item->isEnabled() && item->property("enabled").toBool() && (item->acceptedMouseButtons() & Qt::LeftButton) &&
        item->width() > 1 && item->height() > 1 && clip.contains(rect.center())) {
        // Only an item whose centre lies inside the clip is added, because that is where taps go:
        // a row scrolled out of its clipped list is left out.
        out << item;
    }
    // In the order they are drawn, so that what is drawn later lies on top.
    const QList<QQuickItem*> children = item->childItems();
    QList<qsizetype> order(children.size());
    std::iota(order.begin(), order.end(), 0);
    // std::sort does not keep equal elements in place, so equal z falls back to the child's index:
    // z values of 1, 0, 0 give the order 1, 2, 0.
    std::sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        return children[a]->z() != children[b]->z() ? children[a]->z() < children[b]->z() : a < b;
    });
    for (const qsizetype i : order) {
        Collect(children[i], clip, out);
    }
}

QList<QQuickItem*> Tapper::Tappables() const
{
    QList<QQuickItem*> all;
    Collect(_journey->Window()->contentItem(), QRectF(QPointF(0, 0), _journey->Window()->size()), all);
    // A control under another one (a screen below the top one, a list behind a pop-up) is not what a tap on it
    // reaches.
    QList<QQuickItem*> out;
    for (qsizetype i = 0; i < all.size(); ++i) {
        const QPointF centre = all[i]->mapToScene(QPointF(all[i]->width() / 2, all[i]->height() / 2));
        bool covered = false;
        // Later entries were drawn later, so only those can cover this one. Its own descendants do
        // not count: a button inside a tappable panel does not take the panel off the list.
        for (qsizetype j = i + 1; j < all.size() && !covered; ++j) {
            covered = !all[i]->isAncestorOf(all[j]) &&
                      all[j]->mapRectToScene(QRectF(0, 0, all[j]->width(), all[j]->height())).contains(centre);
        }
        if (!covered) {
            out << all[i];
        }
    }
    return out;
}

QString Tapper::Describe(const QQuickItem* item) const
{
    // An unnamed control by its class, within the nearest named item above it.
    if (!item->objectName().isEmpty()) {
        return item->objectName();
    }
    QString name = QString::fromLatin1(item->metaObject()->className());
    for (const QQuickItem* up = item->parentItem(); up != nullptr; up = up->parentItem()) {
        if (!up->objectName().isEmpty()) {
            return name + QStringLiteral(" in ") + up->objectName();
        }
    }
    return name;
}

// Names the screen by its sorted controls. Positions are not part of it, so scrolling counts as a
// change only when controls appear or vanish, and a mere change of order does not count at all.
QString Tapper::Signature() const
{
    QStringList names;
    for (const QQuickItem* item : Tappables()) {
        names << Describe(item);
    }
    names.sort();
    return names.join(QLatin1Char(' '));
}

void Tapper::TapAt(QPointF point)
{
    QTest::mouseClick(_journey->Window(), Qt::LeftButton, Qt::NoModifier, point.toPoint());
}

void Tapper::Drag(QPointF from, QPointF to, int steps)
{
    QQuickWindow* window = _journey->Window();
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, from.toPoint());
    for (int i = 1; i <= steps; ++i) {
        const QPointF at = from + (to - from) * (double(i) / steps);
        QTest::mouseMove(window, at.toPoint());
        Settle(1);
    }
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, to.toPoint());
}

void Tapper::ChangeServedFile()
{
    // A changed text file on the service: the catalogue or a book then has an update to offer.
    QStringList files;
    QDirIterator it(_dir.filePath(QStringLiteral("served")), {QStringLiteral("*.srt"), QStringLiteral("*.json")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        files << it.next();
    }
    // The iterator promises no order, and the pick below goes by index, so the list is sorted to
    // let a seed choose the same file again.
    files.sort();
    if (files.isEmpty()) {
        return;
    }
    QFile file(files[Pick(int(files.size()))]);
    if (file.open(QIODevice::Append)) {
        // A line break at the end changes the file's bytes but leaves JSON readable, since white
        // space may follow the value.
        file.write("\n");
    }
}

void Tapper::Note(long index, const QString& what)
{
    const std::string line = QStringLiteral("%1: %2").arg(index).arg(what).toStdString();
    // The trail is kept with or without tracing, because the report of a fault needs it.
    _trail.Add(line);
    if (_options.trace) {
        std::fprintf(stderr, "tapper %s\n", line.c_str());
    }
}

int Tapper::Fail(const QString& what)
{
    // The seed comes first in the report, since it is what a repeat of the run needs.
    std::fprintf(stderr, "tapper: seed %llu: %s\n", _options.seed, qPrintable(what));
    _trail.Print();
    _journey->Screenshot(QStringLiteral("tapper-fault"));
    return 1;
}

bool Tapper::Probe()
{
    // Back, then every control in turn: a screen from which none of them changes anything is a dead end.
    const QString before = Signature();
    _journey->PressBack();
    // One second of clock time in single frames, so that a transition can finish before the
    // screens are compared.
    Wait(1.0, 1.0 / 60.0);
    if (Signature() != before) {
        return true;
    }
    const QList<QQuickItem*> controls = Tappables();
    // The centres are taken before the first tap, because a tap may destroy items and leave the
    // pointers in `controls` dangling.
    QList<QPointF> points;
    for (const QQuickItem* item : controls) {
        points << item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    }
    for (const QPointF& point : points) {
        TapAt(point);
        Wait(1.0, 1.0 / 60.0);
        if (Signature() != before) {
            return true;
        }
    }
    return false;
}

// One roll picks the action by rising limits: 45% tap a control, 10% tap a random point, 8% drag,
// 8% go back, 2% resize, 2% pause, 1% change a served file, and the remaining 24% wait. A new
// action has to take its share from these limits, and the order of the branches has to stay
// ascending.
void Tapper::Act(long index)
{
    QQuickWindow* window = _journey->Window();
    const QSizeF size = window->size();
    const double roll = Uniform();
    if (roll < 0.45) {
        // Positioners lay out when the window polishes before it draws: the tap must meet that layout.
        (void)window->grabWindow();
        const QList<QQuickItem*> controls = Tappables();
        if (!controls.isEmpty()) {
            QQuickItem* item = controls[Pick(int(controls.size()))];
            const QString name = Describe(item);
            // Noted before the tap, here as in the other branches, so that an action that hangs is
            // the last one in the trail.
            Note(index, QStringLiteral("tap %1").arg(name));
            _controlsTapped.insert(name);
            ++_taps;
            TapAt(item->mapToScene(QPointF(item->width() / 2, item->height() / 2)));
        }
    } else if (roll < 0.55) {
        const QPointF point(Uniform() * size.width(), Uniform() * size.height());
        Note(index, QStringLiteral("tap at %1,%2").arg(int(point.x())).arg(int(point.y())));
        TapAt(point);
    } else if (roll < 0.63) {
        const QPointF from(Uniform() * size.width(), Uniform() * size.height());
        const QPointF to(Uniform() * size.width(), Uniform() * size.height());
        // Between 2 and 13 moves, which is never zero, so the pointer always travels before the
        // release.
        const int steps = 2 + Pick(12);
        Note(index, QStringLiteral("drag %1,%2 to %3,%4 in %5")
                        .arg(int(from.x()))
                        .arg(int(from.y()))
                        .arg(int(to.x()))
                        .arg(int(to.y()))
                        .arg(steps));
        Drag(from, to, steps);
    } else if (roll < 0.71) {
        Note(index, QStringLiteral("back"));
        ++_backs;
        _journey->PressBack();
    } else if (roll < 0.73) {
        // The pick may be the size the window already has, in which case nothing changes.
        const QSize next = kWindows[Pick(int(std::size(kWindows)))];
        Note(index, QStringLiteral("window %1x%2").arg(next.width()).arg(next.height()));
        window->resize(next);
    } else if (roll < 0.75) {
        const double seconds = 0.2 + Uniform() * 3;
        Note(index, QStringLiteral("pause for %1 s").arg(seconds, 0, 'f', 1));
        folivo::SceneRuntime::Instance().Pause();
        // The clock goes on in steps of 0.1 s while the scene is paused, so the app meets a gap of
        // 0.2 to 3.2 s.
        Wait(seconds, 0.1);
        folivo::SceneRuntime::Instance().Resume();
    } else if (roll < 0.76) {
        Note(index, QStringLiteral("the service changes a file"));
        ChangeServedFile();
    } else {
        const bool longWait = Uniform() < 0.2;
        // One wait in five is long, from 2 to 22 s, and leaves time for slower work; the others
        // stay below 0.8 s, so that the next action can land in the middle of a transition.
        const double seconds = longWait ? 2 + Uniform() * 20 : Uniform() * 0.8;
        Note(index, QStringLiteral("wait %1 s").arg(seconds, 0, 'f', 1));
        Wait(seconds, longWait ? 0.1 : 1.0 / 60.0);
    }
    Settle(3);
}

int Tapper::Run()
{
    if (!SetUp()) {
        std::fprintf(stderr, "tapper: the app did not start\n");
        return 1;
    }
    // A hang blocks the main thread, so another one has to notice it. It looks once a second and
    // aborts the process, because a blocked main thread cannot be asked to finish.
    std::thread watchdog([this] {
        while (!_done) {
            std::this_thread::sleep_for(std::chrono::seconds(1));
            if (!_done && NowMs() - _beat > _options.hangSeconds * 1000LL) {
                std::fprintf(stderr, "tapper: seed %llu: hang: one action took more than %d s\n", _options.seed,
                             _options.hangSeconds);
                _trail.Print();
                std::fflush(stderr);
                std::abort();
            }
        }
    });
    int result = 0;
    const long long started = NowMs();
    for (long i = 0; i < _options.actions && result == 0; ++i) {
        _beat = NowMs();
        // Calm and stormy stretches: the app must make progress between failures, and meet many of them.
        if (i % 250 == 0) {
            // Drawn anew at actions 0, 250, 500 and so on, and a storm one time in three.
            _storm = Pick(3) == 0;
        }
        // At actions 99, 199 and so on, stalled requests are let go and the record of requests is
        // emptied, so that neither grows through a long run.
        if (i % 100 == 99) {
            _service->ReleaseStalls();
            _service->ClearRequests();
        }
        Act(i);
        {
            std::lock_guard lock(warningsLock);
            if (!qmlWarnings.isEmpty()) {
                result = Fail(QStringLiteral("QML warning at action %1: %2").arg(i).arg(qmlWarnings.join('\n')));
                break;
            }
        }
        const QString signature = Signature();
        if (signature != _signature) {
            // Only the first 160 characters go into the trail; the comparison uses the whole
            // signature.
            Note(i, QStringLiteral("now [%1]").arg(signature.left(160)));
            _signature = signature;
            _signatureSince = i;
            _screensSeen.insert(signature);
        } else if (i - _signatureSince >= _options.deadEndActions) {
            // The probe waits a clock second per control, so it gets a fresh beat and is not added
            // to the time of the action before it.
            _beat = NowMs();
            Note(i, QStringLiteral("probe"));
            if (!Probe()) {
                result =
                    Fail(QStringLiteral("dead end at action %1: nothing leads away from [%2]").arg(i).arg(signature));
                break;
            }
            // The probe itself may have left the old screen, so the count starts again from where
            // it ended. If a screen last changed at action 50, the probe comes at action 450.
            _signature = Signature();
            _signatureSince = i;
        }
        if ((i + 1) % 1000 == 0) {
            std::fprintf(stderr, "tapper: seed %llu: %ld actions, %zu screens, %.0f s\n", _options.seed, i + 1,
                         _screensSeen.size(), double(NowMs() - started) / 1000);
        }
    }
    if (result == 0) {
        std::printf(
            "tapper: seed %llu: %ld actions without a fault (%ld taps on %zu controls, %ld backs, %zu "
            "screens, %llu requests, %ld failed on purpose, %ld addresses opened) in %.0f s\n",
            _options.seed, _options.actions, _taps, _controlsTapped.size(), _backs, _screensSeen.size(),
            _requests.load(), _faults.load(), _urls.opened, double(NowMs() - started) / 1000);
    }
    // Taken after a fault as well, next to the picture that Fail has saved under another name.
    _journey->Screenshot(QStringLiteral("tapper-end"));
    // Has to be set before the join, or the watchdog's loop would not end. It may sleep up to a
    // second before it sees this.
    _done = true;
    watchdog.join();
    // The app goes first, while the service is still there to answer it. Held requests are then
    // released before the service is stopped.
    _journey.reset();
    _service->ReleaseStalls();
    _service->Stop();
    return result;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    // Drawn in software unless the caller has chosen a backend. Like the platform above, this has
    // to be set before the application object is made.
    if (qgetenv("QT_QUICK_BACKEND").isEmpty()) {
        qputenv("QT_QUICK_BACKEND", "software");
    }
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("folivo-test"));
    QCoreApplication::setApplicationVersion(QStringLiteral("3.0.0"));
    TapperOptions options;
    if (!ParseOptions(QCoreApplication::arguments(), options)) {
        // A wrong command line gives 2, which keeps it apart from the 1 of a run that found a
        // fault.
        return 2;
    }
    // The earlier handler is kept, because OnQtMessage forwards to it.
    previousHandler = qInstallMessageHandler(OnQtMessage);
    const int listener = folivo::Log::AddListener([](folivo::LogLevel level, const QString& line) {
        // Lines at the Info level may mention a QML file without being a warning, so they are not
        // counted.
        if (level != folivo::LogLevel::Info && IsQmlWarning(line)) {
            std::lock_guard lock(warningsLock);
            qmlWarnings << line;
        }
    });
    // From here on clock time passes only in steps, such as those of Settle and Wait, so a wait of
    // 20 s costs far less real time.
    folivo::FrameLoop::Instance().SetManual(true);
    int result = 0;
    {
        // The inner scope destroys the tapper, and with it its address handlers, before the log
        // listener is removed and while the application object still exists.
        Tapper tapper(options);
        result = tapper.Run();
    }
    folivo::Log::RemoveListener(listener);
    return result;
}

#include "Tapper.moc"
