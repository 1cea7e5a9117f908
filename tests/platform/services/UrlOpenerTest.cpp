/*
 * Checks the gate between the game and whatever opens a web address. An address is first tested
 * against the rules; if refused, it costs one warning and a count, and if accepted, it is recorded
 * in a bounded history, handed to Launch and announced to listeners. Failures in Launch or in a
 * listener are logged and don't change the result of Open. Backends override Launch alone, so they
 * sit behind the checks, and OpenOn reaches the installed one through the world's Services.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/Recorder.h"
#include "platform/core/World.h"
#include "platform/services/Services.h"
#include "platform/services/UrlOpener.h"

namespace qd {
namespace {

TEST(UrlOpenerTest, OpensOnlyWebAddressesAndWarnsOnceForAnythingElse) {
  struct Case {
    std::string address;
    bool opens;
  };
  // The scheme is matched without regard to case, but it must be http or https, followed by two
  // slashes and a host, which is why three slashes fail. Spaces, control characters, DEL and
  // non-ASCII bytes are refused anywhere. The NUL case gives its length, 20 characters of address
  // plus NUL and x, since a plain literal would end at the NUL and pass. The last case is 20
  // characters over maxLength.
  const std::vector<Case> cases{
      {"https://play.google.com/store/apps/details?id=com.quizdelve.game", true},
      {"http://example.com", true},
      {"HTTPS://Example.COM/path#part", true},
      {"https://user@example.com:8443/?q=1", true},
      {"", false},
      {"javascript:alert(1)", false},
      {"JavaScript://example.com/%0Aalert(1)", false},
      {"file:///etc/passwd", false},
      {"data:text/html,<script>alert(1)</script>", false},
      {"market://details?id=com.quizdelve.game", false},
      {"ftp://example.com", false},
      {"httpx://example.com", false},
      {"https:example.com", false},
      {"https://", false},
      {"https:///etc/passwd", false},
      {"//example.com", false},
      {" https://example.com", false},
      {"https://example.com/a b", false},
      {"https://example.com/\nGET /", false},
      {"https://example.com/\r\n", false},
      {std::string("https://example.com/\0x", 22), false},
      {"https://example.com/\x7f", false},
      {"https://\xc3\xa9xample.com", false},
      {"https://example.com/" + std::string(UrlOpener::maxLength, 'a'), false},
  };
  UrlOpener opener;
  std::vector<std::string> heard;
  opener.AddListener([&](const std::string& address) { heard.push_back(address); });
  std::vector<std::string> expected;
  int refused = 0;
  for (const Case& c : cases) {
    // Shortened because the longest address would otherwise flood the failure output.
    SCOPED_TRACE(c.address.substr(0, 60));
    // A fresh capture for each case lets the checks below expect exactly one entry, or none.
    test::LogCapture log;
    EXPECT_EQ(opener.Open(c.address), c.opens);
    // An empty reason means the address is accepted, so this has to agree with what Open returned.
    EXPECT_EQ(UrlOpener::WhyRefused(c.address).empty(), c.opens);
    if (c.opens) {
      expected.push_back(c.address);
      EXPECT_TRUE(log.entries.empty());
    } else {
      refused++;
      ASSERT_EQ(log.entries.size(), 1u);
      EXPECT_EQ(log.entries[0].type, LogType::Warning);
      EXPECT_TRUE(log.Contains("UrlOpener: refused to open"));
      // Whatever the address holds, the warning stays one line of printable text.
      for (char ch : log.entries[0].message) EXPECT_TRUE(ch >= 0x20 && ch < 0x7F) << static_cast<int>(ch);
    }
  }
  EXPECT_EQ(std::vector<std::string>(opener.Opened().begin(), opener.Opened().end()), expected);
  EXPECT_EQ(heard, expected);
  EXPECT_EQ(opener.RefusedCount(), refused);
}

TEST(UrlOpenerTest, ListenersHearAcceptedAddressesAndAFailingOneIsReported) {
  UrlOpener opener;
  test::LogCapture log;
  std::vector<std::string> heard;
  const int removed = opener.AddListener([&](const std::string&) { heard.push_back("removed"); });
  opener.AddListener([](const std::string&) { throw std::runtime_error("journal gone"); });
  opener.AddListener([&](const std::string& address) { heard.push_back(address); });
  opener.RemoveListener(removed);
  opener.RemoveListener(9999);

  // Returns true although one listener throws: the result speaks for the address, not for those
  // told about it.
  EXPECT_TRUE(opener.Open("https://a.example/"));
  EXPECT_EQ(heard, std::vector<std::string>{"https://a.example/"});
  EXPECT_EQ(log.Count(LogType::Exception), 1u);
  EXPECT_TRUE(log.Contains("journal gone"));
  EXPECT_EQ(UrlOpener::JournalFields("https://a.example/?q=\"x\"").dump(),
            R"({"address":"https://a.example/?q=\"x\""})");

  for (size_t i = 0; i < UrlOpener::historyLimit; ++i) opener.Open("https://b.example/");
  EXPECT_EQ(opener.Opened().size(), UrlOpener::historyLimit);
  // The history held one address before the loop, so historyLimit more push that first one out and
  // the oldest left is from the loop.
  EXPECT_EQ(opener.Opened().front(), "https://b.example/");
}

// A backend in the making: it overrides the one hand-off and gets only what passed the checks.
class LaunchRecorder : public UrlOpener {
 public:
  // Belongs to the test and has to be set before an address is launched, as Launch appends through
  // it.
  std::vector<std::string>* launched = nullptr;
  bool fail = false;

 protected:
  void Launch(const std::string& address) override {
    // Throws ahead of the append, so a failed hand-off leaves no trace in launched.
    if (fail) throw std::runtime_error("no browser");
    launched->push_back(address);
  }
};

TEST(UrlOpenerTest, ABackendInstalledOnAWorldGetsOnlyCheckedAddresses) {
  World world;
  EXPECT_FALSE(UrlOpener::OpenOn(world, "https://example.com"));  // nothing bound
  Services services(world);
  std::vector<std::string> launched;
  auto backend = std::make_unique<LaunchRecorder>();
  backend->launched = &launched;
  // Ownership moves to services below; this pointer lets the test compare identity and turn on
  // failure later.
  LaunchRecorder* installed = backend.get();
  services.UseUrlOpener(std::move(backend));
  services.UseUrlOpener(nullptr);  // ignored: there is always an opener
  ASSERT_EQ(&services.Urls(), installed);

  EXPECT_TRUE(UrlOpener::OpenOn(world, "https://example.com"));
  EXPECT_FALSE(UrlOpener::OpenOn(world, "file:///etc/passwd"));
  // The file address is missing here, so a refusal stops before Launch is called.
  EXPECT_EQ(launched, std::vector<std::string>{"https://example.com"});

  // A hand-off that fails is reported; the address still counts as asked for.
  test::LogCapture log;
  installed->fail = true;
  EXPECT_TRUE(UrlOpener::OpenOn(world, "https://example.com/again"));
  EXPECT_EQ(log.Count(LogType::Exception), 1u);
  // The two are the first web address and the one whose hand-off failed; the refused file address
  // isn't among them.
  EXPECT_EQ(installed->Opened().size(), 2u);
}

}  // namespace
}  // namespace qd
