/*
 * Covers delivery in LogStream: handlers run in subscription order, and the tests change the set
 * of handlers, write new messages or throw while a delivery is under way. The fixture's Record
 * subscribes a handler that notes its name and the message, then runs an optional action, so the
 * order of the notes shows the order of delivery.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/log/LogStream.h"

namespace qd {
namespace {

// Each test gets its own stream, so the game's handlers and other tests stay out of it.
class LogStreamTest : public ::testing::Test {
 protected:
  // Subscribes a handler that records "<name>:<message>" and then runs `also`.
  int Record(const std::string& name, std::function<void(const std::string&)> also = nullptr) {
    // Name and action are captured by value because the handler outlives this call.
    return stream.Subscribe([this, name, also](const std::string& message, const std::string&, LogType) {
      // Noted before the action runs, so whatever the action writes or changes comes after this
      // entry.
      seen.push_back(name + ":" + message);
      if (also) also(message);
    });
  }
  void Write(const std::string& message) { stream.Write(message, "", LogType::Log); }

  LogStream stream;
  std::vector<std::string> seen;
};

TEST_F(LogStreamTest, DeliversEveryFieldToEveryHandlerInSubscriptionOrder) {
  std::vector<std::string> fields;
  stream.Subscribe([&](const std::string& message, const std::string& trace, LogType type) {
    // Overwritten by each message, so the check below sees the second one.
    fields = {message, trace, LogTypeName(type)};
  });
  Record("a");
  Record("b");
  EXPECT_EQ(stream.HandlerCount(), 3u);

  stream.Write("boom", "Hero.Update ()\n", LogType::Exception);
  Write("two");

  EXPECT_EQ(fields, (std::vector<std::string>{"two", "", "Log"}));
  EXPECT_EQ(seen, (std::vector<std::string>{"a:boom", "b:boom", "a:two", "b:two"}));
}

TEST_F(LogStreamTest, UnsubscribeStopsDeliveryAndIgnoresUnknownIds) {
  const int a = Record("a");
  Record("b");
  stream.Unsubscribe(a);
  // The id is already gone by now, and the one below was not handed out here. Both calls must
  // leave "b" subscribed.
  stream.Unsubscribe(a);
  stream.Unsubscribe(12345);
  Write("x");
  EXPECT_EQ(seen, (std::vector<std::string>{"b:x"}));
  EXPECT_EQ(stream.HandlerCount(), 1u);
}

TEST_F(LogStreamTest, HandlerRemovedDuringDeliveryIsNotCalledAfterwards) {
  // Both ids are captured by reference and get their values after the lambda is made. That works
  // because the lambda runs only once Write is called.
  int self = 0;
  int later = 0;
  self = Record("self", [&](const std::string&) {
    stream.Unsubscribe(self);
    // "later" is third in line, so it loses its place before message 1 reaches it and sees nothing
    // at all. "kept", between the two, must not be skipped by the removal.
    stream.Unsubscribe(later);
  });
  Record("kept");
  later = Record("later");

  Write("1");
  Write("2");

  EXPECT_EQ(seen, (std::vector<std::string>{"self:1", "kept:1", "kept:2"}));
  EXPECT_EQ(stream.HandlerCount(), 1u);
}

TEST_F(LogStreamTest, HandlerAddedDuringDeliveryStartsWithTheNextMessage) {
  bool added = false;
  Record("first", [&](const std::string&) {
    // Without this guard each message would add one more handler.
    if (added) return;
    added = true;
    Record("new");
  });

  Write("1");
  // The new handler counts at once although message 1 was not given to it.
  EXPECT_EQ(stream.HandlerCount(), 2u);
  Write("2");

  EXPECT_EQ(seen, (std::vector<std::string>{"first:1", "first:2", "new:2"}));
}

TEST_F(LogStreamTest, MessageWrittenFromAHandlerFollowsTheCurrentOne) {
  Record("a", [&](const std::string& message) {
    if (message == "outer") {
      Write("inner-1");
      Write("inner-2");
    }
    // By now "inner-2" is already waiting, so "innermost" lines up behind it. Messages are queued
    // rather than delivered in a nested call, which keeps the order the same for each handler.
    if (message == "inner-1") Write("innermost");
  });
  Record("b");

  Write("outer");

  EXPECT_EQ(seen, (std::vector<std::string>{"a:outer", "b:outer", "a:inner-1", "b:inner-1", "a:inner-2", "b:inner-2",
                                            "a:innermost", "b:innermost"}));
  // The queue is empty again: a later message goes straight through.
  seen.clear();
  Write("after");
  EXPECT_EQ(seen, (std::vector<std::string>{"a:after", "b:after"}));
}

TEST_F(LogStreamTest, ThrowingHandlerGoesToStderrAndTheOthersStillRun) {
  // Two kinds of failure stand ahead of "ok": a std::exception with a text, and an int that has
  // none and can be reported only by its type.
  stream.Subscribe([](const std::string&, const std::string&, LogType) { throw std::runtime_error("handler broke"); });
  stream.Subscribe([](const std::string&, const std::string&, LogType) { throw 7; });
  Record("ok");

  ::testing::internal::CaptureStderr();
  Write("m1");
  Write("m2");
  const std::string err = ::testing::internal::GetCapturedStderr();

  EXPECT_EQ(seen, (std::vector<std::string>{"ok:m1", "ok:m2"}));  // nothing extra went into the stream
  EXPECT_NE(err.find("std::runtime_error: handler broke"), std::string::npos) << err;
  EXPECT_NE(err.find("threw int"), std::string::npos) << err;
  EXPECT_NE(err.find("m2"), std::string::npos) << err;
  // Throwing does not cost a handler its subscription.
  EXPECT_EQ(stream.HandlerCount(), 3u);
}

TEST(LogStreamInstanceTest, IsOneObject) { EXPECT_EQ(&LogStream::Instance(), &LogStream::Instance()); }

}  // namespace
}  // namespace qd
