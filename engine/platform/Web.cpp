/*
 * Runs HTTP GETs on libcurl's multi interface, driven from a frame loop. Get either hands an easy
 * handle to the multi handle or parks a refused request; Step moves the transfers on, passes each
 * ended one to Finish to fill in its result, and then completes the requests. While a transfer
 * runs, libcurl holds raw pointers into its WebTransfer, so that object has to stay at one address
 * until its easy handle is cleaned up. No lock guards the two lists, so Get and Step belong on one
 * thread.
 */
#include "engine/platform/Web.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/platform/Url.h"

namespace engine {

// One running transfer: the easy handle, the request it fills and the limit its write callback enforces.
struct WebTransfer {
  // Shared with the caller, so the request outlives the transfer and stays valid even if the
  // caller drops its own pointer.
  WebRequestPtr request;
  CURL* easy = nullptr;
  std::string body;
  size_t maxBytes = 0;
  // Tells a refusal by WriteBody apart from other write errors, since libcurl reports both with
  // the same code.
  bool overLimit = false;
  char errorText[CURL_ERROR_SIZE] = {};
};

namespace {

CURLM* Multi(void* aMulti) { return static_cast<CURLM*>(aMulti); }

// Refusing more bytes than the limit here catches bodies of unknown length too, which CURLOPT_MAXFILESIZE misses.
size_t WriteBody(char* aData, size_t aSize, size_t aCount, void* aTransfer) {
  // The body never grows past maxBytes, so the subtraction below cannot wrap. With a limit of 100
  // and 90 bytes held, a block of 20 exceeds the 10 left and is refused whole; the body stays at
  // 90.
  auto* transfer = static_cast<WebTransfer*>(aTransfer);
  const size_t bytes = aSize * aCount;
  std::string& body = transfer->body;
  if (bytes > transfer->maxBytes - body.size()) {
    transfer->overLimit = true;
    return 0;  // makes libcurl end the transfer with CURLE_WRITE_ERROR
  }
  body.append(aData, bytes);
  return bytes;
}

// Several Web objects may be built, even on different threads; the flag lets just the first one
// set libcurl up.
void InitialiseCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string DescribeFailure(const WebTransfer& aTransfer, CURLcode aResult) {
  // Tested first because a refused block would otherwise read as a plain write error. Both ways of
  // hitting the limit, the declared length and the bytes counted, give the same message.
  if (aTransfer.overLimit || aResult == CURLE_FILESIZE_EXCEEDED) {
    return "response larger than the limit of " + std::to_string(aTransfer.maxBytes) + " bytes";
  }
  std::string text = curl_easy_strerror(aResult);
  // The error buffer stays empty when libcurl has no detail to add to the general text.
  if (aTransfer.errorText[0] != '\0') text += std::string(": ") + aTransfer.errorText;
  return text;
}

}  // namespace

Web::Web(WebConfig aConfig) : config_(std::move(aConfig)) {
  // Has to come before any other libcurl call, curl_multi_init included.
  InitialiseCurlOnce();
  multi_ = curl_multi_init();
  if (multi_ == nullptr) Log::Error("Web: cannot create the transfer set; every request will fail");
}

Web::~Web() {
  // Transfers still running are dropped without completing: their callbacks belong to a frame loop that is
  // shutting down and must not run from here.
  for (auto& transfer : transfers_) {
    // libcurl wants each easy handle taken out of the set before it is cleaned up, and the set
    // itself cleaned up last. If multi_ is null this loop has nothing to do, as Get then refuses
    // every request.
    curl_multi_remove_handle(Multi(multi_), transfer->easy);
    curl_easy_cleanup(transfer->easy);
  }
  if (multi_ != nullptr) curl_multi_cleanup(Multi(multi_));
}

WebRequestPtr Web::Get(const std::string& aUrl, WebRequestKind aKind) {
  auto request = std::make_shared<WebRequest>(aUrl, aKind);
  // Get returns a request in every case, never null. A refused one waits in refused_ until the
  // next Step, which leaves the caller time to attach its completion callback.
  const auto refuse = [&](std::string aReason) {
    request->error_ = std::move(aReason);
    if (aKind == WebRequestKind::Image) request->image_ = PlaceholderImage();
    Log::Warning("Web: request for " + UrlForLog(aUrl) + " refused: " + request->error_);
    refused_.push_back(request);
    return request;
  };
  if (std::string problem = FindUrlProblem(aUrl, {"https", "http"}); !problem.empty()) return refuse(problem);
  CURL* easy = curl_easy_init();
  if (multi_ == nullptr || easy == nullptr) {
    if (easy != nullptr) curl_easy_cleanup(easy);
    return refuse("cannot create a transfer");
  }

  // Held by pointer so that growing transfers_ moves only the pointer; the addresses given to
  // libcurl below stay valid.
  auto transfer = std::make_unique<WebTransfer>();
  transfer->request = request;
  transfer->easy = easy;
  transfer->maxBytes = aKind == WebRequestKind::Image ? config_.maxImageBytes : config_.maxTextBytes;

  // libcurl copies string options, so aUrl need not outlive this call. The error buffer and the
  // write target are not copied.
  curl_easy_setopt(easy, CURLOPT_URL, aUrl.c_str());
  // Lets Step get from a finished easy handle back to its WebTransfer.
  curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, WriteBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
  // Keeps libcurl from using signals for its timeouts, which would affect the whole process.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  // Only web schemes, for the first address and for every redirect.
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, config_.maxRedirects);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, config_.verifyTls ? 1L : 0L);
  // 2 requires the certificate to name the host asked for; the peer check alone would accept a
  // valid certificate of another host.
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, config_.verifyTls ? 2L : 0L);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, config_.connectTimeoutSeconds);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT, config_.timeoutSeconds);
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, config_.lowSpeedBytesPerSecond);
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, config_.lowSpeedSeconds);
  // A declared length over the limit ends the transfer before any byte of the body is read.
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer->maxBytes));
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(easy, CURLOPT_USERAGENT, config_.userAgent.c_str());
  if (!config_.noProxy.empty()) curl_easy_setopt(easy, CURLOPT_NOPROXY, config_.noProxy.c_str());

  if (curl_multi_add_handle(Multi(multi_), easy) != CURLM_OK) {
    // The easy handle goes first, while the WebTransfer it points into is still alive; that one is
    // freed on return.
    curl_easy_cleanup(easy);
    return refuse("cannot start the transfer");
  }
  transfers_.push_back(std::move(transfer));
  return request;
}

