/*
 * Stands in for a cloud messaging service, with a device token, incoming messages and a permission
 * answer. Handlers are called from tasks posted to the main-thread queue, so none runs inside the
 * call that caused it. The token is settled on first use and then stays the same for the life of
 * the object.
 */
#include "platform/services/MessagingService.h"

#include "platform/system/Log.h"
#include "platform/motion/MainThreadQueue.h"
#include "platform/system/Random.h"
#include "platform/system/TextFiles.h"

namespace Tessarine::Platform {

std::string RandomHexId(Random& random, int length) {
  static constexpr char DIGITS[] = "0123456789abcdef";
  std::string id;
  id.reserve(static_cast<size_t>(length));
  for (int i = 0; i < length; ++i) id.push_back(DIGITS[random.Range(0, 16)]);
  return id;
}

namespace {

// Accepts 1 to 4096 visible ASCII characters. Spaces and line breaks are refused, so a kept file
// that ends in a newline does not count as a token.
bool IsTokenText(const std::string& text) {
  if (text.empty() || text.size() > 4096) return false;
  for (unsigned char c : text)
    if (c <= ' ' || c >= 0x7f) return false;
  return true;
}

}  // namespace

LocalMessagingService::LocalMessagingService(MainThreadQueue& queue, Random& random, std::filesystem::path dataFolder,
                                             std::string configuredToken, bool isPermissionGranted,
                                             FileSystem& fileSystem)
    : queue_(queue),
      random_(random),
      dataFolder_(std::move(dataFolder)),
      fileSystem_(fileSystem),
      token_(std::move(configuredToken)),
      isPermissionGranted_(isPermissionGranted) {}

const std::string& LocalMessagingService::token() {
  // A configured token wins and is never written to the file; next comes a valid kept one, then a
  // new one.
  if (!token_.empty()) return token_;
  const auto file = dataFolder_ / TOKEN_FILE_NAME;
  if (auto kept = TextFiles::Read(file); kept && IsTokenText(*kept)) {
    token_ = *kept;
    return token_;
  }
  token_ = RandomHexId(random_, 64);
  // A failed write is only logged: the new token serves this run, but the next run will not find
  // it in the file.
  if (const auto error = TryReplaceFileDurably(fileSystem_, file, token_, FileAccess::OwnerOnly))
    Log::Warn("messaging token not kept: " + std::string(error->what()));
  return token_;
}

void LocalMessagingService::SetTokenReceivedHandler(std::function<void(const std::string& token)> handler) {
  onToken_ = std::move(handler);
  // The queue can outlive this object. Tasks that use members hold this weak pointer and test it
  // first, because it expires when the object is destroyed.
  std::weak_ptr<char> life = life_;
  queue_.Post([this, life] {
    if (life.expired() || !onToken_) return;
    // The handler is looked up when the task runs, so replacing it before then sends the token to
    // the newer one.
    onToken_(token());
  });
}

void LocalMessagingService::SetMessageReceivedHandler(std::function<void(const MessagingMessage& message)> handler) {
  onMessage_ = std::move(handler);
}

void LocalMessagingService::RequestPermissionAsync(std::function<void(bool granted)> onDone) {
  ++permissionRequests_;
  // The answer is copied into the task, which touches no member and so needs no lifetime check.
  queue_.Post([onDone = std::move(onDone), granted = isPermissionGranted_] {
    if (onDone) onDone(granted);
  });
}

void LocalMessagingService::DeliverMessage(MessagingMessage message) {
  std::weak_ptr<char> life = life_;
  queue_.Post([this, life, message = std::move(message)] {
    // A message that finds no handler when its turn comes is dropped, not kept for a later
    // subscriber.
    if (life.expired() || !onMessage_) return;
    onMessage_(message);
  });
}

}  // namespace Tessarine::Platform
