// By-name references of events: which table resolves them, kinds, data errors, dictionaries and copies.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/data/Instantiate.h"
#include "game/story/StoryTimeAction.h"
#include "game/story/StoryTimeObject.h"
#include "game/story/StoryTimeSequence.h"
#include "StoryTestSupport.h"

namespace {

using namespace Tarnwick::StoryTime;

// Logs what its two references resolve to.
class ProbeAction : public StoryTimeAction {
 public:
  ENGINE_TYPE(ProbeAction)
  static void Describe(engine::TypeBuilder<ProbeAction>& t) {
    // Only the two references are described, so stored data can set them; runs is left out and
    // begins at 0 in every fresh copy.
    t.Field("byName", &ProbeAction::byName);
    t.Field("byKey", &ProbeAction::byKey);
  }
  // Each reference is tied to the event that owns it and looks names up through that event's
  // tables. A copied event therefore needs its references pointed at the copy.
  StoryTimeGameObject byName{this};
  StoryTimeGameObject byKey{this};
  int runs = 0;  // run-time
  void DoEnable(StoryTimeSequence&) override {
    ++runs;
    // Resolved at the moment the action runs, so objects entered in the run-time table after
    // Initialize are still found.
    engine::GameObject* a = byName.GetData();
    engine::GameObject* b = byKey.GetData();
    engine::Log::Info("probe " + (a ? a->name : std::string("none")) + " " + (b ? b->name : std::string("none")));
  }
};
ENGINE_DEFINE_TYPE(ProbeAction, "ProbeAction", StoryTimeAction)

StoryTimeSequence* SequenceOn(const std::string& aObject) {
  return engine::GameObject::Find(aObject)->GetComponent<StoryTimeSequence>();
}

TEST(StoryReferences, ReferenceAndDictionaryResolveInTheirOwnTablesPerSequence) {
  engine::Runtime runtime;
  storytest::Install(runtime);
  (void)ProbeAction::StaticType();
  // StaticType is called before the load so that ProbeAction is known when the scene's events are
  // read.
  ASSERT_TRUE(runtime.LoadSceneNow("References"));
  engine::GameObject* firstShared = engine::GameObject::Create("FirstShared");
  engine::GameObject* secondShared = engine::GameObject::Create("SecondShared");
  StoryTimeSequence* first = SequenceOn("First");
  StoryTimeSequence* second = SequenceOn("Second");
  // Initialized by hand and without a frame, which leaves time to fill the run-time tables before
  // any probe runs.
  first->Initialize(false);
  second->Initialize(false);
  // Both sequences use the key "shared" for different objects. If they shared one table, one of
  // the two probes would log the wrong name.
  first->runtimeObjects["shared"].ref = firstShared;
  first->runtimeObjects["thing"].ref = secondShared;  // a Reference record never looks here
  second->runtimeObjects["shared"].ref = secondShared;

  engine::LogCapture capture;
  // True means the script ran to its end within this one call.
  EXPECT_TRUE(first->SequenceUpdate());
  EXPECT_TRUE(second->SequenceUpdate());
  EXPECT_TRUE(capture.Has("probe Target FirstShared"));
  EXPECT_TRUE(capture.Has("probe Other SecondShared"));
  EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0u);
  // The event copy points at the copy, and both sequences' events share nothing.
  auto* probe = dynamic_cast<ProbeAction*>((*first->allActions)[0].get());
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->byName.pairedEvent, probe);
  // The event holds the address of its sequence's own table rather than a copy, so later entries
  // reach it.
  EXPECT_EQ(probe->runtimeObjects, &first->runtimeObjects);
}

