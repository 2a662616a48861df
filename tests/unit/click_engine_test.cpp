/*
 * Runs the click sequence on a simulated clock and checks when each group clicks, at which point
 * and with which button. A Rig joins an App to a FakeDesktop: Advance raises the timer ticks, the
 * sink passes them to the App, and an event that adds mouse events is kept as one Click with its
 * time and timer. Tests fill in the boxes first, then start the sequence and advance the clock, or
 * raise a single tick by hand. They then compare click times, log entries and running timers.
 * Tests with a table of timed cases build a fresh Rig per case, because clock, timers and records
 * carry over.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "app/app.h"
#include "clicker/clicker.h"
#include "fake_desktop.h"

namespace {

struct GroupUnits {
  U x, y, interval, left, timer;
};
// Indexed by group number minus one, so group 5, whose click re-arms the others, is the last
// entry.
constexpr GroupUnits kGroups[] = {
    {U::Group1XEdit, U::Group1YEdit, U::Group1IntervalEdit, U::Group1LeftRadio, U::Timer1},
    {U::Group2XEdit, U::Group2YEdit, U::Group2IntervalEdit, U::Group2LeftRadio, U::Timer2},
    {U::Group3XEdit, U::Group3YEdit, U::Group3IntervalEdit, U::Group3LeftRadio, U::Timer3},
    {U::Group4XEdit, U::Group4YEdit, U::Group4IntervalEdit, U::Group4LeftRadio, U::Timer4},
    {U::Group5XEdit, U::Group5YEdit, U::Group5IntervalEdit, U::Group5LeftRadio, U::Timer5},
};

// One entry per event that clicked, not per mouse event: the down and up of one tick count once.
struct Click {
  int64_t at;
  U timer;
};

// The hooks capture this, so a Rig must stay where it was built and not be copied or moved.
struct Rig {
  Rig() {
    // Comparing the number of mouse events before and after the App's handler tells a tick that
    // clicked from one that did nothing. The time is right because Advance sets now to the tick's
    // due time before raising it.
    app.ui.SetSink([this](U u, Ev e, const EventArgs& a) {
      const size_t before = d.mouseEvents.size();
      app.OnEvent(u, e, a);
      if (d.mouseEvents.size() > before) clicks.push_back({d.now, u});
    });
    d.raiseEvent = [this](U u, Ev e, const EventArgs& a) { app.ui.Raise(u, e, a); };
    for (const GroupUnits& g : kGroups) {
      // A coordinate of -1 keeps a group from clicking while its timer can still run, so a test
      // sets up just the groups it is about.
      d.texts[g.x] = d.texts[g.y] = "-1";
      d.texts[g.interval] = "1";
      d.checked[g.left] = true;
    }
  }
  // Groups count from 1. The texts are written straight into the desktop, so no event is raised
  // and nothing is logged; a running timer notices only when the program next reads the boxes.
  void Group(int g, const std::string& x, const std::string& y, const std::string& interval) {
    d.texts[kGroups[g - 1].x] = x;
    d.texts[kGroups[g - 1].y] = y;
    d.texts[kGroups[g - 1].interval] = interval;
  }
  std::vector<int64_t> ClicksOf(int g) const {
    std::vector<int64_t> out;
    for (const Click& c : clicks)
      if (c.timer == kGroups[g - 1].timer) out.push_back(c.at);
    return out;
  }
  // The timers whose ticks clicked at that moment, in the order they came.
  std::vector<std::string> ClickersAt(int64_t at) const {
    std::vector<std::string> out;
    for (const Click& c : clicks)
      if (c.at == at) out.push_back(FakeDesktop::NameOf(c.timer));
    return out;
  }
  // What the timer runs with; 0 when stopped.
  int32_t IntervalOf(U timer) const { return d.Running(timer) ? d.timers.at(timer).interval : 0; }
  // Must stay above app, which is constructed from it.
  FakeDesktop d;
  App app{d};
  std::vector<Click> clicks;
};

class ClickEngineTest : public ::testing::Test, protected Rig {};

using Times = std::vector<int64_t>;

// Group 1 stops after its click at 3 s and waits for group 5 to arm it again at 10 s, which gives
// 13 s, then 23 s. The re-arm at 30 s would click at 33 s, after the end of the run.
TEST_F(ClickEngineTest, GroupFiveRepeatsTheCycle) {
  Group(1, "100", "200", "3");
  Group(5, "300", "400", "10");
  StartSequence(app);
  d.Advance(31000);
  EXPECT_EQ(ClicksOf(1), (Times{3000, 13000, 23000}));
  EXPECT_EQ(ClicksOf(5), (Times{10000, 20000, 30000}));
  EXPECT_EQ(clicks.size(), 6u);
}

// Group 5's x of -1 means it never clicks, and without its click nobody arms the other four again
// after they stop.
TEST_F(ClickEngineTest, WithoutAValidGroupFiveEachGroupClicksOnce) {
  Group(1, "10", "10", "1");
  Group(2, "20", "20", "2");
  Group(3, "30", "30", "3");
  Group(4, "40", "40", "4");
  Group(5, "-1", "50", "1");
  StartSequence(app);
  d.Advance(60000);
  ASSERT_EQ(clicks.size(), 4u);
  for (int g = 1; g <= 4; ++g) {
    EXPECT_EQ(ClicksOf(g), (Times{g * 1000}));
    EXPECT_FALSE(d.Running(kGroups[g - 1].timer));
  }
  // Group 5 keeps ticking without clicking.
  EXPECT_TRUE(d.Running(U::Timer5));
}

// The re-arm at 3 s leaves timer 2 alone, since it still runs with the same interval. It clicks at
// 5 s and stops, is armed at 6 s for 11 s, and again at 12 s for 17 s.
TEST_F(ClickEngineTest, LongerGroupIntervalClicksEveryFewCycles) {
  Group(2, "20", "20", "5");
  Group(5, "50", "50", "3");
  StartSequence(app);
  d.Advance(18000);
  EXPECT_EQ(ClicksOf(2), (Times{5000, 11000, 17000}));
  EXPECT_EQ(ClicksOf(5), (Times{3000, 6000, 9000, 12000, 15000, 18000}));
}

// When both are due at once, the order decides. If group 2 goes first, it has stopped by the time
// group 5 re-arms, so it starts again at once: 3, 6, 9 s. If group 5 goes first, it finds timer 2
// still running and leaves it; group 2 then clicks, stops and waits a whole cycle: 3, armed at 6,
// 9 s.
TEST_F(ClickEngineTest, CoincidingTickClicksEveryMCyclesBeforeGroupFiveOrMPlusOneAfterIt) {
  using Tie = FakeDesktop::TieBreak;
  const std::vector<std::string> groupFirst{"Timer2", "Timer5"}, fiveFirst{"Timer5", "Timer2"};
  struct Case {
    const char* interval;  // group 5 has 3 s
    Tie order;
    Times clicks;
  };
  const Case cases[] = {
      {"3", Tie::Timer5Last, {3000, 6000, 9000, 12000, 15000, 18000, 21000, 24000}},
      {"3", Tie::Timer5First, {3000, 9000, 15000, 21000}},
      {"6", Tie::Timer5Last, {6000, 12000, 18000, 24000}},
      {"6", Tie::Timer5First, {6000, 15000, 24000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.interval) + (c.order == Tie::Timer5First ? " s, group 5 first" : " s, group 5 last"));
    Rig fresh;
    fresh.d.tieBreak = c.order;
    fresh.Group(2, "20", "20", c.interval);
    fresh.Group(5, "50", "50", "3");
    StartSequence(fresh.app);
    fresh.d.Advance(24000);
    EXPECT_EQ(fresh.ClicksOf(2), c.clicks);
    EXPECT_EQ(fresh.ClicksOf(5), (Times{3000, 6000, 9000, 12000, 15000, 18000, 21000, 24000}));
    // Shows that both groups clicked at these moments in the forced order, so the click times
    // above do come from real ties.
    for (int64_t at : c.clicks)
      EXPECT_EQ(fresh.ClickersAt(at), c.order == Tie::Timer5Last ? groupFirst : fiveFirst) << "at " << at;
  }
}

// The values sit where a cut to 32 bits would mislead: 4294967.297 s is 4294967297 ms, which would
// wrap to 1 ms, and -2147483.649 s would wrap to the longest interval instead of stopping.
TEST_F(ClickEngineTest, IntervalBeyondTheTimersRangeWaitsTheLongestOrStops) {
  constexpr int32_t kLongest = 0x7FFFFFFF;
  struct Case {
    const char* interval;
    bool armed;
  };
  const Case cases[] = {
      {"2147483.647", true},  {"2147483.648", true}, {"4294967.297", true}, {"4294968", true},
      {"-2147483.649", false}, {"1e300", false},     {"1e400", false},      {"inf", false},
      {"-1e400", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.interval);
    Rig fresh;
    // An interval of 0 keeps the idle groups' timers stopped; at 1 s they would tick about two
    // million times each.
    for (int g = 1; g <= 4; ++g) fresh.Group(g, "-1", "-1", "0");
    fresh.Group(2, "20", "20", c.interval);
    fresh.Group(5, "50", "50", c.interval);
    StartSequence(fresh.app);
    // Its two million ticks have no part here.
    fresh.app.ui.SetTimerInterval(U::ElapsedTimer, 0);
    const int32_t want = c.armed ? kLongest : 0;
    EXPECT_EQ(fresh.IntervalOf(U::Timer2), want);
    EXPECT_EQ(fresh.IntervalOf(U::Timer5), want);
    // A short interval would tick millions of times before the longest.
    if (fresh.IntervalOf(U::Timer2) != want || fresh.IntervalOf(U::Timer5) != want) continue;
    // One millisecond short of the due time nothing may have clicked; the next one makes both
    // timers due.
    fresh.d.Advance(kLongest - 1);
    EXPECT_TRUE(fresh.clicks.empty());
    fresh.d.Advance(1);
    const Times once = c.armed ? Times{kLongest} : Times{};
    EXPECT_EQ(fresh.ClicksOf(2), once);
    EXPECT_EQ(fresh.ClicksOf(5), once);
    // Group 5's re-arm keeps the cycle at the longest interval.
    EXPECT_EQ(fresh.IntervalOf(U::Timer5), want);
  }
}

// The box is read again only when group 5 clicks, so the 10 s already running are finished first;
// from then on it clicks 5 s apart.
TEST_F(ClickEngineTest, GroupFiveIntervalChangedDuringARunTakesEffectAtItsNextClick) {
  Group(5, "50", "50", "10");
  StartSequence(app);
  d.Advance(2000);
  d.texts[U::Group5IntervalEdit] = "5";
  d.Advance(19000);
  EXPECT_EQ(ClicksOf(5), (Times{10000, 15000, 20000}));
}

TEST_F(ClickEngineTest, OtherIntervalChangedDuringARunPutsOffTheComingClick) {
  // Group 2 would click at 12 s; the re-arm at 10 s restarts it with 4 s.
  Group(2, "20", "20", "12");
  Group(5, "50", "50", "10");
  StartSequence(app);
  d.Advance(5000);
  d.texts[U::Group2IntervalEdit] = "4";
  d.Advance(10000);
  EXPECT_EQ(ClicksOf(2), (Times{14000}));
}

// The zero set at 12 s is not read before the re-arm at 20 s, so group 5 still clicks then.
TEST_F(ClickEngineTest, GroupFiveIntervalZeroEndsTheCycleAfterOneLastRound) {
  Group(1, "10", "10", "3");
  Group(5, "50", "50", "10");
  StartSequence(app);
  d.Advance(12000);
  d.texts[U::Group5IntervalEdit] = "0";
  d.Advance(60000);
  EXPECT_EQ(ClicksOf(5), (Times{10000, 20000}));
  // The re-arm that stopped group 5 still armed group 1 once more.
  EXPECT_EQ(ClicksOf(1), (Times{3000, 13000, 23000}));
  EXPECT_FALSE(d.Running(U::Timer5));
}

// The stop comes at 2 s, one second before group 1's first click. Timers of groups that never
// click must be stopped too.
TEST_F(ClickEngineTest, StopDropsPendingClicks) {
  Group(1, "10", "10", "3");
  Group(5, "50", "50", "10");
  StartSequence(app);
  d.Advance(2000);
  StopSequence(app);
  d.Advance(60000);
  EXPECT_TRUE(clicks.empty());
  for (const GroupUnits& g : kGroups) EXPECT_FALSE(d.Running(g.timer)) << FakeDesktop::NameOf(g.timer);
}

TEST_F(ClickEngineTest, StartWhileRunningKeepsRunningCountdowns) {
  Group(1, "10", "10", "2");
  Group(3, "30", "30", "8");
  Group(5, "50", "50", "10");
  StartSequence(app);
  d.Advance(7000);  // group 1 clicked at 2 s and stopped
  d.texts[U::Group3IntervalEdit] = "4";
  StartSequence(app);
  // Runs to 12.5 s. Group 1 is armed at 7 s for 9 s, then by group 5's click at 10 s for 12 s.
  // Group 3 is due at 7 + 4 = 11 s, and the re-arm at 10 s leaves it running because its interval
  // is unchanged.
  d.Advance(5500);
  // Timer 5 keeps its 10 s; timer 1 starts afresh from the second start;
  // timer 3, changed, restarts from there and no longer clicks at 8 s.
  EXPECT_EQ(ClicksOf(5), (Times{10000}));
  EXPECT_EQ(ClicksOf(1), (Times{2000, 9000, 12000}));
  EXPECT_EQ(ClicksOf(3), (Times{11000}));
}

TEST_F(ClickEngineTest, ClickIsAMoveThenDownAndUpAtThePoint) {
  struct Case {
    bool left;
    uint32_t down, up;
  };
  for (const Case& c : {Case{true, 0x2, 0x4}, Case{false, 0x8, 0x10}}) {
    for (int g = 1; g <= 5; ++g) {
      SCOPED_TRACE("group " + std::to_string(g) + (c.left ? " left" : " right"));
      // Each group gets a point of its own, such as 103,203 for group 3, so reading another
      // group's boxes would show.
      Group(g, std::to_string(100 + g), std::to_string(200 + g), "1");
      d.checked[kGroups[g - 1].left] = c.left;
      d.log.clear();
      d.mouseEvents.clear();
      // Raises the tick directly, without a running timer or the clock, so the log holds just what
      // this one tick does.
      app.ui.Raise(kGroups[g - 1].timer, Ev::Tick);
      std::vector<std::string> pointer;
      for (const std::string& e : d.log)
        if (e.rfind("MoveCursor", 0) == 0 || e.rfind("MouseEvent", 0) == 0) pointer.push_back(e);
      char down[16], up[16];
      // Has to match the way FakeDesktop writes flags into its log: upper-case hex without leading
      // zeros.
      std::snprintf(down, sizeof down, "MouseEvent 0x%X", c.down);
      std::snprintf(up, sizeof up, "MouseEvent 0x%X", c.up);
      const std::vector<std::string> want{"MoveCursor " + std::to_string(100 + g) + "," + std::to_string(200 + g),
                                          down, up};
      EXPECT_EQ(pointer, want);
      // Nothing comes between the three calls.
      ASSERT_GE(d.log.size(), 3u);
      EXPECT_EQ(std::vector<std::string>(d.log.begin(), d.log.begin() + 3), want);
      ASSERT_EQ(d.mouseEvents.size(), 2u);
      // The button events carry the same point as the move before them, not zeros.
      for (const auto& m : d.mouseEvents) {
        EXPECT_EQ(m.dx, 100 + g);
        EXPECT_EQ(m.dy, 200 + g);
      }
      EXPECT_EQ(d.cursorX, 100 + g);
      EXPECT_EQ(d.cursorY, 200 + g);
      Group(g, "-1", "-1", "1");
    }
  }
}

TEST_F(ClickEngineTest, GroupsOneToFourStopTheirTimerAfterTheClickAndFiveRearms) {
  for (int g = 1; g <= 4; ++g) {
    SCOPED_TRACE(g);
    Group(g, "5", "5", "1");
    // Starts the timer for real, so that the stop after the click has something to stop.
    app.ui.SetTimerInterval(kGroups[g - 1].timer, 1000);
    d.log.clear();
    app.ui.Raise(kGroups[g - 1].timer, Ev::Tick);
    ASSERT_FALSE(d.log.empty());
    EXPECT_EQ(d.log.back(), "StopTimer " + FakeDesktop::NameOf(kGroups[g - 1].timer));
    EXPECT_EQ(d.LogOf("MouseEvent").size(), 2u);
    Group(g, "-1", "-1", "1");
  }
  Group(5, "5", "5", "2");
  Group(3, "-1", "-1", "4");
  // Timer 5 runs with the 2 s its box holds, so the re-arm sees no change and must not start it
  // anew. The other timers are stopped and have to appear in the log.
  app.ui.SetTimerInterval(U::Timer5, 2000);
  d.log.clear();
  app.ui.Raise(U::Timer5, Ev::Tick);
  // All five set again in group order; timer 5 keeps its running interval.
  EXPECT_EQ(d.LogOf("StartTimer"), (std::vector<std::string>{"StartTimer Timer1 1000", "StartTimer Timer2 1000",
                                                               "StartTimer Timer3 4000", "StartTimer Timer4 1000"}));
  EXPECT_TRUE(d.LogOf("StopTimer").empty());
  EXPECT_TRUE(d.Running(U::Timer5));
}

// Whether a point is valid is decided before the fraction is cut: 0.5 clicks at 0, while 0 itself
// does not click. A single n beside a number is no follow-mouse mode and no coordinate either.
TEST_F(ClickEngineTest, CoordinatesAreNumbersCutTowardZero) {
  struct Case {
    const char *x, *y;
    bool clicks;
    int32_t cx, cy;
  };
  const Case cases[] = {
      {"100.9", "200.2", true, 100, 200}, {"0.5", "0.5", true, 0, 0},     {"1", "7.99", true, 1, 7},
      {"-1", "5", false, 0, 0},           {"5", "-1", false, 0, 0},       {"n", "5", false, 0, 0},
      {"5", "n", false, 0, 0},            {"0", "5", false, 0, 0},        {"", "5", false, 0, 0},
      {"0.00000005", "5", false, 0, 0},   {"abc", "abc", false, 0, 0},
  };
  for (int g = 1; g <= 5; ++g) {
    for (const Case& c : cases) {
      SCOPED_TRACE("group " + std::to_string(g) + " " + c.x + "," + c.y);
      Group(g, c.x, c.y, "1");
      // Done before the log is cleared, so its own entry does not count, and so that a rejected
      // point can be seen to leave the timer running.
      app.ui.SetTimerInterval(kGroups[g - 1].timer, 1000);
      d.log.clear();
      d.mouseEvents.clear();
      app.ui.Raise(kGroups[g - 1].timer, Ev::Tick);
      if (!c.clicks) {
        EXPECT_TRUE(d.log.empty());  // not even the timer is touched
        EXPECT_TRUE(d.Running(kGroups[g - 1].timer));
        continue;
      }
      ASSERT_FALSE(d.LogOf("MoveCursor").empty());
      EXPECT_EQ(d.LogOf("MoveCursor")[0], "MoveCursor " + std::to_string(c.cx) + "," + std::to_string(c.cy));
    }
    Group(g, "-1", "-1", "1");
  }
}

TEST_F(ClickEngineTest, CoordinatesAndButtonAreReadAtEachTick) {
  Group(2, "10", "10", "1");
  Group(5, "50", "50", "3");
  StartSequence(app);
  d.Advance(1000);
  d.texts[U::Group2XEdit] = "77";
  d.checked[U::Group2LeftRadio] = false;
  d.Advance(3500);  // re-armed at 3 s, clicks at 4 s
  const auto moves = d.LogOf("MoveCursor");
  // Group 2 at 1 s, group 5 at 3 s and group 2 again at 4 s, now with the new x and the old y.
  ASSERT_EQ(moves.size(), 3u);
  EXPECT_EQ(moves[0], "MoveCursor 10,10");
  EXPECT_EQ(moves[2], "MoveCursor 77,10");
  EXPECT_EQ(d.mouseEvents.back().flags, 0x10u);
}

TEST_F(ClickEngineTest, InvalidGroupTimerTicksOnWithoutClicking) {
  Group(2, "-1", "10", "1");
  StartSequence(app);
  d.log.clear();
  d.Advance(3500);
  EXPECT_TRUE(clicks.empty());
  EXPECT_TRUE(d.Running(U::Timer2));
  EXPECT_TRUE(d.LogOf("StopTimer").empty());
  // Once it becomes valid, its next tick clicks.
  d.texts[U::Group2XEdit] = "8";
  // The clock stands at 3.5 s and the timer was never restarted, so its next tick is at 4 s.
  d.Advance(1000);
  EXPECT_EQ(ClicksOf(2), (Times{4000}));
}

// In this mode the timer is not stopped after a click, so group 1 clicks every 2 s, whatever group
// 5's cycle does.
TEST_F(ClickEngineTest, FollowMouseClicksAtThePointerAtEveryTick) {
  Group(1, "n", "n", "2");
  Group(5, "50", "50", "3");
  d.checked[U::Group1LeftRadio] = false;
  d.cursorX = 55;
  d.cursorY = 66;
  StartSequence(app);
  d.Advance(10000);
  EXPECT_EQ(ClicksOf(1), (Times{2000, 4000, 6000, 8000, 10000}));
  EXPECT_EQ(ClicksOf(5), (Times{3000, 6000, 9000}));
  EXPECT_TRUE(d.Running(U::Timer1));
  // Wherever the pointer is: first where the user left it, then where
  // group 5's click has put it.
  const auto moves = d.LogOf("MoveCursor");
  // Five clicks of group 1 and three of group 5. Both fall due at 6 s, and the checks below hold
  // in either order.
  ASSERT_EQ(moves.size(), 8u);
  EXPECT_EQ(moves[0], "MoveCursor 55,66");
  for (const std::string& m : moves) EXPECT_TRUE(m == "MoveCursor 55,66" || m == "MoveCursor 50,50") << m;
  // Group 1 is right-click here, one click per tick.
  int rightDowns = 0;
  for (const auto& m : d.mouseEvents) rightDowns += m.flags == 0x8;
  EXPECT_EQ(rightDowns, 5);
}

// The first query returns 1,2 and the second 3,4. Taking x from the first and y from the second
// gives 1,4; a single query would give 1,2.
TEST_F(ClickEngineTest, FollowMouseReadsXAndYInQueriesOfTheirOwn) {
  Group(1, "n", "n", "1");
  d.cursorPath = {{1, 2}, {3, 4}};
  app.ui.Raise(U::Timer1, Ev::Tick);
  EXPECT_EQ(d.cursorQueries, 2);
  EXPECT_EQ(d.LogOf("MoveCursor"), (std::vector<std::string>{"MoveCursor 1,4"}));
  EXPECT_EQ(d.LogOf("MouseEvent"), (std::vector<std::string>{"MouseEvent 0x2", "MouseEvent 0x4"}));
  EXPECT_TRUE(d.LogOf("StopTimer").empty());
}

// Other case, added blanks, the full-width letter and an empty partner all fail the exact match.
// None of them is a usable coordinate either, so the tick does nothing.
TEST_F(ClickEngineTest, FollowMouseNeedsExactlyLowerCaseN) {
  const std::pair<const char*, const char*> notMode[] = {{"N", "n"}, {"n", "N"}, {" n", "n"}, {"n", "n "},
                                                         {"ｎ", "ｎ"}, {"n", ""},  {"", "n"}};
  for (const auto& [x, y] : notMode) {
    SCOPED_TRACE(std::string(x) + "|" + y);
    Group(1, x, y, "1");
    d.log.clear();
    app.ui.Raise(U::Timer1, Ev::Tick);
    EXPECT_TRUE(d.log.empty());
    // The mode is decided from the texts before the pointer is asked for.
    EXPECT_EQ(d.cursorQueries, 0);
  }
}

TEST_F(ClickEngineTest, MouseXAndMouseYAreSeparateQueries) {
  d.cursorPath = {{-7, 9}, {11, -3}};
  EXPECT_EQ(MouseX(app), -7);
  EXPECT_EQ(MouseY(app), -3);
  EXPECT_EQ(d.cursorQueries, 2);
}

}  // namespace
