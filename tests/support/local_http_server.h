#pragma once
// A tiny HTTP server on 127.0.0.1 for tests of the real HTTP client. Header-only:
// the platform tests do not link the support library.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace testsupport {

class LocalHttpServer {
  public:
    // One accepted connection, handed to the test's handler once the request
    // head has arrived; the connection closes when the handler returns.
    class Exchange {
      public:
        Exchange(int fd, std::string path, const std::atomic<bool>& stop)
            : fd_(fd), path_(std::move(path)), stop_(stop) {}
        const std::string& path() const { return path_; }
        void reply(const std::string& status, const std::string& body, bool withLength = true) {
            std::string head = "HTTP/1.1 " + status + "\r\nConnection: close\r\n";
            if (withLength) head += "Content-Length: " + std::to_string(body.size()) + "\r\n";
            sendRaw(head + "\r\n" + body);
        }
        void sendRaw(const std::string& s) {
            size_t off = 0;
            while (off < s.size()) {
                ssize_t n = ::send(fd_, s.data() + off, s.size() - off, MSG_NOSIGNAL);
                if (n <= 0) return;
                off += static_cast<size_t>(n);
            }
        }
        // Answers nothing for up to ms, cut short when the server stops.
        void hold(int ms) {
            for (int i = 0; i < ms / 10 && !stop_; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }

      private:
        int fd_;
        std::string path_;
        const std::atomic<bool>& stop_;
    };
    using Handler = std::function<void(Exchange&)>;

    // Binds a free port at once, so url() works before start().
    LocalHttpServer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = 0;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd_, 16);
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
    }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;
    ~LocalHttpServer() {
        stop_ = true;
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        if (accepter_.joinable()) accepter_.join();
        for (auto& t : handlers_) t.join();
    }

    // Starts accepting; each connection runs handler on its own thread.
    void start(Handler handler) {
        handler_ = std::move(handler);
        accepter_ = std::thread([this] { acceptLoop(); });
    }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

  private:
    void acceptLoop() {
        while (!stop_) {
            int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0) return;
            handlers_.emplace_back([this, c] { handle(c); });
        }
    }
    void handle(int c) {
        std::string req;
        char buf[1024];
        while (req.find("\r\n\r\n") == std::string::npos) {
            ssize_t n = ::recv(c, buf, sizeof buf, 0);
            if (n <= 0) break;
            req.append(buf, static_cast<size_t>(n));
        }
        // "GET /path HTTP/1.1": a cut-off request gets an empty path.
        Exchange ex(c, req.size() > 4 ? req.substr(4, req.find(' ', 4) - 4) : "", stop_);
        handler_(ex);
        ::close(c);
    }

    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    Handler handler_;
    std::thread accepter_;
    std::vector<std::thread> handlers_;
};

}  // namespace testsupport
