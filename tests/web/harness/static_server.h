#pragma once
// A static web host on 127.0.0.1, as any would serve the page's folder: GET and HEAD of the
// files under one folder, with their usual types and no header of the page's asking. One
// connection at a time, each closed after its answer. Every request is kept, so that a test
// can tell what the page asked for.

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace web {

struct Request {
  std::string path;  // as asked, query included
  int status = 0;
};

class StaticServer {
 public:
  // Serves `folder` on a free port of 127.0.0.1. Throws where it cannot listen.
  explicit StaticServer(std::string folder);
  ~StaticServer();
  StaticServer(const StaticServer&) = delete;
  StaticServer& operator=(const StaticServer&) = delete;

  // http://127.0.0.1:<port>/
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

  std::vector<Request> requests();

 private:
  void Serve();
  void Answer(int connection);

  std::string folder_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::mutex mutex_;
  std::vector<Request> requests_;
  std::thread thread_;  // last: started once the rest is ready
};

}  // namespace web
