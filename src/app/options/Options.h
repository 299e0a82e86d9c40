#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

namespace folivo {

// The program's command line. A fault gives one line that names the option and a non-zero exit.
struct Options {
    QString settingsFile;  // empty: the default place, which may be missing
    QSize window{412, 915};
    // The smallest window the app lays out, upright or sideways (a phone turned on its side is 915x412);
    // --window accepts no less.
    static constexpr QSize MinimumWindow{320, 320};
    QString camera;  // a picture, a folder of pictures or a video in the camera's place; empty: the camera
    bool help = false;
    bool version = false;
    QString dataFolder;  // not an option: the whole-app tests give each run a folder of its own

    // Parses the arguments after the program name; on a fault, `error` holds the one line to print.
    static std::optional<Options> Parse(const QStringList& arguments, QString& error);
    static QString Usage();
};

}  // namespace folivo
