#pragma once

#include <QString>
#include <QStringList>

namespace folivo {

// Shows a folder or a file in the desktop's file browser. The path goes to the program as one argument,
// through no shell, so no character of it can change the command.
class OpenInFileBrowser {
public:
    struct Command {
        QString program;
        QStringList arguments;
    };

    static bool IsInWinOS();
    static bool IsInMacOS();
    static Command WinCommand(QString path, bool isFolder);
    static Command MacCommand(QString path, bool isFolder);
    static void OpenInWin(const QString& path);
    static void OpenInMac(const QString& path);
    static void Open(const QString& path);
};

}  // namespace folivo
