#include "platform/scene/FrameLoop.h"

#include <QGuiApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

// Every test program: a GUI application on the offscreen platform, a manual clock, and data folders of its own.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("folivo-test"));
    QCoreApplication::setApplicationVersion(QStringLiteral("3.0.0"));
    folivo::FrameLoop::Instance().SetManual(true);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
