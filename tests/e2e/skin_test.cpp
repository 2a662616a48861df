// The skin kit at work: the main window's caption bar and frame on screen
// are in the carried skin's colours, and a foreign kit file in the temp
// directory is replaced before anything is loaded.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "driver.h"
#include "startup_support.h"
#include "unit_ids.h"

namespace e2e {
namespace {

struct Rgb {
  int r, g, b;
};
constexpr Rgb kFrame{123, 158, 189};
constexpr Rgb kOutline{62, 94, 125};
constexpr Rgb kCaptionTop{146, 179, 210};
constexpr Rgb kCaptionBottom{92, 129, 166};
constexpr Rgb kCloseFace{196, 92, 80};

uint32_t Pack(Rgb c) { return static_cast<uint32_t>(c.r << 16 | c.g << 8 | c.b); }
Rgb Unpack(uint32_t p) { return {static_cast<int>(p >> 16 & 0xFF), static_cast<int>(p >> 8 & 0xFF), static_cast<int>(p & 0xFF)}; }

std::string Show(uint32_t p) {
  Rgb c = Unpack(p);
  return "RGB(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

bool Near(Rgb a, Rgb b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

bool Between(Rgb c, Rgb lo, Rgb hi) {
  return c.r >= lo.r && c.r <= hi.r && c.g >= lo.g && c.g <= hi.g && c.b >= lo.b && c.b <= hi.b;
}

// A capture of the whole window with the client rectangle's place in it.
struct WindowShot {
  int width = 0, height = 0;
  RECT client{};  // in window coordinates
  std::vector<uint32_t> pixels;
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

WindowShot Shoot(const Program& app) {
  WindowShot shot;
  RECT wr{}, cr{};
  GetWindowRect(app.Main(), &wr);
  GetClientRect(app.Main(), &cr);
  POINT origin{0, 0};
  ClientToScreen(app.Main(), &origin);
  shot.width = wr.right - wr.left;
  shot.height = wr.bottom - wr.top;
  shot.client = {origin.x - wr.left, origin.y - wr.top, origin.x - wr.left + cr.right, origin.y - wr.top + cr.bottom};
  shot.pixels = app.Capture({wr.left, wr.top, shot.width, shot.height});
  return shot;
}

// Share of the pixels on a line (x0,y0)-(x1,y1), inclusive, that equal `c`.
double ShareOf(const WindowShot& s, int x0, int y0, int x1, int y1, Rgb c) {
  int total = 0, hits = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      ++total;
      hits += s.At(x, y) == Pack(c);
    }
  return total ? static_cast<double>(hits) / total : 0;
}

// The commonest colour of a row between two columns.
uint32_t Dominant(const WindowShot& s, int y, int x0, int x1) {
  std::map<uint32_t, int> count;
  for (int x = x0; x < x1; ++x) ++count[s.At(x, y)];
  return std::max_element(count.begin(), count.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
}

TEST(SkinTest, CaptionBarAndFrameAreDrawnInTheSkinsColours) {
  Program app;
  ASSERT_STARTED(app);
  ASSERT_TRUE(app.Activate());
  WindowShot s;
  // The frame is repainted when the activation arrives; wait for its outline.
  WaitFor([&] {
    s = Shoot(app);
    return s.width > 0 && s.At(0, s.height / 2) == Pack(kOutline);
  }, 2000);
  ASSERT_GT(s.width, 0);
  const int left = s.client.left, right = s.client.right, top = s.client.top, bottom = s.client.bottom;
  ASSERT_GE(left, 2) << "no room for a frame";
  ASSERT_GE(top, 12) << "no caption bar";

  // The outermost ring is the outline, the rest of the frame its own colour.
  EXPECT_GE(ShareOf(s, 0, 0, 0, s.height - 1, kOutline), 0.98) << "left edge";
  EXPECT_GE(ShareOf(s, s.width - 1, 0, s.width - 1, s.height - 1, kOutline), 0.98) << "right edge";
  EXPECT_GE(ShareOf(s, 0, s.height - 1, s.width - 1, s.height - 1, kOutline), 0.98) << "bottom edge";
  EXPECT_GE(ShareOf(s, 1, top, left - 1, s.height - 2, kFrame), 0.98) << "left frame side";
  EXPECT_GE(ShareOf(s, right, top, s.width - 2, s.height - 2, kFrame), 0.98) << "right frame side";
  EXPECT_GE(ShareOf(s, 1, bottom, s.width - 2, s.height - 2, kFrame), 0.98) << "bottom frame side";
  EXPECT_GE(ShareOf(s, left, top - 1, right - 1, top - 1, kFrame), 0.98) << "frame line under the caption";

  // The caption bar runs from the light blue at its top to the dark blue at
  // its bottom. Its first row may carry a highlight line.
  const int bandTop = s.height - bottom, bandLast = top - 2;
  ASSERT_GT(bandLast - bandTop, 4);
  Rgb previous{255, 255, 255};
  for (int y = bandTop + 1; y <= bandLast; ++y) {
    Rgb row = Unpack(Dominant(s, y, left, right));
    SCOPED_TRACE("caption row " + std::to_string(y) + " is " + Show(Pack(row)));
    EXPECT_TRUE(Between(row, kCaptionBottom, kCaptionTop));
    EXPECT_TRUE(row.r <= previous.r && row.g <= previous.g && row.b <= previous.b) << "lighter than the row above";
    previous = row;
  }
  EXPECT_TRUE(Near(Unpack(Dominant(s, bandTop + 1, left, right)), kCaptionTop, 8)) << "top of the caption bar";
  EXPECT_EQ(Show(Dominant(s, bandLast, left, right)), Show(Pack(kCaptionBottom))) << "bottom of the caption bar";

  // The close button sits at the right end of the caption bar.
  int closePixels = 0, rightmost = -1;
  for (int y = bandTop; y <= bandLast; ++y)
    for (int x = s.width / 2; x < right; ++x)
      if (s.At(x, y) == Pack(kCloseFace)) {
        ++closePixels;
        rightmost = std::max(rightmost, x);
      }
  EXPECT_GE(closePixels, 60) << "no close button face in the caption bar";
  EXPECT_GE(rightmost, right - 12) << "the close button is not at the right end";
}

TEST(SkinTest, AForeignKitFileInTheTempDirectoryIsReplacedAndNeverRuns) {
  const std::wstring planted = DriverDirectory() + L"planted_kit.dll";
  std::optional<std::string> foreign = ReadFileBytes(planted);
  ASSERT_TRUE(foreign.has_value()) << "planted_kit.dll is missing next to the driver";
  Program app;
  const std::wstring kit = app.TempDir() + L"\\SkinH_EL.dll";
  ASSERT_TRUE(WriteFileBytes(kit, *foreign));
  ASSERT_STARTED(app);
  // The build leaves the kit it gives the program in skinkit\ beside it.
  std::wstring exe = ProgramPath();
  std::optional<std::string> carried =
      ReadFileBytes(exe.substr(0, exe.find_last_of(L"\\/") + 1) + L"skinkit\\SkinH_EL.dll");
  ASSERT_TRUE(carried.has_value()) << "no skinkit\\SkinH_EL.dll beside the program";
  std::optional<std::string> now = ReadFileBytes(kit);
  ASSERT_TRUE(now.has_value());
  EXPECT_NE(*now, *foreign) << "the foreign file was left in place";
  EXPECT_TRUE(*now == *carried) << "the temp directory holds " << now->size() << " bytes, not the carried kit";
  EXPECT_FALSE(FileExists(kit + L".ran")) << "the foreign library ran inside the program";
  app.Close();
  EXPECT_EQ(app.WaitExit().value_or(12345), 0u);
}

}  // namespace
}  // namespace e2e
