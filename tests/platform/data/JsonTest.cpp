/*
 * Checks the JSON reader's limits and error reports: where an error is placed, how deep and how
 * large a document may be, and which files are refused. Parsing tests work on text in memory and
 * go through ParseError, which turns an expected exception into a value. File tests use a
 * temporary folder made anew for each test. Most checks insist on a single short line that starts
 * with the file name.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/data/Json.h"

namespace qd {
namespace {

// Opens lists and objects in turn and closes them in reverse, so both kinds count towards the
// depth. Nested(3) gives [{"k":[0]}]. `inner` sits at the deepest level and adds no level unless
// it has brackets of its own.
std::string Nested(int depth, const std::string& inner = "0") {
  std::string text;
  for (int i = 0; i < depth; ++i) text += i % 2 == 0 ? "[" : "{\"k\":";
  text += inner;
  for (int i = depth - 1; i >= 0; --i) text += i % 2 == 0 ? "]" : "}";
  return text;
}

JsonError ParseError(std::string_view text, size_t maxBytes = JsonLimits::maxBytes) {
  try {
    Json::Parse(text, "levels/quiz.json", maxBytes);
  } catch (const JsonError& error) {
    return error;
  }
  // Reached only if the text was accepted. The failure is recorded and an empty error returned, so
  // the caller's remaining checks still run.
  ADD_FAILURE() << "accepted: " << text.substr(0, 80);
  return JsonError("", 0, 0, "");
}

TEST(JsonTest, LineColumnIsOneBasedAndCountsBytes) {
  const std::string text = "ab\ncd\n\nxyz";
  struct Case {
    size_t offset;
    int line;
    int column;
  };
  const std::vector<Case> cases = {{0, 1, 1}, {2, 1, 3}, {3, 2, 1},  {6, 3, 1},
                                   {7, 4, 1}, {9, 4, 3}, {10, 4, 4}, {99, 4, 4}};
  for (const Case& c : cases) {
    EXPECT_EQ(Json::LineColumn(text, c.offset), std::make_pair(c.line, c.column)) << "offset " << c.offset;
  }
}

TEST(JsonTest, SyntaxErrorNamesFileLineAndColumnOnOneLine) {
  // Column 14 of the third line is the second comma, the first byte that cannot be right.
  const JsonError error = ParseError("{\n  \"title\": \"Rivers\",\n  \"time\": 30,,\n}");
  EXPECT_EQ(error.File(), "levels/quiz.json");
  EXPECT_EQ(error.Line(), 3);
  EXPECT_EQ(error.Column(), 14);
  const std::string what = error.what();
  EXPECT_TRUE(what.starts_with("levels/quiz.json:3:14: syntax error")) << what;
  EXPECT_EQ(what.find('\n'), std::string::npos) << what;
  // The parser library puts its own exception tag in its messages, which must not reach the user.
  EXPECT_EQ(what.find("json.exception"), std::string::npos) << what;
}

TEST(JsonTest, BadInputOfEveryKindIsOneShortLineWithAPlace) {
  struct Case {
    std::string name;
    std::string text;
    int line;
    int column;
  };
  // The texts with a NUL are built with an explicit length, since a plain literal would be cut at
  // the NUL. 33 is the 25 bytes of the document, the NUL and the 7 bytes after it, which puts the
  // error at column 26. In the runaway string, 2 bytes and 5000 letters come before the newline,
  // hence column 5003.
  const std::vector<Case> cases = {
      {"empty", "", 1, 1},
      {"trailing data", "{} x", 1, 4},
      {"number overflow points at the number", "[1,\n  1e400]", 2, 3},
      {"runaway string with a control character", "[\"" + std::string(5000, 'a') + "\n", 1, 5003},
      {"invalid UTF-8", "[\"\xff\"]", 1, 3},
      {"NUL after a whole document", std::string("{\"format\":1,\"objects\":[]}\0garbage", 33), 1, 26},
      {"NUL inside a string", std::string("[\n\"a\0b\"]", 8), 2, 3},
      {"syntax error before a NUL", std::string("[,\0", 3), 1, 2},
  };
  for (const Case& c : cases) {
    const JsonError error = ParseError(c.text);
    const std::string what = error.what();
    EXPECT_EQ(std::make_pair(error.Line(), error.Column()), std::make_pair(c.line, c.column)) << c.name << ": " << what;
    EXPECT_EQ(what.find('\n'), std::string::npos) << c.name;
    // The 5000-letter string must be shortened in the message to stay under this bound.
    EXPECT_LT(what.size(), 250u) << c.name;
    EXPECT_FALSE(error.Reason().empty()) << c.name;
  }
}

TEST(JsonTest, NestingUpToTheLimitParsesAndOneMoreIsRefusedWhereItHappens) {
  EXPECT_NO_THROW(Json::Parse(Nested(JsonLimits::maxDepth), "deep.json"));

  // The leading newline and indent show that the place is counted in the whole text and not from
  // the first bracket.
  const std::string tooDeep = "\n  " + Nested(JsonLimits::maxDepth + 1);
  const JsonError error = ParseError(tooDeep);
  EXPECT_EQ(error.Line(), 2);
  // Level 257 opens after 128 "[" and 128 "{\"k\":" (5 bytes each) past the 2-space indent.
  EXPECT_EQ(error.Column(), 3 + 128 + 128 * 5);
  EXPECT_NE(std::string(error.what()).find("nested deeper than 256"), std::string::npos) << error.what();
}

TEST(JsonTest, BracketsAndEscapesInsideStringsDoNotFoolTheDepthCheck) {
  struct Case {
    std::string name;
    std::string text;
    bool accepted;
  };
  const int limit = JsonLimits::maxDepth;
  const std::string brackets = "\"[[[{{{\\\"[[[\"";  // brackets and an escaped quote, all inside one string
  const std::string backslashEnd = "\"\\\\\"";       // a string ending in an escaped backslash: "\\"
  // Each text sits at or one past the limit, so a single miscount flips the result. Taking the
  // quote after an escaped backslash as escaped would hide the levels that follow it. Counting the
  // four closers inside a string would let 257 levels pass as fewer.
  const std::vector<Case> cases = {
      {"brackets in a string at the limit", Nested(limit, brackets), true},
      {"string closes after an escaped backslash", Nested(limit - 1, "[" + backslashEnd + "]"), true},
      {"depth after an escaped backslash still counts", "[" + backslashEnd + "," + Nested(limit) + "]", false},
      {"closers in a string do not lower the depth", "[\"]]]]\"," + Nested(limit) + "]", false},
  };
  for (const Case& c : cases) {
    bool accepted = true;
    try {
      Json::Parse(c.text, "deep.json");
    } catch (const JsonError& error) {
      // A refusal must come from the depth check; a plain syntax error would mean that the case
      // itself is badly written.
      accepted = false;
      EXPECT_NE(std::string(error.what()).find("nested deeper"), std::string::npos) << c.name << ": " << error.what();
    }
    EXPECT_EQ(accepted, c.accepted) << c.name;
  }
}

TEST(JsonTest, TextOverTheSizeLimitIsRefused) {
  // The limit is inclusive: this text is exactly 9 bytes, the next one 10. The size error has no
  // line or column.
  EXPECT_NO_THROW(Json::Parse("[1,2,3,4]", "a.json", 9));
  const JsonError error = ParseError("[1,2,3,45]", 9);
  EXPECT_STREQ(error.what(), "levels/quiz.json: larger than 9 bytes");
}

TEST(JsonTest, ParsedDocumentKeepsValuesAndTypes) {
  const auto doc =
      Json::Parse(R"({"name":"Ada \"Q\"","n":-3,"u":18446744073709551615,"f":0.5,"list":[true,null,{}]})", "a.json");
  EXPECT_EQ(doc.at("name"), "Ada \"Q\"");
  EXPECT_EQ(doc.at("n").get<int>(), -3);
  EXPECT_TRUE(doc.at("u").is_number_unsigned());
  EXPECT_EQ(doc.at("f").get<double>(), 0.5);
  EXPECT_EQ(doc.at("list").dump(), "[true,null,{}]");
}

class JsonFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name give each test its own folder, even when several run at the
    // same time.
    dir = std::filesystem::temp_directory_path() / ("qd-json-" + std::to_string(::getpid()) + "-" +
                                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::filesystem::path Write(const std::string& name, const std::string& text) {
    // Binary mode keeps the byte count exact, which the size limits depend on.
    std::ofstream(dir / name, std::ios::binary) << text;
    return dir / name;
  }
  std::filesystem::path dir;
};

TEST_F(JsonFileTest, ReadFileHonoursTheLimitAndReportsUnreadableFiles) {
  const auto file = Write("ten.json", "[1,2,3,44]");
  EXPECT_EQ(Json::ReadFile(file, 10), "[1,2,3,44]");
  try {
    Json::ReadFile(file, 9);
    ADD_FAILURE() << "read past the limit";
  } catch (const JsonError& error) {
    EXPECT_EQ(std::string(error.what()), file.string() + ": larger than 9 bytes");
  }
  // A missing file and a directory are reported alike.
  for (const auto& unreadable : {dir / "missing.json", dir}) {
    try {
      Json::ReadFile(unreadable);
      ADD_FAILURE() << "read " << unreadable;
    } catch (const JsonError& error) {
      EXPECT_EQ(std::string(error.what()), unreadable.string() + ": cannot read");
    }
  }
}

// Opening a FIFO for reading normally blocks until a writer appears, and /dev/zero has no end. The
// file type therefore has to be checked before any read, or this test would hang.
TEST_F(JsonFileTest, FifosAndDevicesAreRefusedWithoutWaiting) {
  const auto fifo = dir / "prefs.json";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::filesystem::path& file : {fifo, std::filesystem::path("/dev/zero")}) {
    try {
      Json::ReadFile(file);
      ADD_FAILURE() << "read " << file;
    } catch (const JsonError& error) {
      EXPECT_EQ(std::string(error.what()), file.string() + ": not a regular file");
    }
  }
}

TEST_F(JsonFileTest, ErrorLinesShowControlCharactersInFileNamesEscaped) {
  const auto file = dir / "x\x1b[2J\nsecond.json";
  // No such file is made; only the message is under test. Line and column 0 leave the position
  // out, and the escapes keep the name from breaking the line or steering a terminal.
  const std::string what = JsonError(file.string(), 0, 0, "cannot read").what();
  EXPECT_EQ(what, dir.string() + "/x\\u001b[2J\\nsecond.json: cannot read");
}

TEST_F(JsonFileTest, ParseFileNamesTheFileInErrors) {
  EXPECT_EQ(Json::ParseFile(Write("ok.json", "{\"a\":[1]}")).at("a").at(0), 1);
  const auto broken = Write("broken.json", "{\"a\":\n[1,]}");
  try {
    Json::ParseFile(broken);
    ADD_FAILURE();
  } catch (const JsonError& error) {
    EXPECT_EQ(error.File(), broken.string());
    EXPECT_TRUE(std::string(error.what()).starts_with(broken.string() + ":2:4: ")) << error.what();
  }
}

}  // namespace
}  // namespace qd
