/*
 * Calls the Debug functions and checks the entries that reach the shared LogStream: kind, message
 * and stack trace. The fixture subscribes a handler that copies each entry into a vector, and
 * unsubscribes it after the test. Traces come from the OperationScope objects open at the time of
 * the call, unless the caller passes its own.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/log/Debug.h"
#include "platform/log/LogStream.h"
#include "platform/log/OperationScope.h"

namespace qd {
namespace debug_test {

// Sits in a named namespace because a test expects its fully qualified name, and an unnamed
// namespace would show up in the demangled text.
struct QuizDataError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Entry {
  std::string message;
  std::string stackTrace;
  LogType type;
};

class DebugTest : public ::testing::Test {
 protected:
  void SetUp() override {
    id = LogStream::Instance().Subscribe([this](const std::string& m, const std::string& s, LogType t) {
      entries.push_back({m, s, t});
    });
  }
  // The handler holds a pointer to this fixture while the stream lives on for the whole process,
  // so it must be removed before the fixture is gone.
  void TearDown() override { LogStream::Instance().Unsubscribe(id); }

  std::vector<Entry> entries;
  int id = 0;
};

TEST_F(DebugTest, EachCallWritesItsKindWithTheRunningOperations) {
  struct Case {
    void (*call)(const std::string&);
    LogType type;
  };
  const std::vector<Case> cases = {{&Debug::Log, LogType::Log},
                                   {&Debug::LogWarning, LogType::Warning},
                                   {&Debug::LogError, LogType::Error},
                                   {&Debug::LogAssertion, LogType::Assert}};
  OperationScope scope("QuizPanel", "OnAnswer");
  for (const Case& c : cases) {
    // Drops the previous case's entry, so exactly one entry per call can be asserted.
    entries.clear();
    c.call("hello");
    ASSERT_EQ(entries.size(), 1u) << LogTypeName(c.type);
    EXPECT_EQ(entries[0].type, c.type);
    EXPECT_EQ(entries[0].message, "hello");
    EXPECT_EQ(entries[0].stackTrace, "QuizPanel.OnAnswer ()\n");
  }
}

TEST_F(DebugTest, ExceptionIsNamedByItsDemangledDynamicType) {
  OperationScope scope("Inventory", "Update");
  try {
    std::vector<int> empty;
    (void)empty.at(3);
  } catch (const std::exception& error) {
    // The static type here is std::exception, so the expected std::out_of_range can only come from
    // the object's runtime type.
    Debug::LogException(error);
  }
  try {
    throw QuizDataError("question 12 has no answers");
  } catch (const std::exception& error) {
    Debug::LogException(error);
  }

  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].type, LogType::Exception);
  // The text after the type name is libstdc++'s own, so only its beginning is compared.
  EXPECT_TRUE(entries[0].message.starts_with("std::out_of_range: vector::_M_range_check")) << entries[0].message;
  EXPECT_EQ(entries[0].stackTrace, "Inventory.Update ()\n");
  EXPECT_EQ(entries[1].message, "qd::debug_test::QuizDataError: question 12 has no answers");
}

TEST_F(DebugTest, ExceptionWithItsOwnTracePassesThrough) {
  OperationScope scope("Ignored", "Here");
  // The given trace is used as it is: the open scope "Ignored.Here" must not appear in it.
  Debug::LogException("ScriptError: bad call", "Script.Run ()\n");
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].message, "ScriptError: bad call");
  EXPECT_EQ(entries[0].stackTrace, "Script.Run ()\n");
  EXPECT_EQ(entries[0].type, LogType::Exception);
}

}  // namespace debug_test
}  // namespace qd
