#pragma once
// A secure websocket (wss) client over Boost.Beast: its own I/O thread connects, reads and
// writes, and queues what happens (open, message, error, close) for the main thread, which
// drains the queue once a frame. TLS peer, SNI and host-name checks are always on; an extra CA
// file may be trusted besides the system store.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace Tessarine::Platform {

struct WebSocketOptions {
  std::string host;
  uint16_t port = 443;
  // A PEM file of certificates trusted besides the system's (empty: none).
  std::string extraCaFile;
  // A received message longer than this is dropped with a log line; the connection stays.
  size_t maxMessageBytes = 64 * 1024;
};

class WebSocketClient {
 public:
  // The close code reported for a close frame without a code, and for a loss without a close frame.
  static constexpr int CLOSE_NO_STATUS = 1005;
  static constexpr int CLOSE_ABNORMAL = 1006;

  explicit WebSocketClient(WebSocketOptions options);
  // Starts closing when still open and returns at once.
  ~WebSocketClient();
  WebSocketClient(const WebSocketClient&) = delete;
  WebSocketClient& operator=(const WebSocketClient&) = delete;

  // The handlers, run on the main thread by DispatchEvents.
  std::function<void()> onOpen;
  // A whole text message within the size limit; binary messages and longer ones are dropped.
  std::function<void(const std::string& text)> onMessage;
  std::function<void(const std::string& error)> onError;
  std::function<void(int code)> onClose;

  // Starts connecting; returns at once.
  void Connect();
  // Queues one text frame; dropped before the connection is open and once closing has begun.
  void Send(std::string text);
  // Starts the closing handshake and returns at once; nothing queued reaches a handler after it.
  void Close();
  // Runs the handlers of what the I/O thread queued, in order; stops as soon as Close is called.
  void DispatchEvents();
  // Whether the connection is open (the open event may still be waiting in the queue).
  bool IsOpen() const;
  // Whether the connection has ended: refused, lost, or closed by both sides (after Close, once
  // the server has answered it or the close limit has passed).
  bool HasEnded() const;
  // The messages the I/O thread has received so far, dispatched or not.
  size_t messagesReceived() const;

  struct Impl;

 private:
  std::shared_ptr<Impl> impl_;
  std::thread thread_;
  std::shared_ptr<std::atomic<bool>> threadDone_ = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace Tessarine::Platform
