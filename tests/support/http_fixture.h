#pragma once

#include <httplib.h>

#include <string>
#include <thread>

namespace hh::test {

// A small HTTP server on 127.0.0.1 for one test, on a port of its own, serving what the test
// tells it; it stops when the object goes.
class LocalHttpServer {
 public:
  LocalHttpServer() {
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // The socket listens from the bind on, so a request before the thread runs just waits.
  }
  ~LocalHttpServer() {
    server_.stop();
    thread_.join();
  }
  httplib::Server& server() { return server_; }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

}  // namespace hh::test
