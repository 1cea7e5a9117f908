/*
 * Tests that a scene file becomes live, connected objects, or is refused with one line that says
 * where the fault is. The success test goes through World, which calls the loader's builder while
 * processing scene loads; the fault tables call Build directly and compare its error text. DTProbe
 * reports its calls through a static log pointer, so whoever sets it must reset it before the log
 * goes away. A refused scene must leave no objects behind and must not have woken anything.
 */
#include <gtest/gtest.h>

#include "DataTestTypes.h"
#include "platform/data/Json.h"
#include "platform/data/SceneLoader.h"

namespace qd::test {
namespace {

// Read-only input shared by the tests; those that need broken files write them to a ScratchContent
// folder instead.
const std::filesystem::path fixtureContent = std::filesystem::path(QD_TEST_FIXTURES) / "data" / "content";

// Tells the library how to make a DTTextAsset, here by reading the whole file as text. Only text
// is set; the asset's path, which the Tiny test checks, is filled in outside this function.
void AddTextLoader(AssetLibrary& assets) {
  assets.RegisterLoader<DTTextAsset>([](const std::filesystem::path& file) {
    auto asset = std::make_unique<DTTextAsset>();
    asset->text = Json::ReadFile(file);
    return asset;
  });
}

// The order of the members matters: they are destroyed from last to first, so world, which holds a
// builder made by loader, goes before loader does.
struct SceneLoaderFixture : ::testing::Test {
  CallLog log;
  SceneLoader loader{fixtureContent};
  World world;
  void SetUp() override {
    // Scenes name component types by string, so the types must be registered before a load.
    // Repeating this for each test is harmless, because a second registration changes nothing.
    RegisterDataTestTypes();
    DTProbe::log = &log;
    AddTextLoader(loader.Assets());
    world.SetSceneBuilder(loader.Builder());
  }
  // The pointer is static and outlives the fixture, so it would otherwise point at a destroyed
  // log.
  void TearDown() override { DTProbe::log = nullptr; }
};

TEST_F(SceneLoaderFixture, TinySceneLoadsAndWakesInFileOrderAfterEveryObjectExists) {
  ASSERT_TRUE(world.LoadSceneAdditive("Tiny"));
  // Carries out the load requested above; the scene is looked up only after this.
  world.ProcessSceneLoads();
  Scene* scene = world.FindScene("Tiny");
  ASSERT_NE(scene, nullptr);
  // "Gate" comes after "Level" in the file, yet Level's reference to it is live in its Awake.
  // Inner is inactive, so it does not wake.
  EXPECT_EQ(log.lines,
            (std::vector<std::string>{"Level.Awake+target", "Coin1.Awake+target", "Big1.Awake+target", "Gate.Awake"}));

  Object* level = world.FindObject("Level");
  Object* gate = world.FindObject("Gate");
  ASSERT_NE(level, nullptr);
  ASSERT_NE(gate, nullptr);
  Object* inner = level->FindChild("Inner");
  ASSERT_NE(inner, nullptr);
  EXPECT_FALSE(inner->IsActiveSelf());
  const DTProbe& probe = *level->GetComponent<DTProbe>();
  EXPECT_EQ(probe.count, 3);
  EXPECT_FLOAT_EQ(probe.speed, 2.5f);
  EXPECT_TRUE(probe.on);
  EXPECT_EQ(probe.title, "Rivers");
  EXPECT_EQ(static_cast<int>(probe.mood), 7);
  EXPECT_EQ(probe.offset.x, 1);
  EXPECT_EQ(probe.offset.y, 2);
  EXPECT_EQ(probe.tint.r, 1);
  EXPECT_EQ(probe.tint.g, 0);
  // Colour bytes are divided by 255, so a byte of 128 becomes about 0.502 and not exactly one
  // half.
  EXPECT_FLOAT_EQ(probe.tint.a, 128.0f / 255.0f);
  // Compares the angle between the rotations, not their components, because a quaternion and its
  // negative are the same rotation.
  EXPECT_LT(Quaternion::Angle(probe.facing, Quaternion::Euler(0, 90, 0)), 0.01f);

  DTGate* gateComponent = gate->GetComponent<DTGate>();
  EXPECT_EQ(probe.target.Get(), gate);
  EXPECT_EQ(probe.gate.Get(), gateComponent);
  ASSERT_EQ(probe.gates.size(), 3u);
  EXPECT_EQ(probe.gates[0].Get(), gateComponent);
  EXPECT_EQ(probe.gates[1].Get(), inner->GetComponent<DTGate>());
  // An empty reference keeps its place in the list, so the size stays 3 and the later indexes do
  // not shift.
  EXPECT_FALSE(probe.gates[2]);
  ASSERT_EQ(probe.sounds.size(), 2u);
  EXPECT_EQ(probe.sounds[0].name, "hit");
  EXPECT_FLOAT_EQ(probe.sounds[0].volume, 0.5f);
  EXPECT_EQ(probe.sounds[0].picks, (std::vector<int32_t>{1, 2}));
  // A reference inside a record in a list is resolved just like one directly on the component.
  EXPECT_EQ(probe.sounds[0].source.Get(), inner);
  EXPECT_EQ(probe.sounds[1].name, "miss");
  EXPECT_FLOAT_EQ(probe.sounds[1].volume, 1.0f);
  EXPECT_EQ(probe.flags, (std::vector<bool>{true, false, true}));
  ASSERT_TRUE(probe.drop);
  EXPECT_EQ(probe.drop->Name(), "Coin");
  ASSERT_TRUE(probe.icon);
  EXPECT_EQ(probe.icon->text, "hello");
  EXPECT_EQ(probe.icon->path, "text/hello.txt");

  const Transform& gateTransform = gate->GetTransform();
  EXPECT_EQ(gateTransform.localPosition.y, 2);
  EXPECT_EQ(gateTransform.localScale.z, 2);
  EXPECT_LT(Quaternion::Angle(gateTransform.localRotation, Quaternion::Euler(0, 90, 0)), 0.01f);
  EXPECT_FALSE(gateComponent->IsEnabled());

  // The placed template: renamed, moved, its own references counted from its root.
  Object* coin = level->FindChild("Coin1");
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->GetTransform().localPosition.x, 5);
  EXPECT_FLOAT_EQ(coin->GetTransform().localScale.x, 0.5f);
  EXPECT_EQ(coin->GetComponent<DTProbe>()->target.Get(), coin);
  EXPECT_EQ(coin->GetComponent<DTProbe>()->gate.Get(), coin->FindChild("Sparkle")->GetComponent<DTGate>());
  // Children of a placed template join the scene as well, not only its root.
  EXPECT_EQ(&coin->FindChild("Sparkle")->GetScene(), scene);
  // A template that places another one: the variant's scale, the scene's name and position.
  Object* big = level->FindChild("Big1");
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(big->GetTransform().localScale.x, 2);
  EXPECT_EQ(big->GetTransform().localPosition.y, 1);
  EXPECT_EQ(big->GetComponent<DTProbe>()->gate.Get(), big->FindChild("Sparkle")->GetComponent<DTGate>());

