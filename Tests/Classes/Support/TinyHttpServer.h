// A plain HTTP/1.0 server on loopback for client tests: it answers each listed path with its body and every
// other path with 404, one connection at a time, until it is destroyed.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>

namespace testing_support {

// Serves fixed answers from one background thread. The constructor has the socket listening before
// it starts that thread, so a client may connect as soon as the object exists, and the destructor
// ends the accept loop and joins. The bodies are only read once the thread runs and so need no
// lock, while the stop flag and the request count, which cross threads, are atomic.
class TinyHttpServer {
public:
    explicit TinyHttpServer(std::map<std::string, std::string> bodies) : bodies_(std::move(bodies)) {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        int on = 1;
        setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        // The port is left at 0, so the system picks a free one and servers can run side by side.
        // getsockname then writes the chosen port back into this same address.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // A test that cannot have its server says so at once rather than timing out on a dead port.
        if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            listen(listener_, 16) != 0 || getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            if (listener_ >= 0) close(listener_);
            throw std::runtime_error("the test server cannot listen on loopback");
        }
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~TinyHttpServer() {
        stopping_ = true;
        // Setting the flag alone would not wake a thread blocked in accept. Shutting the listener
        // down makes accept fail, which ends the loop so that the join can return.
        shutdown(listener_, SHUT_RDWR);
        close(listener_);
        thread_.join();
    }
    TinyHttpServer(const TinyHttpServer&) = delete;
    TinyHttpServer& operator=(const TinyHttpServer&) = delete;

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    int requests() const { return requests_; }

private:
    void serve() {
        while (!stopping_) {
            int client = accept(listener_, nullptr, nullptr);
            if (client < 0) return;
            std::string request;
            char buffer[1024];
            // Reads up to the blank line that ends the headers, however the bytes are split
            // between reads. A request body is not waited for.
            while (request.find("\r\n\r\n") == std::string::npos) {
                ssize_t got = recv(client, buffer, sizeof buffer, 0);
                if (got <= 0) break;
                request.append(buffer, size_t(got));
            }
            // Counted before the answer is sent, so a client that has its answer finds its request
            // in the count. Unlisted paths count too.
            ++requests_;
            // Takes the text between the first two spaces. For "GET /a HTTP/1.0" the start is 4
            // and the next space is at 6, which gives "/a". A query string would be part of the
            // path, and so of the key that is looked up.
            size_t start = request.find(' ') + 1;
            std::string path = request.substr(start, request.find(' ', start) - start);
            auto it = bodies_.find(path);
            std::string body = it == bodies_.end() ? "not found" : it->second;
            std::string answer = std::string(it == bodies_.end() ? "HTTP/1.0 404 Not Found" : "HTTP/1.0 200 OK") +
                                 "\r\nContent-Length: " + std::to_string(body.size()) +
                                 "\r\nConnection: close\r\n\r\n" + body;
            // MSG_NOSIGNAL turns a client that has already gone into a failed send, where a
            // SIGPIPE would end the test process.
            send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
            close(client);
        }
    }

    std::map<std::string, std::string> bodies_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> requests_{0};
    std::thread thread_;
};

}  // namespace testing_support
