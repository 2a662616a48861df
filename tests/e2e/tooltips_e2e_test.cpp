// The tips start-up attaches, read out of the program's tooltip window, and
// one tip as the real mouse brings it up.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "driver.h"
#include "startup_support.h"
#include "unit_ids.h"

namespace e2e {
namespace {

const char kLock1[] = "热键Ctrl+1键可锁定当前鼠标坐标值到本组 (-1表示坐标值无效)";
const char kLock2[] = "热键Ctrl+2键可锁定当前鼠标坐标值到本组 (-1表示坐标值无效)";
const char kLock3[] = "热键Ctrl+3键可锁定当前鼠标坐标值到本组 (-1表示坐标值无效)";
const char kLock4[] = "热键Ctrl+4键可锁定当前鼠标坐标值到本组 (-1表示坐标值无效)";
const char kLock5[] = "热键Ctrl+5键可锁定当前鼠标坐标值到本组 (-1表示坐标值无效)";

struct Tip {
  int unit;
  const char* text;
};
// In the order they are attached.
const Tip kStartUpTips[] = {
    {Group1XEdit, kLock1},
    {Group1YEdit, kLock1},
    {Group2XEdit, kLock2},
    {Group2YEdit, kLock2},
    {Group3XEdit, kLock3},
    {Group3YEdit, kLock3},
    {Group4YEdit, kLock4},
    {Group4XEdit, kLock4},
    {Group5YEdit, kLock5},
    {Group5XEdit, kLock5},
    {HotkeyHintLabel, "同时按下Ctrl键单击此标签可更换一组热键"},
    {SaveSettingsButton, "点击后保存现有的坐标值"},
    {LoadSettingsButton, "点击后读取已保存的坐标值"},
    {Group1ClearLabel, "点击后即取消第一组坐标"},
    {Group2ClearLabel, "点击后即取消第二组坐标"},
    {Group3ClearLabel, "点击后即取消第三组坐标"},
    {Group4ClearLabel, "点击后即取消第四组坐标"},
    {Group5ClearLabel, "点击后即取消第五组坐标"},
    {FollowMouseCheck, "鼠 标 移 到 哪 点 哪"},
};

const wchar_t kTooltipClass[] = L"tooltips_class32";
constexpr COLORREF kTipGreen = RGB(0, 128, 0);
// 18 points at 96 dpi are 24 pixels of character height; with the tip's
// margins the window is taller still. The default tip font gives ~19.
constexpr int kMinTipHeight = 28;

// The unit a tool belongs to, by name.
std::string Describe(UINT_PTR toolId, const Program& app) {
  HWND wnd = reinterpret_cast<HWND>(toolId);
  if (wnd == app.Main()) return "MainWindow";
  std::map<HWND, int> ids = ControlIdsBelow(app.Main());
  auto it = ids.find(wnd);
  return it == ids.end() ? "a window that is no unit" : UnitName(it->second);
}

// Tooltip checks only read the program, so they share one run of it.
class TooltipTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    app_ = std::make_unique<Program>();
    startError_ = app_->Start();
  }
  static void TearDownTestSuite() { app_.reset(); }
  void SetUp() override {
    ASSERT_EQ(startError_, "") << "program did not start";
    std::vector<HWND> tips = AllTopWindowsOf(app_->ProcessId(), kTooltipClass);
    ASSERT_EQ(tips.size(), 1u) << "tooltip windows of the program";
    tip_ = tips.front();
  }

  // Moves the real pointer and waits until it is there.
  static bool PointAt(POINT screen) {
    if (!app_->MoveMouseTo(screen.x, screen.y)) return false;
    return WaitFor([&] {
      POINT now{};
      GetCursorPos(&now);
      return now.x == screen.x && now.y == screen.y;
    }, 1000);
  }

