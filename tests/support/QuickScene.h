#pragma once

#include <QImage>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>

#include <memory>

namespace folivo::test {

// A window with one QML object in it, for tests that press, drag and look. Input goes through the window as
// real events (Qt Test), so that grabs, filters and focus behave as in the app.
class QuickScene {
public:
    explicit QuickScene(QSize size = {412, 915});
    ~QuickScene();
    QuickScene(const QuickScene&) = delete;
    QuickScene& operator=(const QuickScene&) = delete;

    // Loads `qml` (a whole file's text; "import QtQuick" and the app's modules are up to it) as the root.
    // Fails the test on errors and returns null.
    QQuickItem* Load(const QString& qml);
    QQuickItem* Root() const { return _root; }
    QQuickWindow* Window() const { return _window.get(); }
    QQmlEngine* Engine() const { return _engine.get(); }
    // By object name, through the item tree (delegates of repeaters and views included) and QObject children.
    template <typename T = QQuickItem>
    T* Find(const QString& objectName) const
    {
        return qobject_cast<T*>(FindObject(_root, objectName));
    }
    static QObject* FindObject(QObject* from, const QString& objectName);

    // The centre of an item in window coordinates.
    static QPoint CenterOf(const QQuickItem* item);
    void Click(const QQuickItem* item);
    void Click(QPoint point);
    // A press, moves of `steps` frames to `to`, and a release, stepping the clock between the moves.
    void Drag(QPoint from, QPoint to, int steps = 10, bool release = true);
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Lays the scene out as drawing it would (positioners, anchors of late items).
    void Layout();
    void Frame();  // one frame of 1/60 s with posted events sent
    QImage Grab();
    // Saves a picture of the window when FOLIVO_SCREENSHOTS names a folder.
    void SaveShot(const QString& name);

private:
    std::unique_ptr<QQmlEngine> _engine;
    std::unique_ptr<QQuickWindow> _window;
    QQuickItem* _root = nullptr;
};

}  // namespace folivo::test
