/*
 * Loads a whole content folder through the engine and gathers what the engine logs, and what the
 * story and caption checks find, in one report. Run lists the files once, and each later pass
 * picks its own from that list by name. The passes feed each other, so their order matters:
 * loading the assets yields the clip lengths, and loading the scenes yields the scripts in use and
 * the clips spoken as narration. The search for unused scripts and the caption check come last
 * because they compare files with those results. RunLint wraps this as a command with an exit
 * status.
 */
#include "app/lint/ContentLint.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "app/lint/CaptionChecks.h"
#include "app/lint/StoryChecks.h"
#include "engine/anim/Anim.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/Assets.h"
#include "engine/data/Instantiate.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/InputSystem.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics3d/Physics.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "game/actions/ActionTypes.h"
#include "game/catchgame/CatchGameTypes.h"
#include "game/colouring/ColouringTypes.h"
#include "game/interaction/InteractionTypes.h"
#include "game/menus/MenuTypes.h"
#include "game/minigames/MiniGameTypes.h"
#include "game/race/RaceTypes.h"
#include "game/sound/SoundTypes.h"
#include "game/startup/StartupTypes.h"
#include "game/story/StoryTimeController.h"
#include "game/story/StoryTimeTypes.h"

namespace gearlings::lint {
namespace {

using Tarnwick::StoryTime::StoryTimeController;
using Tarnwick::StoryTime::StoryTimeScriptData;
using Tarnwick::StoryTime::StoryTimeSequence;

// Every type content can name, registered as the app registers them.
void RegisterAllTypes() {
  engine::RegisterRenderTypes();
  engine::RegisterUiTypes();
  engine::RegisterPhysics2DTypes();
  engine::RegisterPhysics3DTypes();
  engine::RegisterAudioTypes();
  engine::RegisterAnimTypes();
  engine::RegisterInputTypes();
  Tarnwick::StoryTime::RegisterStoryTimeTypes();
  Tarnwick::StoryTime::RegisterSoundTypes();
  Tarnwick::StoryTime::RegisterInteractionTypes();
  Tarnwick::StoryTime::RegisterActionTypes();
  RegisterMenuTypes();
  Tarnwick::StoryTime::RegisterMiniGameTypes();
  RegisterColouringTypes();
  Tarnwick::StoryTime::RegisterRaceTypes();
  RegisterCatchGameTypes();
  RegisterStartupTypes();
  // Further game modules (race, catch game, mini-games, colouring, menus, start-up) register their types here.
}

// Cuts by length alone, so the caller must first have checked that aText has this ending:
// "Art/cog.png" without ".png" gives "Art/cog".
std::string WithoutEnding(const std::string& aText, std::string_view aEnd) {
  return aText.substr(0, aText.size() - aEnd.size());
}

std::string ObjectPlace(const engine::Component& aComponent) {
  return "object '" + aComponent.gameObject()->Path() + "'";
}

std::string ComponentPlace(const engine::Component& aComponent) {
  const engine::TypeInfo* type = aComponent.GetType();
  return ObjectPlace(aComponent) + " " + (type ? type->name : std::string("component"));
}

// The engine's log is silenced on standard error while the check runs: its messages become findings.
class QuietLog {
 public:
  QuietLog() { engine::Log::SetStderrEnabled(false); }
  ~QuietLog() { engine::Log::SetStderrEnabled(true); }
  // A copy's destructor would turn standard error back on while the first object still needs it
  // off.
  QuietLog(const QuietLog&) = delete;
  QuietLog& operator=(const QuietLog&) = delete;
};

// Good for one Run: the file list, the report and the tables only ever grow, so a second check
// needs a new object.
class ContentLint {
 public:
  explicit ContentLint(std::filesystem::path aRoot) : root_(std::move(aRoot)) {}

  LintReport Run();

 private:
  void ListFiles();
  // Runs aWork and turns what it logs into findings; messages that do not name a content file are put on aFile.
  void Captured(const std::string& aFile, const std::function<void()>& aWork);
  std::string Relative(std::string aMessage) const;

  void LoadAssets();
  void LoadPrefabs();
  void LoadScenes();
  void CheckSceneStory(const std::string& aFile);
  void CheckSceneSequence(const std::string& aFile, const std::string& aPlace, StoryTimeSequence& aSequence,
                          bool aInstantiated);
  // The script at a resource path, loaded (and checked on its own) once.
  const StoryTimeScriptData* LoadScript(const std::string& aFile, const std::string& aResourcePath);
  void CheckUnusedScripts();
  void CheckCaptions();

