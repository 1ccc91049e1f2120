/*
 * Holds pictures as RGBA8 bytes, top row first, while pixel coordinates count y from the bottom,
 * so each access flips the row. Loading takes two steps: ReadFile or ReadContentFile puts pixels
 * or an error text into a PictureRead inside a std::any, and FromRead logs the error or makes the
 * texture. A texture that is not readable may hold only its upload form, which is why the pixel
 * methods ask CheckReadable first. Render targets share one active pointer, which ReadPixels
 * consults before falling back to the screen, and a small pool of spares.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <new>
#include <optional>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/ImageDecode.h"
#include "engine/render/PictureSettings.h"
#include "engine/render/Png.h"
#include "engine/render/RenderSystem.h"

namespace engine {

namespace {

// Clamping first keeps the product within 0 to 255, and lround rounds halves up here: 0.5 becomes
// 127.5 and then 128.
uint8_t ToByte(float aValue) { return static_cast<uint8_t>(std::lround(std::clamp(aValue, 0.0f, 1.0f) * 255.0f)); }

// Copies the overlap of a source block (pixels top row first) into a destination picture; y upwards in both.
void CopyBlock(const uint8_t* aSource, int aSourceWidth, int aSourceHeight, const Rect& aRect, uint8_t* aDest,
               int aDestWidth, int aDestHeight, int aDestX, int aDestY) {
  // The casts drop fractions, so a rectangle starting at 2.7 reads from column 2.
  const int sx = static_cast<int>(aRect.x), sy = static_cast<int>(aRect.y);
  const int w = static_cast<int>(aRect.width), h = static_cast<int>(aRect.height);
  for (int row = 0; row < h; ++row) {
    const int srcY = sy + row, dstY = aDestY + row;
    if (srcY < 0 || srcY >= aSourceHeight || dstY < 0 || dstY >= aDestHeight) continue;
    // x0 and x1 are offsets into the block that are valid in both pictures. With sx -2, w 10, a
    // source 5 wide and a destination 8 wide at aDestX 0, they are 2 and 7: five pixels go from
    // source column 0 to destination column 2.
    const int x0 = std::max({0, -sx, -aDestX});
    const int x1 = std::min({w, aSourceWidth - sx, aDestWidth - aDestX});
    if (x1 <= x0) continue;
    const uint8_t* src = aSource + (static_cast<size_t>(aSourceHeight - 1 - srcY) * aSourceWidth + sx + x0) * 4;
    uint8_t* dst = aDest + (static_cast<size_t>(aDestHeight - 1 - dstY) * aDestWidth + aDestX + x0) * 4;
    std::memcpy(dst, src, static_cast<size_t>(x1 - x0) * 4);
  }
}

}  // namespace

namespace {
// The list is built on first use, so a listener may register at any point of start-up, whatever
// the order in which statics are initialised.
std::vector<std::pair<const void*, std::function<void(uint64_t)>>>& FreedListeners() {
  static std::vector<std::pair<const void*, std::function<void(uint64_t)>>> listeners;
  return listeners;
}
}  // namespace

// Sizes below 1 become 1, so there is at least one pixel, and all start as transparent black. The
// buffer is sized from the clamped members, so width_ and height_ must be declared before pixels_.
Texture2D::Texture2D(int aWidth, int aHeight)
    : width_(std::max(1, aWidth)), height_(std::max(1, aHeight)), pixels_(static_cast<size_t>(width_) * height_ * 4) {}

// Listeners run while the texture is being destroyed and receive only its id. They must not add or
// remove listeners, which would invalidate this loop, nor throw, which would end the program from
// a destructor.
Texture2D::~Texture2D() {
  for (const auto& [owner, listener] : FreedListeners()) listener(GetInstanceID());
}

void Texture2D::AddFreedListener(const void* aOwner, std::function<void(uint64_t)> aListener) {
  FreedListeners().emplace_back(aOwner, std::move(aListener));
}

void Texture2D::RemoveFreedListener(const void* aOwner) {
  // Matches on the owner alone, so an owner that registered several listeners loses them all in
  // one call.
  std::erase_if(FreedListeners(), [aOwner](const auto& aEntry) { return aEntry.first == aOwner; });
}

bool Texture2D::CheckReadable(const char* aOperation) const {
  if (readable_) return true;
  // Complains once per texture; a loop over GetPixel would otherwise log a line for each pixel.
  if (!complained_) {
    complained_ = true;
    Log::Error(std::string(aOperation) + ": texture '" + name +
               "' is not readable (set \"readable\": true in its settings file to read or write its pixels)");
  }
  return false;
}

void Texture2D::SetReadable(bool aReadable) {
  readable_ = aReadable;
  // Turning readability off only sets the flag; the pixels stay until ReleasePixelsIfNotReadable
  // is called.
  if (!aReadable || !upload_) return;
  // Back from the upload form to RGBA8 pixels (the same swap of red and blue turns ARGB into RGBA).
  pixels_.resize(static_cast<size_t>(width_) * height_ * 4);
  upload_->argb.Expand(0, height_, pixels_.data(), static_cast<size_t>(width_) * 4);
  softblit::ToArgb(pixels_.data(), reinterpret_cast<uint32_t*>(pixels_.data()), pixels_.size() / 4, nullptr);
  upload_.reset();
}

void Texture2D::ReleasePixelsIfNotReadable() {
  // Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
  if (!readable_) std::vector<uint8_t>().swap(pixels_);
}

// The pointer goes stale once Decode or ReleasePixelsIfNotReadable replaces the buffer, so it
// should not be kept across those calls.
uint8_t* Texture2D::GetRawTextureData() { return CheckReadable("GetRawTextureData") ? pixels_.data() : nullptr; }
const uint8_t* Texture2D::GetRawTextureData() const {
  return CheckReadable("GetRawTextureData") ? pixels_.data() : nullptr;
}

void Texture2D::ApplyRows(int aTopRow, int aCount) {
  // Pixels that have gone to the renderer cannot change again.
  if (pixels_.empty() && !CheckReadable("Apply")) return;
  ++version_;
  // Rows count from the top here, and the range is that of the latest call, not a union with
  // earlier ones. At height 100, a top row of 90 and a count of 20 leave 10 rows.
  appliedTopRow_ = std::clamp(aTopRow, 0, height_);
  appliedRowCount_ = std::clamp(aCount, 0, height_ - appliedTopRow_);
}

Color Texture2D::GetPixel(int aX, int aY) const {
  if (!CheckReadable("GetPixel")) return Color::clear();
  const int x = std::clamp(aX, 0, width_ - 1), y = std::clamp(aY, 0, height_ - 1);
  // In a texture 4 wide and 3 high, pixel (1, 0) is in the last stored row: (2 × 4 + 1) × 4 = byte
  // 36.
  const uint8_t* p = &pixels_[(static_cast<size_t>(height_ - 1 - y) * width_ + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture2D::SetPixel(int aX, int aY, const Color& aColor) {
  if (!CheckReadable("SetPixel")) return;
  // Writes outside the picture are dropped, whereas GetPixel clamps to the nearest edge pixel.
  // Nothing here raises version_; that is left to ApplyRows.
  if (aX < 0 || aY < 0 || aX >= width_ || aY >= height_) return;
  uint8_t* p = &pixels_[(static_cast<size_t>(height_ - 1 - aY) * width_ + aX) * 4];
  p[0] = ToByte(aColor.r);
  p[1] = ToByte(aColor.g);
  p[2] = ToByte(aColor.b);
  p[3] = ToByte(aColor.a);
}

std::vector<Color> Texture2D::GetPixels() const {
  if (!CheckReadable("GetPixels")) return {};
  std::vector<Color> colors;
  colors.reserve(static_cast<size_t>(width_) * height_);
  // The bottom row comes first, the same order SetPixels expects, so the result can be passed
  // straight back.
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) colors.push_back(GetPixel(x, y));
  }
  return colors;
}

void Texture2D::SetPixels(const std::vector<Color>& aColors) {
  if (!CheckReadable("SetPixels")) return;
  // Checked before the first write, so a list of the wrong size leaves the picture unchanged.
  if (aColors.size() != static_cast<size_t>(width_) * height_) {
    Log::Warning("SetPixels needs one colour per pixel");
    return;
  }
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) SetPixel(x, y, aColors[static_cast<size_t>(y) * width_ + x]);
  }
}

namespace {

// What ReadFile hands to FromRead.
struct PictureRead {
  std::string error;  // the whole message, naming the file; empty on success
  ImagePixels pixels;
  std::optional<Texture2D::UploadForm> upload;  // instead of the pixels, for a picture that is not readable
};

// The bytes of a picture file, or an empty result with aError saying why not.
std::optional<std::vector<uint8_t>> ReadPictureBytes(const std::filesystem::path& aFile, std::string& aError) {
  std::error_code error;
  // With an error code file_size does not throw; on failure its result is meaningless, so the
  // error is tested before size is used.
  const uintmax_t size = std::filesystem::file_size(aFile, error);
  std::ifstream file(aFile, std::ios::binary);
  if (error || !file) {
    aError = "cannot open picture " + aFile.string();
    return std::nullopt;
  }
  if (size > Texture2D::kMaxPictureFileBytes) {
    aError =
        "picture " + aFile.string() + ": larger than " + std::to_string(Texture2D::kMaxPictureFileBytes) + " bytes";
    return std::nullopt;
  }
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // The file may have shrunk since it was measured, so only the bytes actually read are kept.
  bytes.resize(static_cast<size_t>(file.gcount()));
  return bytes;
}

// Running out of memory becomes an error text, so callers handle a picture too big to hold just
// like one that does not decode.
DecodedImage DecodeWithinLimits(std::span<const uint8_t> aBytes) {
  try {
    return DecodeImage(std::string_view(reinterpret_cast<const char*>(aBytes.data()), aBytes.size()),
                       Texture2D::kMaxTextureSize, Texture2D::kMaxTextureSize);
  } catch (const std::bad_alloc&) {
    return {{}, "out of memory while decoding"};
  }
}

}  // namespace

std::string Texture2D::Decode(std::span<const uint8_t> aBytes) {
  DecodedImage decoded = DecodeWithinLimits(aBytes);
  // Leaving before any member changes means a failed decode keeps the old picture.
  if (!decoded.error.empty()) return decoded.error;
  width_ = decoded.pixels.width;
  height_ = decoded.pixels.height;
  pixels_ = std::move(decoded.pixels.rgba);
  // An upload form left from before would still show the previous picture.
  upload_.reset();
  Apply();
  return {};
}

bool Texture2D::LoadImage(std::span<const uint8_t> aBytes) {
  const std::string error = Decode(aBytes);
  if (!error.empty()) Log::Error("LoadImage: " + error);
  return error.empty();
}

std::vector<uint8_t> Texture2D::EncodeToPNG() const {
  if (!CheckReadable("EncodeToPNG")) return {};
  return EncodePng(pixels_.data(), width_, height_, width_ * 4);
}

void Texture2D::ReadPixels(const Rect& aSource, int aDestX, int aDestY) {
  if (!CheckReadable("ReadPixels")) return;
  if (RenderTexture* target = RenderTexture::active()) {
    CopyBlock(target->pixels().data(), target->width(), target->height(), aSource, pixels_.data(), width_, height_,
              aDestX, aDestY);
    return;
  }
  Runtime* runtime = Runtime::CurrentOrNull();
  RenderSystem* renderer = runtime ? runtime->FindSystem<RenderSystem>() : nullptr;
  if (renderer == nullptr) {
    Log::Warning("ReadPixels: nothing has been rendered");
    return;
  }
  // CopyBlock relies on this being width() × height() RGBA pixels, top row first.
  const std::vector<uint8_t> screen = renderer->ReadScreenPixels();
  CopyBlock(screen.data(), renderer->width(), renderer->height(), aSource, pixels_.data(), width_, height_, aDestX,
            aDestY);
}

std::shared_ptr<Texture2D> Texture2D::LoadFile(const std::filesystem::path& aFile) { return FromRead(ReadFile(aFile)); }

// The result wraps a PictureRead, a type private to this code, so callers can only pass it on to
// FromRead. Failures travel inside it as text.
std::any Texture2D::ReadFile(const std::filesystem::path& aFile) {
  PictureRead read;
  const std::optional<std::vector<uint8_t>> bytes = ReadPictureBytes(aFile, read.error);
  if (!bytes) return read;
  DecodedImage decoded = DecodeWithinLimits(*bytes);
  if (!decoded.error.empty()) {
    read.error = "picture " + aFile.string() + ": " + decoded.error;
  } else {
    read.pixels = std::move(decoded.pixels);
  }
  return read;
}

std::any Texture2D::ReadContentFile(const std::filesystem::path& aFile) {
  std::string ignored;  // a settings file that does not read is reported when the texture is made
  // A readable picture needs its RGBA8 pixels, so it takes the ordinary path; others are converted
  // row by row below, with a single converted row as the working buffer.
  if (ReadableSetting(ReadPictureSettings(aFile, &ignored))) return ReadFile(aFile);
  PictureRead read;
  const std::optional<std::vector<uint8_t>> bytes = ReadPictureBytes(aFile, read.error);
  if (!bytes) return read;
  UploadForm& form = read.upload.emplace();
  std::vector<uint32_t> row;
  uint8_t allAlpha = 255;
  std::string error;
  try {
    error = DecodeImageRows(
        std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), kMaxTextureSize, kMaxTextureSize,
        [&](int aWidth, int aHeight) {
          // The size has to arrive before the first row, since the row callback takes its width
          // from row.size().
          form.argb = PixelRuns(aWidth, aHeight);
          row.resize(static_cast<size_t>(aWidth));
          form.spans.reserve(static_cast<size_t>(aHeight));
        },
        [&](const uint8_t* aRgba) {
          // ANDing over all rows leaves 255 only if every alpha byte is 255; a single 254 is
          // enough to lower it.
          allAlpha &= softblit::ToArgb(aRgba, row.data(), row.size(), nullptr);
          softblit::FindSpans(aRgba, static_cast<int>(row.size()), 1, &form.spans.emplace_back());
          form.argb.AddRow(row.data());
        });
  } catch (const std::bad_alloc&) {
    error = "out of memory while decoding";
  }
  if (!error.empty()) {
    // This destroys what form refers to, so form must not be touched after it.
    read.upload.reset();
    read.error = "picture " + aFile.string() + ": " + error;
    return read;
  }
  form.argb.Shrink();
  form.opaque = allAlpha == 255;
  // In an opaque picture each span would cover its whole row and trim nothing, so the list is
  // dropped.
  if (form.opaque) std::vector<softblit::RowSpan>().swap(form.spans);
  return read;
}

std::shared_ptr<Texture2D> Texture2D::FromRead(std::any&& aRead) {
  // The pointer form of any_cast gives null for an empty any or another type instead of throwing.
  auto* read = std::any_cast<PictureRead>(&aRead);
  if (read == nullptr) return nullptr;
  if (!read->error.empty()) {
    Log::Error(read->error);
    return nullptr;
  }
  auto texture = std::make_shared<Texture2D>(1, 1);
  if (read->upload) {
    texture->width_ = read->upload->argb.width();
    texture->height_ = read->upload->argb.height();
    // Empty pixels together with readable_ false make ApplyRows refuse changes until
    // SetReadable(true) expands the upload form.
    std::vector<uint8_t>().swap(texture->pixels_);
    texture->upload_ = std::make_unique<UploadForm>(std::move(*read->upload));
    texture->readable_ = false;
    return texture;
  }
  texture->width_ = read->pixels.width;
  texture->height_ = read->pixels.height;
  texture->pixels_ = std::move(read->pixels.rgba);
  texture->Apply();
  return texture;
}

namespace {
// Does not own the target: one destroyed by other means than ReleaseTemporary has to be
// deactivated first.
RenderTexture* activeTarget = nullptr;
std::vector<std::shared_ptr<RenderTexture>>& TemporaryPool() {
  static std::vector<std::shared_ptr<RenderTexture>> pool;
  return pool;
}
}  // namespace

RenderTexture::RenderTexture(int aWidth, int aHeight, int aDepthBits)
    : width_(std::max(1, aWidth)),
      height_(std::max(1, aHeight)),
      depthBits_(aDepthBits),
      pixels_(static_cast<size_t>(width_) * height_ * 4) {}

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int aWidth, int aHeight, int aDepthBits) {
  auto& pool = TemporaryPool();
  for (auto it = pool.begin(); it != pool.end(); ++it) {
    // All three values must match exactly. A reused target still holds whatever its last user
    // drew, while a new one starts out zeroed.
    if ((*it)->width() == aWidth && (*it)->height() == aHeight && (*it)->depth() == aDepthBits) {
      auto found = *it;
      pool.erase(it);
      return found;
    }
  }
  return std::make_shared<RenderTexture>(aWidth, aHeight, aDepthBits);
}

void RenderTexture::ReleaseTemporary(const std::shared_ptr<RenderTexture>& aTexture) {
  if (!aTexture) return;
  // Otherwise ReadPixels would go on reading from a target that has been given back.
  if (activeTarget == aTexture.get()) activeTarget = nullptr;
  auto& pool = TemporaryPool();
  // A few spare targets are enough; more would only hold memory.
  if (pool.size() < 4) pool.push_back(aTexture);
}

RenderTexture* RenderTexture::active() { return activeTarget; }
// Null sends ReadPixels back to the screen.
void RenderTexture::SetActive(RenderTexture* aTexture) { activeTarget = aTexture; }

}  // namespace engine
