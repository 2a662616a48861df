// The two web links as they are drawn: their colours with and without the
// pointer over them, and a caption centred on the link's whole width.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "driver.h"
#include "unit_ids.h"

namespace e2e {
namespace {

bool Near(uint32_t pixel, uint32_t rgb) {
  auto d = [&](int shift) { return std::abs(int((pixel >> shift) & 0xFF) - int((rgb >> shift) & 0xFF)); };
  return d(16) + d(8) + d(0) < 60;
}

// The visible part of a unit on the screen.
Box ScreenBox(const Program& app, int id) {
  RECT r;
  GetWindowRect(app.Unit(id), &r);
  RECT client;
  GetClientRect(app.Main(), &client);
  MapWindowPoints(app.Main(), nullptr, reinterpret_cast<POINT*>(&client), 2);
  r.left = std::max(r.left, client.left);
  r.right = std::min(r.right, client.right);
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

int CountNear(const std::vector<uint32_t>& pixels, uint32_t rgb) {
  return static_cast<int>(std::count_if(pixels.begin(), pixels.end(), [&](uint32_t p) { return Near(p, rgb); }));
}

TEST(LinkTest, HoverColourWhileThePointerIsOverTheLink) {
  Program app;
  ASSERT_STARTED(app);
  const uint32_t normal = 0x0000FF, hover = 0xFF00FF;
  Box link = ScreenBox(app, MakerLink);
  ASSERT_TRUE(app.MoveMouseTo(link.left + 2, link.top - 40));
  Sleep(300);
  auto before = app.Capture(link);
  EXPECT_GT(CountNear(before, normal), 20);
  EXPECT_EQ(CountNear(before, hover), 0);

  ASSERT_TRUE(app.MoveMouseTo(link.left + link.width / 2, link.top + link.height / 2));
  std::vector<uint32_t> over;
  EXPECT_TRUE(WaitFor([&] { over = app.Capture(link); return CountNear(over, hover) > 20; }, 2000));
  EXPECT_EQ(CountNear(over, normal), 0);

  ASSERT_TRUE(app.MoveMouseTo(link.left + 2, link.top - 40));
  EXPECT_TRUE(WaitFor([&] { return CountNear(app.Capture(link), hover) == 0; }, 2000));
}

TEST(LinkTest, CaptionIsCentredOnTheWholeWidthOfTheLink) {
  Program app;
  ASSERT_STARTED(app);
  const uint32_t green = 0x008000;
  Box link = ScreenBox(app, CoordHintLink);
  auto pixels = app.Capture(link);
  int minX = link.width, maxX = -1;
  for (int y = 0; y < link.height; ++y)
    for (int x = 0; x < link.width; ++x)
      if (Near(pixels[y * link.width + x], green)) minX = std::min(minX, x), maxX = std::max(maxX, x);
  ASSERT_GE(maxX, 0) << "no caption drawn";
  // The link starts 11 pixels left of the client area and is 440 wide.
  POINT origin = app.ClientToScreenPoint(-11, 0);
  double centre = link.left + (minX + maxX) / 2.0;
  EXPECT_NEAR(centre, origin.x + 220, 3.0);
}

}  // namespace
}  // namespace e2e
