/*
 * Keeps one web view's page kind and read-access folder, and blocks each request that breaks the
 * rule for local files. SetPage stores both values under the mutex, interceptRequest copies them
 * out and asks Allows, which works on its arguments alone and can be called without a guard.
 */
#include "platform/web/ReadAccessGuard.h"

#include "platform/core/Log.h"

#include <QFileInfo>
#include <QMutexLocker>
#include <QWebEngineUrlRequestInfo>

namespace folivo {

void ReadAccessGuard::SetPage(bool localPage, const QString& readAccessFolder)
{
    // Looked up before locking, so the mutex is not held during file system work.
    const QString canonical = readAccessFolder.isEmpty() ? QString() : QFileInfo(readAccessFolder).canonicalFilePath();
    const QMutexLocker lock(&_mutex);
    _localPage = localPage;
    _folder = canonical;
}

QString ReadAccessGuard::Folder() const
{
    const QMutexLocker lock(&_mutex);
    return _folder;
}

bool ReadAccessGuard::Allows(const QUrl& request, bool localPage, const QString& canonicalFolder)
{
    if (!request.isLocalFile() && request.scheme().compare(QStringLiteral("file"), Qt::CaseInsensitive) != 0) {
        return true;  // the guard is about local files; web requests are the page's own business
    }
    if (!localPage || canonicalFolder.isEmpty()) {
        return false;
    }
    const QString canonical = QFileInfo(request.toLocalFile()).canonicalFilePath();
    if (canonical.isEmpty()) {
        return false;  // missing files are not looked for outside either
    }
    if (canonicalFolder == QStringLiteral("/")) {
        return true;
    }
    // The added slash keeps siblings out: the folder "/data/book" allows "/data/book/a.png" but
    // not "/data/bookmarks/a.png".
    return canonical == canonicalFolder || canonical.startsWith(canonicalFolder + QLatin1Char('/'));
}

void ReadAccessGuard::interceptRequest(QWebEngineUrlRequestInfo& info)
{
    bool local = false;
    QString folder;
    {
        const QMutexLocker lock(&_mutex);
        local = _localPage;
        folder = _folder;
    }
    if (!Allows(info.requestUrl(), local, folder)) {
        ++_blocked;
        Log::Warning(QStringLiteral("Web view: blocked reading %1").arg(info.requestUrl().toString()));
        info.block(true);
    }
}

}  // namespace folivo
