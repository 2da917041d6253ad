// Loopback HTTP server for browser tests and development: serves the same
// embedded asset table as the window, with the same resolution and MIME rules.
#include <arpa/inet.h>
#include <sys/time.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>
#include <thread>

#include "asset_server.h"
#include "http_request.h"

namespace {

using namespace kalvira;

constexpr std::size_t kMaxHead = 64 * 1024;

class Socket {
public:
    explicit Socket(int fd) : fd_(fd) {}
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    Socket(Socket&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    ~Socket() {
        if (fd_ >= 0) ::close(fd_);
    }
    int fd() const { return fd_; }

private:
    int fd_;
};

bool send_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// A client that stops sending mid-request is dropped after this long, so a
// half-sent request never holds a thread (and a browser test) forever.
constexpr timeval kReadTimeout{10, 0};

bool answer(int fd, int status, std::string_view text, bool keep_alive) {
    return send_all(fd, devserver::response_head(status, "text/plain", text.size(), keep_alive) + std::string(text));
}

void serve_connection(Socket client) {
    ::setsockopt(client.fd(), SOL_SOCKET, SO_RCVTIMEO, &kReadTimeout, sizeof kReadTimeout);
    ::setsockopt(client.fd(), SOL_SOCKET, SO_SNDTIMEO, &kReadTimeout, sizeof kReadTimeout);
    std::string buffer;
    char chunk[8192];
    for (;;) {
        std::size_t end;
        while ((end = devserver::head_end(buffer)) == std::string::npos) {
            if (devserver::request_line_is_bad(buffer)) {
                answer(client.fd(), 400, "bad request", false);
                return;
            }
            if (buffer.size() > kMaxHead) {
                answer(client.fd(), 400, "request head too large", false);
                return;
            }
            ssize_t n = ::recv(client.fd(), chunk, sizeof chunk, 0);
            if (n <= 0) return;
            buffer.append(chunk, static_cast<std::size_t>(n));
        }
        std::string head = buffer.substr(0, end);
        buffer.erase(0, end);

        auto request = devserver::parse_request_head(head);
        if (!request) {
            answer(client.fd(), 400, "bad request", false);
            return;
        }
        // No request here carries a body; one that does ends the connection
        // once answered, so that its body is never read as a request.
        bool keep_alive = request->keep_alive && !request->has_body;
        AssetReply reply;
        if (!is_read_method(request->method)) {
            reply = method_not_allowed();
        } else if (auto path = request_path_of(request->target)) {
            reply = serve_asset(embedded_assets(), *path);
        } else {
            reply = {400, "text/plain", "bad request"};
        }
        std::string out = devserver::response_head(reply.status, reply.mime, reply.body.size(), keep_alive);
        if (request->method != "HEAD") out += reply.body;
        if (!send_all(client.fd(), out) || !keep_alive) return;
    }
}

int parse_port(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string_view(argv[i]) == "--port") {
            try {
                std::size_t used = 0;
                int port = std::stoi(argv[i + 1], &used);
                if (used == std::strlen(argv[i + 1]) && port > 0 && port < 65536) return port;
            } catch (const std::exception&) {
            }
            return -1;
        }
    }
    return -1;
}

} // namespace

int main(int argc, char** argv) {
    int port = parse_port(argc, argv);
    if (port < 0) {
        std::cerr << "usage: kalvira-devserver --port N   (1-65535)\n";
        return 2;
    }
    std::signal(SIGPIPE, SIG_IGN);
    Socket listener(::socket(AF_INET, SOCK_STREAM, 0));
    if (listener.fd() < 0) {
        std::cerr << "cannot create socket: " << std::strerror(errno) << "\n";
        return 1;
    }
    int yes = 1;
    ::setsockopt(listener.fd(), SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK); // never reachable from another machine
    if (::bind(listener.fd(), reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listener.fd(), 64) != 0) {
        std::cerr << "cannot listen on 127.0.0.1:" << port << ": " << std::strerror(errno) << "\n";
        return 1;
    }
    std::cout << "listening on http://127.0.0.1:" << port << kStartPath << std::endl;
    for (;;) {
        int fd = ::accept(listener.fd(), nullptr, nullptr);
        if (fd < 0) {
            if (errno == EINTR) continue;
            std::cerr << "accept failed: " << std::strerror(errno) << "\n";
            return 1;
        }
        std::thread(serve_connection, Socket(fd)).detach();
    }
}
