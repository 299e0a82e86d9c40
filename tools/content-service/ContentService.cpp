/*
 * Serves a folder over HTTP on the local machine, with signed JSON requests by POST and file
 * downloads by GET, and can spoil its answers on demand. A request is recorded, then offered to
 * the fault callback, and only then answered from a fresh scan of the folder or, for downloads,
 * from the last listing. Handlers run on the server's threads, so the request log, the callback,
 * the hash cache and the file index share one lock. Start has to come before Endpoint is of use,
 * and Stop releases stalled answers before it joins the listening thread.
 */
#include "ContentService.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QMessageAuthenticationCode>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <set>

namespace folivo::tools {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// One entry of a scan. Folders own their children and carry totals: size is the sum below them and
// hash covers their contents. The root has id 1 and keeps parentId 0.
struct ContentService::Node {
    long long id = 0;
    bool directory = false;
    std::string name;
    std::string extension;
    std::string path;  // service path
    long long parentId = 0;
    long long size = 0;
    long long lastModified = 0;
    std::string hash;
    fs::path file;
    std::vector<std::shared_ptr<Node>> children;
};

namespace {

std::string Md5Hex(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex().toStdString();
}

std::string FileMd5(const fs::path& file)
{
    QCryptographicHash hash(QCryptographicHash::Md5);
    std::ifstream in(file, std::ios::binary);
    std::vector<char> buffer(1 << 16);
    // The last read usually fails for want of data but still delivers a partial block, so gcount
    // decides how much is hashed. A file that cannot be opened skips the loop and yields the hash
    // of no data.
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        hash.addData(QByteArrayView(buffer.data(), static_cast<qsizetype>(in.gcount())));
    }
    return hash.result().toHex().toStdString();
}

Json Envelope(const char* status, const std::string& details, Json content)
{
    Json j;
    j["status"] = status;
    j["details"] = details;
    j["content"] = std::move(content);
    return j;
}

Json Describe(const ContentService::Node& node, bool deep, bool withChildren);

}  // namespace

namespace {
// Passing deep on as withChildren is what limits the depth. A shallow call lists the direct
// children, whose own "children" are null; a deep call goes down to the leaves. For a folder that
// was expanded, an empty array means it holds nothing, while null stands for a file or a folder
// left unexpanded.
Json Describe(const ContentService::Node& node, bool deep, bool withChildren)
{
    Json j;
    j["id"] = node.id;
    j["directory"] = node.directory;
    j["name"] = node.name;
    j["extension"] = node.extension;
    j["path"] = node.path;
    j["parentId"] = node.parentId;
    j["size"] = node.size;
    j["platform"] = "";
    j["version"] = 0;
    j["lastModified"] = node.lastModified;
    j["hash"] = node.hash;
    if (node.directory && withChildren) {
        Json children = Json::array();
        for (const auto& child : node.children) {
            children.push_back(Describe(*child, deep, deep));
        }
        j["children"] = std::move(children);
    } else {
        j["children"] = nullptr;
    }
    return j;
}
}  // namespace

ContentService::ContentService(const fs::path& root, std::string keyBytes)
    : _root(fs::weakly_canonical(root)), _key(std::move(keyBytes)), _server(std::make_unique<httplib::Server>())
{
    _server->set_keep_alive_timeout(1);
    _server->set_tcp_nodelay(true);
    _server->set_keep_alive_max_count(1000000);
    _server->set_payload_max_length(16 * 1024 * 1024);
    Routes();
}

ContentService::~ContentService()
{
    Stop();
}

