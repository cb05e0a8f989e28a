/*
 * Sends HTTPS requests through one libcurl multi handle that a single worker thread drives. Send
 * wraps a request in a heap-allocated Job and queues it under the mutex; Run takes the queue over,
 * sets up an easy handle per job and owns the jobs in a map until libcurl reports them done.
 * Finish then parses the body if asked and posts the reply to the main-thread queue, where the
 * promise is fulfilled. Replies from answerInPlace skip the worker but leave through Finish too.
 */
#include "platform/net/HttpClient.h"

#include <curl/curl.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <fstream>
#include <map>
#include <sstream>

#include "platform/motion/MainThreadQueue.h"
#include "platform/net/NetworkActivity.h"
#include "platform/system/Log.h"

namespace Tessarine::Platform {

struct HttpClient::Job {
  HttpRequest request;
  Promise<HttpReply> promise;
  HttpReply reply;
  // In flight until the reply's completion has run on the main thread (or is dropped).
  std::shared_ptr<NetworkActivity::Mark> activity = std::make_shared<NetworkActivity::Mark>();
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  bool tooLarge = false;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  // The easy handle goes first, because libcurl keeps only a pointer to the header list and the
  // error buffer.
  ~Job() {
    if (easy) curl_easy_cleanup(easy);
    if (headers) curl_slist_free_all(headers);
  }
};

namespace {

// Runs once per received chunk, so the limit is checked against the sum before appending: a body
// of exactly 4,194,304 bytes passes, one byte more sets tooLarge, which Run turns into its own
// error text.
size_t WriteReply(char* data, size_t size, size_t count, void* user) {
  auto* job = static_cast<HttpClient::Job*>(user);
  const size_t n = size * count;
  if (job->reply.body.size() + n > HttpClient::MAX_REPLY_BYTES) {
    job->tooLarge = true;
    return 0;  // libcurl ends the transfer with a write error
  }
  job->reply.body.append(data, n);
  return n;
}

// Adds the extra CA certificates to the store libcurl has filled from the system's.
CURLcode AddExtraCa(CURL*, void* sslCtx, void* user) {
  const auto* pem = static_cast<const std::string*>(user);
  X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(sslCtx));
  BIO* bio = BIO_new_mem_buf(pem->data(), static_cast<int>(pem->size()));
  if (!bio) return CURLE_SSL_CERTPROBLEM;
  // Reads certificates until none can be parsed, so a malformed block ends the loop and those
  // before it stay added. The store takes its own reference, hence the free after each.
  while (X509* cert = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr)) {
    X509_STORE_add_cert(store, cert);
    X509_free(cert);
  }
  BIO_free(bio);
  return CURLE_OK;
}

void StartCurlOnce() {
  // The static makes the global start-up run once even with several clients; a failure is
  // remembered, so later constructors throw as well.
  static const bool started = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
  if (!started) throw std::runtime_error("libcurl could not start");
}

}  // namespace

