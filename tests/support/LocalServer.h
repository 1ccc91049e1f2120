#pragma once
// A cpp-httplib server (plain or TLS) serving on a free port of 127.0.0.1 from its own thread while it lives.

#include <httplib.h>

#include <thread>

namespace gearlings::testing {

class LocalServer {
 public:
  explicit LocalServer(httplib::Server& aServer) : server_(aServer) {
    port_ = server_.bind_to_any_port("127.0.0.1");
    // The socket listens from here on; connections wait in its queue until the thread accepts them.
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~LocalServer() {
    server_.stop();
    thread_.join();
  }
  LocalServer(const LocalServer&) = delete;
  LocalServer& operator=(const LocalServer&) = delete;
  int port() const { return port_; }

 private:
  httplib::Server& server_;
  int port_ = 0;
  std::thread thread_;
};

}  // namespace gearlings::testing
