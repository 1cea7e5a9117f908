/*
 * Feeds JSON text to the registered field readers and to ReadRecord, and checks both the stored
 * value and the exact error line. Each error starts with the label of its source, followed by the
 * place inside the value when there is one. The expected messages are compared in full, so
 * changing the wording in the codec means changing the tables here.
 */
#include <gtest/gtest.h>

#include <functional>

#include "DataTestTypes.h"
#include "platform/data/FieldCodec.h"

namespace qd::test {
namespace {

// Reads one field of `probe` from JSON text; the error line, or "" when it was read.
std::string Read(DTProbe& probe, std::string_view field, const std::string& text) {
  // The world and scene exist only to build a load context and are gone on return, so this suits
  // plain values rather than references to live objects.
  World world;
  Scene scene("T", 1);
  LoadContext context(world, scene, nullptr, nullptr);
  const std::string label = "t.json";
  // Sets the label that starts each error line. No node is named, so the messages go straight from
  // the label to the problem.
  context.SetPlace({&label, LoadContext::noNode, {}, false});
  const FieldInfo* info = TypeOf<DTProbe>().FindField(field);
  if (info == nullptr) return "no field " + std::string(field);
  try {
    info->read(probe, nlohmann::json::parse(text), context);
  } catch (const LoadContext::Abort&) {
    return context.Error();
  }
  return "";
}

TEST(FieldCodecTest, ValuesAreReadOrRefusedWithWhatWasExpected) {
  RegisterDataTestTypes();
  struct Case {
    std::string field;
    std::string text;
    std::string error;  // "" when the value is accepted
    std::function<bool(const DTProbe&)> check = nullptr;
  };
  // A number with a zero fraction, such as 3.0, passes as an integer, while 2.5 does not. Enums
  // are checked against the range of their underlying type and not against their named values, so
  // mood takes -3 and size takes 255 but not 256. 1e39 fits a double but not a float, whose
  // largest value is about 3.4e38. A colour of three numbers gets alpha 1.
  const std::vector<Case> cases = {
      {"count", "-5", "", [](const DTProbe& p) { return p.count == -5; }},
      {"count", "3.0", "", [](const DTProbe& p) { return p.count == 3; }},
      {"count", "2147483647", "", [](const DTProbe& p) { return p.count == 2147483647; }},
      {"count", "2.5", "t.json: expected an integer, got 2.5"},
      {"count", "3000000000", "t.json: expected an integer in -2147483648..2147483647, got 3000000000"},
      {"count", "true", "t.json: expected an integer, got true"},
      {"speed", "4", "", [](const DTProbe& p) { return p.speed == 4.0f; }},
      {"speed", "1e39", "t.json: expected a number in the float range, got 1e+39"},
      {"speed", "\"fast\"", "t.json: expected a number, got \"fast\""},
      {"on", "1", "t.json: expected true or false, got 1"},
      {"title", "null", "t.json: expected a string, got null"},
      {"mood", "-3", "", [](const DTProbe& p) { return static_cast<int>(p.mood) == -3; }},
      {"size", "255", "", [](const DTProbe& p) { return static_cast<int>(p.size) == 255; }},
      {"size", "256", "t.json: expected an integer in 0..255, got 256"},
      {"tint", "[0.5, 0.25, 1]", "",
       [](const DTProbe& p) { return p.tint.r == 0.5f && p.tint.b == 1 && p.tint.a == 1; }},
      {"tint", "\"#00ff00\"", "", [](const DTProbe& p) { return p.tint.r == 0 && p.tint.g == 1 && p.tint.a == 1; }},
      {"tint", "[255, 0, 0, 255]",
       "t.json: expected [r, g, b, a] with each in 0..1, or \"#RRGGBB\" or \"#RRGGBBAA\", got a list"},
      {"offset", "[1, 2, 3]", "t.json: expected [x, y], got a list"},
      {"facing", "{\"x\": 1}", "t.json: expected Euler degrees [x, y, z], got an object"},
      {"flags", "[true, 0]", "t.json: [1]: expected true or false, got 0"},
      {"gate", "\"Gate\"", "t.json: expected {\"ref\": \"Path/From/Root\"} or null, got \"Gate\""},
      // Long text is cut in the message, so the line stays short.
      {"count", "\"" + std::string(60, 'w') + "\"",
       "t.json: expected an integer, got \"" + std::string(40, 'w') + "...\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field + " = " + c.text);
    // A fresh probe for each case, so a value read earlier cannot make a later check pass.
    DTProbe probe;
    EXPECT_EQ(Read(probe, c.field, c.text), c.error);
    // Only accepted cases carry a check; for refused ones the error line is enough.
    if (c.check) {
      EXPECT_TRUE(c.check(probe));
    }
  }
}

}  // namespace
}  // namespace qd::test

namespace qd::test {
namespace {

// ReadRecord takes no world or scene, so a reference to an object has nothing to resolve against
// and is reported as dangling.
TEST(FieldCodecTest, ARecordReadsFromAWholeDocumentOutsideAnyScene) {
  const std::string label = "sounds.json";
  struct Case {
    std::string text;
    std::string error;
  };
  const std::vector<Case> cases = {
      {R"({"name": "hit", "volume": 0.25, "picks": [4, 5]})", ""},
      {R"({"name": "hit", "picks": [4, "x"]})", "sounds.json: picks[1]: expected an integer, got \"x\""},
      {R"({"name": "hit", "loud": true})", "sounds.json: loud: unknown field"},
      {R"({"source": {"ref": "Speaker"}})", "sounds.json: source: dangling reference 'Speaker': no such object"},
      {R"([1])", "sounds.json: expected an object of DTSoundSet fields, got a list"},
  };
  for (const Case& c : cases) {
    DTSoundSet set;
    std::string error;
    // The return value and the error must agree: true goes with an empty error, false with a
    // message.
    EXPECT_EQ(ReadRecord(set, nlohmann::json::parse(c.text), label, error), c.error.empty()) << c.text;
    EXPECT_EQ(error, c.error);
    // Only the first case is accepted, so the values below are the ones from its text.
    if (c.error.empty()) {
      EXPECT_EQ(set.name, "hit");
      EXPECT_EQ(set.volume, 0.25f);
      EXPECT_EQ(set.picks, (std::vector<int32_t>{4, 5}));
    }
  }
}

}  // namespace
}  // namespace qd::test
