#pragma once

#include <httplib.h>

#include <QByteArray>
#include <QString>
#include <QUrlQuery>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A real HTTP server on the loopback interface that records every request and answers with a status the test
// chooses. It can hold its answers back, so that a test can act while a request is in flight.
class LoopbackServer {
public:
    struct Request {
        std::string method;
        std::string path;
        std::string query;  // exactly as sent, without the "?"
        std::multimap<std::string, std::string, httplib::detail::ci> headers;
        std::string body;
        bool HasHeader(const std::string& name) const { return headers.count(name) > 0; }
        std::string Header(const std::string& name) const
        {
            auto it = headers.find(name);
            return it == headers.end() ? std::string() : it->second;
        }
    };

    LoopbackServer()
    {
        auto handler = [this](const httplib::Request& req, httplib::Response& res) {
            std::unique_lock lock(_mutex);
            Request r;
            r.method = req.method;
            r.path = req.path;
            const auto q = req.target.find('?');
            r.query = q == std::string::npos ? std::string() : req.target.substr(q + 1);
            for (const auto& [k, v] : req.headers) {
                r.headers.emplace(k, v);
            }
            r.body = req.body;
            _requests.push_back(std::move(r));
            _changed.notify_all();
            const bool held = _holdCount > 0;
            if (held) {
                --_holdCount;
                _released.wait(lock, [this] { return !_holding; });
            }
            res.status = _status;
            res.set_content("", "text/plain");
        };
        // One request per connection, so that stopping never waits for an idle keep-alive connection.
        _server.set_keep_alive_max_count(1);
        _server.set_read_timeout(0, 300000);
        _server.Get(".*", handler);
        _server.Post(".*", handler);
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        while (!_server.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~LoopbackServer()
    {
        Release();
        _server.stop();
        _thread.join();
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    QString BaseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(_port); }
    int Port() const { return _port; }
    void SetStatus(int status)
    {
        std::lock_guard lock(_mutex);
        _status = status;
    }
    // The answers to the next `count` requests wait until Release(); later ones are answered at once.
    void Hold(int count = 1000000)
    {
        std::lock_guard lock(_mutex);
        _holding = true;
        _holdCount = count;
    }
    void Release()
    {
        std::lock_guard lock(_mutex);
        _holding = false;
        _holdCount = 0;
        _released.notify_all();
    }
    std::size_t Count() const
    {
        std::lock_guard lock(_mutex);
        return _requests.size();
    }
    std::vector<Request> Requests() const
    {
        std::lock_guard lock(_mutex);
        return _requests;
    }
    Request Last() const
    {
        std::lock_guard lock(_mutex);
        return _requests.empty() ? Request() : _requests.back();
    }

private:
    httplib::Server _server;
    std::thread _thread;
    int _port = 0;
    mutable std::mutex _mutex;
    std::condition_variable _changed;
    std::condition_variable _released;
    std::vector<Request> _requests;
    int _status = 200;
    bool _holding = false;
    int _holdCount = 0;
};