  std::filesystem::path root_;
  std::vector<std::string> files_;  // relative to root_, '/'-separated, sorted
  // The same names as files_, for quick lookups: whether a log message starts with a content file,
  // and whether a script or picture exists.
  std::unordered_set<std::string> fileSet_;
  // Declared before the two checkers, which are handed a reference to it, so it is built before
  // them and destroyed after them.
  LintReport report_;
  StoryChecks story_{report_};
  CaptionChecks captions_{report_};
  // Clip name to length in seconds, filled by LoadAssets. The key is the name the clip carries,
  // not its file, so of two clips with one name the later file in files_ sets the length.
  std::unordered_map<std::string, float> clipLengths_;
  std::unordered_map<std::string, std::shared_ptr<StoryTimeScriptData>> scripts_;  // by file
  // Points at the local runtime in Run, and is set only while that runtime lives.
  engine::Runtime* runtime_ = nullptr;
};

// Uses error codes instead of exceptions; folders that may not be read are passed over, and an
// error while stepping ends the walk with the files found so far.
void ContentLint::ListFiles() {
  std::error_code error;
  for (auto it = std::filesystem::recursive_directory_iterator(
           root_, std::filesystem::directory_options::skip_permission_denied, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    if (!it->is_regular_file(error)) continue;
    files_.push_back(std::filesystem::relative(it->path(), root_, error).generic_string());
  }
  // A directory walk has no fixed order; sorting makes the findings come out in the same order on
  // each run.
  std::sort(files_.begin(), files_.end());
  fileSet_.insert(files_.begin(), files_.end());
}

// Makes logged paths match the names in files_. With the root "content", the message
// "content/Scenes/Shop.scene.json: bad" becomes "Scenes/Shop.scene.json: bad", while "mycontent/a"
// stays as it is because a letter stands before the match.
std::string ContentLint::Relative(std::string aMessage) const {
  std::string prefix = root_.generic_string();
  if (!prefix.ends_with('/')) prefix += '/';
  // Only where a path starts: at the beginning, or after a space, quote or bracket.
  for (size_t at = aMessage.find(prefix); at != std::string::npos; at = aMessage.find(prefix, at)) {
    if (at == 0 || std::string_view(" '\"(").find(aMessage[at - 1]) != std::string_view::npos) {
      aMessage.erase(at, prefix.size());
    } else {
      // Steps past a match that is kept; without this the search would find the same place
      // forever.
      at += prefix.size();
    }
  }
  return aMessage;
}

// Messages become findings only after aWork has returned, so findings that aWork adds to the
// report itself come before those made from its log.
void ContentLint::Captured(const std::string& aFile, const std::function<void()>& aWork) {
  engine::LogCapture capture;
  aWork();
  for (const engine::LogEntry& entry : capture.Entries()) {
    if (entry.level == engine::LogLevel::Info) continue;
    // Must come before the file lookup below, since fileSet_ holds names relative to the root.
    std::string message = Relative(entry.message);
    // Prefixes some loaders put before the file they name.
    for (std::string_view lead : {"Captions: ", "(instantiate): "}) {
      if (message.starts_with(lead)) message.erase(0, lead.size());
    }
    std::string file = aFile;
    // Only the text before the first ": " is tried as a file. "Resources/strings.xml: bad entry"
    // moves to that file with the message "bad entry"; if the text is no listed file, the message
    // stays whole and goes on aFile.
    if (const size_t colon = message.find(": ");
        colon != std::string::npos && fileSet_.contains(message.substr(0, colon))) {
      file = message.substr(0, colon);
      message.erase(0, colon + 2);
    }
    const Severity severity = entry.level == engine::LogLevel::Error ? Severity::Error : Severity::Warning;
    report_.Add({severity, std::move(file), "", std::move(message)});
  }
}

// Each branch only prepares the load under the name without its ending; the load itself runs in
// one place at the bottom, so that all kinds share the capture and the fallback error.
void ContentLint::LoadAssets() {
  for (const std::string& file : files_) {
    std::function<bool()> load;
    if (file.ends_with(".png")) {
      load = [path = WithoutEnding(file, ".png")] { return engine::Assets::Load<engine::Sprite>(path) != nullptr; };
    } else if (file.ends_with(".png.json")) {
      // Settings are not loaded on their own; "cog.png.json" only has to have "cog.png" beside it.
      if (!fileSet_.contains(WithoutEnding(file, ".json"))) {
        report_.Warning(file, "", "sprite settings without their picture " + WithoutEnding(file, ".json"));
      }
      continue;
    } else if (file.ends_with(".wav") || file.ends_with(".ogg") || file.ends_with(".flac")) {
      // Dropping the extension means that bell.wav and bell.ogg in one folder both ask for the
      // same path.
      load = [this, path = std::filesystem::path(file).replace_extension().generic_string()] {
        std::shared_ptr<engine::AudioClip> clip = engine::Assets::Load<engine::AudioClip>(path);
        if (clip) clipLengths_[clip->name] = clip->length();
        return clip != nullptr;
      };
    } else if (file.ends_with(".anim.json")) {
      load = [path = WithoutEnding(file, ".anim.json")] {
        return engine::Assets::Load<engine::AnimationClip>(path) != nullptr;
      };
    } else if (file.ends_with(".controller.json")) {
      load = [path = WithoutEnding(file, ".controller.json")] {
        return engine::Assets::Load<engine::AnimatorController>(path) != nullptr;
      };
    } else if (file.ends_with(".ttf") || file.ends_with(".otf")) {
      load = [path = std::filesystem::path(file).replace_extension().generic_string()] {
        return engine::Assets::Load<engine::Font>(path) != nullptr;
      };
    } else {
      // Scenes, prefabs, scripts and captions have passes of their own; other files are ignored.
      continue;
    }
    // Remembered so that the general error below is added only when a failed load left no finding
    // that says why.
    const size_t before = report_.findings().size();
    bool loaded = false;
    Captured(file, [&] { loaded = load(); });
    if (!loaded && report_.findings().size() == before) report_.Error(file, "", "cannot be loaded");
  }
}

void ContentLint::LoadPrefabs() {
  for (const std::string& file : files_) {
    if (!file.ends_with(".prefab.json")) continue;
    Captured(file, [&] {
      engine::GameObject* made = engine::InstantiatePrefab(WithoutEnding(file, ".prefab.json"));
      if (made == nullptr) return;
      for (engine::Component* component : made->GetComponentsInChildren<engine::Component>(true)) {
        story_.CheckSceneNames(file, ComponentPlace(*component), *component);
      }
      // Removed at once, so that the objects of one prefab are not still there when the next
      // prefab or a scene is loaded.
      engine::DestroyImmediate(made);
    });
  }
}

void ContentLint::LoadScenes() {
  for (const std::string& file : files_) {
    if (!file.ends_with(".scene.json")) continue;
    const std::string name = WithoutEnding(file, ".scene.json");
    // "Scenes/" has 7 characters, so a slash from there on means a subfolder: "Scenes/Shop" is
    // loaded as "Shop", while "Scenes/Old/Shop" gets the warning.
    if (!name.starts_with("Scenes/") || name.find('/', 7) != std::string::npos) {
      report_.Warning(file, "", "scenes are loaded by name from Scenes/NAME.scene.json; this file is never loaded");
      continue;
    }
    bool loaded = false;
    Captured(file, [&] { loaded = runtime_->LoadSceneNow(name.substr(7)); });
    if (!loaded) {
      report_.Error(file, "", "the scene cannot be loaded by name");
      continue;
    }
    // Works on the active scene, so it has to follow the successful load of this very file, before
    // the next one is loaded.
    Captured(file, [&] { CheckSceneStory(file); });
  }
}

// Works in two rounds: the first checks what the controllers name and notes each sequence in run,
// the second warns about sequences that are not in it.
void ContentLint::CheckSceneStory(const std::string& aFile) {
  // Collected before any template is copied, so both rounds see the scene's own components and
  // none of the copies.
  std::vector<engine::Component*> components;
  for (engine::Transform* root : runtime_->activeScene().roots) {
    for (engine::Component* component : root->gameObject()->GetComponentsInChildren<engine::Component>(true)) {
      components.push_back(component);
    }
  }
  std::unordered_set<const StoryTimeSequence*> run;
  for (engine::Component* component : components) {
    story_.CheckSceneNames(aFile, ComponentPlace(*component), *component);
    auto* controller = dynamic_cast<StoryTimeController*>(component);
    if (controller == nullptr) continue;
    for (size_t i = 0; i < controller->allSequences.size(); ++i) {
      const StoryTimeController::SequenceContainer& container = controller->allSequences[i];
      const std::string place = ComponentPlace(*controller) + ".allSequences[" + std::to_string(i) + "]";
      StoryTimeSequence* sequence = container.sequence.Get();
      if (sequence == nullptr) {
        report_.Warning(aFile, place, "names no sequence; the controller drops this entry");
        continue;
      }
      // Noted before the script is looked at: a sequence whose script is missing still counts as
      // run and gets no second complaint below.
      run.insert(sequence);
      if (!container.instantiate) {
        CheckSceneSequence(aFile, ObjectPlace(*sequence), *sequence, false);
        continue;
      }
      // A template is copied when its turn comes, and the copy loads the script under the name it carries.
      engine::GameObject* copy = engine::Instantiate(engine::HierarchyRoot(sequence->gameObject()));
      // Looks on the copy's top object only, so a template whose sequence sits on a child ends in
      // the error below.
      StoryTimeSequence* made = copy ? copy->GetComponent<StoryTimeSequence>() : nullptr;
      if (made == nullptr) {
        report_.Error(aFile, place, "the template's top object carries no StoryTimeSequence, so its copy runs nothing");
      } else {
        // Names the template, which can be found in the scene, and also the copy, whose name
        // decides which script is loaded.
        CheckSceneSequence(aFile, ObjectPlace(*sequence) + " (copied as '" + copy->name + "')", *made, true);
      }
      if (copy != nullptr) engine::DestroyImmediate(copy);
    }
  }
  // Needs a round of its own because a sequence may stand in the list before the controller that
  // names it.
  for (engine::Component* component : components) {
    auto* sequence = dynamic_cast<StoryTimeSequence*>(component);
    if (sequence != nullptr && !run.contains(sequence)) {
      report_.Warning(aFile, ComponentPlace(*sequence), "no StoryTimeController runs this sequence");
    }
  }
}

void ContentLint::CheckSceneSequence(const std::string& aFile, const std::string& aPlace, StoryTimeSequence& aSequence,
                                     bool aInstantiated) {
  const std::string path = aSequence.ScriptResourcePath(aInstantiated);
  // Gives the script the same form of name as in files_, "Resources/StoryTime/X.json" for the path
  // "StoryTime/X", so that fileSet_ and scripts_ can be searched with it.
  const std::string scriptFile = "Resources/" + path + ".json";
  const StoryTimeScriptData* script = LoadScript(scriptFile, path);
  if (script == nullptr) {
    // Only a missing file is reported here. If the file exists but does not load, its findings
    // come from what the load logs inside the caller's Captured.
    if (!fileSet_.contains(scriptFile)) {
      report_.Error(aFile, aPlace + " StoryTimeSequence",
                    "its script " + scriptFile + " is missing, so the sequence counts as finished at once");
    }
    return;
  }
  story_.CheckSequence(aFile, aPlace, aSequence, scriptFile, *script);
}

// The pointer stays valid as long as this object, since scripts_ shares ownership of the script.
const StoryTimeScriptData* ContentLint::LoadScript(const std::string& aFile, const std::string& aResourcePath) {
  if (auto it = scripts_.find(aFile); it != scripts_.end()) return it->second.get();
  std::shared_ptr<StoryTimeScriptData> script = engine::Resources::Load<StoryTimeScriptData>(aResourcePath);
  // A failed load is stored too, as null: it is not tried again for the next sequence, and
  // CheckUnusedScripts still sees that a scene asked for the file.
  scripts_[aFile] = script;
  if (script) story_.CheckScript(aFile, *script);
  return script.get();
}

// Must run after LoadScenes: until then scripts_ is empty and every script would look unused.
void ContentLint::CheckUnusedScripts() {
  for (const std::string& file : files_) {
    if (!file.starts_with("Resources/StoryTime/") || !file.ends_with(".json") || scripts_.contains(file)) continue;
    report_.Error(file, "",
                  "no sequence in any scene loads this script: a sequence on object O with assetGUID G in scene S "
                  "loads Resources/StoryTime/O_S_G_Timeline.json (O(Clone)_Prefab_G when copied from a template)");
    // An unused script is loaded all the same, so that flaws inside it show up in the same run.
    // The 10 characters cut off are "Resources/".
    Captured(file, [&] {
      if (!LoadScript(file, WithoutEnding(file.substr(10), ".json"))) report_.Error(file, "", "cannot be loaded");
    });
  }
}

void ContentLint::CheckCaptions() {
  for (const std::string& file : files_) {
    const bool caption =
        file == "Resources/strings.xml" || (file.starts_with("Resources/strings_") && file.ends_with(".xml"));
    // The reader gets the real path to open and, apart from it, the relative name that findings
    // use.
    if (caption) Captured(file, [&] { captions_.ReadFile(file, root_ / file); });
  }
  // Waits until all caption files are read, because each voice use is looked up in every one of
  // them.
  captions_.CheckEntries(clipLengths_);
  captions_.CheckVoiceUses(story_.voiceUses());
}

LintReport ContentLint::Run() {
  std::error_code error;
  if (!std::filesystem::is_directory(root_, error)) {
    report_.Error(root_.string(), "", "is not a folder");
    return report_;
  }
  // Declared before the runtime and so destroyed after it, which keeps the log off standard error
  // while the runtime shuts down too.
  QuietLog quiet;
  engine::Runtime runtime;
  runtime_ = &runtime;
  // The file list is still empty here, so no message can be matched to a file and all of them are
  // reported for the folder as a whole.
  Captured("", [&] {
    engine::InstallContent(runtime, root_);
    RegisterAllTypes();
  });
  ListFiles();
  // Assets first (scenes hold them), then prefabs (scenes hold instances and templates), then what needs both.
  LoadAssets();
  LoadPrefabs();
  LoadScenes();
  CheckUnusedScripts();
  CheckCaptions();
  // Done while the runtime still exists; it ends only when this function returns.
  engine::Assets::ClearCache();
  runtime_ = nullptr;
  return report_;
}

// The switch has no default, so a compiler can warn when a new kind lacks a case; the last return
// serves values outside the enumeration.
const char* KindName(engine::FieldKind aKind) {
  switch (aKind) {
    case engine::FieldKind::Bool:
      return "bool";
    case engine::FieldKind::Int:
      return "whole number";
    case engine::FieldKind::Float:
      return "number";
    case engine::FieldKind::String:
      return "string";
    case engine::FieldKind::Enum:
      return "name or number";
    case engine::FieldKind::Vector2:
      return "[x, y]";
    case engine::FieldKind::Vector3:
      return "[x, y, z]";
    case engine::FieldKind::Color:
      return "[r, g, b, a]";
    case engine::FieldKind::Quaternion:
      return "[x, y, z] degrees";
    case engine::FieldKind::ObjectRef:
      return "reference";
    case engine::FieldKind::AssetRef:
      return "asset";
    case engine::FieldKind::Record:
      return "record";
    case engine::FieldKind::List:
      return "list";
    case engine::FieldKind::Polymorphic:
      return "typed record";
    case engine::FieldKind::Calls:
      return "persistent calls";
    case engine::FieldKind::Custom:
      return "value";
  }
  return "value";
}

}  // namespace

// Needs no content folder, since registration alone fills the type list. A type's line reads "Name
// : Base", with its fields indented below it.
void PrintTypes(std::ostream& aOut) {
  engine::Runtime runtime;
  RegisterAllTypes();
  std::vector<const engine::TypeInfo*> types = engine::TypeRegistry::Get().All();
  std::sort(types.begin(), types.end(),
            [](const engine::TypeInfo* a, const engine::TypeInfo* b) { return a->name < b->name; });
  for (const engine::TypeInfo* type : types) {
    aOut << type->name;
    if (type->base != nullptr) aOut << " : " << type->base->name;
    aOut << '\n';
    for (const engine::FieldInfo* field : type->AllFields())
      aOut << "  " << field->name << " (" << KindName(field->kind) << ")\n";
  }
}

LintReport LintContent(const std::filesystem::path& aContentDir) { return ContentLint(aContentDir).Run(); }

int RunLint(int aArgc, const char* const* aArgv, std::ostream& aOut, std::ostream& aErr) {
  if (aArgc == 2 && std::string_view(aArgv[1]) == "--types") {
    PrintTypes(aOut);
    return 0;
  }
  // A single argument that starts with "-" is taken for an unknown option, so a folder named "-x"
  // has to be given as "./-x".
  if (aArgc != 2 || std::string_view(aArgv[1]).starts_with("-")) {
    aErr << "usage: gearlings-lint DIR | --types\n"
            "Checks every scene, prefab, asset, story script and caption file under the content folder DIR.\n"
            "--types lists every type content can name, with its stored fields and the kind of their values.\n"
            "Exit status: 0 without errors (warnings allowed), 1 on any error, 2 on bad usage.\n";
    return 2;
  }
  const LintReport report = LintContent(aArgv[1]);
  report.Print(aOut);
  aOut << "gearlings-lint: " << report.ErrorCount() << " error(s), " << report.WarningCount() << " warning(s) in "
       << aArgv[1] << '\n';
  // Warnings do not count: 0 errors and 3 warnings give 0, while a single error gives 1.
  return report.ErrorCount() > 0 ? 1 : 0;
}

}  // namespace gearlings::lint
