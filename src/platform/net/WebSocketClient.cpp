#include "platform/net/WebSocketClient.h"

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <atomic>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <algorithm>
#include <chrono>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/net/NetworkActivity.h"
#include "platform/system/Log.h"

namespace Tessarine::Platform {

namespace asio = boost::asio;
namespace ssl = boost::asio::ssl;
namespace beast = boost::beast;
namespace websocket = boost::beast::websocket;
using tcp = asio::ip::tcp;

namespace {

// Runs forward and may skip steps; nothing leaves Ended, because the moves to Connecting, Open and
// Closing are compare-exchanges that expect an earlier state.
enum class State { Idle, Connecting, Open, Closing, Ended };

struct Event {
  enum class Kind { Open, Message, Dropped, Error, Close };
  Kind kind;
  std::string text;
  int code = 0;
};

// Covers lookup, TCP, TLS and websocket handshake together: the timer is set once in Start and
// cancelled in OnOpen.
constexpr auto CONNECT_TIME_LIMIT = std::chrono::seconds(30);
// How long a started close waits for the server's answer before the socket is dropped.
constexpr auto CLOSE_TIME_LIMIT = std::chrono::seconds(2);

// Takes the I/O threads of forgotten clients, which end on their own within the close limit: joined
// as later ones come in, and the rest at exit, so that no thread outlives the program's end.
class ThreadReaper {
 public:
  static ThreadReaper& Instance() {
    static ThreadReaper reaper;
    return reaper;
  }
  // A thread sets done as its last act, so joining it here hardly waits; threads still running
  // stay in the list.
  void Keep(std::thread thread, std::shared_ptr<std::atomic<bool>> done) {
    std::lock_guard lock(mutex_);
    std::erase_if(threads_, [](Entry& e) {
      if (!e.done->load()) return false;
      e.thread.join();
      return true;
    });
    threads_.push_back({std::move(thread), std::move(done)});
  }
  ~ThreadReaper() {
    for (Entry& e : threads_)
      if (e.thread.joinable()) e.thread.join();
  }

 private:
  struct Entry {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
  };
  std::mutex mutex_;
  std::vector<Entry> threads_;
};

}  // namespace

struct WebSocketClient::Impl : std::enable_shared_from_this<WebSocketClient::Impl> {
  WebSocketOptions options;
  asio::io_context io;
  ssl::context tls{ssl::context::tls_client};
  tcp::resolver resolver{io};
  websocket::stream<beast::ssl_stream<beast::tcp_stream>> ws{io, tls};
  asio::steady_timer deadline{io};
  beast::flat_buffer readBuffer;
  bool isDroppingMessage = false;  // I/O thread only: the message being read went over the limit
  std::deque<std::string> outbox;  // I/O thread only
  bool writing = false;            // I/O thread only

  std::atomic<State> state{State::Idle};
  std::atomic<bool> closedByOwner{false};
  std::atomic<size_t> messagesReceived{0};
  // In flight from Connect until the connection ends or its owner closes it.
  NetworkActivity::Mark activity{false};
  std::mutex mutex;
  std::vector<Event> events;

  explicit Impl(WebSocketOptions o) : options(std::move(o)) {}

  void Queue(Event event) {
    std::lock_guard lock(mutex);
    events.push_back(std::move(event));
  }

  // The end of the connection, reported once.
  void End(int code, const std::string& error) {
    if (state.exchange(State::Ended) == State::Ended) return;
    activity.End();
    deadline.cancel();
    if (!error.empty()) Queue({Event::Kind::Error, error});
    Queue({Event::Kind::Close, "", code});
    beast::error_code ignored;
    beast::get_lowest_layer(ws).socket().close(ignored);
  }

  void Fail(const char* stage, const beast::error_code& ec) {
    End(WebSocketClient::CLOSE_ABNORMAL, std::string(stage) + ": " + ec.message());
  }

