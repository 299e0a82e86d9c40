#include "tracking/piwik/BlockingFetch.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace folivo::tracking::piwik {

net::HttpResponse FetchBlocking(net::HttpRequest request, int timeoutMs)
{
    request.idleTimeoutMs = 0;  // its timer would not run here; the watchdog below takes its place
    const std::shared_ptr<net::HttpReply> reply = net::HttpReply::Start(request);
    if (!reply->IsDone()) {
        QEventLoop loop;
        QObject::connect(reply.get(), &net::HttpReply::finished, &loop, &QEventLoop::quit);
        std::mutex mutex;
        std::condition_variable wake;
        bool finished = false;
        const std::weak_ptr<net::HttpReply> target = reply;
        std::thread watchdog([&] {
            std::unique_lock lock(mutex);
            if (!wake.wait_for(lock, std::chrono::milliseconds(std::max(1, timeoutMs)), [&] { return finished; })) {
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(),
                    [target] {
                        if (auto r = target.lock(); r && !r->IsDone()) {
                            r->Abort(QStringLiteral("The request timed out"));
                        }
                    },
                    Qt::QueuedConnection);
            }
        });
        if (!reply->IsDone()) {
            loop.exec(QEventLoop::ExcludeUserInputEvents | QEventLoop::X11ExcludeTimers);
        }
        {
            std::lock_guard lock(mutex);
            finished = true;
        }
        wake.notify_all();
        watchdog.join();
    }
    net::HttpResponse response;
    response.status = reply->StatusCode();
    response.body = reply->Body();
    response.error = reply->ErrorText();
    return response;
}

}  // namespace folivo::tracking::piwik
