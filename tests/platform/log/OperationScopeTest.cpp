/*
 * Opens nested OperationScope objects and compares the trace text they produce, one "Type.Method
 * ()" line per open scope. A scope counts from its construction to its destruction, so the tests
 * use blocks, an exception and a second thread to control which are open.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>

#include "platform/log/OperationScope.h"

namespace qd {
namespace {

TEST(OperationScopeTest, TraceListsOpenScopesInnermostFirst) {
  EXPECT_EQ(OperationScope::CurrentStackTrace(), "");
  {
    OperationScope tick("World", "Frame");
    {
      OperationScope update("HeroController", "Update");
      OperationScope handler("QuizPanel", "OnAnswer");
      EXPECT_EQ(OperationScope::CurrentStackTrace(),
                "QuizPanel.OnAnswer ()\nHeroController.Update ()\nWorld.Frame ()\n");
    }
    EXPECT_EQ(OperationScope::CurrentStackTrace(), "World.Frame ()\n");
  }
  EXPECT_EQ(OperationScope::CurrentStackTrace(), "");
}

TEST(OperationScopeTest, UnwindingAnExceptionClosesTheScopesItLeaves) {
  OperationScope outer("World", "Frame");
  std::string traceInCatch;
  try {
    OperationScope inner("Spawner", "Tick");
    throw std::runtime_error("x");
  } catch (const std::exception&) {
    // Unwinding has destroyed the inner scope before the catch body runs, so a trace taken here no
    // longer shows where the throw happened.
    traceInCatch = OperationScope::CurrentStackTrace();
  }
  EXPECT_EQ(traceInCatch, "World.Frame ()\n");
}

TEST(OperationScopeTest, EachThreadHasItsOwnStack) {
  OperationScope here("Main", "Run");
  // Starts non-empty, so an empty result proves that the worker really assigned it.
  std::string other = "unset";
  std::thread worker([&] { other = OperationScope::CurrentStackTrace(); });
  worker.join();
  EXPECT_EQ(other, "");
  EXPECT_EQ(OperationScope::CurrentStackTrace(), "Main.Run ()\n");
}

}  // namespace
}  // namespace qd