  void Start() {
    beast::error_code ec;
    tls.set_default_verify_paths(ec);
    if (!options.extraCaFile.empty()) tls.load_verify_file(options.extraCaFile, ec);
    if (ec) return Fail("trust store", ec);
    tls.set_verify_mode(ssl::verify_peer);
    ws.next_layer().set_verify_mode(ssl::verify_peer);
    ws.next_layer().set_verify_callback(ssl::host_name_verification(options.host));
    if (!SSL_set_tlsext_host_name(ws.next_layer().native_handle(), options.host.c_str()))
      return Fail("server name", beast::error_code(static_cast<int>(::ERR_get_error()), asio::error::get_ssl_category()));
    // No size limit that would end the connection: a message over the limit is read in pieces
    // and dropped (Read), so that one long message costs the player nothing but that message.
    ws.read_message_max(0);
    ws.set_option(websocket::stream_base::timeout::suggested(beast::role_type::client));
    // The request carries the handshake's own headers only.
    ws.set_option(websocket::stream_base::decorator(
        [](websocket::request_type& request) { request.erase(beast::http::field::user_agent); }));

    deadline.expires_after(CONNECT_TIME_LIMIT);
    deadline.async_wait([self = shared_from_this()](const beast::error_code& e) {
      if (!e) self->End(WebSocketClient::CLOSE_ABNORMAL, "connecting took too long");
    });
    resolver.async_resolve(options.host, std::to_string(options.port),
                           [self = shared_from_this()](const beast::error_code& e, tcp::resolver::results_type found) {
                             if (e) return self->Fail("resolve", e);
                             self->OnResolved(found);
                           });
  }

  bool Stopped() const { return state.load() == State::Ended; }

  void OnResolved(const tcp::resolver::results_type& found) {
    // A step can succeed just before the deadline fires and have its handler run afterwards;
    // without this check it would carry on with a closed socket.
    if (Stopped()) return;
    beast::get_lowest_layer(ws).async_connect(found, [self = shared_from_this()](const beast::error_code& e,
                                                                                 const tcp::endpoint&) {
      if (e) return self->Fail("connect", e);
      if (self->Stopped()) return;
      self->ws.next_layer().async_handshake(ssl::stream_base::client, [self](const beast::error_code& e2) {
        if (e2) return self->Fail("tls", e2);
        if (self->Stopped()) return;
        // The default port is left out: 8443 gives host:8443, 443 the bare host.
        const std::string hostHeader =
            self->options.port == 443 ? self->options.host : self->options.host + ":" + std::to_string(self->options.port);
        self->ws.async_handshake(hostHeader, "/", [self](const beast::error_code& e3) {
          if (e3) return self->Fail("handshake", e3);
          self->OnOpen();
        });
      });
    });
  }

  void OnOpen() {
    // A failed exchange puts the real state into expected: Closing when Close came first, Ended
    // when nothing is left to do.
    State expected = State::Connecting;
    if (!state.compare_exchange_strong(expected, State::Open)) {
      // The owner closed while the handshake ran.
      if (expected == State::Closing) StartClose();
      return;
    }
    deadline.cancel();
    Queue({Event::Kind::Open});
    Read();
    Write();
  }

  // Reads a message piece by piece: no more than the limit is ever held, and a message over it
  // is read to its end and dropped, as is a binary one (the protocol is text).
  void Read() {
    const size_t room = options.maxMessageBytes + 1 - std::min(readBuffer.size(), options.maxMessageBytes);
    ws.async_read_some(readBuffer, room, [self = shared_from_this()](const beast::error_code& e, size_t) {
      if (e == websocket::error::closed) {
        const int code = self->ws.reason().code == websocket::close_code::none ? WebSocketClient::CLOSE_NO_STATUS
                                                                                : self->ws.reason().code;
        return self->End(code, "");
      }
      if (e) return self->Fail("read", e);
      if (self->readBuffer.size() > self->options.maxMessageBytes) {
        self->isDroppingMessage = true;
        self->readBuffer.consume(self->readBuffer.size());
      }
      if (self->ws.is_message_done()) {
        if (self->isDroppingMessage)
          self->Queue({Event::Kind::Dropped, "a message over " + std::to_string(self->options.maxMessageBytes) +
                                                 " bytes dropped"});
        else if (!self->ws.got_text())
          self->Queue({Event::Kind::Dropped, "a binary message dropped"});
        else {
          self->Queue({Event::Kind::Message, beast::buffers_to_string(self->readBuffer.data())});
          ++self->messagesReceived;
        }
        self->readBuffer.consume(self->readBuffer.size());
        self->isDroppingMessage = false;
      }
      self->Read();
    });
  }