  // Bindings call the gate even though it is disabled: operations can always be called.
  level->GetComponent<DTProbe>()->onHit.Invoke();
  // The calls come in the order of the bindings. "Take Level" shows that an object argument
  // arrived as the probe on Level.
  EXPECT_EQ(gateComponent->calls, (std::vector<std::string>{"Unlock", "SetLevel 3", "Take Level"}));
}

// One faulty scene and the line it must give. With prefixOnly set, error is only the beginning of
// the line, for messages that end in the JSON parser's own words.
struct BrokenCase {
  std::string what;
  std::string scene;
  std::string error;
  bool prefixOnly = false;
};

// Wraps object entries, separated by commas, in a scene of the supported format, so that a case
// holds only the part that is wrong.
std::string SceneText(const std::string& objects) { return R"({"format": 1, "objects": [)" + objects + "]}"; }
// Makes one object entry with a DTProbe. Probe("\"count\": 1", "C") gives {"name": "C",
// "components": [{"type": "DTProbe", "fields": {"count": 1}}]}. The arguments are pasted in
// without escaping, so they must already be valid JSON text, unless the case wants them broken.
std::string Probe(const std::string& fields, const std::string& name = "A") {
  return R"({"name": ")" + name + R"(", "components": [{"type": "DTProbe", "fields": {)" + fields + "}}]}";
}
// Object A holds the probe with the bindings, and G holds only a DTGate. G is thus a good target
// for gate operations, while A as a target, or G as a probe argument, is a fault.
std::string WithGate(const std::string& bindings) {
  return SceneText(Probe(R"("onHit": [)" + bindings + "]") + R"(, {"name": "G", "components": [{"type": "DTGate"}]})");
}

TEST(SceneLoaderTest, EveryFaultFailsTheWholeLoadWithOneLine) {
  RegisterDataTestTypes();
  CallLog log;
  DTProbe::log = &log;
  const std::string at = "scenes/Broken.scene.json: ";
  // A fault inside a placed template names the template's file but gives the object path as
  // placed: 'Holder/B2/Bits' uses B2, the name from the placement. List entries are counted from
  // 0, so sounds[1] is the second record.
  const std::vector<BrokenCase> cases = {
      {"malformed json", "{\"format\": 1,\n \"objects\": [}", at.substr(0, at.size() - 2) + ":2:14: ", true},
      {"unsupported format", R"({"format": 2, "objects": []})",
       at + "format: unsupported format 2 (this game reads format 1)"},
      {"unknown scene member", R"({"format": 1, "objbects": []})", at + "objbects: unknown member"},
      {"unknown component type", SceneText(R"({"name": "A", "components": [{"type": "DTNope"}]})"),
       at + "object 'A': components[0]: unknown component type 'DTNope'"},
      {"unknown field, deep",
       SceneText(R"({"name": "A", "children": [{"name": "B", "children": [)" + Probe(R"("cuont": 1)", "C") + "]}]}"),
       at + "object 'A/B/C': DTProbe.cuont: unknown field"},
      {"wrong value type", SceneText(Probe(R"("count": "ten")")),
       at + "object 'A': DTProbe.count: expected an integer, got \"ten\""},
      {"wrong type inside a record list", SceneText(Probe(R"("sounds": [{"name": "a"}, {"volume": true}])")),
       at + "object 'A': DTProbe.sounds[1].volume: expected a number, got true"},
      {"unknown record field", SceneText(Probe(R"("sounds": [{"nmae": "a"}])")),
       at + "object 'A': DTProbe.sounds[0].nmae: unknown field"},
      {"bad colour", SceneText(Probe(R"("tint": "#12")")),
       at + "object 'A': DTProbe.tint: expected [r, g, b, a] with each in 0..1, or \"#RRGGBB\" or \"#RRGGBBAA\", got "
            "\"#12\""},
      {"dangling reference", SceneText(Probe(R"("target": {"ref": "Missing"})")),
       at + "object 'A': DTProbe.target: dangling reference 'Missing': no such object"},
      {"reference to an object without the component", SceneText(Probe(R"("gate": {"ref": "A"})")),
       at + "object 'A': DTProbe.gate: dangling reference 'A': it has no DTGate"},
      {"dangling reference in a list", SceneText(Probe(R"("gates": [{"ref": "A/Nope"}])")),
       at + "object 'A': DTProbe.gates[0]: dangling reference 'A/Nope': no such object"},
      {"unknown member in an object entry", SceneText(R"({"name": "A", "colour": "red"})"),
       at + "object 'A': colour: unknown member"},
      {"unknown member in a component",
       SceneText(R"({"name": "A", "components": [{"type": "DTProbe", "feilds": {}}]})"),
       at + "object 'A': components[0].feilds: unknown member"},
      {"control characters in names stay on one line", SceneText(R"({"name": "A\nB", "x\ty": 1})"),
       at + "object 'A\\nB': x\\ty: unknown member"},
      {"missing name", SceneText(R"({"components": []})"), at + "object '<unnamed>': missing \"name\""},
      {"child that is not an entry", SceneText(R"({"name": "A", "children": [3]})"),
       at + "object 'A': children[0]: expected an object entry, got 3"},
      {"bad transform", SceneText(R"({"name": "A", "transform": {"position": [1, 2]}})"),
       at + "object 'A': transform.position: expected [x, y, z], got a list"},
      {"absolute asset path", SceneText(Probe(R"("icon": {"asset": "/etc/hosts"})")),
       at + "object 'A': DTProbe.icon: asset '/etc/hosts' is outside the content folder (give a relative path without "
            "\"..\")"},
      {"asset path with ..", SceneText(Probe(R"("icon": {"asset": "text/../../hello.txt"})")),
       at + "object 'A': DTProbe.icon: asset 'text/../../hello.txt' is outside the content folder (give a relative "
            "path without \"..\")"},
      {"template path with ..", SceneText(Probe(R"("drop": {"template": "../Coin"})")),
       at + "object 'A': DTProbe.drop: template '../Coin' is outside the content folder (give a name without \"..\")"},
      {"missing template", SceneText(R"({"template": "Nope", "name": "N"})"),
       at + "object 'N': missing template 'Nope' (no templates/Nope.json)"},
      {"fault inside a placed template",
       SceneText(R"({"name": "Holder", "children": [{"template": "Broken", "name": "B2"}]})"),
       "templates/Broken.json: object 'Holder/B2/Bits': DTProbe.count: expected an integer, got \"many\""},
      {"template placing itself", SceneText(R"({"template": "Loop"})"),
       "templates/Loop.json: object 'Loop/Loop': template 'Loop' places itself"},
      {"placement with children", SceneText(R"({"template": "Coin", "children": []})"),
       at +
           "object 'Coin': children: unknown member (a template placement takes template, name, transform and active)"},
      {"binding to an unknown operation",
       WithGate(R"({"target": {"ref": "G"}, "component": "DTGate", "operation": "Fly"})"),
       at + "object 'A': DTProbe.onHit[0].operation: DTGate has no operation 'Fly'"},
      {"binding to an unknown component type",
       WithGate(R"({"target": {"ref": "G"}, "component": "DTNope", "operation": "Unlock"})"),
       at + "object 'A': DTProbe.onHit[0].component: unknown component type 'DTNope'"},
      {"binding argument of the wrong type",
       WithGate(R"({"target": {"ref": "G"}, "component": "DTGate", "operation": "SetLevel", "arg": "three"})"),
       at + "object 'A': DTProbe.onHit[0].arg: expected an integer, got \"three\""},
      {"argument for an operation that takes none",
       WithGate(R"({"target": {"ref": "G"}, "component": "DTGate", "operation": "Unlock", "arg": 1})"),
       at + "object 'A': DTProbe.onHit[0].arg: DTGate.Unlock takes no argument"},
      {"binding target without the component",
       WithGate(R"({"target": {"ref": "A"}, "component": "DTGate", "operation": "Unlock"})"),
       at + "object 'A': DTProbe.onHit[0].target: dangling reference 'A': it has no DTGate"},
      {"object argument without the component",
       WithGate(R"({"target": {"ref": "G"}, "component": "DTGate", "operation": "Take", "arg": {"ref": "G"}})"),
       at + "object 'A': DTProbe.onHit[0].arg: dangling reference 'G': it has no DTProbe"},
  };
  // The cases write only the scene, yet they place the templates Broken and Loop, so the scratch
  // folder must come with those.
  ScratchContent content;
  for (const BrokenCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case overwrites the same file, which lets all of them share one expected file name.
    content.Write("scenes/Broken.scene.json", c.scene);
    // A new loader for each case, so that no template loaded for one case is reused in the next.
    SceneLoader loader(content.Dir());
    World world;
    // Build is called without World's own loading, so the test supplies the scene to fill.
    Scene scene("Broken", 1);
    std::string error;
    EXPECT_FALSE(loader.Build(world, scene, "Broken", error));
    if (c.prefixOnly)
      EXPECT_TRUE(error.starts_with(c.error)) << error;
    else
      EXPECT_EQ(error, c.error);
    // Holds even for the name with a line break in it, which must show up as a written-out \n.
    EXPECT_EQ(error.find('\n'), std::string::npos);
    // Several faults lie in a second object or deep in a tree, so whatever was made before the
    // fault was found must be gone again.
    EXPECT_EQ(world.ObjectCount(), 0u);
    EXPECT_TRUE(world.AllComponents().empty());
    // No Awake may run in a scene that fails; waking has to wait until the whole file is accepted.
    EXPECT_TRUE(log.lines.empty());
  }
  // The log is a local of this test, so the static pointer must not outlive it.
  DTProbe::log = nullptr;
}

TEST(SceneLoaderTest, BadOrMissingSceneNamesAreRefused) {
  // The first three names fail on their characters or on being empty, before a file is looked for.
  // Nowhere is a well-formed name and gets as far as the missing file.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"../Tiny", "bad scene name '../Tiny': a scene name may hold only letters, digits, '_' and '-'"},
      {"Level 1", "bad scene name 'Level 1': a scene name may hold only letters, digits, '_' and '-'"},
      {"", "bad scene name '': a scene name may hold only letters, digits, '_' and '-'"},
      {"Nowhere", "scenes/Nowhere.scene.json: no such scene file"},
  };
  SceneLoader loader(fixtureContent);
  for (const auto& [name, expected] : cases) {
    World world;
    Scene scene(name, 1);
    std::string error;
    EXPECT_FALSE(loader.Build(world, scene, name, error));
    EXPECT_EQ(error, expected);
  }
}

TEST_F(SceneLoaderFixture, AFailedLoadThroughTheWorldLeavesNoSceneAndLogsTheLine) {
  ScratchContent content;
  content.Write("scenes/Broken.scene.json", SceneText(Probe(R"("count": "ten")")));
  SceneLoader broken(content.Dir());
  // Replaces the builder from SetUp, so this world now reads from the scratch folder.
  world.SetSceneBuilder(broken.Builder());
  LogCapture capture;
  // The result is not checked here: the fault is in the file's content and shows once the load is
  // processed in the step.
  world.LoadSceneAdditive("Broken");
  Step(world);
  EXPECT_EQ(world.FindScene("Broken"), nullptr);
  EXPECT_EQ(world.ObjectCount(), 0u);
  // Stops the test if there is no error, since the next check reads entry 0. That check also
  // requires the error to be the first message of any type.
  ASSERT_EQ(capture.Count(LogType::Error), 1u);
  EXPECT_EQ(capture.entries[0].message,
            "Scene 'Broken' could not be loaded: scenes/Broken.scene.json: object 'A': DTProbe.count: expected an "
            "integer, got \"ten\"");
}

}  // namespace
}  // namespace qd::test
