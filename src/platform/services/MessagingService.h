#pragma once
// Cloud messaging: the device's push token, received messages and the notification permission
// request. Handlers and answers run on the main thread.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/system/DurableFile.h"

namespace Tessarine::Platform {

class MainThreadQueue;
class Random;

struct MessagingMessage {
  std::string from;
  std::string messageId;
  std::map<std::string, std::string> data;  // the sender's key-value payload
};

class MessagingService {
 public:
  virtual ~MessagingService() = default;
  // The handler hears the current token once subscribed and every later change.
  virtual void SetTokenReceivedHandler(std::function<void(const std::string& token)> handler) = 0;
  virtual void SetMessageReceivedHandler(std::function<void(const MessagingMessage& message)> handler) = 0;
  // Asks the user; the answer comes once the request has finished, whatever its outcome.
  virtual void RequestPermissionAsync(std::function<void(bool granted)> onDone) = 0;
};

// The desktop stand-in: the token is the configured one, or one generated on first use and kept
// (readable by the user only) in the data folder; the permission answer is configured.
class LocalMessagingService final : public MessagingService {
 public:
  static constexpr const char* TOKEN_FILE_NAME = "messaging-token";

  // A token made here is written through fileSystem.
  LocalMessagingService(MainThreadQueue& queue, Random& random, std::filesystem::path dataFolder,
                        std::string configuredToken, bool isPermissionGranted,
                        FileSystem& fileSystem = FileSystem::Real());

  void SetTokenReceivedHandler(std::function<void(const std::string& token)> handler) override;
  void SetMessageReceivedHandler(std::function<void(const MessagingMessage& message)> handler) override;
  void RequestPermissionAsync(std::function<void(bool granted)> onDone) override;

  // Hands a message to the subscribed handler at the next frame (a local sender, tests).
  void DeliverMessage(MessagingMessage message);
  // The device token, made on first use.
  const std::string& token();
  int permissionRequestCount() const { return permissionRequests_; }

 private:
  MainThreadQueue& queue_;
  Random& random_;
  std::filesystem::path dataFolder_;
  FileSystem& fileSystem_;
  std::string token_;
  bool isPermissionGranted_;
  int permissionRequests_ = 0;
  std::function<void(const std::string&)> onToken_;
  std::function<void(const MessagingMessage&)> onMessage_;
  std::shared_ptr<char> life_ = std::make_shared<char>(0);
};

// Lower-case hexadecimal identifier of the given length, drawn from random.
std::string RandomHexId(Random& random, int length);

}  // namespace Tessarine::Platform
