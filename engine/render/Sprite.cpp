/*
 * Makes sprites, either from a rectangle of a texture already in memory or from a whole picture
 * file, and turns a sprite's rectangle into texture coordinates. LoadFile reads the picture and
 * hands it to FromTexture, which builds the sprite through Create and then applies the settings
 * file beside the picture. A pixelsPerUnit or pivot that is absent or unusable there leaves
 * Create's value standing.
 */
#include "engine/render/Sprite.h"

#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/render/PictureSettings.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> aTexture, const Rect& aRect, const Vector2& aPivot,
                                       float aPixelsPerUnit) {
  if (!aTexture) {
    Log::Warning("Sprite.Create needs a texture");
    return nullptr;
  }
  auto sprite = std::make_shared<Sprite>();
  sprite->texture = std::move(aTexture);
  sprite->rect = aRect;
  sprite->pivot = aPivot;
  // Zero, negative and NaN scales all fail this test and become 100, because size() divides by the
  // result.
  sprite->pixelsPerUnit = aPixelsPerUnit > 0 ? aPixelsPerUnit : 100.0f;
  return sprite;
}

void Sprite::GetTextureCoords(Vector2 (&aUv)[4]) const {
  const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
  // Texture coordinates run from the top row; sprite rectangles from the bottom.
  const float u0 = rect.x / w, u1 = rect.xMax() / w;
  // In a texture 100 high, a rect with y 20 and height 30 gives vBottom 0.8 and vTop 0.5.
  const float vBottom = 1.0f - rect.y / h, vTop = 1.0f - rect.yMax() / h;
  aUv[0] = {u0, vBottom};
  aUv[1] = {u1, vBottom};
  aUv[2] = {u1, vTop};
  aUv[3] = {u0, vTop};
}

Json ReadPictureSettings(const std::filesystem::path& aPicture, std::string* aError) {
  std::filesystem::path file = aPicture;
  // Appends to the full name instead of replacing the extension: hero.png looks for hero.png.json.
  file += ".json";
  std::ifstream in(file, std::ios::binary);
  // Settings are optional, so a file that does not open counts as having none and nothing is
  // reported.
  if (!in) return Json::object();
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Json settings = Json::parse(text, nullptr, false);
  if (settings.is_discarded() || !settings.is_object()) {
    const std::string message = "picture settings " + file.string() + " are not a JSON object";
    if (aError != nullptr) {
      *aError = message;
    } else {
      Log::Error(message);
    }
    return Json::object();
  }
  return settings;
}

std::shared_ptr<Sprite> Sprite::LoadFile(const std::filesystem::path& aFile) {
  return FromTexture(aFile, Texture2D::LoadFile(aFile));
}

std::shared_ptr<Sprite> Sprite::FromTexture(const std::filesystem::path& aFile, std::shared_ptr<Texture2D> aTexture) {
  auto texture = std::move(aTexture);
  if (!texture) return nullptr;
  const Rect whole{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  auto sprite = Create(texture, whole, {0.5f, 0.5f});
  sprite->name = aFile.stem().string();
  texture->name = sprite->name;

  const Json settings = ReadPictureSettings(aFile);
  texture->SetReadable(ReadableSetting(settings));
  // The type is checked before get, which would throw on a string.
  if (auto ppu = settings.find("pixelsPerUnit"); ppu != settings.end() && ppu->is_number() && ppu->get<float>() > 0) {
    sprite->pixelsPerUnit = ppu->get<float>();
  }
  if (auto pivot = settings.find("pivot");
      pivot != settings.end() && pivot->is_array() && pivot->size() == 2 && (*pivot)[0].is_number() &&
      (*pivot)[1].is_number()) {
    sprite->pivot = {(*pivot)[0].get<float>(), (*pivot)[1].get<float>()};
  }
  return sprite;
}

}  // namespace engine
