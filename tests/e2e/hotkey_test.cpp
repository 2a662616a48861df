// The global hotkeys seen from outside: start and stop keys, the lock keys
// of both sets, choosing another start key, and follow-mouse mode.
#include <gtest/gtest.h>

#include "click_target.h"
#include "driver.h"
#include "startup_support.h"
#include "unit_ids.h"

namespace e2e {
namespace {

constexpr int kTargetLeft = 20, kTargetTop = 20, kTargetWidth = 260, kTargetHeight = 200;

const char kStopped[] = "自动点击已停止";

// Waits until the window caption equals `expected`; returns the last one seen.
// A left click at the centre of a unit with Ctrl held, sent in one batch so
// that the key is down when the press arrives.
bool CtrlClick(const Program& app, int id) {
  if (!app.Activate()) return false;
  POINT centre = CentreOf(app.Unit(id));
  if (!app.MoveMouseTo(centre.x, centre.y)) return false;
  INPUT in[4]{};
  WORD scan = static_cast<WORD>(MapVirtualKeyW(VK_CONTROL, MAPVK_VK_TO_VSC));
  in[0].type = INPUT_KEYBOARD;
  in[0].ki = {VK_CONTROL, scan, 0, 0, 0};
  in[1].type = INPUT_MOUSE;
  in[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  in[2].type = INPUT_MOUSE;
  in[2].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  in[3].type = INPUT_KEYBOARD;
  in[3].ki = {VK_CONTROL, scan, KEYEVENTF_KEYUP, 0, 0};
  return SendInput(4, in, sizeof(INPUT)) == 4;
}

TEST(HotkeyTest, StartKeySkipsTheIntervalCheckAndStopKeyStops) {
  ClickTarget target(kTargetLeft, kTargetTop, kTargetWidth, kTargetHeight);
  ASSERT_TRUE(target.Ready());
  POINT p1 = target.At(60, 50), p2 = target.At(150, 120);
  Program app;
  // Group 2 has no interval: the start button would refuse, the key does not.
  app.SeedConfig(GroupsIni({{"x1", std::to_string(p1.x)}, {"y1", std::to_string(p1.y)},
                            {"x2", std::to_string(p2.x)}, {"y2", std::to_string(p2.y)},
                            {"jg1", "0.3"}, {"jg2", "0"}}));
  ASSERT_STARTED(app);
  // Under Wine the first synthesized click after a long jump of the pointer
  // may be split by a late echo of the old position; start from the point.
  ASSERT_TRUE(app.MoveMouseTo(p1.x, p1.y));
  ASSERT_TRUE(app.Press(VK_F1));
  EXPECT_EQ(app.WaitText(MainWindow, "自动点击已启动:第一二组坐标有效"), "自动点击已启动:第一二组坐标有效");
  EXPECT_EQ(app.Text(StartHotkeyLabel), "正在自动点击中！");
  EXPECT_TRUE(TopWindowsOf(app.ProcessId(), L"#32770").empty()) << "a message box came up";
  ASSERT_TRUE(WaitFor([&] { return target.EventCount() >= 2; }, 2000)) << "group 1 did not click";
  std::vector<SeenClick> clicks = target.Clicks();
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_FALSE(clicks[0].right);
  EXPECT_TRUE(clicks[0].At(p1)) << clicks[0].screen.x << "," << clicks[0].screen.y;

  ASSERT_TRUE(app.Press(VK_F2));
  EXPECT_EQ(app.WaitText(MainWindow, kStopped), kStopped);
  EXPECT_EQ(app.Text(StopHotkeyLabel), "自动点击已停止！");
  EXPECT_EQ(app.Text(StartHotkeyLabel), "快捷键：F1");
}

TEST(HotkeyTest, CtrlDigitLocksThePointerIntoItsGroup) {
  Program app;
  ASSERT_STARTED(app);
  struct Case {
    WORD key;
    int x, y;
    int xBox, yBox;
  };
  const Case cases[] = {
      {'1', 123, 45, Group1XEdit, Group1YEdit},
      {'4', 901, 700, Group4XEdit, Group4YEdit},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(UnitName(c.xBox));
    ASSERT_TRUE(app.MoveMouseTo(c.x, c.y));
    ASSERT_TRUE(app.Press(c.key, {VK_CONTROL}));
    EXPECT_EQ(app.WaitText(c.xBox, std::to_string(c.x)), std::to_string(c.x));
    EXPECT_EQ(app.WaitText(c.yBox, std::to_string(c.y)), std::to_string(c.y));
  }
  // Locking touches no other group.
  EXPECT_EQ(app.Text(Group2XEdit), "-1");
  EXPECT_EQ(app.Text(Group5YEdit), "-1");
}

// Picks an item of a drop-down combo box with the mouse: the arrow opens the
// list, a click on the item chooses it.
bool ChooseComboItem(const Program& app, int combo, int index, std::string* why) {
  if (!app.DropComboList(combo)) return *why = "the arrow did not drop the list", false;
  HWND list = nullptr;
  WaitFor([&] {
    for (HWND w : TopWindowsOf(app.ProcessId(), L"ComboLBox")) list = w;
    return list != nullptr;
  }, 2000);
  if (!list) return *why = "the list did not open", false;
  Sleep(150);
  LRESULT itemHeight = SendPlain(list, LB_GETITEMHEIGHT, 0);
  LRESULT top = SendPlain(list, LB_GETTOPINDEX, 0);
  if (itemHeight <= 0 || top < 0) return *why = "no item height", false;
  POINT pt{10, static_cast<int>((index - top) * itemHeight + itemHeight / 2)};
  ClientToScreen(list, &pt);
  if (!app.MoveMouseTo(pt.x, pt.y)) return *why = "move to the item", false;
  INPUT in[2]{};
  in[0].type = in[1].type = INPUT_MOUSE;
  in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  if (SendInput(2, in, sizeof(INPUT)) != 2) return *why = "click on the item", false;
  if (!WaitFor([&] { return !IsWindowVisible(list); }, 2000)) return *why = "the list stays open", false;
  return true;
}

TEST(HotkeyTest, ChosenStartKeyIsSavedAndStartsWhileTheOldOneDoesNot) {
  Program app;
  ASSERT_STARTED(app);
  std::string why;
  ASSERT_TRUE(ChooseComboItem(app, StartHotkeyCombo, 2, &why)) << why;
  EXPECT_EQ(app.WaitText(StartHotkeyLabel, "快捷键：F3"), "快捷键：F3");
  EXPECT_EQ(app.Text(StartHotkeyCombo), "F3");
  std::optional<std::string> ini;
  WaitFor([&] {
    ini = app.ReadConfig();
    return ini && ini->find("kai1=F3") != std::string::npos;
  }, 2000);
  ASSERT_TRUE(ini) << "no config.ini";
  EXPECT_NE(ini->find("[kaiqi1]\r\nkaiqi1=114\r\n"), std::string::npos) << *ini;
  EXPECT_NE(ini->find("[kai1]\r\nkai1=F3\r\n"), std::string::npos) << *ini;
  // The old key stays registered to the program, to no effect.
  EXPECT_FALSE(HotkeyIsFree(0, VK_F1));
  EXPECT_FALSE(HotkeyIsFree(0, VK_F3));

  ASSERT_TRUE(app.Press(VK_F3));
  EXPECT_EQ(app.WaitText(MainWindow, "自动点击已启动:五组坐标都无效"), "自动点击已启动:五组坐标都无效");
  ASSERT_TRUE(app.Press(VK_F2));
  ASSERT_EQ(app.WaitText(MainWindow, kStopped), kStopped);
  EXPECT_EQ(app.Text(StartHotkeyLabel), "快捷键：F3");
  ASSERT_TRUE(app.Press(VK_F1));
  Sleep(600);
  EXPECT_EQ(app.Caption(), kStopped);
}

TEST(HotkeyTest, FollowMouseClicksWhereThePointerIs) {
  ClickTarget target(kTargetLeft, kTargetTop, kTargetWidth, kTargetHeight);
  ASSERT_TRUE(target.Ready());
  Program app;
  app.SeedConfig(GroupsIni({{"x2", "50"}, {"y2", "60"}, {"x3", "70"}, {"y3", "80"}, {"jg4", "90"}, {"jg5", "91"},
                            {"jg7", "92"}, {"jg8", "93"}, {"jg1", "0.3"}, {"jg9", "0"}}));
  ASSERT_STARTED(app);
  ASSERT_TRUE(app.Click(FollowMouseCheck));
  EXPECT_EQ(app.WaitText(MainWindow, "当前模式是鼠标移到哪儿点哪儿"), "当前模式是鼠标移到哪儿点哪儿");
  EXPECT_EQ(app.CheckState(FollowMouseCheck), BST_CHECKED);
  EXPECT_EQ(app.Text(Group1XEdit), "n");
  EXPECT_EQ(app.Text(Group1YEdit), "n");
  for (int id : {Group2XEdit, Group2YEdit, Group3XEdit, Group3YEdit, Group4XEdit, Group4YEdit, Group5XEdit,
                 Group5YEdit})
    EXPECT_EQ(app.Text(id), "-1") << UnitName(id);

  POINT first = target.At(70, 60), second = target.At(200, 140);
  ASSERT_TRUE(app.MoveMouseTo(first.x, first.y));
  ASSERT_TRUE(app.Press(VK_F1));
  EXPECT_EQ(app.WaitText(MainWindow, "自动点击已启动:当前模式是鼠标移到哪儿点哪儿"),
            "自动点击已启动:当前模式是鼠标移到哪儿点哪儿");
  // Follow-mouse clicks do not stop group 1's timer: one click per 0.3 s.
  DWORD started = GetTickCount();
  ASSERT_TRUE(WaitFor([&] { return target.Clicks().size() >= 3; }, 3000)) << "fewer than three clicks";
  EXPECT_LT(GetTickCount() - started, 1600u);
  ASSERT_TRUE(app.MoveMouseTo(second.x, second.y));
  DWORD moved = GetTickCount();
  Sleep(1000);
  ASSERT_TRUE(app.Press(VK_F2));
  ASSERT_EQ(app.WaitText(MainWindow, kStopped), kStopped);

  int atFirst = 0, atSecond = 0;
  for (const SeenClick& c : target.Clicks()) {
    EXPECT_FALSE(c.right);
    bool isFirst = c.At(first), isSecond = c.At(second);
    EXPECT_TRUE(isFirst || isSecond) << "click at (" << c.screen.x << "," << c.screen.y << ")";
    // A click sent while the move was still under way may land at the first point.
    if (c.tick > moved + 150) {
      EXPECT_TRUE(isSecond) << "click at (" << c.screen.x << "," << c.screen.y << ")";
    }
    atFirst += isFirst;
    atSecond += isSecond;
  }
  EXPECT_GE(atFirst, 3);
  EXPECT_GE(atSecond, 2);
}

TEST(HotkeyTest, CtrlClickOnTheHintSwitchesToTheAltLockSet) {
  Program app;
  ASSERT_STARTED(app);
  ASSERT_TRUE(CtrlClick(app, HotkeyHintLabel));
  const char altCaption[] = "非点击状态可随时锁定当前鼠标所在位置坐标,热键:\r\nAlt+1 Alt+2 Alt+3 Alt+4 Alt+5";
  EXPECT_EQ(app.WaitText(HotkeyHintLabel, altCaption), altCaption);
  EXPECT_TRUE(HotkeyIsFree(MOD_CONTROL, '2'));
  EXPECT_FALSE(HotkeyIsFree(MOD_ALT, '2'));

  ASSERT_TRUE(app.MoveMouseTo(345, 210));
  ASSERT_TRUE(app.Press('2', {VK_MENU}));
  EXPECT_EQ(app.WaitText(Group2XEdit, "345"), "345");
  EXPECT_EQ(app.WaitText(Group2YEdit, "210"), "210");
  ASSERT_TRUE(app.MoveMouseTo(400, 300));
  ASSERT_TRUE(app.Press('2', {VK_CONTROL}));
  Sleep(400);
  EXPECT_EQ(app.Text(Group2XEdit), "345");
  EXPECT_EQ(app.Text(Group2YEdit), "210");
  // A press without Ctrl does not switch back.
  ASSERT_TRUE(app.Click(HotkeyHintLabel));
  Sleep(400);
  EXPECT_EQ(app.Text(HotkeyHintLabel), altCaption);
}

}  // namespace
}  // namespace e2e
