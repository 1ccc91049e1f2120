/*
 * Turns the live objects of a runtime into one JSON document and writes it to a file. The walk
 * goes object by object, then component by component, and takes the field values from the type
 * registry's save path, so a dump shows them in their stored form.
 */
#include "engine/data/Dump.h"

#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

Json DumpObjects(Runtime& aRuntime) {
  SaveContext context;
  Json objects = Json::array();
  for (GameObject* object : aRuntime.AllGameObjects()) {
    // World position, unlike the localPosition that the Transform's own entry lists among its
    // fields.
    const Vector3 position = object->transform()->position();
    Json components = Json::array();
    for (const auto& component : object->components()) {
      if (component->IsDestroyed()) continue;
      const TypeInfo* type = component->GetType();
      // A component without type info still appears, as "?", but with no fields.
      Json entry{{"type", type ? type->name : std::string("?")}, {"enabled", component->IsEnabled()}};
      if (type) {
        Json fields = SaveFields(*component, *type, context);
        for (auto& [key, value] : fields.items()) {
          // Behaviour registers "enabled" as a property, and the entry already has that key from
          // IsEnabled().
          if (key != "enabled") entry[key] = std::move(value);
        }
      }
      components.push_back(std::move(entry));
    }
    objects.push_back(Json{{"path", object->Path()},
                           {"name", object->name},
                           {"tag", object->tag},
                           {"active", object->activeSelf()},
                           {"activeInHierarchy", object->activeInHierarchy()},
                           {"position", Json::array({position.x, position.y, position.z})},
                           {"components", std::move(components)}});
  }
  return Json{{"frame", aRuntime.clock().frameCount}, {"objects", std::move(objects)}};
}

bool WriteDump(Runtime& aRuntime, const std::string& aFile) {
  std::ofstream out(aFile);
  // Without a writable file the objects are never walked.
  if (!out) {
    Log::Error("Cannot write the dump to '" + aFile + "'");
    return false;
  }
  out << DumpObjects(aRuntime).dump(2) << '\n';
  return static_cast<bool>(out);
}

}  // namespace engine
