/*
 * Hosts one QML item in a shown window and turns test calls into Qt Test mouse and key events on
 * it. Load has to come first, because it makes the root that lookups by name start from. Clicks
 * and drags lay the scene out before they send input, and posted events are sent afterwards, so
 * that the effects can be checked when the call returns.
 */
#include "support/QuickScene.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QQmlComponent>
#include <QTest>

#include <gtest/gtest.h>

namespace folivo::test {

QuickScene::QuickScene(QSize size) : _engine(std::make_unique<QQmlEngine>()), _window(std::make_unique<QQuickWindow>())
{
    _engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    _window->resize(size);
    _window->setColor(Qt::white);
    _window->show();
    ProcessEvents();
}

QuickScene::~QuickScene()
{
    // The visual parent set in Load does not own the root. It is deleted here, while the engine
    // and the window, which are members, still exist.
    delete _root;
    _root = nullptr;
}

QQuickItem* QuickScene::Load(const QString& qml)
{
    QQmlComponent component(_engine.get());
    // The text comes from no file, so this address stands in as its name in error messages and as
    // the base for relative paths.
    component.setData(qml.toUtf8(), QUrl(QStringLiteral("qrc:/test/Scene.qml")));
    QObject* object = component.create();
    if (object == nullptr) {
        ADD_FAILURE() << component.errorString().toStdString();
        return nullptr;
    }
    _root = qobject_cast<QQuickItem*>(object);
    if (_root == nullptr) {
        ADD_FAILURE() << "The scene's root is not an item";
        delete object;
        return nullptr;
    }
    _root->setParentItem(_window->contentItem());
    // The size is set once. A root that should follow a later resize of the window needs anchors
    // of its own.
    _root->setSize(_window->contentItem()->size());
    ProcessEvents();
    return _root;
}

QObject* QuickScene::FindObject(QObject* from, const QString& objectName)
{
    if (from == nullptr) {
        return nullptr;
    }
    if (from->objectName() == objectName) {
        return from;
    }
    if (auto* item = qobject_cast<QQuickItem*>(from)) {
        for (QQuickItem* child : item->childItems()) {
            if (QObject* found = FindObject(child, objectName)) {
                return found;
            }
        }
    }
    for (QObject* child : from->children()) {
        // Items were already searched through the item tree above. An item that is a QObject child
        // but has no place in that tree is therefore not found.
        if (qobject_cast<QQuickItem*>(child) == nullptr) {
            if (QObject* found = FindObject(child, objectName)) {
                return found;
            }
        }
    }
    return nullptr;
}

QPoint QuickScene::CenterOf(const QQuickItem* item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

void QuickScene::Click(const QQuickItem* item)
{
    Layout();
    Click(CenterOf(item));
}

void QuickScene::Layout()
{
    // Positioners lay out when the window polishes before it draws; a test that taps must see that layout.
    ProcessEvents();
    (void)_window->grabWindow();
}

void QuickScene::Click(QPoint point)
{
    Layout();
    QTest::mouseClick(_window.get(), Qt::LeftButton, Qt::NoModifier, point);
    ProcessEvents();
}

void QuickScene::Drag(QPoint from, QPoint to, int steps, bool release)
{
    Layout();
    QTest::mousePress(_window.get(), Qt::LeftButton, Qt::NoModifier, from);
    for (int i = 1; i <= steps; ++i) {
        Frame();
        // From (0,0) to (100,0) in 10 steps the first move goes to (10,0) and the last one exactly
        // to `to`.
        const QPoint p = from + (to - from) * i / steps;
        QTest::mouseMove(_window.get(), p);
    }
    Frame();
    // Without the release the button stays down, so that a test can look at a drag in progress.
    if (release) {
        QTest::mouseRelease(_window.get(), Qt::LeftButton, Qt::NoModifier, to);
    }
    ProcessEvents();
}

void QuickScene::Key(int key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(_window.get(), static_cast<Qt::Key>(key), modifiers);
    ProcessEvents();
}

void QuickScene::Frame()
{
    ProcessEvents();
    Clock().Step(1.0 / 60.0);
    ProcessEvents();
}

QImage QuickScene::Grab()
{
    ProcessEvents();
    return _window->grabWindow();
}

void QuickScene::SaveShot(const QString& name)
{
    const QString dir = qEnvironmentVariable("FOLIVO_SCREENSHOTS");
    if (dir.isEmpty()) {
        return;
    }
    QDir().mkpath(dir);
    Grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

}  // namespace folivo::test
