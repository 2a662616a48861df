// Clicking from the start and stop buttons: where and with which button the
// groups click, the cycle that group 5 sets, the status texts, the elapsed
// display and the interval check.
#include <gtest/gtest.h>

#include "click_target.h"
#include "driver.h"
#include "startup_support.h"
#include "unit_ids.h"

namespace e2e {
namespace {

// Left of the program's window, which the desktop centres.
constexpr int kTargetLeft = 20, kTargetTop = 20, kTargetWidth = 260, kTargetHeight = 200;

std::string Where(POINT pt, DWORD tick, DWORD since) {
  std::string out = "(";
  out += std::to_string(pt.x);
  out += ',';
  out += std::to_string(pt.y);
  out += ")@";
  out += std::to_string(static_cast<long>(tick - since));
  out += ' ';
  return out;
}

std::string Describe(const std::vector<SeenClick>& clicks, DWORD since) {
  std::string out;
  for (const SeenClick& c : clicks) {
    out += c.right ? 'R' : 'L';
    out += Where(c.screen, c.tick, since);
  }
  return out;
}

std::string EventList(const std::vector<ButtonEvent>& events, DWORD since) {
  std::string out;
  for (const ButtonEvent& e : events) out += std::to_string(e.message) + Where(e.screen, e.tick, since);
  return out;
}

TEST(ClickTest, GroupsClickTheirPointsWithTheirButtonsInGroup5sCycle) {
  ClickTarget target(kTargetLeft, kTargetTop, kTargetWidth, kTargetHeight);
  ASSERT_TRUE(target.Ready());
  POINT p1 = target.At(60, 50), p5 = target.At(190, 150);
  Program app;
  app.SeedConfig(GroupsIni({{"x1", std::to_string(p1.x)}, {"y1", std::to_string(p1.y)}, {"jg1", "0.5"},
                            {"jg7", std::to_string(p5.x)}, {"jg8", std::to_string(p5.y)}, {"jg9", "1"}}));
  ASSERT_STARTED(app);
  ASSERT_EQ(app.Text(Group1IntervalEdit), "0.5");
  ASSERT_TRUE(app.Click(Group1RightRadio));
  ASSERT_TRUE(WaitFor([&] { return app.CheckState(Group1RightRadio) == BST_CHECKED; }, 2000));
  ASSERT_EQ(app.CheckState(Group5LeftRadio), BST_CHECKED);
  ASSERT_EQ(target.EventCount(), 0u);

  ASSERT_TRUE(app.Click(StartButton));
  DWORD started = GetTickCount();
  // Under Wine the first synthesized click after a long jump of the pointer
  // may be split by a late echo of the old position; wait at group 1's point.
  ASSERT_TRUE(app.MoveMouseTo(p1.x, p1.y));
  EXPECT_EQ(app.WaitText(MainWindow, "自动点击已启动:第一五组坐标有效"), "自动点击已启动:第一五组坐标有效");
  EXPECT_EQ(app.Text(StartHotkeyLabel), "正在自动点击中！");
  EXPECT_EQ(app.Text(StopHotkeyLabel), "快捷键：F2");
  // Three cycles of group 5: clicks of group 5 near 1, 2 and 3 s, of group 1
  // near 0.5, 1.5 and 2.5 s; the stop comes before 3.5 s.
  Sleep(3050);
  std::string elapsedRunning = app.Text(ElapsedEdit);
  ASSERT_TRUE(app.Click(StopButton));
  EXPECT_EQ(app.WaitText(MainWindow, "自动点击已停止"), "自动点击已停止");
  EXPECT_EQ(app.Text(StopHotkeyLabel), "自动点击已停止！");
  EXPECT_EQ(app.Text(StartHotkeyLabel), "快捷键：F1");
  Sleep(100);
  size_t atStop = target.EventCount();
  std::string elapsedStopped = app.Text(ElapsedEdit);

  std::string malformed;
  std::vector<SeenClick> clicks = target.Clicks(&malformed);
  SCOPED_TRACE(Describe(clicks, started));
  EXPECT_EQ(malformed, "") << EventList(target.Events(), started);
  // Under Wine the synthesized press or release now and then lands where
  // the pointer was before the jump (the X server echoes moves late), so a
  // click may show up at the point of the click before it; each group must
  // still press at its own point at least once.
  std::vector<DWORD> group1, group5;
  int own1 = 0, own5 = 0;
  for (const SeenClick& c : clicks) {
    POINT own = c.right ? p1 : p5, previous = c.right ? p5 : p1;
    auto ownOrPrevious = [&](POINT pt) {
      return (pt.x == own.x && pt.y == own.y) || (pt.x == previous.x && pt.y == previous.y);
    };
    EXPECT_TRUE(ownOrPrevious(c.screen) && ownOrPrevious(c.release))
        << (c.right ? "right" : "left") << " click at " << c.screen.x << "," << c.screen.y;
    (c.right ? own1 : own5) += c.screen.x == own.x && c.screen.y == own.y;
    (c.right ? group1 : group5).push_back(c.tick - started);
  }
  EXPECT_GE(own1, 1);
  EXPECT_GE(own5, 1);
  ASSERT_EQ(group5.size(), 3u);
  ASSERT_EQ(group1.size(), 3u);
  // Wine's timers and the click's trip through the X server add some delay.
  EXPECT_NEAR(static_cast<double>(group1[0]), 500, 250);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(static_cast<double>(group5[i]), 1000.0 * (i + 1), 300) << "group 5 click " << i;
    if (i > 0) {
      EXPECT_NEAR(static_cast<double>(group1[i] - group5[i - 1]), 500, 200) << "group 1 click " << i;
    }
  }

