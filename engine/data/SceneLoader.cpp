/*
 * Builds game objects from scene and prefab JSON. LoadObjects walks an "objects" list and
 * CreateObject makes each entry; a prefab entry calls LoadObjects again for its own file, with a
 * context of its own whose ids then join the outer ones under a prefix. Parents that appear later
 * in the file, and references between objects, are settled once the whole list has been made.
 * Parsed prefab files and finished templates stay in two static maps until ForgetPrefabFiles.
 * Errors are counted in the context, and loading goes on with the next field, component or object
 * where it can.
 */
#include "engine/data/SceneLoader.h"

#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/Assets.h"
#include "engine/data/Instantiate.h"
#include "engine/data/LoadStack.h"
#include "engine/data/TypeRegistry.h"

namespace engine {
namespace {

// Parsed prefab files, kept for the run: instances and templates are made from them.
struct PrefabFile {
  // Owns the memory that root points into, so the two must live and die together.
  simdjson::dom::parser parser;
  simdjson::dom::element root;
  // Stays false for a file that is absent or cannot be parsed; such an entry is kept too, so the
  // file is not tried again.
  bool ok = false;
};

// Keyed by the file's full path, so that another content folder reads its own.
std::map<std::string, std::unique_ptr<PrefabFile>>& PrefabFiles() {
  static std::map<std::string, std::unique_ptr<PrefabFile>> files;
  return files;
}

// Templates live, inactive, under one holder in the runtime's template scene.
std::map<std::string, Ref<GameObject>>& Templates() {
  // A Ref that no longer leads to an object makes LoadPrefabTemplate build that template again.
  static std::map<std::string, Ref<GameObject>> templates;
  return templates;
}

// The name a file goes by in error messages; the full path is used when no relative one can be
// formed.
std::string ContentRelative(const std::filesystem::path& aFile) {
  std::error_code error;
  auto relative = std::filesystem::relative(aFile, Assets::ContentRoot(), error);
  return error || relative.empty() ? aFile.string() : relative.string();
}

// Null means absent or unreadable, on the first call and on later ones alike. The returned pointer
// is good until ForgetPrefabFiles.
const PrefabFile* LoadPrefabFile(const std::string& aPath) {
  auto& files = PrefabFiles();
  const std::filesystem::path path = Assets::ContentRoot() / (aPath + ".prefab.json");
  if (auto it = files.find(path.string()); it != files.end()) return it->second->ok ? it->second.get() : nullptr;
  auto file = std::make_unique<PrefabFile>();
  std::error_code error;
  // An absent file is passed over quietly here, because the callers report the missing prefab with
  // the place that named it.
  if (std::filesystem::is_regular_file(path, error)) {
    file->ok = ParseJsonFile(path, file->parser, file->root, aPath + ".prefab.json");
  }
  // The map holds pointers, so this address stays the same when the file is moved in and when more
  // files are added.
  PrefabFile* raw = file.get();
  files[path.string()] = std::move(file);
  return raw->ok ? raw : nullptr;
}

// Puts a prefab on the load stack before its objects are made (in aGuard, for as long as they are); false (with
// the error) for a path outside the content folder or one already being loaded.
bool EnterPrefab(const std::string& aPath, LoadContext& aContext, std::optional<LoadGuard>& aGuard) {
  if (!Assets::IsSafePath(aPath)) {
    aContext.Error("prefab path '" + aPath + "' leaves the content folder");
    return false;
  }
  // The guard goes into the caller's optional so that it outlasts this function. The name carries
  // its ending because cycles are found by comparing these strings.
  aGuard.emplace(aPath + ".prefab.json");
  if (aGuard->entered()) return true;
  aContext.Error("prefab " + aGuard->error());
  return false;
}

// Gives the default for an absent key, for a value that is not a string, and for a JSON value that
// is not an object at all. LoadObjects relies on the last case, as it asks for a name before the
// entry has been checked.
std::string StringOr(JsonValue aObject, const char* aKey, std::string aDefault) {
  auto value = aObject[aKey];
  if (value.error() || !value.value().is_string()) return aDefault;
  return std::string(std::string_view(value.value()));
}

// Fields that are not in the JSON keep their present value, so a prefab instance can move its root
// without repeating the prefab's rotation and scale.
void LoadTransform(Transform& aTransform, JsonValue aJson, LoadContext& aContext) {
  if (!aJson.is_object()) {
    aContext.Error("expected an object");
    return;
  }
  for (auto [key, value] : simdjson::dom::object(aJson)) {
    ScopedPlace field(aContext, std::string(key));
    if (key == "position") {
      ValueTraits<Vector3>::Load(aTransform.localPosition, value, aContext);
    } else if (key == "rotation") {
      ValueTraits<Quaternion>::Load(aTransform.localRotation, value, aContext);
    } else if (key == "scale") {
      ValueTraits<Vector3>::Load(aTransform.localScale, value, aContext);
    } else {
      aContext.Error("unknown field '" + std::string(key) + "' of Transform");
    }
  }
}

// An object's place names it by its index in the file and by its name, when it has one: objects[2 'Arrow'].
std::string NameNote(const std::string& aName) { return aName.empty() ? std::string() : " '" + aName + "'"; }

void LoadComponent(GameObject& aObject, JsonValue aJson, LoadContext& aContext) {
  if (!aJson.is_object()) {
    aContext.Error(std::string("expected a component object, found ") + JsonTypeName(aJson));
    return;
  }
  const std::string typeName = StringOr(aJson, "type", "");
  if (typeName.empty()) {
    aContext.Error("component without a \"type\"");
    return;
  }
  const TypeInfo* type = TypeRegistry::Get().Find(typeName);
  if (type == nullptr || !type->IsA("Component")) {
    const TypeInfo* component = TypeRegistry::Get().Find("Component");
    aContext.Error("unknown component type '" + typeName + "'" + (component ? NearestTypeHint(typeName, *component) : ""));
    return;
  }
  // An object already has its transform, so a Transform entry fills that one in and no second is
  // added.
  Component* component = type->IsA("Transform") ? aObject.transform() : aObject.AddComponent(*type);
  if (component == nullptr) return;
  // "type" was used above to choose the component and is not one of its fields.
  LoadFields(*component, *type, aJson, aContext, {"type"});
}

// The JSON nests child path, component type and fields: {"Arrow": {"Transform": {...}}} changes
// the child Arrow. Overrides only change what is there; an unknown child or component is an error
// and is skipped, while the rest still applies.
void ApplyOverrides(GameObject& aRoot, JsonValue aOverrides, LoadContext& aContext) {
  ScopedPlace place(aContext, "override");
  if (!aOverrides.is_object()) {
    aContext.Error("expected an object");
    return;
  }
  for (auto [path, components] : simdjson::dom::object(aOverrides)) {
    ScopedPlace pathPlace(aContext, "\"" + std::string(path) + "\"");
    // An empty path means the root of the instance.
    Transform* target = path.empty() ? aRoot.transform() : aRoot.transform()->Find(path);
    if (target == nullptr) {
      aContext.Error("no child '" + std::string(path) + "' in the prefab");
      continue;
    }
    if (!components.is_object()) {
      aContext.Error("expected an object of components");
      continue;
    }
    for (auto [typeName, fields] : simdjson::dom::object(components)) {
      ScopedPlace typePlace(aContext, std::string(typeName));
      Component* component = target->gameObject()->GetComponent(typeName);
      if (component == nullptr) {
        aContext.Error("no component '" + std::string(typeName) + "' on '" + target->gameObject()->name + "'");
        continue;
      }
      if (!fields.is_object()) {
        aContext.Error("expected an object of fields");
        continue;
      }
      LoadFields(*component, *component->GetType(), fields, aContext);
    }
  }
}

// One entry of "objects": a plain object or a prefab instance. It is made under its parent when that came
// earlier in the file (the usual case); otherwise it is parented after the whole list is read.
GameObject* CreateObject(JsonValue aJson, LoadContext& aContext, GameObject* aDefaultParent, std::string& aParentId,
                         bool& aParented) {
  if (!aJson.is_object()) {
    aContext.Error(std::string("expected an object, found ") + JsonTypeName(aJson));
    return nullptr;
  }
  const std::string id = StringOr(aJson, "id", "");
  aParentId = StringOr(aJson, "parent", "");
  GameObject* parent = aDefaultParent;
  aParented = true;
  if (!aParentId.empty()) {
    // Ids are stored with the prefix of their context, so a parent named inside a prefab is looked
    // for in that instance only. The outer file can reach into the instance by the longer id, such
    // as boss/hand.
    auto it = aContext.ids.find(aContext.idPrefix + aParentId);
    parent = it == aContext.ids.end() ? nullptr : it->second;
    // A parent not found yet leaves the object without one for now; LoadObjects looks again after
    // the last entry.
    aParented = parent != nullptr;
  }
  GameObject* object = nullptr;

  auto prefab = aJson["prefab"];
  if (!prefab.error()) {
    // A prefab value that is not a string becomes an empty path, which skips the load and ends in
    // the missing prefab error.
    const std::string path = prefab.value().is_string() ? std::string(std::string_view(prefab.value())) : "";
    // Must stay in scope until LoadObjects below has returned: a nested entry naming the same
    // prefab comes back through here and is refused by this guard.
    std::optional<LoadGuard> guard;
    if (!path.empty() && !EnterPrefab(path, aContext, guard)) return nullptr;
    const PrefabFile* file = path.empty() ? nullptr : LoadPrefabFile(path);
    if (file == nullptr) {
      aContext.Error("missing prefab '" + path + "'");
      return nullptr;
    }
    auto objects = file->root["objects"];
    if (objects.error() || !objects.value().is_array()) {
      aContext.Error("prefab '" + path + "' has no \"objects\" list");
      return nullptr;
    }
    LoadContext inner(path + ".prefab.json");
    // With an outer prefix of "" and the id boss, the prefab's own id hand is stored as boss/hand;
    // a prefab nested in it with the id glove adds boss/glove/ in front of its ids.
    inner.idPrefix = aContext.idPrefix + id + "/";
    object = LoadObjects(objects.value(), inner, parent);
    aContext.errors += inner.errors;
    if (object == nullptr) return nullptr;
    // The inner ids already carry the full prefix, so they are taken over unchanged.
    for (auto& [innerId, innerObject] : inner.ids) aContext.ids[innerId] = innerObject;
  } else {
    object = GameObject::Create(StringOr(aJson, "name", "GameObject"), parent);
  }

  if (!id.empty()) {
    const std::string fullId = aContext.idPrefix + id;
    // A duplicate is reported, but the later object still takes over the id.
    if (aContext.ids.contains(fullId)) aContext.Error("duplicate id '" + id + "'");
    aContext.ids[fullId] = object;
  }

  // Runs after the object or the whole prefab instance exists, so these values replace the
  // prefab's, and a key left out keeps what the prefab set.
  for (auto [key, value] : simdjson::dom::object(aJson)) {
    if (key == "id" || key == "parent" || key == "prefab" || key == "components" || key == "override") continue;
    ScopedPlace place(aContext, std::string(key));
    if (key == "name") {
      ValueTraits<std::string>::Load(object->name, value, aContext);
    } else if (key == "tag") {
      ValueTraits<std::string>::Load(object->tag, value, aContext);
    } else if (key == "layer") {
      ValueTraits<int>::Load(object->layer, value, aContext);
    } else if (key == "active") {
      bool active = true;
      ValueTraits<bool>::Load(active, value, aContext);
      object->SetActive(active);
    } else if (key == "transform") {
      LoadTransform(*object->transform(), value, aContext);
    } else if (key == "rect") {
      const TypeInfo* rectType = TypeRegistry::Get().Find("RectTransform");
      if (rectType == nullptr) {
        aContext.Error("UI layout needs the RectTransform type, which is not registered");
      } else if (!value.is_object()) {
        aContext.Error("expected an object");
      } else {
        // A prefab instance may already have a RectTransform; it is then updated in place.
        Component* rect = object->GetComponent("RectTransform");
        if (rect == nullptr) rect = object->AddComponent(*rectType);
        if (rect) LoadFields(*rect, *rectType, value, aContext);
      }
    } else {
      aContext.Error("unknown object field '" + std::string(key) + "'");
    }
  }

  // Components are read after the loop, so the name, layer, transform and rect are set before any
  // component is added, in whatever order the file lists the keys.
  auto components = aJson["components"];
  if (!components.error()) {
    ScopedPlace place(aContext, "components");
    if (!components.value().is_array()) {
      aContext.Error("expected a list");
    } else {
      size_t i = 0;
      for (JsonValue component : simdjson::dom::array(components.value())) {
        ScopedPlace item(aContext, "[" + std::to_string(i++) + "]");
        LoadComponent(*object, component, aContext);
      }
    }
  }
  // Comes last, so that an override can also reach components this entry has just added.
  auto overrides = aJson["override"];
  if (!overrides.error()) ApplyOverrides(*object, overrides.value(), aContext);
  return object;
}

// The asset and prefab paths a JSON text names ("asset": "PATH", "prefab": "PATH"), to aFound and, for those that
// are JSON files themselves, read in turn. aSeen holds every file read, so that files naming each other end.
void CollectAssetPaths(const std::filesystem::path& aFile, std::set<std::string>& aSeen,
                       std::vector<std::string>& aFound) {
  // The file is marked as seen before it is read; marking it afterwards would let two files that
  // name each other recurse without end.
  if (!aSeen.insert(aFile.string()).second) return;
  std::ifstream in(aFile, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  static constexpr std::string_view kKeys[] = {"\"asset\"", "\"prefab\""};
  for (std::string_view key : kKeys) {
    // Searches the raw text without parsing it, so the key is found at any depth: "asset" :
    // "Sprites/Hat" yields Sprites/Hat. A match not followed by a colon and a quoted string is
    // passed over.
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + key.size())) {
      size_t open = text.find_first_not_of(" \t\r\n", at + key.size());
      if (open == std::string::npos || text[open] != ':') continue;
      open = text.find_first_not_of(" \t\r\n", open + 1);
      if (open == std::string::npos || text[open] != '"') continue;
      const size_t close = text.find('"', open + 1);
      // No quote is left in the rest of the text, so no later match of this key could have a value
      // either.
      if (close == std::string::npos) break;
      const std::string path = text.substr(open + 1, close - open - 1);
      if (!Assets::IsSafePath(path)) continue;
      // The same path is added each time it is named, so the result can hold duplicates.
      aFound.push_back(path);
      for (const char* ending : {".prefab.json", ".anim.json", ".controller.json"}) {
        std::error_code error;
        const std::filesystem::path named = Assets::ContentRoot() / (path + ending);
        if (std::filesystem::is_regular_file(named, error)) CollectAssetPaths(named, aSeen, aFound);
      }
    }
  }
}

}  // namespace