void Web::Step() {
  // Requests refused in Get complete here, so every answer arrives from a frame step.
  std::vector<WebRequestPtr> finished = std::move(refused_);
  refused_.clear();

  if (multi_ != nullptr && !transfers_.empty()) {
    int running = 0;
    curl_multi_perform(Multi(multi_), &running);
    int queued = 0;
    // Several transfers can end in one step, so the queue is read until it is empty.
    while (CURLMsg* message = curl_multi_info_read(Multi(multi_), &queued)) {
      if (message->msg != CURLMSG_DONE) continue;
      WebTransfer* transfer = nullptr;
      curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
      // Must run before the handle is removed and cleaned up: the message is no longer valid after
      // removal, and Finish still asks the handle for the status code.
      Finish(*transfer, message->data.result);
      // Keeps the request alive past the erase below, which destroys the WebTransfer.
      finished.push_back(transfer->request);
      curl_multi_remove_handle(Multi(multi_), transfer->easy);
      curl_easy_cleanup(transfer->easy);
      transfers_.erase(std::find_if(transfers_.begin(), transfers_.end(),
                                    [&](const auto& aOwned) { return aOwned.get() == transfer; }));
    }
  }
  // Callbacks may start new requests; they run only after the transfer set is consistent again.
  for (auto& request : finished) request->Complete();
}

// Requests whose callbacks are running in Step have already left both lists and no longer count.
size_t Web::pendingCount() const { return transfers_.size() + refused_.size(); }

// Turns the outcome of a transfer into the request's final fields. A transport failure takes
// precedence over the HTTP status, and an empty error_ is what marks success, so each failing path
// has to set it.
void Web::Finish(WebTransfer& aTransfer, int aCurlResult) {
  WebRequest& request = *aTransfer.request;
  request.body_ = std::move(aTransfer.body);
  const auto result = static_cast<CURLcode>(aCurlResult);
  curl_easy_getinfo(aTransfer.easy, CURLINFO_RESPONSE_CODE, &request.statusCode_);
  if (result != CURLE_OK) {
    request.error_ = DescribeFailure(aTransfer, result);
  } else if (request.statusCode_ >= 400) {
    request.error_ = "HTTP error " + std::to_string(request.statusCode_);
  } else if (request.statusCode_ < 200 || request.statusCode_ >= 300) {
    request.error_ = "unexpected HTTP status " + std::to_string(request.statusCode_);
  }
  if (request.kind_ == WebRequestKind::Image) {
    if (request.error_.empty()) {
      DecodedImage decoded = DecodeImage(request.body_, config_.maxImageWidth, config_.maxImageHeight);
      request.image_ = std::move(decoded.pixels);
      // An undecodable picture turns a successful download into a failed request; the decoder's
      // empty error leaves it successful.
      request.error_ = std::move(decoded.error);
    } else {
      request.image_ = PlaceholderImage();
    }
  }
  if (!request.error_.empty())
    Log::Warning("Web: request for " + UrlForLog(request.url_) + " failed: " + request.error_);
}

}  // namespace engine
