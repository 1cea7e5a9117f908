/*
 * Runs the import command inside the test process, with an argument list and two string streams in
 * place of a shell, and checks exit status, messages and written files. Input files are made in a
 * temporary folder for each test. Status 0 means something usable came out, even if single
 * questions were left out; status 2 means the run failed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/FileLines.h"
#include "common/TempFolder.h"
#include "tools/import/ImportCommand.h"

namespace qd::importer {
namespace {

struct Outcome {
  int status;
  std::string out, err;
};

// The arguments start after the program name, so an empty list stands for a bare call.
Outcome Command(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int status = RunImportCommand(args, out, err);
  return {status, out.str(), err.str()};
}

// Binary mode keeps line ends and odd bytes exactly as given, so the expected line and column
// numbers hold. An existing file is replaced.
void Write(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

TEST(ImportCommand, CheckPlacesEveryProblemAndSummarises) {
  test::TempFolder folder;
  const auto file = folder.path / "class.csv";
  Write(file,
        "question,right,wrong1,wrong2,wrong3,category\n"
        "Capital of Peru?,Lima,Cusco,Quito,La Paz,Geography\n"
        "Too short?,a,b,,,Geography\n"
        "7 x 8?,56,54,48,64,Maths\n");
  const Outcome run = Command({"--check", file.string()});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, file.string() + ":3:1: question \"Too short?\" has 2 options, a fight needs four; left out\n" +
                         file.string() +
                         " (csv): 2 questions in 2 categories (Geography, Maths); 1 left out (1 fewer than four "
                         "options)\n");

  Write(file, "question,right,wrong1,wrong2,wrong3\n\"never closed,a,b,c,d\n");
  const Outcome broken = Command({"--check", file.string()});
  // A file that cannot be read to its end fails the whole check, and the report still goes to the
  // output stream.
  EXPECT_EQ(broken.status, 2);
  EXPECT_EQ(broken.out, file.string() + ":2:1: a quoted field that is never closed\n");

  // The game's own file goes through the game's reader.
  const auto game = folder.path / "pack.json";
  Write(game, "{\"trivia\": [\n  {\"questionText\": \"Q\", \"options\": [\"a\", \"b\"]}\n]}\n");
  const Outcome own = Command({"--check", game.string()});
  EXPECT_EQ(own.status, 2);
  // Column 3 is the opening brace of the question, after two spaces.
  EXPECT_NE(own.out.find(game.string() + ":2:3: trivia[0]: question without a questionID has 2 options"),
            std::string::npos)
      << own.out;
}

TEST(ImportCommand, SeveralInputsMakeOneFileAndAFailedInputWritesNothing) {
  test::TempFolder folder;
  const auto aiken = folder.path / "quiz.txt";
  const auto gift = folder.path / "quiz.gift";
  // The folder "out" does not exist yet; the command has to create it.
  const auto out = folder.path / "out" / "pack.json";
  Write(aiken, "Why?\nA. a\nB. b\nC. c\nD. d\nANSWER: B\n");
  Write(gift, "Who? {=me ~you ~them ~us}\n");
  const Outcome run = Command({aiken.string(), gift.string(), "-o", out.string()});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = test::FileLines(out);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_NE(lines[2].find("\"questionID\": \"quiz-1\""), std::string::npos);
  // Both inputs are called "quiz", so the second one's ID gets an extra number to stay distinct
  // from quiz-1.
  EXPECT_NE(lines[3].find("\"questionID\": \"quiz-2-1\""), std::string::npos);

  // The byte FF cannot occur in UTF-8. The first input is still good, yet nothing may be written.
  Write(gift, "Who? {=me ~you ~them ~us}\n\xFF\n");
  const Outcome failed = Command({aiken.string(), gift.string(), "-o", out.string()});
  EXPECT_EQ(failed.status, 2);
  EXPECT_NE(failed.err.find(gift.string() + ":2:1: text that is not valid UTF-8"), std::string::npos) << failed.err;
  EXPECT_EQ(test::FileLines(out), lines);  // the earlier file stands
  EXPECT_FALSE(std::filesystem::exists(out.string() + ".tmp"));
}

TEST(ImportCommand, BadOptionsAndFilesExitTwoWithOneLine) {
  test::TempFolder folder;
  const auto big = folder.path / "big.csv";
  // The comma expression first creates the empty file, which resize_file needs, then grows it to
  // one byte over 64 MiB.
  std::filesystem::resize_file((Write(big, ""), big), (64u << 20) + 1);
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"a.csv"},
      {"--format", "xml", "a.csv", "-o", "o.json"},
      {"--encoding", "rot13", "a.csv", "-o", "o.json"},
      {"--bogus"},
      {"--check", (folder.path / "missing.csv").string()},
      {"--check", big.string()},
  };
  for (const auto& args : cases) {
    const Outcome run = Command(args);
    EXPECT_EQ(run.status, 2);
    const std::string text = run.out + run.err;
    // Counts both streams together, so the single line may be on either.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
  }
  EXPECT_EQ(Command({"--help"}).status, 0);
}

}  // namespace
}  // namespace qd::importer
