#pragma once

#include <QMutex>
#include <QString>
#include <QUrl>
#include <QWebEngineUrlRequestInterceptor>

#include <atomic>

namespace folivo {

// Checks every request of one web view. A local page may read files whose canonical path lies inside its
// read-access folder (so neither "..", nor a link pointing out of the folder, gets further); a web page may
// read no local file at all.
class ReadAccessGuard : public QWebEngineUrlRequestInterceptor {
    Q_OBJECT
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    // An empty folder: a web page. The folder is made canonical here; one that does not exist allows nothing.
    void SetPage(bool localPage, const QString& readAccessFolder);
    QString Folder() const;
    int Blocked() const { return _blocked; }

    // Whether a page of this kind, with this canonical folder, may request the address.
    static bool Allows(const QUrl& request, bool localPage, const QString& canonicalFolder);

    void interceptRequest(QWebEngineUrlRequestInfo& info) override;

private:
    mutable QMutex _mutex;
    bool _localPage = false;
    QString _folder;
    std::atomic<int> _blocked{0};
};

}  // namespace folivo