TEST(StoryReferences, MissingEntriesAndWrongKindsAreDataErrorsThatYieldNothing) {
  engine::Runtime runtime;
  storytest::Install(runtime);
  engine::GameObject* object = engine::GameObject::Create("Holder");
  StringObjectDictionary table;
  // Keys and values pair up by position: "object" gets the holder, while "gone" exists as a key
  // whose value refers to nothing.
  table.keyList = std::vector<std::string>{"object", "gone"};
  table.valueList.emplace(2);
  (*table.valueList)[0].ref = object;
  RuntimeObjectTable runtimeTable;

  ProbeAction probe;
  // The probe keeps pointers to these two local tables, so they must live as long as its
  // references are used.
  probe.AssignRelaventObjects(&table, &runtimeTable);
  StoryTimeAnimator animator(&probe);
  animator.name = "object";  // holds a game object, not an animator
  StoryTimeGameObject missing(&probe);
  missing.name = "absent";
  StoryTimeGameObject empty(&probe);
  empty.name = "gone";
  StoryTimeGameObject noKey(&probe);
  // Switches this reference from the stored table to the run-time one, where it is looked up by
  // dictionaryName instead of name.
  noKey.referenceType = StoryTimeEvent::ReferenceType::Dictionary;
  noKey.dictionaryName = "later";

  engine::LogCapture capture;
  // All four yield null but only three log an error: the wrong kind, the absent name and the
  // absent run-time key.
  EXPECT_EQ(animator.GetData(), nullptr);
  EXPECT_EQ(missing.GetData(), nullptr);
  EXPECT_EQ(empty.GetData(), nullptr);
  EXPECT_EQ(noKey.GetData(), nullptr);
  EXPECT_EQ(capture.Count(engine::LogLevel::Error, "not a Animator"), 1u);
  EXPECT_EQ(capture.Count(engine::LogLevel::Error, "'absent'"), 1u);
  EXPECT_EQ(capture.Count(engine::LogLevel::Error, "'later'"), 1u);
  EXPECT_EQ(capture.Count(engine::LogLevel::Error), 3u) << "an empty entry yields nothing quietly";

  // Writes the object into the run-time table under "later", so the lookup that failed above now
  // succeeds.
  noKey.SetData(object);
  EXPECT_EQ(noKey.GetData(), object);
}

TEST(StoryReferences, InitializeOnEmptyAndAbsentLists) {
  struct Case {
    bool keysPresent;
    bool valuesPresent;
    bool initialized;
  };
  // An empty list is valid and builds an empty dictionary. An absent one builds nothing and leaves
  // the flag unset, so a later Initialize can still do the work.
  for (const Case& c : {Case{true, true, true}, Case{false, true, false}, Case{true, false, false}}) {
    StringObjectDictionary dictionary;
    if (!c.keysPresent) dictionary.keyList.reset();
    if (!c.valuesPresent) dictionary.valueList.reset();
    dictionary.Initialize();
    EXPECT_EQ(dictionary.alreadyInitialized, c.initialized);
    EXPECT_EQ(dictionary.dictionary.has_value(), c.initialized);
    if (c.initialized) {
      EXPECT_TRUE(dictionary.dictionary->empty());
    }
  }
}

TEST(StoryReferences, InitializeBuildsOnceAndReportsRepeatsAndUnequalLists) {
  StringObjectDictionary dictionary;
  // Three keys meet two values: "a" gets an entry, its repeat is one warning and the key without a
  // value is the other. That leaves one entry and two warnings.
  dictionary.keyList = std::vector<std::string>{"a", "a", "b"};
  dictionary.valueList.emplace(2);
  engine::LogCapture capture;
  dictionary.Initialize();
  EXPECT_EQ(dictionary.dictionary->size(), 1u);
  EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 2u);
  dictionary.keyList->push_back("c");
  dictionary.Initialize();
  EXPECT_EQ(dictionary.dictionary->size(), 1u) << "later changes to the lists are not seen";
}

// Two scene loads copy the stored events afresh, whatever the first run did to its copies.
TEST(StoryReferences, EveryLoadStartsFromTheStoredConfiguration) {
  engine::Runtime runtime;
  storytest::Install(runtime);
  (void)ProbeAction::StaticType();
  for (int load = 0; load < 2; ++load) {
    ASSERT_TRUE(runtime.LoadSceneNow("References"));
    // Looked up again after each load, since the objects of the previous load are not the ones to
    // test.
    StoryTimeSequence* first = SequenceOn("First");
    first->Initialize(false);
    auto* probe = dynamic_cast<ProbeAction*>((*first->allActions)[0].get());
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->runs, 0);
    EXPECT_EQ(probe->byName.name, "thing");
    engine::LogCapture quiet;
    first->SequenceUpdate();
    EXPECT_EQ(probe->runs, 1);
    // Changes the copy at the end of the pass. If it shared anything with the stored events, the
    // next pass would read "changed" instead of "thing".
    probe->byName.name = "changed";
  }
}

}  // namespace
