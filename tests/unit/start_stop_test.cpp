/*
 * Tests the start and stop buttons, the group timers behind them and the elapsed time display. A
 * start first checks the intervals and may refuse with a message box; otherwise it starts the
 * group timers, rewrites the captions and starts the elapsed timer, and a stop undoes this. Time
 * is simulated: Advance moves the fake clock and lets due timers tick. Results are read from the
 * desktop's log and texts and from the minute and second counters in app.g.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/app.h"
#include "clicker/clicker.h"
#include "app_fixture.h"
#include "fake_desktop.h"

namespace {

struct GroupUnits {
  U x, y, interval, timer;
};
// Indexed by group number minus one.
constexpr GroupUnits kGroups[] = {
    {U::Group1XEdit, U::Group1YEdit, U::Group1IntervalEdit, U::Timer1},
    {U::Group2XEdit, U::Group2YEdit, U::Group2IntervalEdit, U::Timer2},
    {U::Group3XEdit, U::Group3YEdit, U::Group3IntervalEdit, U::Timer3},
    {U::Group4XEdit, U::Group4YEdit, U::Group4IntervalEdit, U::Timer4},
    {U::Group5XEdit, U::Group5YEdit, U::Group5IntervalEdit, U::Timer5},
};
using Strings = std::vector<std::string>;

// Kept apart from the fixture so that a test can also build a fresh one for each case in a loop.
struct Rig {
  Rig() {
    Connect(d, app);
    for (const GroupUnits& g : kGroups) {
      // Coordinates of -1 make every group invalid, so a test enables only the groups it needs,
      // while the interval of 1 passes the check on start.
      d.texts[g.x] = d.texts[g.y] = "-1";
      d.texts[g.interval] = "1";
    }
    d.texts[U::StartHotkeyCombo] = "F1";
    d.texts[U::StopHotkeyCombo] = "F2";
  }
  void Group(int g, const std::string& x, const std::string& y, const std::string& interval) {
    d.texts[kGroups[g - 1].x] = x;
    d.texts[kGroups[g - 1].y] = y;
    d.texts[kGroups[g - 1].interval] = interval;
  }
  void Press(U button) { app.ui.Raise(button, Ev::Clicked); }
  // Timer and caption writes, in order.
  Strings Effects() const {
    Strings out;
    for (const std::string& e : d.log)
      if (e.rfind("StartTimer", 0) == 0 || e.rfind("StopTimer", 0) == 0 || e.rfind("SetText", 0) == 0)
        out.push_back(e);
    return out;
  }
  FakeDesktop d;
  App app{d};
};

class StartStopTest : public ::testing::Test, protected Rig {};

TEST_F(StartStopTest, StartButtonRefusesTheFirstValidGroupWithoutInterval) {
  struct Case {
    const char* name;
    std::vector<std::array<const char*, 4>> groups;  // group, x, y, interval
    const char* message;                             // nullptr: starts
  };
  // A group is refused when both coordinates are above zero and its interval counts as zero, which
  // includes 0.00000005, below the 1e-7 tolerance. Only the first such group is reported. Negative
  // intervals pass, and so does 0.0005, although it comes to 0 ms. A group with x 5 and y 0 is
  // invalid, so its interval is not checked.
  const Case cases[] = {
      {"two and three zero", {{"2", "5", "5", "0"}, {"3", "5", "5", "0"}}, "第二组时间间隔没有设置"},
      {"empty interval", {{"1", "5", "5", ""}}, "第一组时间间隔没有设置"},
      {"not a number", {{"5", "5", "5", "abc"}}, "第五组时间间隔没有设置"},
      {"tiny", {{"4", "5", "5", "0.00000005"}}, "第四组时间间隔没有设置"},
      {"invalid group skipped", {{"1", "-1", "-1", "0"}, {"3", "5", "5", "0"}}, "第三组时间间隔没有设置"},
      {"invalid groups pass", {{"1", "-1", "-1", "0"}, {"2", "5", "0", "0"}, {"3", "n", "5", "0"}}, nullptr},
      {"negative passes", {{"2", "5", "5", "-3"}}, nullptr},
      {"below a millisecond passes", {{"2", "5", "5", "0.0005"}}, nullptr},
      {"follow mouse with zero", {{"1", "n", "n", "0"}}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig fresh;  // each case from program start
    FakeDesktop& fd = fresh.d;
    for (const auto& g : c.groups) fresh.Group(std::stoi(g[0]), g[1], g[2], g[3]);
    fd.log.clear();
    fresh.Press(U::StartButton);
    if (c.message) {
      EXPECT_EQ(fd.log, Strings{"MessageBox"});  // nothing else is written
      ASSERT_EQ(fd.boxes.size(), 1u);
      EXPECT_EQ(fd.boxes[0].text, c.message);
      EXPECT_EQ(fd.boxes[0].title, "信息：");
      EXPECT_EQ(fd.boxes[0].style, 0x2000u);
    } else {
      EXPECT_TRUE(fd.boxes.empty());
      // The elapsed timer runs after any accepted start, so it shows a start even where no group
      // timer does.
      EXPECT_TRUE(fd.Running(U::ElapsedTimer));
    }
  }
}

TEST_F(StartStopTest, RefusedStartLeavesARunningRunAlone) {
  Group(1, "5", "5", "3");
  Press(U::StartButton);
  d.Advance(1500);
  d.texts[U::Group1IntervalEdit] = "0";
  d.log.clear();
  Press(U::StartButton);
  EXPECT_EQ(d.log, Strings{"MessageBox"});
  // 1500 + 1500 ms completes the first countdown of 3000. Had the refused start stopped or
  // restarted the timer, no click would have come by now.
  d.Advance(1500);
  EXPECT_EQ(d.LogOf("MoveCursor"), Strings{"MoveCursor 5,5"});  // the old countdown went on
}

TEST_F(StartStopTest, StartSequenceStepsInOrder) {
  // A timer depends on its interval alone and the caption on the coordinates alone. Group 5 has y
  // = 0, so it is left out of the caption, yet its timer starts with 10000 ms. Group 4 is valid
  // and named, but -2 starts no timer. Group 2 fails on both counts.
  Group(1, "5", "5", "3");
  Group(2, "-1", "-1", "0");
  Group(3, "5", "5", "0.5");
  Group(4, "5", "5", "-2");
  Group(5, "7", "0", "10");
  // Not a real key name: the label repeats the combo's text as it stands.
  d.texts[U::StopHotkeyCombo] = "F9x";
  d.log.clear();
  Press(U::StartButton);
  EXPECT_EQ(Effects(), (Strings{"StartTimer Timer1 3000", "StartTimer Timer3 500", "StartTimer Timer5 10000",
                                "SetText StartHotkeyLabel=正在自动点击中！", "SetText StopHotkeyLabel=快捷键：F9x",
                                "StartTimer ElapsedTimer 1000", "SetText MainWindow=自动点击已启动:第一三四组坐标有效"}));
  EXPECT_FALSE(d.Running(U::Timer2));
  EXPECT_FALSE(d.Running(U::Timer4));
}

TEST_F(StartStopTest, StartCaptions) {
  struct Case {
    const char *g1x, *g1y, *g5x;
    const char* caption;
  };
  // Follow mode needs a lowercase "n" in both boxes of group 1, and its caption then replaces the
  // list of valid groups. "n" with "N" is no follow mode, and as both read as 0 the group is
  // simply invalid. The y of group 5 is always 8, so g5x alone decides its validity.
  const Case cases[] = {
      {"-1", "-1", "-1", "自动点击已启动:五组坐标都无效"},
      {"3", "4", "-1", "自动点击已启动:第一组坐标有效"},
      {"3", "4", "8", "自动点击已启动:第一五组坐标有效"},
      {"n", "n", "-1", "自动点击已启动:当前模式是鼠标移到哪儿点哪儿"},
      {"n", "n", "8", "自动点击已启动:当前模式是鼠标移到哪儿点哪儿"},
      {"n", "N", "-1", "自动点击已启动:五组坐标都无效"},
      {"n", "N", "8", "自动点击已启动:第五组坐标有效"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.g1x) + "," + c.g1y + " " + c.g5x);
    Group(1, c.g1x, c.g1y, "1");
    Group(5, c.g5x, "8", "1");
    Press(U::StartButton);
    EXPECT_EQ(d.texts[U::MainWindow], c.caption);
  }
}

TEST_F(StartStopTest, EmptyComboGivesTheBarePrefix) {
  d.texts[U::StopHotkeyCombo] = "";
  d.texts[U::StartHotkeyCombo] = "";
  Press(U::StartButton);
  EXPECT_EQ(d.texts[U::StopHotkeyLabel], "快捷键：");
  Press(U::StopButton);
  EXPECT_EQ(d.texts[U::StartHotkeyLabel], "快捷键：");
}

TEST_F(StartStopTest, StopSequenceStepsInOrder) {
  // Different intervals from 11 to 15 seconds give each group a running timer to stop.
  for (int g = 1; g <= 5; ++g) Group(g, "5", "5", std::to_string(g + 10));
  Press(U::StartButton);
  // Changed during the run to show that the stop reads the combo at that moment, not a text kept
  // from the start.
  d.texts[U::StartHotkeyCombo] = "typed";
  d.log.clear();
  Press(U::StopButton);
  EXPECT_EQ(Effects(), (Strings{"StopTimer Timer1", "StopTimer Timer2", "StopTimer Timer3", "StopTimer Timer4",
                                "StopTimer Timer5", "SetText MainWindow=自动点击已停止",
                                "SetText StopHotkeyLabel=自动点击已停止！", "SetText StartHotkeyLabel=快捷键：typed",
                                "StopTimer ElapsedTimer"}));
  // A second stop writes the texts again and nothing else.
  d.log.clear();
  Press(U::StopButton);
  EXPECT_EQ(Effects(), (Strings{"SetText MainWindow=自动点击已停止", "SetText StopHotkeyLabel=自动点击已停止！",
                                "SetText StartHotkeyLabel=快捷键：typed"}));
}

TEST_F(StartStopTest, ElapsedDisplayCountsTicks) {
  Press(U::StartButton);
  d.Advance(1000);
  EXPECT_EQ(d.texts[U::ElapsedEdit], "000分01秒");
  // The 60th tick carries over: seconds return to 0 and minutes go to 1.
  d.Advance(59000);
  EXPECT_EQ(d.texts[U::ElapsedEdit], "001分00秒");
  EXPECT_EQ(app.g.ElapsedMinutes, 1);
  EXPECT_EQ(app.g.ElapsedSeconds, 0);
}

TEST_F(StartStopTest, ElapsedDisplayShowsThreeMinuteDigits) {
  struct Case {
    int minutes, seconds;
    const char* shown;
    int minutesAfter;
  };
  // Each case is the state before one tick. 999:59 becomes 1000:00, of which the display keeps the
  // last three minute digits, "000", while the counter holds 1000. Short numbers are padded, so
  // 9:08 shows "009分09秒".
  const Case cases[] = {
      {999, 59, "000分00秒", 1000}, {1234, 4, "234分05秒", 1234}, {9, 8, "009分09秒", 9}, {42, 59, "043分00秒", 43}};
  for (const Case& c : cases) {
    app.g.ElapsedMinutes = c.minutes;
    app.g.ElapsedSeconds = c.seconds;
    app.ui.Raise(U::ElapsedTimer, Ev::Tick);
    EXPECT_EQ(d.texts[U::ElapsedEdit], c.shown) << c.minutes << ":" << c.seconds;
    EXPECT_EQ(app.g.ElapsedMinutes, c.minutesAfter);  // the count itself is not cut
  }
}

TEST_F(StartStopTest, StopDiscardsThePartOfASecond) {
  Press(U::StartButton);
  // One tick at 1000 ms and half a second towards the next, which the stop throws away.
  d.Advance(1500);
  Press(U::StopButton);
  EXPECT_EQ(d.texts[U::ElapsedEdit], "000分01秒");
  d.Advance(5000);
  EXPECT_EQ(d.texts[U::ElapsedEdit], "000分01秒");
  Press(U::StartButton);
  // The new run needs a full 1000 ms for its first tick. It then shows 2 seconds, as the counters
  // go on from the previous run and are not reset by a start.
  d.Advance(999);
  EXPECT_EQ(d.texts[U::ElapsedEdit], "000分01秒");
  d.Advance(1);
  EXPECT_EQ(d.texts[U::ElapsedEdit], "000分02秒");
}

TEST_F(StartStopTest, StartWhileRunningKeepsTheElapsedRhythm) {
  Press(U::StartButton);
  d.Advance(600);
  Press(U::StartButton);
  // 600 + 400 ms reaches the first tick of the original timer. If the second start had restarted
  // it, the tick would come only at 1600 ms.
  d.Advance(400);
  EXPECT_EQ(d.texts[U::ElapsedEdit], "000分01秒");
}

TEST_F(StartStopTest, TypedElapsedTextIsReplacedAtTheNextTick) {
  Press(U::StartButton);
  d.Advance(2000);
  d.texts[U::ElapsedEdit] = "hello";
  d.Advance(1000);
  // The display is built from the counters and not from what the box holds, so typed text cannot
  // disturb the count.
  EXPECT_EQ(d.texts[U::ElapsedEdit], "000分03秒");
}

TEST_F(StartStopTest, RunWithoutValidGroupsStillCounts) {
  Group(2, "-1", "-1", "2");
  Press(U::StartButton);
  d.Advance(5000);
  // The group 2 timer came due at 2000 and 4000 ms without a click, so a running timer does not
  // imply valid coordinates.
  EXPECT_TRUE(d.mouseEvents.empty());
  EXPECT_TRUE(d.Running(U::Timer2));
  EXPECT_EQ(d.texts[U::ElapsedEdit], "000分05秒");
}

}  // namespace
