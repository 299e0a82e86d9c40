/*
 * Runs the app in-process for the journey tests and steers it by object names. A journey gathers
 * its options first, since Start builds the App from them; taps, key presses and waits then work
 * on that App's window. Time in the app moves on a manual clock that advances only while Wait
 * steps frames, so the other waiting helpers all go through it. Names are looked up afresh in the
 * visible item tree at each call.
 */
#include "journeys/Journey.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <gtest/gtest.h>

namespace folivo::test {

namespace {
// Searches depth first and skips a hidden item with its whole subtree. A null root gives null,
// which lets Find chain its lookups without checks.
QQuickItem* FindVisible(QQuickItem* root, const QString& name)
{
    if (root == nullptr || !root->isVisible()) {
        return nullptr;
    }
    if (root->objectName() == name) {
        return root;
    }
    // A component (a screen's NavigationScreen, say) stands for the visible item it sits on.
    for (const QObject* child : root->children()) {
        // Child items are left to the recursion below, which checks their own visibility; matching
        // them here would report a hidden one through its parent.
        if (qobject_cast<const QQuickItem*>(child) == nullptr && child->objectName() == name) {
            return root;
        }
    }
    for (QQuickItem* child : root->childItems()) {
        if (QQuickItem* found = FindVisible(child, name)) {
            return found;
        }
    }
    return nullptr;
}
}  // namespace

Journey::Journey(QSize window)
{
    _options.window = window;
    _options.dataFolder = _data.path();
}

// The folder must outlive this journey: one taken from another Journey is deleted with that
// object.
Journey::Journey(QSize window, const QString& dataFolder)
{
    _options.window = window;
    _options.dataFolder = dataFolder;
}

Journey::~Journey()
{
    // Members are destroyed in reverse order, so without this reset the log capture would go
    // before the app it listens to.
    _app.reset();
    ProcessEvents();
}

void Journey::UseSettings(const QByteArray& json)
{
    QFile file(QDir(_config.path()).filePath(QStringLiteral("settings.json")));
    if (file.open(QIODevice::WriteOnly) && file.write(json) == json.size()) {
        _options.settingsFile = file.fileName();
    }
}

bool Journey::Start(const QString& firstScene)
{
    _app = std::make_unique<App>(_options);
    if (!_app->Start(firstScene)) {
        return false;
    }
    ProcessEvents();
    return true;
}

QQuickItem* Journey::Find(const QString& name) const
{
    // "row/button" is the visible button inside the visible row: lists repeat their controls' names.
    QQuickItem* found = _app && _app->Window() ? _app->Window()->contentItem() : nullptr;
    // For "row/button" the second search starts at the row found by the first; a missing row ends
    // in null.
    for (const QString& part : name.split(QLatin1Char('/'))) {
        found = FindVisible(found, part);
    }
    return found;
}

bool Journey::WaitUntil(const std::function<bool()>& done, double seconds)
{
    return WaitFor(
        [&] {
            Wait(1.0 / 60.0);
            return done();
        },
        static_cast<int>(seconds * 1000));
}

bool Journey::WaitForVisible(const QString& name, double seconds)
{
    return WaitUntil([&] { return Find(name) != nullptr; }, seconds);
}

bool Journey::WaitForGone(const QString& name, double seconds)
{
    return WaitUntil([&] { return Find(name) == nullptr; }, seconds);
}

bool Journey::TapWhenSettled(const QString& name, double seconds)
{
    if (!WaitForVisible(name, seconds)) {
        return false;
    }
    // Runs the clock on so that a transition can finish; Tap then looks the control up again and
    // fails if it has gone or is disabled.
    Wait(0.6);
    return Tap(name);
}

bool Journey::Tap(const QString& name)
{
    // Positioners lay out when the window polishes before it draws: a tap must meet that layout.
    (void)Window()->grabWindow();
    QQuickItem* item = Find(name);
    if (item == nullptr || !item->isEnabled()) {
        return false;
    }
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(Window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    Wait(0.05);
    return true;
}

bool Journey::TakeFirstDownload()
{
    if (!TapWhenSettled(QStringLiteral("startInitialDownload"))) {
        return false;
    }
    // The size pop-up follows the service's answer.
    return WaitUntil([&] {
        // Tap's result is ignored: the pop-up is tried again on each pass while it shows, and only
        // the arrival of showAllBooks counts as success.
        if (Find(QStringLiteral("popUpConfirm")) != nullptr) {
            Wait(0.5);
            Tap(QStringLiteral("popUpConfirm"));
        }
        return Find(QStringLiteral("showAllBooks")) != nullptr;
    });
}

void Journey::PressBack()
{
    QTest::keyClick(Window(), Qt::Key_Escape);
    Wait(0.05);
}

void Journey::Wait(double seconds)
{
    const double frame = 1.0 / 60.0;
    // Rounds up to whole frames: Wait(0.04) steps at 0, 0.017 and 0.033, three frames or 0.05 s.
    // Zero steps none and only processes events.
    for (double t = 0; t < seconds; t += frame) {
        ProcessEvents();
        Clock().Step(frame);
    }
    ProcessEvents();
}

void Journey::Screenshot(const QString& name) const
{
    const QString folder = qEnvironmentVariable("FOLIVO_SCREENSHOTS");
    if (folder.isEmpty() || !_app || _app->Window() == nullptr) {
        return;
    }
    QDir().mkpath(folder);
    _app->Window()->grabWindow().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

QStringList Journey::QmlWarnings() const
{
    QStringList out;
    for (const QString& line : _log.Lines(LogLevel::Warning)) {
        // Other warnings pass, such as one a test logs itself without a QML path in its text.
        if (line.contains(QLatin1String("qrc:/")) || line.contains(QLatin1String(".qml"))) {
            out << line;
        }
    }
    return out;
}

void Journey::ExpectNoQmlWarnings() const
{
    const QStringList warnings = QmlWarnings();
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('\n')).toStdString();
}

QByteArray ShelfKey()
{
    return QByteArray::fromHex("0f1e2d3c4b5a69788796a5b4c3d2e1f00a1b2c3d");
}

QByteArray ServiceSettings(const std::string& endpoint)
{
    const QJsonObject live{{QStringLiteral("endpoint"), QString::fromStdString(endpoint)},
                           {QStringLiteral("apiKey"), QString::fromLatin1(ShelfKey().toHex())}};
    const QJsonObject settings{{QStringLiteral("environments"), QJsonObject{{QStringLiteral("live"), live}}}};
    return QJsonDocument(settings).toJson();
}

bool CopySampleShelf(const QString& folder)
{
    const QString shelf = QStringLiteral(SAMPLE_SHELF);
    QDirIterator it(shelf, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString from = it.next();
        // The rest keeps its leading slash: "/shelf/a/b.json" under "/shelf" becomes folder +
        // "/a/b.json". QFile::copy never overwrites, so an existing target makes the copy fail,
        // leaving the files copied so far.
        const QString to = folder + from.mid(shelf.size());
        if (!QDir().mkpath(QFileInfo(to).path()) || !QFile::copy(from, to)) {
            return false;
        }
    }
    return true;
}

}  // namespace folivo::test
