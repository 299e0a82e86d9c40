#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace folivo::tools {

// What the service does with one request instead of answering it truly.
struct Fault {
    enum class Kind {
        None,
        Cut,            // sends half of the answer, then hangs up
        Stall,          // accepts and sends nothing until released or stopped
        StallMidway,    // sends half of the answer, then nothing until released or stopped
        Status500,      // answers 500 Internal Server Error
        ErrorEnvelope,  // answers with the service's error envelope (also in place of a file)
        Body,           // answers with `body` in place of the true answer
    };
    Kind kind = Kind::None;
    std::string body;
};

// One request as the service saw it: "getMetaData /books" or "GET files/12".
struct SeenRequest {
    std::string method;
    std::string path;
    bool deep = false;
    std::vector<long long> ids;
};

// Serves a folder over the content-sync wire protocol on loopback. Every POST must be signed with the key; ids
// are stable for each path; nothing outside the folder is served, links included.
class ContentService {
public:
    ContentService(const std::filesystem::path& root, std::string keyBytes);
    ~ContentService();
    ContentService(const ContentService&) = delete;
    ContentService& operator=(const ContentService&) = delete;

    // Binds 127.0.0.1 (port 0 picks a free one) and serves on a thread of its own. Returns the port, or -1.
    int Start(int port = 0);
    void Stop();
    // The endpoint's address, with a closing "/".
    std::string Endpoint() const;

    // Decides each request's fate; called on the service's threads.
    void SetFaults(std::function<Fault(const SeenRequest&)> decide);
    void ClearFaults() { SetFaults({}); }
    // Ends every stall that is running.
    void ReleaseStalls() { _stallGeneration++; }
    std::vector<SeenRequest> Requests() const;
    void ClearRequests();

    static std::string Hex(const std::string& bytes);
    static std::string FromHex(const std::string& hex);
    static std::string Sign(const std::string& body, const std::string& key);

    struct Node;

private:
    void Routes();
    std::shared_ptr<Node> Scan() const;
    void Record(const SeenRequest& seen);
    Fault FaultFor(const SeenRequest& seen) const;

    std::filesystem::path _root;
    std::string _key;
    std::unique_ptr<httplib::Server> _server;
    std::thread _thread;
    int _port = -1;
    mutable std::mutex _lock;
    std::function<Fault(const SeenRequest&)> _decide;
    std::vector<SeenRequest> _requests;
    mutable std::map<std::string, std::pair<std::string, std::string>> _hashCache;  // path -> (stamp, hash)
    mutable std::map<long long, std::shared_ptr<Node>> _filesById;                  // of the last listing
    std::atomic<int> _stallGeneration{0};
    std::atomic<bool> _stopping{false};
};

}  // namespace folivo::tools
