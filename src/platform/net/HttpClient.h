#pragma once
// HTTPS requests over libcurl: many in flight on one worker thread, each one's reply handed to
// the main thread through the main-thread queue, so a frame never waits on the network. TLS peer
// and host-name checks are always on; an extra CA file may be trusted besides the system store.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/motion/Task.h"
#include "platform/system/Json.h"

namespace Tessarine::Platform {

class MainThreadQueue;

struct HttpRequest {
  enum class Method { Get, Post };
  Method method = Method::Post;
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  // Sent as is for a POST (an empty body is sent as an empty body).
  std::string body;
  double timeoutSeconds = 30;
  // Follow redirects, to https addresses only; off, a 3xx is the reply (so credentials never
  // travel to another address).
  bool followHttpsRedirects = false;
  // The reply's body is JSON for the caller to read: the worker parses it (ParseJson, with its
  // bounds) before handing the reply over, so a large reply never holds a frame.
  bool parseJson = false;
};

struct HttpReply {
  // The HTTP status; 0 when no reply came (refused, time-out, TLS failure, reply too large).
  long status = 0;
  std::string body;
  // Why no reply came; never holds a header or the body of the request.
  std::string error;
  // For a request with parseJson, once a reply came: the body's value, shared so that handing the
  // reply on never copies it on the main thread; null when the body is not JSON.
  std::shared_ptr<const Json> json;

  // Fills json from the body, as the worker does for a request with parseJson (a reader fed a
  // body's text gets the same value).
  void ParseJsonBody();
};

class HttpClient {
 public:
  // Replies larger than this fail.
  static constexpr size_t MAX_REPLY_BYTES = 4u << 20;

  // extraCaFile: a PEM file of certificates trusted besides the system's (empty: none).
  HttpClient(MainThreadQueue& queue, std::string extraCaFile = "");
  // Cancels what is in flight; their tasks fault.
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Starts a request; the task completes on the main thread with the reply (never faults while
  // the client lives).
  Task<HttpReply> Send(HttpRequest request);
  // When set, answers each request in place of the network (a harness's replies); the reply
  // still reaches the main thread through the queue, as one from the network does.
  std::function<HttpReply(const HttpRequest&)> answerInPlace;
  // Requests started and not yet handed back to the main thread.
  size_t inFlight() const { return inFlight_->load(); }
  // Requests whose reply (or failure) has not come back from the network yet.
  size_t awaitingNetwork() const { return awaitingNetwork_.load(); }
  // Has the worker call hook once it has parsed a reply's body, with the body's length: a test
  // sees which thread parses.
  void OnBodyParsed(std::function<void(size_t bodyBytes)> hook);

 struct Job;  // one request on its way (HttpClient.cpp)

 private:
  void Run();
  // Where every reply leaves the worker: posted to the main thread, which completes its task.
  void Finish(std::unique_ptr<Job> job);

  MainThreadQueue& queue_;
  std::string extraCa_;
  std::mutex mutex_;
  std::vector<std::unique_ptr<Job>> incoming_;
  std::function<void(size_t)> onBodyParsed_;  // under mutex_
  // Shared with the posted completions, which may run after the client has gone.
  std::shared_ptr<std::atomic<size_t>> inFlight_ = std::make_shared<std::atomic<size_t>>(0);
  std::atomic<size_t> awaitingNetwork_{0};
  std::atomic<bool> stopping_{false};
  void* multi_ = nullptr;
  std::thread worker_;
};

}  // namespace Tessarine::Platform
