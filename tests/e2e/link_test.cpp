// The two web links as they are drawn: their colours with and without the
// pointer over them, a caption centred on the link's whole width, and the
// address drawn in place of an empty caption.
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

// The columns, on the screen, from the first to the last that hold pixels
// of a colour; last < first when none does.
struct Ink {
  int first = 0, last = -1;
  int Width() const { return last - first + 1; }
  double Centre() const { return (first + last) / 2.0; }
};

// Ink of a colour in pixels (0x00RRGGBB, row by row, `width` to a row) whose
// first column lies at `left`.
Ink InkIn(const std::vector<uint32_t>& pixels, int width, int left, uint32_t rgb) {
  int minX = width, maxX = -1;
  for (size_t i = 0; i < pixels.size(); ++i) {
    int x = static_cast<int>(i % width);
    if (Near(pixels[i], rgb)) minX = std::min(minX, x), maxX = std::max(maxX, x);
  }
  return maxX < 0 ? Ink{} : Ink{left + minX, left + maxX};
}

Ink InkOf(const Program& app, const Box& box, uint32_t rgb) {
  return InkIn(app.Capture(box), box.width, box.left, rgb);
}

const uint32_t kCoordHintGreen = 0x008000;

// The centre of CoordHintLink on the screen: it starts 11 pixels left of the
// client area and is 440 wide.
int CoordHintCentre(const Program& app) { return app.ClientToScreenPoint(-11, 0).x + 220; }

TEST(LinkTest, CaptionIsCentredOnTheWholeWidthOfTheLink) {
  Program app;
  ASSERT_STARTED(app);
  Ink ink = InkOf(app, ScreenBox(app, CoordHintLink), kCoordHintGreen);
  ASSERT_GT(ink.Width(), 0) << "no caption drawn";
  EXPECT_NEAR(ink.Centre(), CoordHintCentre(app), 3.0);
}

// Width of the ink of a text drawn here as CoordHintLink draws it: 13
// pixels high, normal weight, in the face of the default GUI font, in its
// green on the face colour.
int InkWidthInCoordHintFont(const std::wstring& text) {
  LOGFONTW lf{};
  GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf);
  HFONT font = CreateFontW(-13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, lf.lfFaceName);
  const int width = 800, height = 32;
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = width;
  bi.bmiHeader.biHeight = -height;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP dib = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ oldBitmap = SelectObject(dc, dib);
  HGDIOBJ oldFont = SelectObject(dc, font);
  RECT r{0, 0, width, height};
  FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 128, 0));
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  GdiFlush();
  const auto* drawn = static_cast<const uint32_t*>(bits);
  std::vector<uint32_t> pixels(drawn, drawn + width * height);
  for (uint32_t& p : pixels) p &= 0x00FFFFFF;
  SelectObject(dc, oldFont);
  SelectObject(dc, oldBitmap);
  DeleteObject(dib);
  DeleteDC(dc);
  DeleteObject(font);
  return std::max(InkIn(pixels, width, 0, kCoordHintGreen).Width(), 0);
}

// A link whose caption is emptied draws the address it opens instead, at
// once and centred like a caption.
TEST(LinkTest, EmptiedCaptionShowsTheAddress) {
  Program app;
  ASSERT_STARTED(app);
  // The address CoordHintLink opens, and its caption at start-up.
  const int addressWidth = InkWidthInCoordHintFont(L"https://example.org/autoclicker/help.htm");
  const int captionWidth =
      InkWidthInCoordHintFont(FromGbk("不知道坐标值?可将鼠标移到需要点击的地方同时按下Ctrl键和数字1键"));
  ASSERT_GT(captionWidth - addressWidth, 40) << "the two texts must tell apart by width";
  Box link = ScreenBox(app, CoordHintLink);

  app.SetText(CoordHintLink, "");
  ASSERT_EQ(app.Text(CoordHintLink), "");
  Ink ink;
  EXPECT_TRUE(WaitFor([&] {
    ink = InkOf(app, link, kCoordHintGreen);
    return std::abs(ink.Width() - addressWidth) <= 2;
  }, 2000)) << "drawn " << std::max(ink.Width(), 0) << " pixels wide; the address is " << addressWidth
            << ", the caption " << captionWidth;
  EXPECT_NEAR(ink.Centre(), CoordHintCentre(app), 3.0);
}

}  // namespace
}  // namespace e2e