int ContentService::Start(int port)
{
    // Port 0 takes any free port. Binding happens here, before the thread starts, so the port is
    // known and a failure can be returned as -1.
    _port = port == 0 ? _server->bind_to_any_port("127.0.0.1") : (_server->bind_to_port("127.0.0.1", port) ? port : -1);
    if (_port < 0) {
        return -1;
    }
    _thread = std::thread([this] { _server->listen_after_bind(); });
    // The server ignores a stop request until it is running, so returning earlier could let a
    // quick Stop go unheard and then block in join.
    while (!_server->is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return _port;
}

void ContentService::Stop()
{
    // Stalled answers loop until one of these two values changes. They have to be set before stop
    // and join, or the join would wait for handlers that never finish. A second call finds no
    // joinable thread and does no more.
    _stopping = true;
    _stallGeneration++;
    if (_thread.joinable()) {
        _server->stop();
        _thread.join();
    }
}

std::string ContentService::Endpoint() const
{
    return "http://127.0.0.1:" + std::to_string(_port) + "/";
}

void ContentService::SetFaults(std::function<Fault(const SeenRequest&)> decide)
{
    std::lock_guard lock(_lock);
    _decide = std::move(decide);
}

std::vector<SeenRequest> ContentService::Requests() const
{
    std::lock_guard lock(_lock);
    return _requests;
}

void ContentService::ClearRequests()
{
    std::lock_guard lock(_lock);
    _requests.clear();
}

void ContentService::Record(const SeenRequest& seen)
{
    std::lock_guard lock(_lock);
    _requests.push_back(seen);
}

Fault ContentService::FaultFor(const SeenRequest& seen) const
{
    // The callback is copied under the lock and called outside it, so it may itself use Requests,
    // ClearRequests or SetFaults without a deadlock. It can be called from several server threads
    // at once. With no callback set, the default Fault applies.
    std::function<Fault(const SeenRequest&)> decide;
    {
        std::lock_guard lock(_lock);
        decide = _decide;
    }
    return decide ? decide(seen) : Fault{};
}

std::string ContentService::Hex(const std::string& bytes)
{
    return QByteArray::fromStdString(bytes).toHex().toStdString();
}

std::string ContentService::FromHex(const std::string& hex)
{
    return QByteArray::fromHex(QByteArray::fromStdString(hex)).toStdString();
}

// HMAC-SHA256 over the exact bytes of the body, as lower-case hex. The POST handler compares
// strings, so upper-case digits or a reformatted body do not match.
std::string ContentService::Sign(const std::string& body, const std::string& key)
{
    return QMessageAuthenticationCode::hash(QByteArray::fromStdString(body), QByteArray::fromStdString(key),
                                            QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}

// Reads the whole tree anew in passes that build on each other: walk fills in names, sizes and
// hashes, then ids are given in path order, then parent ids are copied down, and last the file
// index is replaced. The raw pointers in the list of all nodes stay valid because root owns the
// tree.
std::shared_ptr<ContentService::Node> ContentService::Scan() const
{
    auto root = std::make_shared<Node>();
    root->directory = true;
    root->name = "/";
    root->path = "/";
    root->file = _root;
    std::vector<Node*> all;
    // Links are never followed: whatever they point at may lie outside the folder.
    std::function<void(Node&)> walk = [&](Node& dir) {
        // With an error code instead of an exception, a folder that cannot be opened is listed as
        // empty.
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(dir.file, ec)) {
            if (entry.is_symlink()) {
                continue;
            }
            auto node = std::make_shared<Node>();
            node->file = entry.path();
            node->name = entry.path().filename().string();
            // The root's "/" is dropped before joining, so its children become "/a" and not "//a".
            node->path = (dir.path == "/" ? "" : dir.path) + "/" + node->name;
            node->directory = entry.is_directory();
            if (!node->directory) {
                if (!entry.is_regular_file()) {
                    continue;
                }
                node->extension = entry.path().extension().string();
                node->size = static_cast<long long>(entry.file_size());
                const auto stamp = entry.last_write_time().time_since_epoch();
                node->lastModified = std::chrono::duration_cast<std::chrono::seconds>(stamp).count();
                // A file is hashed again only when its size or time stamp differs from the cached
                // pair. The stamp goes in at full resolution, finer than the seconds in
                // lastModified. The lock is held while hashing, but it ends with this branch and
                // so is never held when walk calls itself.
                const std::string key = std::to_string(node->size) + ":" + std::to_string(stamp.count());
                std::lock_guard lock(_lock);
                auto cached = _hashCache.find(node->path);
                if (cached != _hashCache.end() && cached->second.first == key) {
                    node->hash = cached->second.second;
                } else {
                    node->hash = FileMd5(node->file);
                    _hashCache[node->path] = {key, node->hash};
                }
            } else {
                walk(*node);
            }
            dir.children.push_back(node);
        }
        // Directory order is unspecified, and the folder hash below depends on the order of its
        // children, so they are sorted first.
        std::sort(dir.children.begin(), dir.children.end(),
                  [](const auto& a, const auto& b) { return a->name < b->name; });
        // A folder adds itself and its files, and subfolders have already added themselves, so
        // each node gets in once. The root stays out because its id is fixed.
        if (dir.path != "/") {
            all.push_back(&dir);
        }
        for (const auto& child : dir.children) {
            if (!child->directory) {
                all.push_back(child.get());
            }
        }
        // The children are complete by now, subfolders included, so a changed file alters the hash
        // of each folder above it. The text has the form "name:hash;" for each child.
        QByteArray summary;
        for (const auto& child : dir.children) {
            summary += QByteArray::fromStdString(child->name + ":" + child->hash + ";");
            dir.size += child->size;
            dir.lastModified = std::max(dir.lastModified, child->lastModified);
        }
        dir.hash = Md5Hex(summary);
    };
    walk(*root);
    // Ids by path: the same path keeps its id from run to run; a clash goes to the next free number, in path order.
    std::sort(all.begin(), all.end(), [](const Node* a, const Node* b) { return a->path < b->path; });
    std::set<long long> used{1};
    root->id = 1;
    for (Node* node : all) {
        const QByteArray digest =
            QCryptographicHash::hash(QByteArray::fromStdString(node->path), QCryptographicHash::Sha1);
        // Takes the first 30 bits of the digest and adds 2, which keeps ids clear of 0 and the
        // root's 1. Digest bytes 01 02 03 04 give 4194304 + 32768 + 192 + 1, plus 2, so 4227267.
        long long id = 2 + ((static_cast<long long>(static_cast<unsigned char>(digest[0])) << 22) |
                            (static_cast<long long>(static_cast<unsigned char>(digest[1])) << 14) |
                            (static_cast<long long>(static_cast<unsigned char>(digest[2])) << 6) |
                            (static_cast<unsigned char>(digest[3]) >> 2));
        while (!used.insert(id).second) {
            ++id;
        }
        node->id = id;
    }
    // Needs its own pass, since a folder's id is not known while walk is still running.
    std::function<void(Node&)> parents = [&](Node& dir) {
        for (const auto& child : dir.children) {
            child->parentId = dir.id;
            if (child->directory) {
                parents(*child);
            }
        }
    };
    parents(*root);
    std::map<long long, std::shared_ptr<Node>> files;
    std::function<void(const std::shared_ptr<Node>&)> index = [&](const std::shared_ptr<Node>& n) {
        for (const auto& child : n->children) {
            if (child->directory) {
                index(child);
            } else {
                files[child->id] = child;
            }
        }
    };
    index(root);
    // The index is built aside and swapped in as a whole, so a download sees either the old
    // listing or the new one. Its shared pointers keep the file nodes alive after the caller lets
    // go of root.
    std::lock_guard lock(_lock);
    _filesById = std::move(files);
    return root;
}

namespace {

// Walks the scanned tree and not the disk, so a path can reach just what Scan listed. Empty parts
// are skipped, which makes "/a//b/" the same as "/a/b" and "/" the root. Null comes back for a
// path without a leading slash, for "." or "..", and for an unknown name.
std::shared_ptr<ContentService::Node> Find(const std::shared_ptr<ContentService::Node>& root, const std::string& path)
{
    if (path.empty() || path[0] != '/') {
        return nullptr;
    }
    std::shared_ptr<ContentService::Node> node = root;
    size_t start = 1;
    while (start <= path.size() && node) {
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string part = path.substr(start, end - start);
        start = end + 1;
        if (part.empty()) {
            continue;
        }
        if (part == "." || part == "..") {
            return nullptr;
        }
        std::shared_ptr<ContentService::Node> next;
        for (const auto& child : node->children) {
            if (child->name == part) {
                next = child;
                break;
            }
        }
        node = next;
    }
    return node;
}

std::shared_ptr<ContentService::Node> FindId(const std::shared_ptr<ContentService::Node>& node, long long id)
{
    if (node->id == id) {
        return node;
    }
    for (const auto& child : node->children) {
        if (auto found = FindId(child, id)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

// The helpers are captured by value because the handlers outlive this call. Faults are split
// between them: replaced deals with those that swap the whole answer, stream with those that cut
// or stall it.
void ContentService::Routes()
{
    // Sends `size` bytes from `read` unless a fault cuts or stalls them.
    auto stream = [this](httplib::Response& res, size_t size, const char* type, const Fault& fault,
                         const std::function<std::string(size_t, size_t)>& read) {
        // Remembers the generation at the time of the answer; a stall ends once Stop has moved the
        // counter on.
        const int generation = _stallGeneration.load();
        res.set_content_provider(
            size, type, [this, size, fault, read, generation](size_t offset, size_t length, httplib::DataSink& sink) {
                // The full size is still announced, so the client notices that data is missing. Of
                // 1000 bytes, Cut sends 500 and breaks off, StallMidway sends 500 and then hangs,
                // and Stall sends none of the body. Returning false ends the transfer.
                const bool halfway = fault.kind == Fault::Kind::Cut || fault.kind == Fault::Kind::StallMidway;
                const size_t limit = halfway ? size / 2 : size;
                if (fault.kind == Fault::Kind::Stall || (fault.kind == Fault::Kind::StallMidway && offset >= limit)) {
                    while (_stallGeneration.load() == generation && !_stopping) {
                        std::this_thread::sleep_for(std::chrono::milliseconds(10));
                    }
                    return false;
                }
                if (offset >= limit) {
                    return false;
                }
                // Pieces are at most 64 KiB, so 200000 bytes go out as three full pieces and one
                // of 3392.
                const std::string piece = read(offset, std::min({length, limit - offset, size_t{1} << 16}));
                return sink.write(piece.data(), piece.size());
            });
    };
    auto answerText = [stream](httplib::Response& res, std::string text, const Fault& fault) {
        if (fault.kind == Fault::Kind::Cut || fault.kind == Fault::Kind::Stall ||
            fault.kind == Fault::Kind::StallMidway) {
            // The provider is called after the handler has returned, so the text has to live in
            // shared ownership.
            auto shared = std::make_shared<std::string>(std::move(text));
            stream(res, shared->size(), "application/json", fault,
                   [shared](size_t offset, size_t length) { return shared->substr(offset, length); });
            return;
        }
        res.set_content(text, "application/json");
    };
    // Faults that replace the whole answer; true when one did.
    auto replaced = [](httplib::Response& res, const Fault& fault) {
        switch (fault.kind) {
            case Fault::Kind::Status500:
                res.status = 500;
                res.set_content("Internal Server Error", "text/plain");
                return true;
            case Fault::Kind::ErrorEnvelope:
                // The status code is left alone here, so the failure is visible only in the body.
                res.set_content(Envelope("Error", "Injected failure", nullptr).dump(), "application/json");
                return true;
            case Fault::Kind::Body:
                res.set_content(fault.body, "application/json");
                return true;
            default:
                return false;
        }
    };
    auto sendFile = [stream](httplib::Response& res, const Node& node, const Fault& fault) {
        // The path is copied because the node may be gone by the time the provider runs. The file
        // is opened again for each piece, and the piece is trimmed to what was really read.
        const fs::path file = node.file;
        stream(res, static_cast<size_t>(node.size), "application/octet-stream", fault,
               [file](size_t offset, size_t length) {
                   std::ifstream in(file, std::ios::binary);
                   in.seekg(static_cast<std::streamoff>(offset));
                   std::string piece(length, '\0');
                   in.read(piece.data(), static_cast<std::streamsize>(length));
                   piece.resize(static_cast<size_t>(in.gcount()));
                   return piece;
               });
    };

    _server->Post(".*", [=, this](const httplib::Request& req, httplib::Response& res) {
        // The signature is checked before parsing. A request that fails here or in the parser is
        // neither recorded nor offered to the fault callback.
        if (req.get_header_value("X-Auth-Hash") != Sign(req.body, _key)) {
            res.status = 401;
            res.set_content(Envelope("Error", "The request is not signed with the key.", nullptr).dump(),
                            "application/json");
            return;
        }
        SeenRequest seen;
        Json request;
        try {
            request = Json::parse(req.body);
            // A missing method throws and ends in the 400 below, while a missing path means the
            // root. A filter that is no object, or ids that are no array, are ignored.
            seen.method = request.at("method").get<std::string>();
            seen.path = request.value("path", std::string("/"));
            if (request.contains("filter") && request["filter"].is_object()) {
                seen.deep = request["filter"].value("deep", false);
            }
            if (request.contains("ids") && request["ids"].is_array()) {
                seen.ids = request["ids"].get<std::vector<long long>>();
            }
        } catch (const std::exception& e) {
            res.status = 400;
            res.set_content(Envelope("Error", e.what(), nullptr).dump(), "application/json");
            return;
        }
        // Recording comes first, so a request that meets a fault still shows up in Requests.
        Record(seen);
        const Fault fault = FaultFor(seen);
        if (replaced(res, fault)) {
            return;
        }
        const auto root = Scan();
        // Handled before the path lookup because it goes by ids alone. Unknown ids and folders are
        // left out, so the answer can hold fewer links than were asked for.
        if (seen.method == "getFileLinks") {
            Json links = Json::array();
            for (long long id : seen.ids) {
                if (auto node = FindId(root, id); node && !node->directory) {
                    links.push_back(Json{{"id", id}, {"link", "files/" + std::to_string(id)}});
                }
            }
            answerText(res, Envelope("Success", "", links).dump(), fault);
            return;
        }
        const auto node = Find(root, seen.path);
        if (!node) {
            res.status = 404;
            res.set_content(Envelope("Error", "No such path: " + seen.path, nullptr).dump(), "application/json");
            return;
        }
        if (seen.method == "getMetaData") {
            answerText(res, Envelope("Success", "", Describe(*node, seen.deep, true)).dump(), fault);
        } else if (seen.method == "getSize") {
            // For a folder this is the total of the files below it.
            answerText(res, Envelope("Success", "", node->size).dump(), fault);
        } else if (seen.method == "getFile" && !node->directory) {
            sendFile(res, *node, fault);
        } else {
            res.status = 400;
            res.set_content(Envelope("Error", "Unknown method " + seen.method, nullptr).dump(), "application/json");
        }
    });

    _server->Get(R"(/(.*)files/(\d+))", [=, this](const httplib::Request& req, httplib::Response& res) {
        SeenRequest seen;
        seen.method = "GET";
        seen.path = "files/" + std::string(req.matches[2]);
        const long long id = std::stoll(req.matches[2]);
        seen.ids = {id};
        Record(seen);
        const Fault fault = FaultFor(seen);
        if (replaced(res, fault)) {
            return;
        }
        // A link names a file of the last listing; it is served from where it was, while it is still there.
        std::shared_ptr<Node> node;
        {
            std::lock_guard lock(_lock);
            auto known = _filesById.find(id);
            // symlink_status does not follow links, so a file that has since been replaced by a
            // link no longer counts as present.
            if (known != _filesById.end() && fs::is_regular_file(fs::symlink_status(known->second->file))) {
                node = known->second;
            }
        }
        // The lock above is released by now, which matters because Scan takes it too. The new scan
        // also finds files that no earlier listing contained.
        if (!node) {
            node = FindId(Scan(), id);
        }
        if (!node || node->directory) {
            res.status = 404;
            res.set_content("Not Found", "text/plain");
            return;
        }
        sendFile(res, *node, fault);
    });
}

}  // namespace folivo::tools
