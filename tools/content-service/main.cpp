// content-service --root DIR --key HEX [--port N]: serves DIR over the content-sync wire protocol on loopback.
#include "ContentService.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

namespace {
// The handler does no more than set this flag, because little else is allowed inside a signal
// handler; volatile sig_atomic_t is a type it may write. The loop in main does the rest.
volatile std::sig_atomic_t stopRequested = 0;
void OnSignal(int)
{
    stopRequested = 1;
}
}  // namespace

int main(int argc, char** argv)
{
    std::string root;
    std::string key;
    int port = 0;
    // Options are read in pairs, and i + 1 < argc keeps argv[i + 1] in range. A lone last word is
    // skipped here and caught by the parity test below: "--root d --key" gives argc 4, and 3 % 2
    // is 1.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--root") {
            root = argv[i + 1];
        } else if (option == "--key") {
            key = argv[i + 1];
        } else if (option == "--port") {
            port = std::atoi(argv[i + 1]);
        } else {
            std::fprintf(stderr, "unknown option %s\n", option.c_str());
            return 2;
        }
    }
    if (root.empty() || key.empty() || (argc - 1) % 2 != 0) {
        std::fprintf(stderr, "usage: content-service --root DIR --key HEX [--port N]\n");
        return 2;
    }
    folivo::tools::ContentService service(root, folivo::tools::ContentService::FromHex(key));
    const int bound = service.Start(port);
    if (bound < 0) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::printf("%s\n", service.Endpoint().c_str());
    // Output to a pipe is held in a buffer, so without the flush a program waiting to read the
    // address would not get it while the loop runs.
    std::fflush(stdout);
    while (stopRequested == 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    service.Stop();
    return 0;
}