// For the scene Intro this reads Intro.scene.json, then each StoryTime entry with _Intro_ in its
// file name; the underscores keep Intro2 from matching. If that folder cannot be opened, the loop
// has nothing to visit.
std::vector<std::string> SceneAssetPaths(const std::string& aScene) {
  std::set<std::string> seen;
  std::vector<std::string> found;
  CollectAssetPaths(Assets::ContentRoot() / "Scenes" / (aScene + ".scene.json"), seen, found);
  std::error_code error;
  const std::string marker = "_" + aScene + "_";
  for (const auto& entry : std::filesystem::directory_iterator(Assets::ContentRoot() / "Resources" / "StoryTime", error)) {
    if (entry.path().filename().string().find(marker) != std::string::npos) CollectAssetPaths(entry.path(), seen, found);
  }
  return found;
}

GameObject* LoadObjects(JsonValue aObjects, LoadContext& aContext, GameObject* aParent) {
  Runtime& runtime = Runtime::Current();
  // Paired with EndConstruction below, and nested when an entry is a prefab. A return added
  // between the two would leave the pair open.
  runtime.BeginConstruction();
  struct Late {
    GameObject* object;
    std::string parentId;
    size_t index;
  };
  std::vector<Late> late;
  // Place of each object in the list, by transform, for sorting late objects in among their
  // siblings.
  std::unordered_map<const Transform*, size_t> fileOrder;
  GameObject* firstRoot = nullptr;
  {
    ScopedPlace place(aContext, "objects");
    size_t i = 0;
    for (JsonValue entry : simdjson::dom::array(aObjects)) {
      ScopedPlace item(aContext, "[" + std::to_string(i) + NameNote(StringOr(entry, "name", "")) + "]");
      std::string parentId;
      bool parented = true;
      GameObject* object = CreateObject(entry, aContext, aParent, parentId, parented);
      if (object != nullptr) fileOrder[object->transform()] = i;
      if (object != nullptr && !parented) late.push_back({object, parentId, i});
      // The result is the first object that names no parent, even if objects with a parent come
      // before it.
      if (object != nullptr && firstRoot == nullptr && parentId.empty()) firstRoot = object;
      ++i;
    }
  }
  // Parents named before they appear in the file.
  for (const Late& entry : late) {
    // By now every id of the list is known, so a parent still not found does not exist.
    auto it = aContext.ids.find(aContext.idPrefix + entry.parentId);
    if (it == aContext.ids.end()) {
      ScopedPlace place(aContext, "objects[" + std::to_string(entry.index) + NameNote(entry.object->name) + "]");
      aContext.Error("dangling parent: no object with id '" + entry.parentId + "'");
      // With a dangling parent the object is kept: it goes under aParent, or stays a root when
      // there is none.
      if (aParent != nullptr) entry.object->transform()->SetParent(aParent->transform(), false);
    } else {
      Transform* parent = it->second->transform();
      entry.object->transform()->SetParent(parent, false);
      // Back into file order among its siblings from this file.
      const size_t index = fileOrder[entry.object->transform()];
      // Counts the siblings from this list that come earlier in the file. An object at index 2,
      // joining siblings from indexes 0, 4 and 5, gets position 1. Children from elsewhere are not
      // counted.
      int position = 0;
      for (Transform* sibling : parent->children()) {
        auto found = fileOrder.find(sibling);
        if (sibling != entry.object->transform() && found != fileOrder.end() && found->second < index) ++position;
      }
      entry.object->transform()->SetSiblingIndex(position);
    }
  }
  // Waits until all objects exist, so that a field may refer to an object further down the file.
  aContext.ResolveReferences();
  runtime.EndConstruction();
  return firstRoot;
}

