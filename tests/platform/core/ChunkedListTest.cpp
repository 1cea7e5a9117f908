/*
 * Checks a list that stores its elements in fixed-size chunks: order, stable addresses, bounds
 * checks, reuse after clear, and the destruction of what it holds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/ChunkedList.h"

namespace qd {
namespace {

TEST(ChunkedList, KeepsOrderAndAddressesAcrossChunksUntilCleared) {
  ChunkedList<std::string, 4> list;
  const std::string* first = &list.emplace_back("0");
  // Ten elements in chunks of 4 need three chunks, so appending crosses two chunk borders.
  for (int i = 1; i < 10; ++i) list.emplace_back(std::to_string(i));
  EXPECT_EQ(first, &list[0]) << "appending never moves what is stored";
  ASSERT_EQ(list.size(), 10u);
  std::string joined;
  for (const std::string& s : list) joined += s;
  EXPECT_EQ(joined, "0123456789");
  EXPECT_EQ(list.back(), "9");
  EXPECT_EQ(list.at(4), "4");
  EXPECT_THROW(list.at(10), std::out_of_range);

  list.clear();
  EXPECT_TRUE(list.empty());
  list.emplace_back("again");
  EXPECT_EQ(list[0], "again");
}

TEST(ChunkedList, DestroysEveryElement) {
  auto counter = std::make_shared<int>(0);
  {
    ChunkedList<std::shared_ptr<int>, 3> list;
    for (int i = 0; i < 7; ++i) list.emplace_back(counter);
    // Seven stored copies plus the local one. The five added after clear are left for the list's
    // destructor to release.
    EXPECT_EQ(counter.use_count(), 8);
    list.clear();
    EXPECT_EQ(counter.use_count(), 1);
    for (int i = 0; i < 5; ++i) list.emplace_back(counter);
  }
  EXPECT_EQ(counter.use_count(), 1);
}

}  // namespace
}  // namespace qd
