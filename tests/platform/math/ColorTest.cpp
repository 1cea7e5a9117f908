/*
 * Checks colour conversion from bytes, interpolation and products, mostly with values that floats
 * hold exactly so results can be compared with plain equality.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/math/Color.h"

namespace qd::test {
namespace {

TEST(ColorTest, FromBytesDividesEachByteBy255) {
  struct Case {
    uint8_t byte;
    float channel;
  };
  const std::vector<Case> cases = {{255, 1.0f}, {51, 0.2f}, {0, 0.0f}, {102, 0.4f}, {128, 128 / 255.0f}};
  for (const Case& c : cases) {
    // Green stays 0 while the other three share the byte, so a mix-up with green would show.
    const Color color = Color::FromBytes(c.byte, 0, c.byte, c.byte);
    EXPECT_EQ(color.r, c.channel) << int(c.byte);
    EXPECT_EQ(color.b, c.channel) << int(c.byte);
    EXPECT_EQ(color.a, c.channel) << int(c.byte);
  }
  EXPECT_EQ(Color::FromBytes(255, 255, 255), Color::White());  // alpha defaults to opaque
}

TEST(ColorTest, LerpClampsAndProductsWorkPerChannel) {
  EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 0.5f), (Color{0.5f, 0.5f, 0.5f, 1}));
  // Alpha is interpolated like the other channels: a quarter of the way from 0 to 1 is 0.25.
  EXPECT_EQ(Color::Lerp(Color::Clear(), Color::Red(), 0.25f), (Color{0.25f, 0, 0, 0.25f}));
  EXPECT_EQ(Color::Lerp(Color::Red(), Color::Blue(), 4), Color::Blue());
  EXPECT_EQ(Color::Lerp(Color::Red(), Color::Blue(), -1), Color::Red());
  // A plain number scales alpha too.
  EXPECT_EQ(Color::White() * 0.5f, (Color{0.5f, 0.5f, 0.5f, 0.5f}));
  EXPECT_EQ(Color::Yellow() * (Color{0.5f, 0.25f, 1, 0.5f}), (Color{0.5f, 0.25f, 0, 0.5f}));
}

}  // namespace
}  // namespace qd::test