// Returns the number of errors, 0 for a clean load. A parse failure is logged by ParseJsonFile and
// not counted in the context, hence the fixed 1.
int LoadSceneFile(const std::filesystem::path& aFile) {
  LoadContext context(ContentRelative(aFile));
  simdjson::dom::parser parser;
  simdjson::dom::element root;
  if (!ParseJsonFile(aFile, parser, root, context.file)) return 1;
  auto objects = root["objects"];
  if (objects.error() || !objects.value().is_array()) {
    context.Error("a scene needs an \"objects\" list");
    return context.errors;
  }
  LoadObjects(objects.value(), context, nullptr);
  return context.errors;
}

GameObject* LoadPrefabTemplate(const std::string& aPath, LoadContext& aContext) {
  std::map<std::string, Ref<GameObject>>& templates = Templates();
  Runtime& runtime = Runtime::Current();
  // The map is filled only after a template is complete, so a prefab that asks for itself while
  // being made finds nothing here and runs into the guard below.
  if (auto it = templates.find(aPath); it != templates.end() && it->second) return it->second.Get();
  // A template whose objects name the template itself (a controller copying its own prefab) would load forever.
  std::optional<LoadGuard> guard;
  if (!EnterPrefab(aPath, aContext, guard)) return nullptr;
  const PrefabFile* file = LoadPrefabFile(aPath);
  // A missing file is turned into a failed lookup, so that one test covers it along with a missing
  // list.
  auto objects = file ? file->root["objects"] : simdjson::simdjson_result<simdjson::dom::element>(simdjson::NO_SUCH_FIELD);
  if (file == nullptr || objects.error() || !objects.value().is_array()) {
    aContext.Error("missing prefab '" + aPath + "'");
    return nullptr;
  }
  GameObject* holder = nullptr;
  for (Transform* root : runtime.templateScene().roots) holder = root->gameObject();
  if (holder == nullptr) {
    holder = GameObject::Create("Templates");
    // Switched off before any template is made under it, so that the templates do not wake up as
    // live objects.
    holder->SetActive(false);
    runtime.MoveRootToScene(holder, runtime.templateScene());
  }
  LoadContext inner(aPath + ".prefab.json");
  GameObject* made = LoadObjects(objects.value(), inner, holder);
  aContext.errors += inner.errors;
  // If no object was made, the entry stays empty and the next call tries again.
  templates[aPath] = made;
  return made;
}

// Must not run during a load, since the elements being walked belong to the parsers freed here.
// Only the maps are emptied; the template objects themselves are not destroyed.
void ForgetPrefabFiles() {
  PrefabFiles().clear();
  Templates().clear();
}

// The first call for a path builds its template and later ones copy it without reading the file.
// Returns null when the template cannot be made, with the errors already reported.
GameObject* InstantiatePrefab(const std::string& aPath, GameObject* aParent) {
  LoadContext context("(instantiate)");
  GameObject* prefab = LoadPrefabTemplate(aPath, context);
  return prefab ? Instantiate(prefab, aParent) : nullptr;
}

}  // namespace engine
