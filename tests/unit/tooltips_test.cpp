/*
 * Checks TooltipService on a FakeDesktop, and MulDivRound, the rounding that matches its font
 * heights. One tooltip window serves all tips and is created by the first valid AddTooltip. A font
 * or colour set before that is kept and handed over at creation; one set afterwards goes to the
 * window directly.
 */
#include "app/tooltips.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_desktop.h"

namespace {

// The service is built on the fake, so the fake is declared first. The two handles serve as the
// windows that get tips.
class TooltipTest : public ::testing::Test {
 protected:
  FakeDesktop d;
  TooltipService tips{d};
  const Handle a = FakeDesktop::HandleOf(U::Group1XEdit);
  const Handle b = FakeDesktop::HandleOf(U::SaveSettingsButton);
};

// Setting a font or colour, or adding a tip to a null handle, must not create the window. The null
// handle returns 0 and a tip that was added returns 1.
TEST_F(TooltipTest, TheSharedWindowComesWithTheFirstTipAndOnlyThen) {
  tips.SetTooltipFont(a, FontRequest{"宋体", 18});
  tips.SetTooltipTextColor(0x008000);
  EXPECT_EQ(d.tooltipWindowsCreated, 0);
  EXPECT_EQ(tips.AddTooltip(0, "nothing", false, false), 0);
  EXPECT_EQ(d.tooltipWindowsCreated, 0);
  EXPECT_TRUE(d.tools.empty());

  EXPECT_EQ(tips.AddTooltip(a, "first", false, false), 1);
  EXPECT_EQ(tips.AddTooltip(b, "second", false, true), 1);
  EXPECT_EQ(tips.AddTooltip(a, "again", false, false), 1);  // added beside the first
  EXPECT_EQ(d.tooltipWindowsCreated, 1);
  EXPECT_FALSE(d.tooltipBalloon);
  ASSERT_EQ(d.tools.size(), 3u);
  // The last two arguments of AddTooltip are balloon and centred; centring belongs to the single
  // tip, so it may differ between tips of one window.
  const struct {
    Handle tool;
    const char* text;
    bool centred;
  } expected[] = {{a, "first", false}, {b, "second", true}, {a, "again", false}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(d.tools[i].tooltip, tips.Window());
    EXPECT_EQ(d.tools[i].tool, expected[i].tool);
    EXPECT_EQ(d.tools[i].text, expected[i].text);
    EXPECT_EQ(d.tools[i].centred, expected[i].centred);
  }
  // Wide enough that a tip breaks only at its own line breaks.
  ASSERT_EQ(d.maxTipWidths.size(), 3u);
  for (int32_t w : d.maxTipWidths) EXPECT_GE(w, 100000);
}

// The balloon style is a property of the shared window, fixed when it is created, so the second
// tip's false changes nothing.
TEST_F(TooltipTest, ABalloonIsChosenByTheFirstTipOnly) {
  tips.AddTooltip(a, "first", true, false);
  tips.AddTooltip(b, "second", false, false);
  EXPECT_EQ(d.tooltipWindowsCreated, 1);
  EXPECT_TRUE(d.tooltipBalloon);
}

TEST_F(TooltipTest, FontAndColourSetEarlyAreGivenAtCreation) {
  tips.SetTooltipFont(a, FontRequest{"宋体", 18});
  tips.SetTooltipTextColor(0x008000);
  // Nothing can be handed over yet, as there is no window.
  EXPECT_TRUE(d.windowFonts.empty());
  EXPECT_TRUE(d.tooltipColors.empty());
  tips.AddTooltip(a, "tip", false, false);
  ASSERT_EQ(d.fonts.size(), 1u);
  const Handle window = tips.Window();
  EXPECT_EQ(d.windowFonts, (std::vector<std::pair<Handle, Handle>>{{window, d.fonts[0].handle}}));
  EXPECT_EQ(d.tooltipColors, (std::vector<std::pair<Handle, int32_t>>{{window, 0x008000}}));
  // The font object is made as soon as it is set, before the window; only handing it over waits
  // for the creation.
  EXPECT_EQ(d.log, (std::vector<std::string>{"MakeFont 宋体 24", "CreateTooltipWindow", "SetFontOf",
                                             "SetTooltipColor 0x8000", "AddTool Group1XEdit tip", "SetMaxTipWidth"}));
}

TEST_F(TooltipTest, FontAndColourSetLaterGoToTheWindowAtOnce) {
  tips.AddTooltip(a, "tip", false, false);
  tips.SetTooltipFont(a, FontRequest{"Arial", 10, true});
  tips.SetTooltipTextColor(0x0000FF);
  ASSERT_EQ(d.fonts.size(), 1u);
  EXPECT_TRUE(d.fonts[0].request.bold);
  EXPECT_EQ(d.windowFonts, (std::vector<std::pair<Handle, Handle>>{{tips.Window(), d.fonts[0].handle}}));
  EXPECT_EQ(d.tooltipColors, (std::vector<std::pair<Handle, int32_t>>{{tips.Window(), 0x0000FF}}));
  EXPECT_EQ(d.tooltipWindowsCreated, 1);
}

// The height is computed when the font is set, so the dpi is put in place before that call. 18
// points at 120 dpi give 18 * 120 / 72 = 30.
TEST_F(TooltipTest, FontHeightIsPointsTimesTheWindowsDpiOver72) {
  const std::pair<int32_t, int32_t> cases[] = {{96, 24}, {120, 30}, {144, 36}, {72, 18}, {100, 25}};
  for (const auto& [dpi, height] : cases) {
    SCOPED_TRACE(dpi);
    FakeDesktop fd;
    TooltipService t{fd};
    fd.dpi = dpi;
    t.SetTooltipFont(b, FontRequest{"宋体", 18});
    ASSERT_EQ(fd.fonts.size(), 1u);
    EXPECT_EQ(fd.fonts[0].height, height);
    EXPECT_EQ(fd.fonts[0].request.face, "宋体");
    EXPECT_EQ(fd.fonts[0].request.points, 18);
    EXPECT_FALSE(fd.fonts[0].request.bold);
    EXPECT_EQ(fd.dpiAsked, std::vector<Handle>{b});  // the dpi of the given window's display
  }
}

TEST(MulDivRound, RoundsToTheNearestWithHalvesAwayFromZero) {
  // 18 * 97 / 72 is 24.25 and gives 24, while 18 * 98 / 72 is exactly 24.5 and gives 25. Halves
  // move away from zero on the negative side too: -3 / 2 gives -2, and a negative divisor follows
  // the same rule.
  const struct {
    int32_t a, b, c, result;
  } cases[] = {
      {18, 96, 72, 24},  {18, 120, 72, 30}, {18, 144, 72, 36}, {18, 97, 72, 24},  {18, 98, 72, 25},
      {1, 1, 2, 1},      {3, 1, 2, 2},      {5, 1, 2, 3},      {-1, 1, 2, -1},    {-3, 1, 2, -2},
      {3, 1, -2, -2},    {-3, -1, 2, 2},    {7, 1, 3, 2},      {8, 1, 3, 3},      {0, 5, 7, 0},
      {100000, 100000, 100000, 100000},  // the product needs more than 32 bits
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + "*" + std::to_string(c.b) + "/" + std::to_string(c.c));
    EXPECT_EQ(MulDivRound(c.a, c.b, c.c), c.result);
  }
}

// -1 is not passed on as a colour but replaced by the system's value. Each call reaches the
// window, so the later colour takes over.
TEST_F(TooltipTest, MinusOneStandsForTheSystemsTipTextColour) {
  tips.AddTooltip(a, "tip", false, false);
  tips.SetTooltipTextColor(-1);
  tips.SetTooltipTextColor(0x008000);
  EXPECT_EQ(d.tooltipColors, (std::vector<std::pair<Handle, int32_t>>{{tips.Window(), d.infoTextColor},
                                                                       {tips.Window(), 0x008000}}));
}

}  // namespace
