#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

namespace folivo::test {

// The committed media files of the tests.
inline QString MediaFile(const QString& name)
{
    return QDir(QStringLiteral(FOLIVO_MEDIA_DATA)).filePath(name);
}

inline QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool WriteAll(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

}  // namespace folivo::test
