#include <curl/curl.h>

#include <cmath>
#include <cstdint>
#include <mutex>

#include "platform/console.h"
#include "platform/https.h"

namespace qv::platform {
namespace {

void global_init_once() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// One easy handle per thread, kept for the thread's life: its connection cache
// gives keep-alive, and no TLS state crosses threads.
class ThreadHandle {
 public:
  ThreadHandle() : curl_(curl_easy_init()) {}
  ~ThreadHandle() {
    if (curl_ != nullptr) curl_easy_cleanup(curl_);
  }
  ThreadHandle(const ThreadHandle&) = delete;
  ThreadHandle& operator=(const ThreadHandle&) = delete;
  // The handle with every option back at its default; open connections stay.
  CURL* fresh() {
    if (curl_ != nullptr) curl_easy_reset(curl_);
    return curl_;
  }

 private:
  CURL* curl_;
};

struct Transfer {
  CURL* curl;
  std::string body;
  std::stop_token stop;
  bool sized = false;
};

// Runs inside curl's C frames: nothing may throw out of it.
size_t on_body(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const size_t n = size * count;
  if (n > MAX_BODY_BYTES - transfer->body.size()) return 0;  // aborts the transfer
  try {
    if (!transfer->sized) {
      // A body of announced length is held in one block of that size: grown
      // step by step, a large one would pass through blocks of half its size
      // and more, each copied into the next.
      transfer->sized = true;
      curl_off_t length = -1;
      if (curl_easy_getinfo(transfer->curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) ==
              CURLE_OK &&
          length > 0 && static_cast<std::uint64_t>(length) <= MAX_BODY_BYTES) {
        transfer->body.reserve(static_cast<size_t>(length));
      }
    }
    transfer->body.append(data, n);
  } catch (...) {
    return 0;
  }
  return n;
}

// Ctrl+C or the caller's stop ends a request at once instead of after its
// time-out (curl asks at least once a second, also while nothing arrives).
int on_progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto* transfer = static_cast<const Transfer*>(user);
  return interrupt_requested() || transfer->stop.stop_requested() ? 1 : 0;
}

}  // namespace

HttpsResponse https_get(const std::string& url, const Headers& headers, double timeout_s,
                        std::stop_token stop) {
  global_init_once();
  HttpsResponse result;
  if (stop.stop_requested()) return result;
  thread_local ThreadHandle handle;
  CURL* curl = handle.fresh();
  if (curl == nullptr) return result;

  curl_slist* list = nullptr;
  for (const auto& [name, value] : headers)
    list = curl_slist_append(list, (name + ": " + value).c_str());

  Transfer transfer{curl, {}, std::move(stop)};
  long timeout_ms = std::lround(timeout_s * 1000.0);
  long timeout_whole_s = std::max(1L, std::lround(std::ceil(timeout_s)));
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, list);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 0L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 0L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeout_ms);
  // A stall of `timeout` with no byte received ends the request: a time-out on
  // each wait for data rather than on the whole transfer.
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, timeout_whole_s);
  // ...and the deadline on the whole transfer, for a peer that never quite stalls.
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, std::lround(request_deadline_s(timeout_s) * 1000.0));
  // Refused before any byte of the body when the announced length is too large.
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(MAX_BODY_BYTES));
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, on_progress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, on_body);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);

  CURLcode rc = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  if (status > 0) {
    result.status = static_cast<int>(status);
    result.complete = rc == CURLE_OK;
  }
  if (status > 0) result.body = std::move(transfer.body);
  curl_slist_free_all(list);
  return result;
}

}  // namespace qv::platform
