// Loopback HTTP server for browser tests and development: serves the same
// embedded asset table as the window, with the same resolution and MIME rules.
#include <arpa/inet.h>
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

void serve_connection(Socket client) {
    std::string buffer;
    char chunk[8192];
    for (;;) {
        std::size_t end;
        while ((end = buffer.find("\r\n\r\n")) == std::string::npos) {
            if (buffer.size() > kMaxHead) return;
            ssize_t n = ::recv(client.fd(), chunk, sizeof chunk, 0);
            if (n <= 0) return;
            buffer.append(chunk, static_cast<std::size_t>(n));
        }
        std::string head = buffer.substr(0, end);
        buffer.erase(0, end + 4);

        auto request = devserver::parse_request_head(head);
        if (!request) {
            std::string body = "bad request";
            send_all(client.fd(), devserver::response_head(400, "text/plain", body.size(), false) + body);
            return;
        }
        AssetReply reply;
        if (request->method != "GET" && request->method != "HEAD") {
            reply = {405, "text/plain", "method not allowed"};
        } else if (auto path = request_path_of(request->target)) {
            reply = serve_asset(embedded_assets(), *path);
        } else {
            reply = {400, "text/plain", "bad request"};
        }
        std::string out = devserver::response_head(reply.status, reply.mime, reply.body.size(),
                                                   request->keep_alive);
        if (request->method != "HEAD") out += reply.body;
        if (!send_all(client.fd(), out) || !request->keep_alive) return;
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
