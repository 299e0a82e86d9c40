#include "frame/util/OpenInFileBrowser.h"

#include "platform/device/Device.h"

#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace folivo {

bool OpenInFileBrowser::IsInWinOS()
{
    return Device::Current().OperatingSystem().contains(QLatin1String("Windows"));
}

bool OpenInFileBrowser::IsInMacOS()
{
    return Device::Current().OperatingSystem().contains(QLatin1String("Mac OS"));
}

OpenInFileBrowser::Command OpenInFileBrowser::WinCommand(QString path, bool isFolder)
{
    path.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return {QStringLiteral("explorer.exe"),
            {(isFolder ? QStringLiteral("/root,") : QStringLiteral("/select,")) + path}};
}

OpenInFileBrowser::Command OpenInFileBrowser::MacCommand(QString path, bool isFolder)
{
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Without a shell between, quotes would become part of the name.
    if (isFolder) {
        return {QStringLiteral("open"), {path}};
    }
    return {QStringLiteral("open"), {QStringLiteral("-R"), path}};
}

void OpenInFileBrowser::OpenInWin(const QString& path)
{
    QString native = path;
    native.replace(QLatin1Char('/'), QLatin1Char('\\'));
    const Command c = WinCommand(path, QFileInfo(native).isDir() || QFileInfo(path).isDir());
    QProcess::startDetached(c.program, c.arguments);  // a program that cannot start is no error here
}

void OpenInFileBrowser::OpenInMac(const QString& path)
{
    const Command c = MacCommand(path, QFileInfo(path).isDir());
    QProcess::startDetached(c.program, c.arguments);
}

void OpenInFileBrowser::Open(const QString& path)
{
    if (IsInWinOS()) {
        OpenInWin(path);
    } else if (IsInMacOS()) {
        OpenInMac(path);
    } else {
        // Elsewhere "open" may be a different program (on Debian it runs its argument on a console), so the
        // desktop's own handler shows the folder: the file's folder when the path is a file.
        const QFileInfo info(path);
        Device::Current().OpenUrl(QUrl::fromLocalFile(info.isDir() ? info.absoluteFilePath() : info.absolutePath()));
    }
}

}  // namespace folivo
