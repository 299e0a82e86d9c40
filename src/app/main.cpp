#include "app/App.h"
#include "app/options/Options.h"
#include "frame/settings/DeploymentSettings.h"

#include <QGuiApplication>
#include <QIcon>

#include <cstdio>

int main(int argc, char* argv[])
{
    // Options first: --help, --version and a bad option need no display.
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    QString error;
    const auto options = folivo::Options::Parse(arguments, error);
    if (!options) {
        std::fprintf(stderr, "folivo: %s\n", qPrintable(error));
        return 2;
    }
    if (options->help) {
        std::fputs(qPrintable(folivo::Options::Usage()), stdout);
        return 0;
    }
    if (options->version) {
        std::printf("folivo %s\n", FOLIVO_VERSION);
        return 0;
    }
    // The settings too, before the display: a malformed file gives one line that names the field.
    const auto settings = folivo::DeploymentSettings::Read(options->settingsFile, error);
    if (!settings) {
        std::fprintf(stderr, "folivo: %s\n", qPrintable(error));
        return 2;
    }
    folivo::DeploymentSettings::SetCurrent(*settings);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    int noArguments = 1;  // Qt's own options are not the app's
    QGuiApplication app(noArguments, argv);
    QCoreApplication::setApplicationName(QStringLiteral("folivo"));
    QCoreApplication::setOrganizationName(QStringLiteral("folivo"));
    QCoreApplication::setApplicationVersion(QStringLiteral(FOLIVO_VERSION));
    // The desktop matches the window to the installed entry by this name, and shows the same icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("folivo"));
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/qt/qml/Folivo/App/icon/folivo.svg")));

    folivo::App folivo(*options);
    if (!folivo.Start()) {
        return 1;
    }
    return QGuiApplication::exec();
}
