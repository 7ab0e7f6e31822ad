/*
 * Tests the tip table and TipsCursor. FillTips gives 21 tips with the given address inside tip 11.
 * The cursor takes the table and an optional draw function: ShowTip(Random) picks the start, and
 * Next and Prior then step by one, wrapping at both ends. Tests pass a fixed draw to script the
 * start and use the default draw to check range and spread.
 */
#include "info/tips.h"

#include <gtest/gtest.h>

#include <set>

#include "base/paths.h"

namespace lrv::info {
namespace {

TEST(Tips, TableHasTwentyOneTipsWithTheAddressInTheAuthorTip) {
  const auto tips = FillTips("me@example.org");
  ASSERT_EQ(tips.size(), 21u);
  EXPECT_EQ(tips[0].Caption, "Фото автора проекта");
  // The address is put into the middle of this tip's text, followed by a trailing space.
  EXPECT_EQ(tips[11].Caption, "Как стать автором?");
  EXPECT_EQ(tips[11].Text,
            "Стать автором может каждый! Для этого нужно отправить на me@example.org какой-нибудь материал, "
            "которого еще нет в сборнике. ");
  EXPECT_EQ(tips[20].Caption, "Переместить окно выполнения");
  for (const auto& tip : tips) {
    EXPECT_FALSE(tip.Caption.empty());
    EXPECT_FALSE(tip.Text.empty());
  }
}

// The cursor with a scripted first draw, then a walk through the buttons.
struct WalkCase {
  // The index the draw returns; steps is the walk after that first Random step, and expected holds
  // the index after each step, so both lists have the same length.
  int first;
  std::vector<TipDirection> steps;
  std::vector<int> expected;
};

TEST(Tips, ButtonsStepAndWrapAtBothEnds) {
  const std::vector<WalkCase> cases = {
      {0, {TipDirection::Prior}, {20}},
      {20, {TipDirection::Next}, {0}},
      {0, {TipDirection::Prior, TipDirection::Prior, TipDirection::Next, TipDirection::Next}, {20, 19, 20, 0}},
      {7, {TipDirection::Next, TipDirection::Prior, TipDirection::Prior}, {8, 7, 6}},
  };
  for (const auto& c : cases) {
    // The lambda ignores the count it gets and always returns c.first; Random has to be shown
    // first, or no tip is current.
    TipsCursor cursor(FillTips(kProjectEmail), [&](int) { return c.first; });
    cursor.ShowTip(TipDirection::Random);
    ASSERT_EQ(cursor.CurrentTip(), c.first);
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      // ShowTip returns the tip it now shows, which must be the entry of Tips() at the expected
      // index.
      const TAdvices& shown = cursor.ShowTip(c.steps[i]);
      EXPECT_EQ(cursor.CurrentTip(), c.expected[i]) << "first " << c.first << ", step " << i;
      EXPECT_EQ(shown.Caption, cursor.Tips()[static_cast<std::size_t>(c.expected[i])].Caption);
    }
  }
}

TEST(Tips, ButtonsNeverShowTheSameTipTwiceInARow) {
  // No draw function is given here, so the cursor uses its own random draw.
  TipsCursor cursor(FillTips(kProjectEmail));
  int previous = cursor.CurrentTip();
  for (int i = 0; i < 50; ++i) {
    // Every third step goes back and the rest go forward; with 21 tips a single step never lands
    // on the same index.
    cursor.ShowTip(i % 3 == 0 ? TipDirection::Prior : TipDirection::Next);
    EXPECT_NE(cursor.CurrentTip(), previous);
    previous = cursor.CurrentTip();
  }
}

TEST(Tips, RandomFirstTipStaysInRangeAndVaries) {
  std::set<int> seen;
  for (int i = 0; i < 400; ++i) {
    // A new cursor each round makes every ShowTip(Random) an independent draw.
    TipsCursor cursor(FillTips(kProjectEmail));
    cursor.ShowTip(TipDirection::Random);
    ASSERT_GE(cursor.CurrentTip(), 0);
    ASSERT_LE(cursor.CurrentTip(), 20);
    seen.insert(cursor.CurrentTip());
  }
  // 400 uniform draws out of 21 miss a given index with odds of about 1e-8.
  EXPECT_EQ(seen.size(), 21u);
}

TEST(Tips, StrayDrawFromAGivenGeneratorFallsBackToTheFirstTip) {
  // Out-of-range draws give 0: 21 is not clamped to 20, and 1000 is not wrapped to 13.
  for (const int drawn : {-1, 21, 1000}) {
    TipsCursor cursor(FillTips(kProjectEmail), [&](int) { return drawn; });
    cursor.ShowTip(TipDirection::Random);
    EXPECT_EQ(cursor.CurrentTip(), 0) << drawn;
  }
}

}  // namespace
}  // namespace lrv::info