  // Puts the pointer on a unit and reports whether the tip window shows
  // within `ms`.
  bool HoverShowsTip(int unit, DWORD ms) const {
    POINT at = CentreOf(app_->Unit(unit));
    if (!PointAt(at)) return false;
    // A second, small move, so the unit sees the pointer move over it.
    PointAt({at.x + 2, at.y + 1});
    return WaitFor([&] { return IsWindowVisible(tip_) != FALSE; }, ms);
  }

  static std::unique_ptr<Program> app_;
  static std::string startError_;
  HWND tip_ = nullptr;
};
std::unique_ptr<Program> TooltipTest::app_;
std::string TooltipTest::startError_;

TEST_F(TooltipTest, OneTipWindowHoldsTheStartUpTipsInOrderInGreen) {
  const Program& app = *app_;
  EXPECT_EQ(SendPlain(tip_, TTM_GETTOOLCOUNT), static_cast<LRESULT>(std::size(kStartUpTips)));
  EXPECT_EQ(static_cast<COLORREF>(SendPlain(tip_, TTM_GETTIPTEXTCOLOR)), kTipGreen);
  EXPECT_FALSE(GetWindow(tip_, GW_OWNER)) << "the tip window has no owner";

  std::optional<std::vector<RemoteTool>> tools = EnumRemoteTools(tip_);
  ASSERT_TRUE(tools.has_value()) << "could not read the tools out of the program";
  ASSERT_EQ(tools->size(), std::size(kStartUpTips));
  for (size_t i = 0; i < tools->size(); ++i) {
    const RemoteTool& tool = (*tools)[i];
    const Tip& want = kStartUpTips[i];
    SCOPED_TRACE("tool " + std::to_string(i + 1) + ", " + UnitName(want.unit));
    EXPECT_EQ(Describe(tool.id, app), UnitName(want.unit));
    EXPECT_TRUE(tool.flags & TTF_IDISHWND);
    EXPECT_TRUE(tool.flags & TTF_SUBCLASS) << "the tip follows the unit's mouse messages itself";
    EXPECT_FALSE(tool.flags & TTF_CENTERTIP);
    EXPECT_EQ(ToGbk(tool.text), want.text);
  }
}

TEST_F(TooltipTest, NoTipOverAnIntervalBox) {
  ASSERT_TRUE(PointAt(CentreOf(app_->Unit(Group3IntervalEdit))));
  // A tip brought up by an earlier position goes once the pointer has left.
  ASSERT_TRUE(WaitFor([&] { return !IsWindowVisible(tip_); }, 3000));
  EXPECT_FALSE(HoverShowsTip(Group3IntervalEdit, 1200)) << "a tip shows over Group3IntervalEdit";
}

TEST_F(TooltipTest, PointerOverGroup3XShowsItsTipInTheLargeGreenFont) {
  ASSERT_TRUE(HoverShowsTip(Group3XEdit, 3000)) << "no tip within 3 s";
  std::optional<RemoteTool> current = CurrentRemoteTool(tip_);
  ASSERT_TRUE(current.has_value());
  EXPECT_EQ(Describe(current->id, *app_), UnitName(Group3XEdit));
  EXPECT_EQ(ToGbk(current->text), kLock3);

  // Let the tip finish painting before looking at it.
  Sleep(200);
  RECT r{};
  ASSERT_TRUE(GetWindowRect(tip_, &r));
  EXPECT_GE(r.bottom - r.top, kMinTipHeight) << "the tip is not in an 18-point font";
  std::vector<uint32_t> pixels = app_->Capture({r.left, r.top, r.right - r.left, r.bottom - r.top});
  size_t green = 0;
  for (uint32_t p : pixels) {
    int red = (p >> 16) & 0xFF, grn = (p >> 8) & 0xFF, blue = p & 0xFF;
    if (grn >= 90 && grn <= 170 && red <= 70 && blue <= 70) ++green;
  }
  EXPECT_GE(green, 300u) << "hardly any text in RGB(0,128,0) in the tip";

  PointAt({2, 2});
}

}  // namespace
}  // namespace e2e
