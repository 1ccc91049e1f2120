/*
 * Opens fonts through SDL_ttf one pixel size at a time and turns strings into textures of wrapped,
 * aligned text. RenderText gets a handle from AtSize, splits the text with WrapText and copies
 * each drawn line into its own band of one texture. The handles belong to the font's sizes_ map:
 * callers must not close them or keep them past CloseSizes, which closes those of every registered
 * font.
 */
#include "engine/ui/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr const char* kDefaultFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A failed start is not remembered, so the next call tries again.
bool EnsureTtf() {
  if (TTF_WasInit() > 0) return true;
  if (TTF_Init() != 0) {
    Log::Error(std::string("cannot start the font renderer: ") + TTF_GetError());
    return false;
  }
  return true;
}
}  // namespace

Font::~Font() {
  // Fonts can outlive the font renderer only if someone quit it; then the handles are gone already.
  if (TTF_WasInit() == 0) return;
  for (auto& [size, font] : sizes_) TTF_CloseFont(font);
}

// The fonts themselves stay usable, as AtSize reopens a size when it is next asked for. The maps
// are emptied even when SDL_ttf is no longer running, since their handles are then dead.
void Font::CloseSizes() {
  const bool open = TTF_WasInit() > 0;
  for (Font* font : Registry<Font>::members()) {
    if (open) {
      for (auto& [size, handle] : font->sizes_) TTF_CloseFont(handle);
    }
    font->sizes_.clear();
  }
}

// Sizes are clamped before the lookup, so 0 shares the handle of 1 and 5000 that of 1024. One
// failed open sets failed_ and stops further attempts at any new size, which keeps the error from
// being logged on every draw; sizes already open are still returned.
TTF_Font* Font::AtSize(int aPixelSize) {
  const int size = std::clamp(aPixelSize, 1, 1024);
  if (auto it = sizes_.find(size); it != sizes_.end()) return it->second;
  if (failed_ || !EnsureTtf()) return nullptr;
  TTF_Font* font = TTF_OpenFont(file_.string().c_str(), size);
  if (font == nullptr) {
    Log::Error("cannot open font " + file_.string() + ": " + TTF_GetError());
    failed_ = true;
    return nullptr;
  }
  sizes_[size] = font;
  return font;
}

std::shared_ptr<Font> Font::Default() {
  static const std::shared_ptr<Font> font = [] {
    auto f = std::make_shared<Font>(kDefaultFontFile);
    f->name = "DejaVuSans";
    return f;
  }();
  return font;
}

// Does not check that the file opens; a bad one shows up at the first AtSize.
std::shared_ptr<Font> Font::LoadFile(const std::filesystem::path& aFile) {
  auto font = std::make_shared<Font>(aFile);
  font->name = aFile.stem().string();
  return font;
}

namespace {

int Measure(TTF_Font* aFont, const std::string& aText) {
  int w = 0, h = 0;
  if (aText.empty() || TTF_SizeUTF8(aFont, aText.c_str(), &w, &h) != 0) return 0;
  return w;
}

}  // namespace

// Keeps empty lines: "a\n" gives "a" and "", and an empty text gives one empty line, because both
// loops also run once at the very end of the string.
std::vector<std::string> WrapText(TTF_Font* aFont, const std::string& aText, int aMaxWidth) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start <= aText.size()) {
    size_t end = aText.find('\n', start);
    if (end == std::string::npos) end = aText.size();
    const std::string paragraph = aText.substr(start, end - start);
    // Greedy: each word joins the line while the line still fits. Only U+0020 separates words.
    std::string line;
    size_t pos = 0;
    while (pos <= paragraph.size()) {
      size_t space = paragraph.find(' ', pos);
      if (space == std::string::npos) space = paragraph.size();
      const std::string word = paragraph.substr(pos, space - pos);
      const std::string candidate = line.empty() ? word : line + " " + word;
      // The first word of a line is taken however wide it is, so a word wider than aMaxWidth gets
      // a line of its own and sticks out. A width of 0 or less turns wrapping off.
      if (!line.empty() && aMaxWidth > 0 && Measure(aFont, candidate) > aMaxWidth) {
        lines.push_back(line);
        line = word;
      } else {
        line = candidate;
      }
      pos = space + 1;
    }
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

TextImage RenderText(Font& aFont, const TextImageKey& aKey) {
  TextImage image;
  TTF_Font* font = aFont.AtSize(aKey.pixelSize);
  if (font == nullptr || aKey.text.empty()) return image;
  image.lines = WrapText(font, aKey.text, aKey.maxWidth);
  image.lineHeight = TTF_FontLineSkip(font);
  // At least maxWidth, so that alignment has the whole box to work in, and wider if a single word
  // needs it: with 200, a widest line of 180 gives 200 and one of 230 gives 230.
  int width = aKey.maxWidth;
  for (const std::string& line : image.lines) width = std::max(width, Measure(font, line));
  const int height = image.lineHeight * static_cast<int>(image.lines.size());
  if (width <= 0 || height <= 0) return image;
  auto texture = std::make_shared<Texture2D>(width, height);
  uint8_t* dest = texture->GetRawTextureData();
  for (size_t i = 0; i < image.lines.size(); ++i) {
    // An empty line draws nothing but still takes up its height, because y0 comes from the line's
    // index.
    if (image.lines[i].empty()) continue;
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, image.lines[i].c_str(), SDL_Color{255, 255, 255, 255});
    SDL_Surface* rgba = rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    SDL_FreeSurface(rendered);
    if (rgba == nullptr) {
      Log::Error(std::string("cannot draw text: ") + TTF_GetError());
      continue;
    }
    const int lineW = std::min(rgba->w, width);
    // With width 200 and a line of 120, x is 0, 40 or 80 for left, centre or right. As lineW is
    // capped at width, x cannot be negative.
    const int x = aKey.align == TextAlign::Left ? 0 : aKey.align == TextAlign::Center ? (width - lineW) / 2
                                                                                      : width - lineW;
    const int y0 = static_cast<int>(i) * image.lineHeight;
    for (int y = 0; y < rgba->h && y0 + y < height; ++y) {
      // Source rows are stepped by pitch because SDL may pad them, while the texture's rows are
      // packed at 4 bytes a pixel.
      std::memcpy(dest + (static_cast<size_t>(y0 + y) * width + x) * 4,
                  static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                  static_cast<size_t>(lineW) * 4);
    }
    SDL_FreeSurface(rgba);
  }
  texture->Apply();
  image.texture = std::move(texture);
  return image;
}

}  // namespace engine
