#pragma once
// Clients of the development servers that behave as no game does: a bare TCP connection that
// says nothing, a websocket that stops reading, an HTTPS request by hand. All blocking, on the
// test's thread, each read bounded by a generous real time-out.
#include <sys/socket.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "core/Helper.h"
#include "devserver/StandInServices.h"
#include "platform/system/Json.h"

namespace Tessarine::Tests::Raw {

namespace asio = boost::asio;
namespace beast = boost::beast;
using tcp = asio::ip::tcp;

// Long enough for any busy machine; a test waits for the event, this only ends a hung one.
inline constexpr auto PATIENCE = std::chrono::seconds(30);

inline tcp::endpoint Loopback(uint16_t port) { return {asio::ip::make_address("127.0.0.1"), port}; }

// Runs one asynchronous operation of a stream on io to its end; the stream's expiry (PATIENCE)
// bounds it, since blocking reads would wait for ever on a server that never answers.
template <class Start>
beast::error_code Await(asio::io_context& io, Start start) {
  beast::error_code result;
  bool done = false;
  start([&](const beast::error_code& e, size_t = 0) {
    result = e;
    done = true;
  });
  io.restart();
  while (!done && io.run_one() > 0) {
  }
  return result;
}

// Whether the server ends the connection (EOF or reset) before PATIENCE, reading and dropping
// whatever comes.
inline bool EndedByServer(beast::tcp_stream& stream) {
  stream.expires_after(PATIENCE);
  char data[4096];
  beast::error_code e;
  while (!e) e = Await(static_cast<asio::io_context&>(stream.get_executor().context()),
                       [&](auto done) { stream.async_read_some(asio::buffer(data), done); });
  return e != beast::error::timeout;
}

// A TLS connection to one of the servers, trusting its CA.
struct Tls {
  Tls(asio::io_context& io, const DevServer::Certificates& certificates, uint16_t port, bool handshake = true)
      : context(asio::ssl::context::tls_client), stream(io, Context(context, certificates)) {
    beast::get_lowest_layer(stream).expires_after(PATIENCE);
    beast::get_lowest_layer(stream).connect(Loopback(port));
    if (handshake) {
      SSL_set_tlsext_host_name(stream.native_handle(), "localhost");
      stream.handshake(asio::ssl::stream_base::client);
    }
  }
  static asio::ssl::context& Context(asio::ssl::context& context, const DevServer::Certificates& certificates) {
    context.load_verify_file(certificates.caFile.string());
    context.set_verify_mode(asio::ssl::verify_peer);
    return context;
  }
  asio::ssl::context context;
  beast::ssl_stream<beast::tcp_stream> stream;
};

// A signed-in websocket client under the test's control: it reads only when told.
struct Socket {
  Socket(asio::io_context& io, const DevServer::Certificates& certificates, uint16_t port, int receiveBuffer = 0)
      : io(io), context(asio::ssl::context::tls_client), ws(io, Tls::Context(context, certificates)) {
    auto& tcpStream = beast::get_lowest_layer(ws);
    tcpStream.socket().open(tcp::v4());
    if (receiveBuffer > 0) tcpStream.socket().set_option(asio::socket_base::receive_buffer_size(receiveBuffer));
    tcpStream.expires_after(PATIENCE);
    tcpStream.connect(Loopback(port));
    SSL_set_tlsext_host_name(ws.next_layer().native_handle(), "localhost");
    ws.next_layer().handshake(asio::ssl::stream_base::client);
    ws.handshake("localhost", "/");
  }
  void Send(const std::string& text) {
    beast::get_lowest_layer(ws).expires_after(PATIENCE);
    ws.text(true);
    ws.write(asio::buffer(text));
  }
  void Send(const char* text) { Send(std::string(text)); }
  void Send(const Platform::Json& frame) { Send(frame.dump()); }
  // The next frame; "" once the connection has ended (closeCode then holds the server's code).
  std::string Read() {
    beast::get_lowest_layer(ws).expires_after(PATIENCE);
    beast::flat_buffer buffer;
    const beast::error_code e = Await(io, [&](auto done) { ws.async_read(buffer, done); });
    if (e) {
      closeCode = ws.reason().code;
      return "";
    }
    return beast::buffers_to_string(buffer.data());
  }
  // Reads until a frame with the command comes; its JSON, or null when the connection ends.
  Platform::Json ReadUntil(const std::string& command) {
    for (std::string text = Read(); !text.empty(); text = Read()) {
      const auto frame = Platform::Json::parse(text, nullptr, false);
      if (frame.is_object() && frame.value("command", "") == command) return frame;
    }
    return nullptr;
  }
  void SignIn(const std::string& id, const std::string& salt) {
    Send(Platform::Json{{"command", "auth"},
                        {"data", {{"key", Core::Helper::ConvertToMD5(id + salt)}, {"player_id", id}, {"player_name", id}}}});
  }
  asio::io_context& io;
  asio::ssl::context context;
  beast::websocket::stream<beast::ssl_stream<beast::tcp_stream>> ws;
  int closeCode = 0;
};

// One HTTPS POST with a Basic credential; the status and body of the answer.
inline std::pair<int, std::string> Post(asio::io_context& io, const DevServer::Certificates& certificates, uint16_t port,
                                        const std::string& target, const std::string& authorization,
                                        const std::string& body) {
  Tls tls(io, certificates, port);
  namespace http = beast::http;
  http::request<http::string_body> request(http::verb::post, target, 11);
  request.set(http::field::host, "localhost");
  request.set(http::field::authorization, authorization);
  request.set(http::field::content_type, "application/json");
  request.body() = body;
  request.prepare_payload();
  http::write(tls.stream, request);
  beast::flat_buffer buffer;
  http::response<http::string_body> response;
  http::read(tls.stream, buffer, response);
  return {static_cast<int>(response.result_int()), response.body()};
}

// What f gives once the server takes the connection: a server at its connection limit, or still
// noticing connections already closed, closes new ones at once.
template <class F>
auto Eventually(F f) {
  const auto deadline = std::chrono::steady_clock::now() + PATIENCE;
  while (std::chrono::steady_clock::now() < deadline) {
    try {
      return f();
    } catch (const std::exception&) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  return f();
}

// A field of /proc/self/status ("Threads", "VmRSS" in kB, ...).
inline long ProcStatus(const std::string& field) {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
  return -1;
}

}  // namespace Tessarine::Tests::Raw
