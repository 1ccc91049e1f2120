#pragma once
// Pictures: RGBA8 pixels, uploaded to the renderer when applied. A readable texture keeps its pixels in memory
// to be read and written; any other lets them go once the renderer holds its own copy. A content picture that is
// not readable is held in runs instead (a tenth of the memory for flat artwork) and expanded by the renderer
// whenever it draws it after a while without.

#include <any>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Math.h"
#include "engine/render/Geometry.h"
#include "engine/render/PixelRuns.h"
#include "engine/render/SoftBlit.h"

namespace engine {

class Texture2D : public Asset {
 public:
  // Transparent black pixels, readable; sizes below 1 become 1.
  Texture2D(int aWidth, int aHeight);
  ~Texture2D() override;

  int width() const { return width_; }
  int height() const { return height_; }

  // Pixel (0, 0) is the bottom-left one; coordinates outside are clamped to the edge.
  Color GetPixel(int aX, int aY) const;
  // Outside the picture: ignored. Seen on screen after Apply().
  void SetPixel(int aX, int aY, const Color& aColor);
  // Every pixel, bottom row first, left to right.
  std::vector<Color> GetPixels() const;
  // Needs exactly width × height colours (else a warning and nothing changes).
  void SetPixels(const std::vector<Color>& aColors);
  // RGBA8 bytes, top row first (the order of PNG files and of the renderer); write then Apply(). Null (an
  // error logged) when the texture is not readable.
  uint8_t* GetRawTextureData();
  const uint8_t* GetRawTextureData() const;

  // Pictures made at run time are readable; pictures loaded from content only when their settings file says
  // "readable": true. Reading or writing the pixels of any other texture is an error (logged once per texture):
  // reads give transparent black or nothing, writes change nothing. Set before the texture is first drawn: the
  // renderer frees the pixels of a texture that is not readable once it has uploaded them.
  bool isReadable() const { return readable_; }
  void SetReadable(bool aReadable);
  // For the renderer: the RGBA8 pixels to upload, null once they have been freed (or when the picture is held in
  // its upload form instead).
  const uint8_t* pixelsForUpload() const { return pixels_.empty() ? nullptr : pixels_.data(); }
  // A content picture that is not readable, as the renderer takes it: made on the loading thread, held in runs
  // for as long as the texture lives, so that the renderer can let its own copy go while the picture is not drawn
  // and expand it again when it is.
  struct UploadForm {
    PixelRuns argb;                        // ARGB8888, top row first
    bool opaque = false;                   // no alpha below 255
    std::vector<softblit::RowSpan> spans;  // where each row's pixels that are not clear lie; empty when opaque
  };
  // For the renderer: the upload form, null when the texture has none.
  const UploadForm* uploadForm() const { return upload_.get(); }
  // For the renderer, after an upload: frees the pixels unless the texture is readable.
  void ReleasePixelsIfNotReadable();
  // Told the instance id of each texture as it is freed, so that a renderer can let its copy go. aOwner
  // identifies the listener for RemoveFreedListener.
  static void AddFreedListener(const void* aOwner, std::function<void(uint64_t)> aListener);
  static void RemoveFreedListener(const void* aOwner);
  // Makes the renderer upload the pixels before it next draws this texture.
  void Apply() { ApplyRows(0, height_); }
  // Apply() for a change confined to aCount rows from aTopRow (counted from the top, as the raw data is): a
  // renderer holding the version before this one uploads only those rows.
  void ApplyRows(int aTopRow, int aCount);
  uint64_t version() const { return version_; }
  // The rows the last apply changed: first row from the top, and count.
  int appliedTopRow() const { return appliedTopRow_; }
  int appliedRowCount() const { return appliedRowCount_; }

  // Pictures larger than this on either side are refused, whatever their file size.
  static constexpr int kMaxTextureSize = 8192;
  static constexpr uintmax_t kMaxPictureFileBytes = 128u << 20;

  // Replaces size and pixels with a decoded PNG or JPEG of at most kMaxTextureSize on a side; false (logged)
  // when the bytes do not decode.
  bool LoadImage(std::span<const uint8_t> aBytes);
  std::vector<uint8_t> EncodeToPNG() const;
  // Copies a block of the active render texture (or of the screen when none is active) to (aDestX, aDestY);
  // rectangles in pixels, y upwards. Parts outside either picture are skipped. Call after rendering (a frame's
  // after-render hook or later).
  void ReadPixels(const Rect& aSource, int aDestX, int aDestY);

  // Reads a PNG or JPEG file, its header checked before anything is decoded; null (logged, naming the file) when
  // it cannot. The texture is readable; content loaded as an asset follows its settings file instead.
  static std::shared_ptr<Texture2D> LoadFile(const std::filesystem::path& aFile);
  // LoadFile in its two steps, for loading ahead: ReadFile reads and decodes the file on any thread and logs
  // nothing; FromRead makes the texture from that and logs what went wrong, as LoadFile does.
  static std::any ReadFile(const std::filesystem::path& aFile);
  static std::shared_ptr<Texture2D> FromRead(std::any&& aRead);
  // ReadFile for content: a picture its settings file does not make readable comes in its upload form, decoded
  // row by row into it (no whole picture is held). FromRead makes the texture, not readable then.
  static std::any ReadContentFile(const std::filesystem::path& aFile);

 private:
  // Takes the decoded picture, or leaves everything as it was and returns why not.
  std::string Decode(std::span<const uint8_t> aBytes);
  // True when the pixels may be used; else logs (once) that aOperation needs a readable texture.
  bool CheckReadable(const char* aOperation) const;

  int width_;
  int height_;
  std::vector<uint8_t> pixels_;
  std::unique_ptr<UploadForm> upload_;  // instead of pixels_
  uint64_t version_ = 1;
  int appliedTopRow_ = 0;
  int appliedRowCount_ = 0;
  bool readable_ = true;
  mutable bool complained_ = false;
};

// An off-screen picture a camera renders into instead of the screen; its pixels are read back after rendering.
class RenderTexture : public Asset {
 public:
  RenderTexture(int aWidth, int aHeight, int aDepthBits = 0);
  int width() const { return width_; }
  int height() const { return height_; }
  int depth() const { return depthBits_; }
  // RGBA8, top row first; filled after each render into it.
  std::vector<uint8_t>& pixels() { return pixels_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }

  // A render texture of that size, reused from those released before.
  static std::shared_ptr<RenderTexture> GetTemporary(int aWidth, int aHeight, int aDepthBits = 0);
  static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& aTexture);
  // The render texture Texture2D::ReadPixels reads from; null means the screen.
  static RenderTexture* active();
  static void SetActive(RenderTexture* aTexture);

 private:
  int width_;
  int height_;
  int depthBits_;
  std::vector<uint8_t> pixels_;
};

}  // namespace engine
