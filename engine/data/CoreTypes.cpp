// Registration of the core object types, and the content set-up that connects the runtime to content/.
#include "engine/data/CoreTypes.h"

#include <cstdlib>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/core/Runtime.h"
#include "engine/data/Assets.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

ENGINE_DEFINE_TYPE(GameObject, "GameObject", void)
ENGINE_DEFINE_TYPE(Component, "Component", void)
ENGINE_DEFINE_TYPE(Behaviour, "Behaviour", Component)
ENGINE_DEFINE_TYPE(Transform, "Transform", Component)

const TypeInfo* GameObject::GetType() const { return &StaticType(); }
const TypeInfo* Component::GetType() const { return &StaticType(); }
const TypeInfo* Behaviour::GetType() const { return &StaticType(); }
const TypeInfo* Transform::GetType() const { return &StaticType(); }

void Behaviour::Describe(TypeBuilder<Behaviour>& t) { t.Property("enabled", &Behaviour::enabled, &Behaviour::SetEnabled); }

void GameObject::Describe(TypeBuilder<GameObject>& t) { t.Operation("SetActive", &GameObject::SetActive); }

void Transform::Describe(TypeBuilder<Transform>& t) {
  t.Field("localPosition", &Transform::localPosition);
  t.Field("localRotation", &Transform::localRotation);
  t.Field("localScale", &Transform::localScale);
}

void RegisterCoreTypes() {
  (void)GameObject::StaticType();
  (void)Component::StaticType();
  (void)Behaviour::StaticType();
  (void)Transform::StaticType();
}

namespace {
// Frame housekeeping of the asset cache (releases asked for with UnloadUnusedAssets).
class ContentSystem final : public RuntimeSystem {
 public:
  explicit ContentSystem(Runtime& aRuntime) : runtime_(aRuntime) {}
  void OnFrameEnd() override { Assets::OnFrameEnd(runtime_.clock().frameCount); }

 private:
  Runtime& runtime_;
};
}  // namespace

void InstallContent(Runtime& aRuntime, const std::filesystem::path& aContentRoot) {
  RegisterCoreTypes();
  Assets::SetContentRoot(aContentRoot);
  ForgetPrefabFiles();
  aRuntime.System<ContentSystem>();
  SceneLoader loader;
  loader.exists = [](const std::string& aName) {
    if (aName.empty() || aName.find('/') != std::string::npos || aName.find("..") != std::string::npos) return false;
    std::error_code error;
    return std::filesystem::is_regular_file(Assets::ContentRoot() / "Scenes" / (aName + ".scene.json"), error);
  };
  loader.load = [](const std::string& aName) {
    LoadSceneFile(Assets::ContentRoot() / "Scenes" / (aName + ".scene.json"));
    // The scene left is gone by now and the new one holds what it uses, so what only the cache holds belonged to
    // the old one alone: its pictures, sounds and fonts go, and memory stays flat over many scene changes.
    Assets::ReleaseUnused();
    Assets::DropPreloaded();
#ifdef __GLIBC__
    // What the old scene freed in glibc's heaps (small blocks between live ones, on every thread's heap) goes
    // back to the system too; otherwise it stays counted against the process until reused.
    malloc_trim(0);
#endif
  };
  loader.preload = [](const std::string& aName) { Assets::Preload(SceneAssetPaths(aName)); };
  aRuntime.SetSceneLoader(std::move(loader));
}

}  // namespace engine