HttpClient::HttpClient(MainThreadQueue& queue, std::string extraCaFile) : queue_(queue) {
  StartCurlOnce();
  if (!extraCaFile.empty()) {
    std::ifstream in(extraCaFile, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    extraCa_ = text.str();
    if (extraCa_.empty()) Log::Warn("the extra CA file could not be read: " + extraCaFile);
  }
  multi_ = curl_multi_init();
  if (!multi_) throw std::runtime_error("libcurl could not make a transfer set");
  // Started last: the worker reads multi_ and extraCa_ without a lock, so both must be final by
  // now.
  worker_ = std::thread([this] { Run(); });
}

HttpClient::~HttpClient() {
  // Set before the wakeup so that the woken worker sees it; the join must come before the cleanup
  // because Run uses the set until it returns.
  stopping_ = true;
  curl_multi_wakeup(static_cast<CURLM*>(multi_));
  worker_.join();
  curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

Task<HttpReply> HttpClient::Send(HttpRequest request) {
  auto job = std::make_unique<Job>();
  job->request = std::move(request);
  Task<HttpReply> task = job->promise.GetTask();
  ++*inFlight_;
  if (answerInPlace) {
    job->reply = answerInPlace(job->request);
    // Raised only to balance the decrement in Finish.
    ++awaitingNetwork_;
    Finish(std::move(job));
    return task;
  }
  ++awaitingNetwork_;
  {
    std::lock_guard lock(mutex_);
    incoming_.push_back(std::move(job));
  }
  // Cuts short the worker's poll of up to 100 ms. A wakeup sent before the poll begins still
  // counts, so the job isn't left waiting.
  curl_multi_wakeup(static_cast<CURLM*>(multi_));
  return task;
}

void HttpClient::OnBodyParsed(std::function<void(size_t bodyBytes)> hook) {
  std::lock_guard lock(mutex_);
  onBodyParsed_ = std::move(hook);
}

void HttpReply::ParseJsonBody() {
  std::optional<Json> parsed = ParseJson(body);
  json = parsed ? std::make_shared<const Json>(std::move(*parsed)) : nullptr;
}

void HttpClient::Finish(std::unique_ptr<Job> job) {
  // Status 0 means no reply came, so json stays null; error statuses such as 404 are parsed like a
  // 200.
  if (job->request.parseJson && job->reply.status != 0) {
    job->reply.ParseJsonBody();
    std::function<void(size_t)> hook;
    {
      std::lock_guard lock(mutex_);
      // Copied so that the hook runs without the mutex, which OnBodyParsed and Send also take.
      hook = onBodyParsed_;
    }
    if (hook) hook(job->reply.body.size());
  }
  --awaitingNetwork_;
  // The reply travels by value: nothing of the client is touched once it is posted.
  queue_.Post([promise = job->promise, reply = std::move(job->reply), count = inFlight_,
               activity = job->activity]() mutable {
    promise.SetResult(std::move(reply));
    --*count;
  });
}

void HttpClient::Run() {
  CURLM* multi = static_cast<CURLM*>(multi_);
  std::map<CURL*, std::unique_ptr<Job>> running;
  while (!stopping_) {
    std::vector<std::unique_ptr<Job>> fresh;
    {
      std::lock_guard lock(mutex_);
      fresh.swap(incoming_);
    }
    // The pointers given to libcurl below lead into the Job, which stays at its address when its
    // unique_ptr moves into the map.
    for (auto& job : fresh) {
      CURL* easy = curl_easy_init();
      job->easy = easy;
      if (!easy) {
        job->reply.error = "libcurl could not make a transfer";
        Finish(std::move(job));
        continue;
      }
      const HttpRequest& r = job->request;
      curl_easy_setopt(easy, CURLOPT_URL, r.url.c_str());
      curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
      curl_easy_setopt(easy, CURLOPT_VERBOSE, 0L);  // its output would show the headers
      curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https");
      curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
      curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
      if (!extraCa_.empty()) {
        curl_easy_setopt(easy, CURLOPT_SSL_CTX_FUNCTION, AddExtraCa);
        curl_easy_setopt(easy, CURLOPT_SSL_CTX_DATA, &extraCa_);
      }
      // Milliseconds, cut to a whole number: 30 becomes 30000. libcurl takes 0 as no limit.
      curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(r.timeoutSeconds * 1000));
      curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, job->errorBuffer);
      curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, WriteReply);
      curl_easy_setopt(easy, CURLOPT_WRITEDATA, job.get());
      if (r.followHttpsRedirects) {
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        // A sixth redirect fails the transfer, which gives a reply with status 0.
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
      } else {
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
      }
      if (r.method == HttpRequest::Method::Post) {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // libcurl doesn't copy the body; the explicit size lets it hold zero bytes.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, r.body.data());
      } else {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
      }
      // No "Expect: 100-continue" wait before the body.
      job->headers = curl_slist_append(job->headers, "Expect:");
      for (const auto& [name, value] : r.headers)
        job->headers = curl_slist_append(job->headers, (name + ": " + value).c_str());
      curl_easy_setopt(easy, CURLOPT_HTTPHEADER, job->headers);
      curl_easy_setopt(easy, CURLOPT_PRIVATE, job.get());
      curl_multi_add_handle(multi, easy);
      running.emplace(easy, std::move(job));
    }

    int still = 0;
    curl_multi_perform(multi, &still);
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
      if (msg->msg != CURLMSG_DONE) continue;
      CURL* easy = msg->easy_handle;
      // Read before the handle is removed, since removal invalidates msg.
      const CURLcode result = msg->data.result;
      curl_multi_remove_handle(multi, easy);
      auto it = running.find(easy);
      if (it == running.end()) continue;
      std::unique_ptr<Job> job = std::move(it->second);
      running.erase(it);
      // OK means that the transfer worked, whatever the HTTP status. On failure a partial body is
      // cleared, so no caller mistakes it for a whole one.
      if (result == CURLE_OK) {
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &job->reply.status);
      } else {
        job->reply.status = 0;
        job->reply.body.clear();
        job->reply.error = job->tooLarge ? "the reply is larger than the limit"
                                         : std::string(curl_easy_strerror(result)) +
                                               (job->errorBuffer[0] ? std::string(": ") + job->errorBuffer : "");
      }
      Finish(std::move(job));
    }
    curl_multi_poll(multi, nullptr, 0, 100, nullptr);
  }
  // Shutting down: what is still running is cancelled; its promises go unfulfilled and fault.
  for (auto& [easy, job] : running) curl_multi_remove_handle(multi, easy);
  // Destroys the jobs and their easy handles, which had to leave the set first.
  running.clear();
  std::lock_guard lock(mutex_);
  incoming_.clear();
}

}  // namespace Tessarine::Platform
