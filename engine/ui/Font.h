#pragma once
// TrueType fonts (content/Fonts/NAME.ttf, or DejaVu Sans by default) and text laid out into pictures: words
// wrap at ordinary spaces and line breaks only, so a no-break space keeps its neighbours on one line.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Registry.h"
#include "engine/render/Texture2D.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class Font : public Asset {
 public:
  explicit Font(std::filesystem::path aFile) : file_(std::move(aFile)) {}
  ~Font() override;

  // The font opened at a pixel size (kept open until CloseSizes); null (logged once) when the file cannot be
  // opened. The handle is for the caller's own use now, not to be kept.
  TTF_Font* AtSize(int aPixelSize);
  // Closes every open size of every font (each holds its glyphs); the next AtSize opens it again. Text drawn at a
  // scale that changes opens a size for every step, so a scene's sizes go when it is left.
  static void CloseSizes();
  size_t openSizes() const { return sizes_.size(); }
  // DejaVu Sans from the system, shared.
  static std::shared_ptr<Font> Default();
  static std::shared_ptr<Font> LoadFile(const std::filesystem::path& aFile);

 private:
  std::filesystem::path file_;
  std::map<int, TTF_Font*> sizes_;
  bool failed_ = false;
  Registry<Font>::Entry registered_{this};
};

enum class TextAlign { Left, Center, Right };

// What a text picture was made from; a new picture is made only when this changes.
struct TextImageKey {
  std::string text;
  int pixelSize = 0;
  int maxWidth = 0;
  TextAlign align = TextAlign::Left;
  const Font* font = nullptr;
  bool operator==(const TextImageKey&) const = default;
};

struct TextImage {
  std::shared_ptr<Texture2D> texture;  // white glyphs on transparent, tinted when drawn; null for empty text
  std::vector<std::string> lines;
  int lineHeight = 0;
};

// Splits UTF-8 text into lines no wider than aMaxWidth pixels (0: no limit) at spaces and line breaks; a word
// wider than the limit gets a line of its own.
std::vector<std::string> WrapText(TTF_Font* aFont, const std::string& aText, int aMaxWidth);
// Lays out and draws text in white; lines aligned within the widest line (or aMaxWidth when given).
TextImage RenderText(Font& aFont, const TextImageKey& aKey);

}  // namespace engine