  EXPECT_EQ(elapsedRunning, "000分03秒");
  // Nothing clicks after the stop, and the display keeps its last value.
  Sleep(1500);
  EXPECT_EQ(target.EventCount(), atStop);
  EXPECT_EQ(app.Text(ElapsedEdit), elapsedStopped);
  EXPECT_EQ(elapsedStopped, "000分03秒");
}

std::vector<HWND> MessageBoxesOf(const Program& app) { return TopWindowsOf(app.ProcessId(), L"#32770"); }

std::string TextsBelow(HWND box) {
  std::string all;
  for (const auto& [child, id] : ControlIdsBelow(box)) {
    all += '[';
    all += WindowTextGbk(child);
    all += ']';
  }
  return all;
}

// A real click at a screen point, without bringing the main window forward.
bool ClickScreen(const Program& app, POINT pt) {
  if (!app.MoveMouseTo(pt.x, pt.y)) return false;
  INPUT in[2]{};
  in[0].type = in[1].type = INPUT_MOUSE;
  in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  return SendInput(2, in, sizeof(INPUT)) == 2;
}

TEST(ClickTest, StartButtonRefusesAValidGroupWithoutInterval) {
  ClickTarget target(kTargetLeft, kTargetTop, kTargetWidth, kTargetHeight);
  ASSERT_TRUE(target.Ready());
  POINT p1 = target.At(60, 50), p2 = target.At(120, 100), p3 = target.At(200, 150);
  Program app;
  // Groups 1 to 3 valid; 2 and 3 without interval: only group 2 is named.
  app.SeedConfig(GroupsIni({{"x1", std::to_string(p1.x)}, {"y1", std::to_string(p1.y)},
                            {"x2", std::to_string(p2.x)}, {"y2", std::to_string(p2.y)},
                            {"x3", std::to_string(p3.x)}, {"y3", std::to_string(p3.y)},
                            {"jg1", "0.3"}, {"jg2", "0"}, {"jg3", "0"}}));
  ASSERT_STARTED(app);
  std::string captionBefore = app.Caption();
  ASSERT_TRUE(app.Click(StartButton));
  HWND box = WaitTopWindow(app.ProcessId(), L"#32770", 3000);
  ASSERT_NE(box, nullptr) << "no message box";
  EXPECT_EQ(WindowTextGbk(box), "信息：");
  std::string texts = TextsBelow(box);
  EXPECT_NE(texts.find("[第二组时间间隔没有设置]"), std::string::npos) << texts;
  EXPECT_EQ(texts.find("第三组"), std::string::npos) << texts;
  HWND ok = DescendantWithId(box, IDOK);
  ASSERT_NE(ok, nullptr);
  ASSERT_TRUE(ClickScreen(app, CentreOf(ok)));
  EXPECT_TRUE(WaitFor([&] { return MessageBoxesOf(app).empty(); }, 3000)) << "the box stays open";
  // Group 1 would have clicked after 0.3 s.
  Sleep(800);
  EXPECT_EQ(target.EventCount(), 0u);
  EXPECT_EQ(app.Caption(), captionBefore);
  EXPECT_EQ(app.Text(StartHotkeyLabel), "快捷键：F1");
  EXPECT_EQ(app.Text(ElapsedEdit), "000分00秒");
  EXPECT_TRUE(MessageBoxesOf(app).empty());
}

}  // namespace
}  // namespace e2e