  // Beast allows one write at a time. If "b" is sent while "a" is in flight, it waits in outbox
  // until the handler pops "a" and calls Write again. The front string must stay in place until
  // then, since asio::buffer only points at it; push_back on a deque does not move it.
  void Write() {
    if (writing || outbox.empty() || state.load() != State::Open) return;
    writing = true;
    ws.text(true);
    ws.async_write(asio::buffer(outbox.front()), [self = shared_from_this()](const beast::error_code& e, size_t) {
      self->writing = false;
      if (e) return self->Fail("write", e);
      self->outbox.pop_front();
      self->Write();
    });
  }

  // On the I/O thread: the closing handshake when open, else the socket goes at once.
  void StartClose() {
    if (Stopped()) return;
    resolver.cancel();
    if (!ws.is_open()) return End(WebSocketClient::CLOSE_NO_STATUS, "");
    deadline.expires_after(CLOSE_TIME_LIMIT);
    deadline.async_wait([self = shared_from_this()](const beast::error_code& e) {
      if (!e) self->End(WebSocketClient::CLOSE_ABNORMAL, "");
    });
    // The handler only keeps this alive. The end is reported by the pending Read, which fails or
    // sees the close, or by the deadline when OnOpen led here and no read was started.
    ws.async_close(websocket::close_code::normal, [self = shared_from_this()](const beast::error_code&) {});
  }
};

WebSocketClient::WebSocketClient(WebSocketOptions options) : impl_(std::make_shared<Impl>(std::move(options))) {}

WebSocketClient::~WebSocketClient() {
  Close();
  // Destroying a joinable std::thread terminates the program, and joining here would wait for the
  // network.
  if (thread_.joinable()) ThreadReaper::Instance().Keep(std::move(thread_), threadDone_);
}

void WebSocketClient::Connect() {
  State expected = State::Idle;
  if (!impl_->state.compare_exchange_strong(expected, State::Connecting)) return;
  impl_->activity.Begin();
  asio::post(impl_->io, [self = impl_] { self->Start(); });
  // The thread keeps the connection's state alive until its last operation has finished, so
  // that neither closing nor destroying the client waits for the network.
  thread_ = std::thread([self = impl_, done = threadDone_]() mutable {
    self->io.run();
    self.reset();
    done->store(true);
  });
}

void WebSocketClient::Send(std::string text) {
  if (impl_->state.load() != State::Open || impl_->closedByOwner.load()) return;
  asio::post(impl_->io, [self = impl_, text = std::move(text)]() mutable {
    self->outbox.push_back(std::move(text));
    self->Write();
  });
}

void WebSocketClient::Close() {
  if (impl_->closedByOwner.exchange(true)) return;
  impl_->activity.End();  // nothing it receives from now on reaches a handler
  State state = impl_->state.load();
  if (state == State::Idle) {
    impl_->state = State::Ended;
    return;
  }
  while ((state == State::Connecting || state == State::Open) &&
         !impl_->state.compare_exchange_weak(state, State::Closing)) {
  }
  if (state == State::Open) asio::post(impl_->io, [self = impl_] { self->StartClose(); });
  else if (state == State::Connecting)
    // The running step sees Closing: a finished handshake closes at once, others end here.
    asio::post(impl_->io, [self = impl_] {
      self->resolver.cancel();
      beast::error_code ignored;
      if (self->state.load() == State::Closing && !self->ws.is_open())
        beast::get_lowest_layer(self->ws).socket().cancel(ignored);
    });
}

void WebSocketClient::DispatchEvents() {
  std::vector<Event> events;
  {
    std::lock_guard lock(impl_->mutex);
    events.swap(impl_->events);
  }
  // Keeps the state alive should a handler destroy this client.
  const std::shared_ptr<Impl> impl = impl_;
  for (const Event& event : events) {
    if (impl->closedByOwner.load()) return;
    switch (event.kind) {
      case Event::Kind::Open:
        if (onOpen) onOpen();
        break;
      case Event::Kind::Message:
        if (onMessage) onMessage(event.text);
        break;
      case Event::Kind::Dropped:
        Log::Warn("websocket: " + event.text);
        break;
      case Event::Kind::Error:
        if (onError) onError(event.text);
        break;
      case Event::Kind::Close:
        if (onClose) onClose(event.code);
        break;
    }
  }
}

bool WebSocketClient::IsOpen() const { return impl_->state.load() == State::Open; }

bool WebSocketClient::HasEnded() const { return impl_->state.load() == State::Ended; }

size_t WebSocketClient::messagesReceived() const { return impl_->messagesReceived.load(); }

}  // namespace Tessarine::Platform
