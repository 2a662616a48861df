/*
 * Follows a global hotkey from the key press to its effect. PressHotkey looks the key up among the
 * registered ones and delivers its id to the owner window; it reaches App as a Feedback event on
 * ElapsedLabel, where the id is compared with those kept in app.g. The start and stop keys run and
 * end the clicking, and the five lock keys copy the pointer position into their group's boxes.
 * Some tests raise Feedback directly to deliver ids that no registered key would produce.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app.h"
#include "app_fixture.h"
#include "fake_desktop.h"

namespace {

struct Box2 {
  U x, y;
};
constexpr Box2 kBoxes[] = {{U::Group1XEdit, U::Group1YEdit},
                           {U::Group2XEdit, U::Group2YEdit},
                           {U::Group3XEdit, U::Group3YEdit},
                           {U::Group4XEdit, U::Group4YEdit},
                           {U::Group5XEdit, U::Group5YEdit}};
using Strings = std::vector<std::string>;

class HotkeyDispatchTest : public ::testing::Test {
 protected:
  HotkeyDispatchTest() {
    Connect(d, app);
    for (const Box2& b : kBoxes) d.texts[b.x] = d.texts[b.y] = "-1";
    // The combo texts matter later: the labels of the idle keys are rebuilt from them, as in
    // "快捷键：F2".
    d.texts[U::StartHotkeyCombo] = "F1";
    d.texts[U::StopHotkeyCombo] = "F2";
    // Registered as start-up does: start, stop, then Ctrl+1..5.
    const Handle owner = d.HandleOf(U::MainWindow), target = d.HandleOf(U::ElapsedLabel);
    app.g.StartHotkeyId = app.hotkeys.RegisterGlobalHotkey(owner, target, 0, 112);
    app.g.StopHotkeyId = app.hotkeys.RegisterGlobalHotkey(owner, target, 0, 113);
    // Modifier 1 is this registration call's code for Ctrl; the key is then pressed with the
    // Windows flag 0x2. Group g is stored at index g - 1, and 0x30 + g is the digit key's code.
    for (int g = 1; g <= 5; ++g) app.g.LockHotkeyIds[g - 1] = app.hotkeys.RegisterGlobalHotkey(owner, target, 1, 0x30 + g);
    d.log.clear();
  }
  void Feedback(int32_t id) { app.ui.Raise(U::ElapsedLabel, Ev::Feedback, {id, 0}); }
  Strings Writes() const { return d.LogOf("SetText"); }
  FakeDesktop d;
  App app{d};
};

// Validity and timers are decided separately. Group 1 has good coordinates but interval 0, so the
// caption names it while Timer1 stays off; group 2 has interval 2 but coordinates -1, so Timer2
// runs although the group is not counted.
TEST_F(HotkeyDispatchTest, StartKeySkipsTheIntervalCheck) {
  d.texts[U::Group1XEdit] = d.texts[U::Group1YEdit] = "5";
  d.texts[U::Group1IntervalEdit] = "0";
  d.texts[U::Group2IntervalEdit] = "2";
  ASSERT_TRUE(d.PressHotkey(0, 112));
  EXPECT_TRUE(d.boxes.empty());
  EXPECT_EQ(d.texts[U::MainWindow], "自动点击已启动:第一组坐标有效");
  EXPECT_EQ(d.texts[U::StartHotkeyLabel], "正在自动点击中！");
  EXPECT_EQ(d.texts[U::StopHotkeyLabel], "快捷键：F2");
  EXPECT_FALSE(d.Running(U::Timer1));
  EXPECT_TRUE(d.Running(U::Timer2));
  EXPECT_TRUE(d.Running(U::ElapsedTimer));
}

TEST_F(HotkeyDispatchTest, StopKeyRunsTheStopSteps) {
  d.PressHotkey(0, 112);
  d.Advance(2500);
  d.log.clear();
  ASSERT_TRUE(d.PressHotkey(0, 113));
  EXPECT_EQ(Writes(), (Strings{"SetText MainWindow=自动点击已停止", "SetText StopHotkeyLabel=自动点击已停止！",
                               "SetText StartHotkeyLabel=快捷键：F1"}));
  for (U t : {U::Timer1, U::Timer2, U::Timer3, U::Timer4, U::Timer5, U::ElapsedTimer}) EXPECT_FALSE(d.Running(t));
  // 2500 ms holds two whole elapsed ticks, and stopping keeps the time on display.
  EXPECT_EQ(d.texts[U::ElapsedEdit], "000分02秒");
}

TEST_F(HotkeyDispatchTest, LockCopiesThePointerXThenY) {
  for (int g = 1; g <= 5; ++g) {
    SCOPED_TRACE(g);
    d.log.clear();
    d.cursorQueries = 0;
    // The pointer moves between the two readings.
    d.cursorPath = {{100 + g, 200 + g}, {300 + g, -4}};
    ASSERT_TRUE(d.PressHotkey(0x2, 0x30 + g));
    EXPECT_EQ(d.cursorQueries, 2);
    EXPECT_EQ(Writes(), (Strings{"SetText " + FakeDesktop::NameOf(kBoxes[g - 1].x) + "=" + std::to_string(100 + g),
                                 "SetText " + FakeDesktop::NameOf(kBoxes[g - 1].y) + "=-4"}));
    EXPECT_TRUE(d.LogOf("StartTimer").empty());
  }
}

// A coordinate of 0 is enough to make a group invalid, so a position locked at the left edge is
// stored but not counted at the next start.
TEST_F(HotkeyDispatchTest, LockAtTheScreenEdgeGivesAnInvalidGroup) {
  d.cursorX = 0;
  d.cursorY = 10;
  d.PressHotkey(0x2, 0x33);
  EXPECT_EQ(d.texts[U::Group3XEdit], "0");
  EXPECT_EQ(d.texts[U::Group3YEdit], "10");
  d.texts[U::Group3IntervalEdit] = "1";
  d.PressHotkey(0, 112);
  EXPECT_EQ(d.texts[U::MainWindow], "自动点击已启动:五组坐标都无效");
}

// X is overwritten while Y is still "n", then Y, so the boxes never both hold "n" during the lock
// and no reset of the other groups follows.
TEST_F(HotkeyDispatchTest, LockInFollowMouseModeEndsTheModeOnly) {
  d.texts[U::Group1XEdit] = d.texts[U::Group1YEdit] = "n";
  d.checked[U::FollowMouseCheck] = true;
  d.texts[U::MainWindow] = "当前模式是鼠标移到哪儿点哪儿";
  d.cursorX = 40;
  d.cursorY = 50;
  d.PressHotkey(0x2, 0x31);
  EXPECT_EQ(d.texts[U::Group1XEdit], "40");
  EXPECT_EQ(d.texts[U::Group1YEdit], "50");
  EXPECT_EQ(Writes().size(), 2u);  // groups 2..5 and the caption untouched
  EXPECT_TRUE(d.checked[U::FollowMouseCheck]);
}

TEST_F(HotkeyDispatchTest, LockWhileRunningMovesTheNextClick) {
  d.texts[U::Group2XEdit] = d.texts[U::Group2YEdit] = "5";
  d.texts[U::Group2IntervalEdit] = "3";
  d.PressHotkey(0, 112);
  d.Advance(1000);
  d.cursorX = 70;
  d.cursorY = 80;
  d.PressHotkey(0x2, 0x32);
  // Moves the pointer away, so a click at 70,80 can only come from the boxes. They are read at the
  // tick, at 3000 ms, not when the timer was started.
  d.cursorX = d.cursorY = 1;
  d.Advance(2000);
  EXPECT_EQ(d.LogOf("MoveCursor"), Strings{"MoveCursor 70,80"});
}

TEST_F(HotkeyDispatchTest, IdsThatMatchNothingDoNothing) {
  for (int32_t id : {0, 1, 33000, 40000, -5}) {
    SCOPED_TRACE(id);
    d.log.clear();
    Feedback(id);
    EXPECT_TRUE(d.log.empty());
  }
  // A failed registration's 0 never matches a delivered id.
  app.g.StopHotkeyId = 0;
  app.g.LockHotkeyIds[0] = 0;
  d.log.clear();
  Feedback(app.g.StartHotkeyId + 1);  // the stop key's id, no longer held
  EXPECT_TRUE(d.log.empty());
}

TEST_F(HotkeyDispatchTest, StartIsTestedBeforeStopBeforeTheLocks) {
  // Two globals holding one id cannot happen in a run; it shows which branch wins.
  app.g.StopHotkeyId = app.g.StartHotkeyId;
  Feedback(app.g.StartHotkeyId);
  EXPECT_EQ(d.texts[U::StartHotkeyLabel], "正在自动点击中！");
  app.g.LockHotkeyIds[2] = app.g.StopHotkeyId = 777;
  // A lock that ran by mistake would now write 9 over the -1 in its X box.
  d.cursorX = 9;
  Feedback(777);
  EXPECT_EQ(d.texts[U::MainWindow], "自动点击已停止");
  EXPECT_EQ(d.texts[U::Group3XEdit], "-1");
  // With equal lock ids the lower group wins and the search ends there: group 2 gets the 9, group
  // 4 nothing.
  app.g.LockHotkeyIds[1] = app.g.LockHotkeyIds[3] = 888;
  Feedback(888);
  EXPECT_EQ(d.texts[U::Group2XEdit], "9");
  EXPECT_EQ(d.texts[U::Group4XEdit], "-1");
}

}  // namespace
