#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <map>
#include <vector>

#include <sys/types.h>
#include <unistd.h>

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

// The renderer processes of this test program's pages: the engine's zygotes are its children, and each page's
// renderer is forked from one of them (and keeps the zygote's command line).
inline std::vector<pid_t> Renderers()
{
    std::map<pid_t, pid_t> parents;
    std::map<pid_t, bool> engine;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool isPid = false;
        const pid_t pid = entry.toInt(&isPid);
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (!isPid || !stat.open(QIODevice::ReadOnly) || !cmdline.open(QIODevice::ReadOnly)) {
            continue;
        }
        const QByteArray fields = stat.readAll();
        const QList<QByteArray> rest = fields.mid(fields.lastIndexOf(')') + 2).split(' ');
        parents[pid] = rest.size() > 1 ? rest[1].toInt() : 0;
        engine[pid] = cmdline.readAll().contains("QtWebEngineProcess");
    }
    std::vector<pid_t> mine;
    for (const auto& [pid, parent] : parents) {
        if (engine[pid] && engine[parent] && parents[parent] == ::getpid()) {
            mine.push_back(pid);
        }
    }
    return mine;
}

}  // namespace folivo::test
