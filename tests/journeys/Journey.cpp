#include "journeys/Journey.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace folivo::test {

namespace {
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

Journey::Journey(QSize window, const QString& dataFolder)
{
    _options.window = window;
    _options.dataFolder = dataFolder;
}

Journey::~Journey()
{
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
    for (const QString& part : name.split(QLatin1Char('/'))) {
        found = FindVisible(found, part);
    }
    return found;
}

bool Journey::WaitForVisible(const QString& name, double seconds)
{
    return StepUntil([&] { return Find(name) != nullptr; }, seconds);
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

void Journey::PressBack()
{
    QTest::keyClick(Window(), Qt::Key_Escape);
    Wait(0.05);
}

void Journey::Wait(double seconds)
{
    const double frame = 1.0 / 60.0;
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
        if (line.contains(QLatin1String("qrc:/")) || line.contains(QLatin1String(".qml"))) {
            out << line;
        }
    }
    return out;
}

}  // namespace folivo::test
