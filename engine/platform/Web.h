#pragma once
// HTTP and HTTPS GET requests over libcurl's multi interface. Nothing here blocks: Web::Step, called once per
// frame, moves every transfer on as far as the network allows and completes the requests that finished.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/platform/ImageDecode.h"

namespace engine {

struct WebTransfer;

enum class WebRequestKind {
  Text,   // JSON and other text; the body is kept as it came
  Image,  // a PNG or JPEG picture, decoded into RGBA pixels when it arrives
};

// Limits every request is made under; the defaults are the ones the app ships with.
struct WebConfig {
  bool verifyTls = true;
  long maxRedirects = 5;
  long connectTimeoutSeconds = 10;
  long timeoutSeconds = 30;          // whole transfer
  long lowSpeedBytesPerSecond = 64;  // a transfer slower than this ...
  long lowSpeedSeconds = 15;         // ... for this long is given up
  size_t maxTextBytes = size_t{1} << 20;
  size_t maxImageBytes = size_t{8} << 20;
  int maxImageWidth = 4096;
  int maxImageHeight = 4096;
  std::string userAgent = "Gearlings/1.0";
  std::string noProxy;  // hosts that bypass a proxy ("*" for all); empty keeps the environment's setting
};

// One GET request. Done once the transfer ended, with or without success; the fields are final from then on.
class WebRequest : public AsyncOperation {
 public:
  WebRequest(std::string aUrl, WebRequestKind aKind) : url_(std::move(aUrl)), kind_(aKind) {}

  const std::string& url() const { return url_; }
  WebRequestKind kind() const { return kind_; }
  // The last HTTP status received (after redirects), 0 when no response came.
  long statusCode() const { return statusCode_; }
  bool succeeded() const { return isDone() && error_.empty(); }
  // Empty on success; otherwise what went wrong, for the log and the caller.
  const std::string& error() const { return error_; }
  // The bytes received (also on an HTTP error status; cut short when a limit was hit).
  const std::string& body() const { return body_; }
  // Image requests: the decoded picture, or the placeholder when anything failed, so there is always one.
  const ImagePixels& image() const { return image_; }

 private:
  friend class Web;
  std::string url_;
  WebRequestKind kind_;
  long statusCode_ = 0;
  std::string error_;
  std::string body_;
  ImagePixels image_;
};

using WebRequestPtr = std::shared_ptr<WebRequest>;

class Web {
 public:
  explicit Web(WebConfig aConfig = {});
  // Drops the requests still pending; they never complete.
  ~Web();
  Web(const Web&) = delete;
  Web& operator=(const Web&) = delete;

  // Starts a GET of aUrl. The request completes in a later Step, also when it is refused outright.
  WebRequestPtr Get(const std::string& aUrl, WebRequestKind aKind);
  // Once per frame: advances all transfers without waiting and completes the finished ones, running their
  // completion callbacks here, in the order the transfers ended.
  void Step();
  // Requests started and not yet completed.
  size_t pendingCount() const;

 private:
  void Finish(WebTransfer& aTransfer, int aCurlResult);

  WebConfig config_;
  void* multi_ = nullptr;  // CURLM*, kept out of the header
  std::vector<std::unique_ptr<WebTransfer>> transfers_;
  std::vector<WebRequestPtr> refused_;  // completed at the next Step
};

}  // namespace engine
