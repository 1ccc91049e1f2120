// Web requests against a real HTTP server on 127.0.0.1: every failure gives its error result while the frame
// loop keeps stepping and other requests keep arriving.

#include <SDL.h>
#include <SDL_image.h>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/Web.h"
#include "tests/engine/platform/StepUntil.h"
#include "tests/support/LocalServer.h"

namespace engine {
namespace {

using test::StepUntil;

// Small enough that the pattern 40 * y + 10 * x, with x counting bytes, never wraps: its largest
// value is 40 + 110 = 150.
constexpr int kPictureWidth = 3;
constexpr int kPictureHeight = 2;

// A 3 x 2 picture with distinct pixel values, encoded by SDL_image as PNG or JPEG.
std::string EncodePicture(bool aJpeg) {
  // RGBA32 means the bytes lie in memory as R, G, B, A on any byte order, which lets the loop fill
  // them one by one.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kPictureWidth, kPictureHeight, 32, SDL_PIXELFORMAT_RGBA32);
  auto* pixels = static_cast<uint8_t*>(surface->pixels);
  for (int y = 0; y < kPictureHeight; ++y) {
    // Rows are found through pitch, since a surface may pad them beyond width * 4 bytes.
    for (int x = 0; x < kPictureWidth * 4; ++x) pixels[y * surface->pitch + x] = static_cast<uint8_t>(40 * y + 10 * x);
  }
  // The memory stream cannot grow, so the buffer starts at 64 KiB, far more than six pixels need,
  // and is cut to the written length afterwards.
  std::string buffer(1 << 16, '\0');
  SDL_RWops* stream = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
  if (aJpeg) {
    // The 0 tells SDL_image to leave the stream open, because its position is still needed to
    // learn the length.
    IMG_SaveJPG_RW(surface, stream, 0, 90);
  } else {
    IMG_SavePNG_RW(surface, stream, 0);
  }
  buffer.resize(static_cast<size_t>(SDL_RWtell(stream)));
  SDL_RWclose(stream);
  SDL_FreeSurface(surface);
  return buffer;
}

// The same pattern as in EncodePicture, but tightly packed, so it can be compared directly with
// decoded pixels.
std::vector<uint8_t> PictureRgba() {
  std::vector<uint8_t> rgba;
  for (int y = 0; y < kPictureHeight; ++y) {
    for (int x = 0; x < kPictureWidth * 4; ++x) rgba.push_back(static_cast<uint8_t>(40 * y + 10 * x));
  }
  return rgba;
}

// A PNG header claiming 5000 x 5000 pixels, followed by nothing a decoder could use.
std::string HugePngHeader() {
  // The explicit lengths here and below keep the zero bytes, at which a plain literal would be cut
  // off. 0x1388 is 5000, once for the width and once for the height.
  std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  bytes += std::string("\0\0\x13\x88\0\0\x13\x88\x08\x06\0\0\0", 13);
  return bytes + std::string(64, '\0');
}

// Writes a self-signed certificate for 127.0.0.1 and its key, so that the TLS server is trusted by nobody.
void WriteSelfSignedCertificate(const std::string& aCertPath, const std::string& aKeyPath) {
  EVP_PKEY* key = EVP_EC_gen("P-256");
  X509* cert = X509_new();
  // Versions are counted from zero, so 2 stands for X.509 version 3.
  X509_set_version(cert, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
  X509_gmtime_adj(X509_getm_notBefore(cert), 0);
  // Valid from now for 3600 seconds, so that an expired date is not the reason for the refusal.
  X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
  X509_set_pubkey(cert, key);
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  // Issuer equal to subject, together with signing by its own key below, makes the certificate
  // self-signed.
  X509_set_issuer_name(cert, name);
  // The signature covers the fields set above, so it has to come after them.
  X509_sign(cert, key, EVP_sha256());
  FILE* certFile = std::fopen(aCertPath.c_str(), "w");
  PEM_write_X509(certFile, cert);
  std::fclose(certFile);
  FILE* keyFile = std::fopen(aKeyPath.c_str(), "w");
  // Without a cipher the key is written unencrypted, and the server can load it without a
  // passphrase.
  PEM_write_PrivateKey(keyFile, key, nullptr, nullptr, 0, nullptr, nullptr);
  std::fclose(keyFile);
  // The certificate holds its own reference to the public key, so both objects are released here.
  X509_free(cert);
  EVP_PKEY_free(key);
}

using gearlings::testing::LocalServer;

// Gives each test a fresh local server with one route per kind of answer, along with helpers to
// build addresses and to step a client. Handlers run on the server's threads while the test thread
// steps the client, so the stall flag is guarded by a mutex.
class WebTestBase : public ::testing::Test {
 protected:
  // All routes are registered before local_ is created on top of the server, so no request can
  // meet a half-filled table.
  WebTestBase() {
    server_.Get("/json", [](const httplib::Request&, httplib::Response& aResponse) {
      aResponse.set_content(R"({"skelpwind": []})", "application/json");
    });
    server_.Get("/fail", [](const httplib::Request&, httplib::Response& aResponse) {
      aResponse.status = 500;
      aResponse.set_content("broken", "text/plain");
    });
    server_.Get("/stall", [this](const httplib::Request&, httplib::Response& aResponse) {
      // Holds the answer back for up to 20 seconds, well beyond the 3 seconds the client allows.
      // The predicate covers spurious wake-ups and a stop that was signalled before the wait
      // began.
      std::unique_lock lock(stallMutex_);
      stallWake_.wait_for(lock, std::chrono::seconds(20), [this] { return stopping_; });
      aResponse.set_content("late", "text/plain");
    });
    server_.Get("/big", [](const httplib::Request&, httplib::Response& aResponse) {
      // One byte over the limit, with a length that the response can declare in advance.
      aResponse.set_content(std::string(WebConfig{}.maxTextBytes + 1, 'x'), "application/octet-stream");
    });
    // Sent in chunks without a declared length, so the client can notice the excess only while
    // receiving.
    server_.Get("/big-unknown-length", [](const httplib::Request&, httplib::Response& aResponse) {
      aResponse.set_chunked_content_provider("application/octet-stream", [](size_t aOffset, httplib::DataSink& aSink) {
        // Ends the stream once more than four times the limit has been sent, so that it stays
        // finite even for a client that keeps reading.
        if (aOffset > 4 * WebConfig{}.maxTextBytes) {
          aSink.done();
          return true;
        }
        const std::string chunk(1 << 16, 'x');
        return aSink.write(chunk.data(), chunk.size());
      });
    });
    server_.Get("/not-an-image.png", [](const httplib::Request&, httplib::Response& aResponse) {
      aResponse.set_content("hello, I am text", "image/png");
    });
    server_.Get("/huge.png", [](const httplib::Request&, httplib::Response& aResponse) {
      aResponse.set_content(HugePngHeader(), "image/png");
    });
    server_.Get("/picture.png", [](const httplib::Request&, httplib::Response& aResponse) {
      aResponse.set_content(EncodePicture(false), "image/png");
    });
    server_.Get("/picture.jpg", [](const httplib::Request&, httplib::Response& aResponse) {
      aResponse.set_content(EncodePicture(true), "image/jpeg");
    });
    server_.Get("/loop",
                [](const httplib::Request&, httplib::Response& aResponse) { aResponse.set_redirect("/loop"); });
    server_.Get("/moved",
                [](const httplib::Request&, httplib::Response& aResponse) { aResponse.set_redirect("/json"); });
    // The port is read when the request arrives. At registration local_ is still null.
    server_.Get("/to-ftp", [this](const httplib::Request&, httplib::Response& aResponse) {
      aResponse.set_redirect("ftp://127.0.0.1:" + std::to_string(local_->port()) + "/secret");
    });
    server_.Get("/to-file", [](const httplib::Request&, httplib::Response& aResponse) {
      aResponse.set_redirect("file:///etc/passwd");
    });
    local_ = std::make_unique<LocalServer>(server_);
  }

  // The flag is set under the mutex so that a handler about to wait cannot miss the wake-up.
  // Waking comes before the server is taken down, as a stalled handler could otherwise keep its
  // thread busy for the rest of its 20 seconds.
  ~WebTestBase() override {
    {
      std::lock_guard lock(stallMutex_);
      stopping_ = true;
    }
    stallWake_.notify_all();
    local_.reset();
  }

  std::string Url(const std::string& aPath) const {
    return "http://127.0.0.1:" + std::to_string(local_->port()) + aPath;
  }

  // Short limits so that a stalled transfer is given up within a second.
  static WebConfig TestConfig() {
    WebConfig config;
    config.noProxy = "*";
    config.connectTimeoutSeconds = 2;
    config.timeoutSeconds = 3;
    config.lowSpeedSeconds = 1;
    return config;
  }

  // False means that the request was still open after StepUntil's default bound of 10 seconds,
  // which is longer than the client's own 3-second limit.
  bool StepUntilDone(Web& aWeb, const WebRequestPtr& aRequest) {
    return StepUntil([&] { aWeb.Step(); }, [&] { return aRequest->isDone(); });
  }

  httplib::Server server_;
  std::mutex stallMutex_;
  std::condition_variable stallWake_;
  bool stopping_ = false;
  // Declared last, so it is destroyed before the server, mutex and condition variable that its
  // handlers use.
  std::unique_ptr<LocalServer> local_;
};

struct SuccessCase {
  const char* name;
  const char* path;
  WebRequestKind kind;
};

class WebSuccessTest : public WebTestBase, public ::testing::WithParamInterface<SuccessCase> {};

// Covers direct answers and one followed redirect, for text and for pictures. A finished request
// must also have left the pending count.
TEST_P(WebSuccessTest, DeliversTheResponse) {
  Web web(TestConfig());
  const WebRequestPtr request = web.Get(Url(GetParam().path), GetParam().kind);
  // Even a fast local answer may not show up before the first Step, which gives callers time to
  // attach their callbacks.
  EXPECT_FALSE(request->isDone()) << "answers come from Step, not from Get";
  ASSERT_TRUE(StepUntilDone(web, request));
  EXPECT_TRUE(request->succeeded()) << request->error();
  EXPECT_EQ(request->statusCode(), 200);
  EXPECT_EQ(web.pendingCount(), 0u);
  const std::string path = GetParam().path;
  if (GetParam().kind == WebRequestKind::Text) {
    EXPECT_EQ(request->body(), R"({"skelpwind": []})");
    return;
  }
  EXPECT_EQ(request->image().width, kPictureWidth);
  EXPECT_EQ(request->image().height, kPictureHeight);
  ASSERT_EQ(request->image().rgba.size(), size_t{kPictureWidth * kPictureHeight * 4});
  // JPEG changes pixel values slightly, so for that format only the size is checked.
  if (path.ends_with(".png")) {
    EXPECT_EQ(request->image().rgba, PictureRgba()) << "PNG is lossless";
  }
}

INSTANTIATE_TEST_SUITE_P(web, WebSuccessTest,
                         ::testing::Values(SuccessCase{"json", "/json", WebRequestKind::Text},
                                           SuccessCase{"redirect_once", "/moved", WebRequestKind::Text},
                                           SuccessCase{"png", "/picture.png", WebRequestKind::Image},
                                           SuccessCase{"jpeg", "/picture.jpg", WebRequestKind::Image}),
                         [](const auto& aInfo) { return std::string(aInfo.param.name); });

struct FailureCase {
  const char* name;
  const char* url;  // a path on the local server, or a whole address with {port} for the server's port
  WebRequestKind kind;
  // The status of the last response received: 0 if none came, 302 if a redirect was not followed,
  // and 200 if the body was what got rejected.
  long status;
  const char* errorContains;
};

class WebFailureTest : public WebTestBase, public ::testing::WithParamInterface<FailureCase> {
 protected:
  std::string CaseUrl() const {
    std::string url = GetParam().url;
    if (url.front() == '/') return Url(url);
    // The 6 is the length of "{port}". Addresses without the placeholder are used as they stand.
    if (const size_t at = url.find("{port}"); at != std::string::npos) url.replace(at, 6, std::to_string(ClosedPort()));
    return url;
  }
  // A port nothing listens on: bound once to learn a free number, then closed without listening.
  static int ClosedPort() {
    // The address keeps port 0, which asks the system to choose a free one. getsockname then reads
    // the choice back, and ntohs turns it from network to host byte order.
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    bind(fd, reinterpret_cast<sockaddr*>(&address), length);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
  }
};

// Runs a failing and a healthy request side by side in one client, then a third after both have
// finished, to show that a failure stays with its own request.
TEST_P(WebFailureTest, GivesAnErrorResultAndTheLoopGoesOn) {
  LogCapture log;
  Web web(TestConfig());
  const FailureCase& failure = GetParam();
  std::vector<std::string> finished;
  const WebRequestPtr request = web.Get(CaseUrl(), failure.kind);
  const WebRequestPtr healthy = web.Get(Url("/json"), WebRequestKind::Text);
  // Attaching callbacks after Get is early enough, because completion happens only in Step. They
  // record the order in which the two requests finish.
  request->OnCompleted([&] { finished.push_back("failing"); });
  healthy->OnCompleted([&] { finished.push_back("healthy"); });

  ASSERT_TRUE(StepUntilDone(web, request));
  ASSERT_TRUE(StepUntilDone(web, healthy));
  EXPECT_FALSE(request->succeeded());
  EXPECT_NE(request->error().find(failure.errorContains), std::string::npos) << request->error();
  EXPECT_EQ(request->statusCode(), failure.status);
  EXPECT_TRUE(healthy->succeeded()) << healthy->error();
  // Exactly one warning: the failure is logged once and the healthy request adds none.
  EXPECT_EQ(log.Count(LogLevel::Warning, "Web: request for"), 1u);
  // Only here is the order certain, as the other failures may finish before or after the healthy
  // request.
  if (std::string(failure.name) == "stalled_server") {
    EXPECT_EQ(finished.front(), "healthy") << "a stalled transfer must not hold up the others";
  }
  // A failed image request still carries a picture of 8 x 8 pixels with four bytes each, whether
  // the transfer or the decoding failed.
  if (failure.kind == WebRequestKind::Image) {
    EXPECT_EQ(request->image().width, 8);
    EXPECT_EQ(request->image().height, 8);
    EXPECT_EQ(request->image().rgba.size(), 8u * 8u * 4u);
  }

  // The same client still works afterwards.
  const WebRequestPtr again = web.Get(Url("/json"), WebRequestKind::Text);
  ASSERT_TRUE(StepUntilDone(web, again));
  EXPECT_TRUE(again->succeeded()) << again->error();
}

// The picture cases show that content decides and not the declared type: text sent as image/png is
// rejected. The limit of 1048576 bytes must hold with and without a declared length. A redirect to
// another scheme keeps status 302, while a forbidden scheme or a space in the address fails with
// status 0, before any response.
INSTANTIATE_TEST_SUITE_P(
    web, WebFailureTest,
    ::testing::Values(
        FailureCase{"not_found", "/missing", WebRequestKind::Text, 404, "HTTP error 404"},
        FailureCase{"server_error", "/fail", WebRequestKind::Text, 500, "HTTP error 500"},
        FailureCase{"stalled_server", "/stall", WebRequestKind::Text, 0, "Timeout"},
        FailureCase{"body_over_limit", "/big", WebRequestKind::Text, 200, "larger than the limit of 1048576 bytes"},
        FailureCase{"body_of_unknown_length_over_limit", "/big-unknown-length", WebRequestKind::Text, 200,
                    "larger than the limit of 1048576 bytes"},
        FailureCase{"image_that_is_not_an_image", "/not-an-image.png", WebRequestKind::Image, 200,
                    "not a PNG or JPEG image"},
        FailureCase{"image_too_large", "/huge.png", WebRequestKind::Image, 200, "exceeds the limit of 4096x4096"},
        FailureCase{"image_not_found", "/missing.png", WebRequestKind::Image, 404, "HTTP error 404"},
        FailureCase{"redirect_loop", "/loop", WebRequestKind::Text, 302, "redirect"},
        FailureCase{"redirect_to_ftp", "/to-ftp", WebRequestKind::Text, 302, "ftp"},
        FailureCase{"redirect_to_file", "/to-file", WebRequestKind::Text, 302, "file"},
        FailureCase{"connection_refused", "http://127.0.0.1:{port}/json", WebRequestKind::Text, 0, "connect"},
        FailureCase{"scheme_not_allowed", "file:///etc/passwd", WebRequestKind::Text, 0, "scheme 'file'"},
        FailureCase{"address_with_space", "http://127.0.0.1/a b", WebRequestKind::Image, 0, "space"}),
    [](const auto& aInfo) { return std::string(aInfo.param.name); });

// TLS verification is on: a server whose certificate nobody vouches for is refused.
class WebTlsTest : public WebTestBase, public ::testing::WithParamInterface<const char*> {};

// Uses a second server that speaks TLS, next to the plain one from the base class. The request has
// to fail with an error that mentions the certificate, which tells this refusal from a failed
// connection.
TEST_P(WebTlsTest, RefusesAnUntrustedCertificate) {
  // The process id keeps test processes running at the same time from overwriting each other's
  // files.
  const std::string stem = ::testing::TempDir() + "web_tls_" + std::to_string(getpid());
  WriteSelfSignedCertificate(stem + ".crt", stem + ".key");
  // The constructor loads both files, so they have to be written first. is_valid shows whether
  // that worked.
  httplib::SSLServer tlsServer((stem + ".crt").c_str(), (stem + ".key").c_str());
  ASSERT_TRUE(tlsServer.is_valid());
  tlsServer.Get("/json", [](const httplib::Request&, httplib::Response& aResponse) {
    aResponse.set_content("{}", "application/json");
  });
  LocalServer local(tlsServer);

  Web web(TestConfig());
  const WebRequestPtr request =
      web.Get("https://127.0.0.1:" + std::to_string(local.port()) + "/json", WebRequestKind::Text);
  ASSERT_TRUE(StepUntilDone(web, request));
  EXPECT_FALSE(request->succeeded());
  EXPECT_NE(request->error().find(GetParam()), std::string::npos) << request->error();
  std::filesystem::remove(stem + ".crt");
  std::filesystem::remove(stem + ".key");
}

// The parameter is the text expected in the error.
INSTANTIATE_TEST_SUITE_P(web, WebTlsTest, ::testing::Values("certificate"),
                         [](const auto&) { return std::string("self_signed"); });

}  // namespace
}  // namespace engine
