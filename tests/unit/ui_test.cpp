/*
 * Checks the Ui layer between the program and the platform, and the table that binds unit events
 * to App handlers. The Ui tests set a value, move the fake's simulated clock or call an input
 * function, then read the events that reached the sink and the calls the fake logged. They cover
 * restarting of timers, change events on writes, integer boxes and their arrows. The dispatch
 * tests compare the bindings with the layout and run single events through App::OnEvent.
 */
#include "core/ui.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/app.h"
#include "fake_desktop.h"

namespace {

// An event with the clock and the text at the moment it arrived; both may have changed by the time
// a test looks.
struct Raised {
  U unit;
  Ev event;
  EventArgs args;
  int64_t at;          // simulated time
  std::string textThen;  // the unit's text when the event came
};

// Events raised by the fake go through ui.Raise to the sink, which only records them; no App takes
// part.
class UiTest : public ::testing::Test {
 protected:
  UiTest() {
    ui.SetSink([this](U u, Ev e, const EventArgs& a) { raised.push_back({u, e, a, d.now, d.texts[u]}); });
    d.raiseEvent = [this](U u, Ev e, const EventArgs& a) { ui.Raise(u, e, a); };
  }
  std::vector<Raised> Of(Ev event) const {
    std::vector<Raised> out;
    for (const Raised& r : raised)
      if (r.event == event) out.push_back(r);
    return out;
  }
  // The simulated times at which one timer ticked, in the order of the ticks.
  std::vector<int64_t> TickTimes(U timer) const {
    std::vector<int64_t> out;
    for (const Raised& r : raised)
      if (r.event == Ev::Tick && r.unit == timer) out.push_back(r.at);
    return out;
  }

  FakeDesktop d;
  Ui ui{d};
  std::vector<Raised> raised;
};

// --- the timer rule ---

struct TimerStep {
  bool set;       // true: SetTimerInterval(value); false: Advance(value)
  int64_t value;
};
// Set and Wait let the cases below read as a script of interval changes and passing time.
TimerStep Set(int64_t ms) { return {true, ms}; }
TimerStep Wait(int64_t ms) { return {false, ms}; }

// Ticks are absolute times from the start of the case, not distances between ticks.
struct TimerCase {
  const char* name;
  std::vector<TimerStep> steps;
  std::vector<int64_t> ticks;
  int32_t intervalAfter;
};

TEST_F(UiTest, TimerRule) {
  // An equal value is ignored, so a countdown goes on: set at 0 and again at 600, a 1000 ms timer
  // still ticks at 1000. A different value starts a new countdown from now: 500 set at 600 ticks
  // at 1100 and 1600. Negative values are stored as 0, which stops the timer.
  const TimerCase cases[] = {
      {"stopped and positive starts", {Set(1000), Wait(2500)}, {1000, 2000}, 1000},
      {"equal value keeps the countdown", {Set(1000), Wait(600), Set(1000), Wait(400)}, {1000}, 1000},
      {"equal value, later ticks keep the rhythm", {Set(1000), Wait(600), Set(1000), Wait(1500)}, {1000, 2000}, 1000},
      {"other value restarts from now", {Set(1000), Wait(600), Set(500), Wait(1000)}, {1100, 1600}, 500},
      {"larger value restarts from now", {Set(500), Wait(400), Set(1000), Wait(1500)}, {1400}, 1000},
      {"negative counts as 0 and stops", {Set(1000), Wait(600), Set(-5), Wait(3000)}, {}, 0},
      {"0 stops", {Set(1000), Wait(1500), Set(0), Wait(3000)}, {1000}, 0},
      {"negative on a stopped timer stays stopped", {Set(-1), Wait(3000)}, {}, 0},
      {"started again after a stop counts from then", {Set(1000), Wait(300), Set(0), Set(1000), Wait(1500)}, {1300}, 1000},
  };
  for (const TimerCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own clock, starting again from 0.
    FakeDesktop fd;
    Ui u{fd};
    std::vector<int64_t> ticks;
    u.SetSink([&](U unit, Ev e, const EventArgs&) {
      if (e == Ev::Tick && unit == U::Timer3) ticks.push_back(fd.now);
    });
    fd.raiseEvent = [&](U unit, Ev e, const EventArgs& a) { u.Raise(unit, e, a); };
    for (const TimerStep& s : c.steps) {
      if (s.set)
        u.SetTimerInterval(U::Timer3, static_cast<int32_t>(s.value));
      else
        fd.Advance(s.value);
    }
    EXPECT_EQ(ticks, c.ticks);
    EXPECT_EQ(u.TimerInterval(U::Timer3), c.intervalAfter);
    // The platform timer must run exactly when the stored interval is positive.
    EXPECT_EQ(fd.Running(U::Timer3), c.intervalAfter > 0);
  }
}

// Four calls lead to one start and one stop. The -3 becomes 0, equals the stored value and so
// causes no second stop.
TEST_F(UiTest, AnUnchangedIntervalDoesNotTouchThePlatformTimer) {
  ui.SetTimerInterval(U::Timer1, 1000);
  ui.SetTimerInterval(U::Timer1, 1000);
  ui.SetTimerInterval(U::Timer1, 0);
  ui.SetTimerInterval(U::Timer1, -3);
  EXPECT_EQ(d.LogOf("StartTimer"), std::vector<std::string>{"StartTimer Timer1 1000"});
  EXPECT_EQ(d.LogOf("StopTimer"), std::vector<std::string>{"StopTimer Timer1"});
}

TEST_F(UiTest, EachTimerKeepsItsOwnInterval) {
  ui.SetTimerInterval(U::Timer1, 300);
  ui.SetTimerInterval(U::Timer2, 300);  // equal to Timer1's, still a start of its own
  ui.SetTimerInterval(U::ElapsedTimer, 1000);
  d.Advance(200);
  // Restarts Timer2 alone at 200, before its first tick at 300. Its ticks then fall at 700 and
  // 1200, while Timer1 keeps its rhythm from 0.
  ui.SetTimerInterval(U::Timer2, 500);
  d.Advance(1000);
  EXPECT_EQ(TickTimes(U::Timer1), (std::vector<int64_t>{300, 600, 900, 1200}));
  EXPECT_EQ(TickTimes(U::Timer2), (std::vector<int64_t>{700, 1200}));
  EXPECT_EQ(TickTimes(U::ElapsedTimer), (std::vector<int64_t>{1000}));
}

// --- a program write and ContentChanged ---

TEST_F(UiTest, WritingAnEditBoxRaisesContentChangedOnceEvenWhenUnchanged) {
  // Edit boxes raise the event on a program write; labels, combos, buttons and the window don't.
  const struct {
    U unit;
    size_t changes;  // per write
  } cases[] = {
      {U::Group1XEdit, 1}, {U::Group5IntervalEdit, 1}, {U::ElapsedEdit, 1},
      {U::ElapsedLabel, 0}, {U::StartHotkeyLabel, 0}, {U::StartHotkeyCombo, 0},
      {U::StopHotkeyCombo, 0}, {U::MainWindow, 0},  {U::StartButton, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(FakeDesktop::NameOf(c.unit));
    raised.clear();
    ui.SetText(c.unit, "7");
    ui.SetText(c.unit, "7");  // the same text again
    EXPECT_EQ(d.texts[c.unit], "7");
    // Two writes were made, so an edit box must have raised two events although the second text
    // was no change.
    ASSERT_EQ(raised.size(), 2 * c.changes);
    for (const Raised& r : raised) {
      EXPECT_EQ(r.unit, c.unit);
      EXPECT_EQ(r.event, Ev::ContentChanged);
      EXPECT_EQ(r.textThen, "7");  // the handler sees the new text
    }
  }
}

// --- integer input ---

TEST(IntegerInput, AcceptsControlCharactersMinusAndDigitsOnly) {
  // Accepted are codes below 0x20, the minus sign and the ASCII digits. The control codes let
  // editing keys such as backspace (0x08) through. '/' and ':' are the neighbours of the digit
  // range, and 0xFF10 is a full-width zero, which is refused.
  const struct {
    uint32_t ch;
    bool accepted;
  } cases[] = {
      {0x08, true},  {0x01, true},  {0x16, true},  {0x1F, true},  {'-', true},   {'0', true},
      {'5', true},   {'9', true},   {' ', false},  {'a', false},  {'+', false},  {'.', false},
      {'/', false},  {':', false},  {0x7F, false}, {0xFF10, false}, {0xFF11, false}, {0xFF0D, false},
      {0x4E00, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ch);
    EXPECT_EQ(Ui::IntegerInputAccepts(c.ch), c.accepted);
  }
}

TEST(IntegerInput, NormalizesLikeAClampedDecimalRead) {
  // Leading blanks are skipped, one sign is taken, and reading stops at the first character that
  // is no digit: "1 2" gives "1", and "- 5" has no digit after its sign. A result of 0 becomes the
  // empty text. Values outside the 32-bit range are held at its ends, however many digits there
  // are.
  const std::pair<std::string, std::string> cases[] = {
      {" 12", "12"},
      {"\t 7", "7"},
      {"0", ""},
      {"-", ""},
      {"-0", ""},
      {"000", ""},
      {"007", "7"},
      {"1.5", "1"},
      {"12ab", "12"},
      {"1 2", "1"},
      {"- 5", ""},
      {"+-5", ""},
      {"abc", ""},
      {"", ""},
      {"-5", "-5"},
      {"+7", "7"},
      {"2147483647", "2147483647"},
      {"2147483648", "2147483647"},
      {"99999999999", "2147483647"},
      {"-2147483648", "-2147483648"},
      {"-2147483649", "-2147483648"},
      {"-99999999999", "-2147483648"},
      {"9223372036854775808", "2147483647"},
      {"18446744073709551617", "2147483647"},  // 2^64 + 1 must not wrap round to 1
      {"123456789012345678901234567890", "2147483647"},
      {"-123456789012345678901234567890", "-2147483648"},
      {"１２", ""},  // full-width digits are no digits here
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(Ui::NormalizeInteger(text), expected);
  }
}

// Losing the focus normalises the box, but writes only when the text differs; otherwise a plain
// visit would count as a change.
TEST_F(UiTest, LeavingAnIntervalBoxReplacesOnlyADifferentText) {
  const struct {
    std::string shown, after;
  } cases[] = {
      {" 12", "12"}, {"0", ""}, {"1.5", "1"}, {"-", ""}, {"12", "12"}, {"", ""}, {"-3", "-3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    raised.clear();
    d.log.clear();
    // Set directly in the fake, not with SetText, so the preparation raises no event.
    d.texts[U::Group2IntervalEdit] = c.shown;
    ui.IntegerBoxLostFocus(U::Group2IntervalEdit);
    EXPECT_EQ(d.texts[U::Group2IntervalEdit], c.after);
    if (c.shown == c.after) {
      EXPECT_TRUE(raised.empty());
      EXPECT_TRUE(d.LogOf("ReplaceText").empty());
    } else {
      // The replacement goes through ReplaceText and raises one ContentChanged, whose handler
      // already sees the new text.
      EXPECT_EQ(d.LogOf("ReplaceText"), std::vector<std::string>{"ReplaceText Group2IntervalEdit=" + c.after});
      ASSERT_EQ(raised.size(), 1u);
      EXPECT_EQ(raised[0].unit, U::Group2IntervalEdit);
      EXPECT_EQ(raised[0].event, Ev::ContentChanged);
      EXPECT_EQ(raised[0].textThen, c.after);
    }
  }
}

// Only the sign of the delta counts: 120 gives 1 and -2 gives -1.
TEST_F(UiTest, AnArrowPressIsAlwaysOneStep) {
  const std::pair<int, int32_t> cases[] = {{3, 1}, {-2, -1}, {1, 1}, {-1, -1}, {120, 1}, {-120, -1}};
  for (const auto& [delta, step] : cases) {
    SCOPED_TRACE(delta);
    raised.clear();
    ui.SpinDelta(U::Group4IntervalEdit, delta);
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0].unit, U::Group4IntervalEdit);
    EXPECT_EQ(raised[0].event, Ev::SpinPressed);
    EXPECT_EQ(raised[0].args.a, step);
  }
}

// --- dispatch of unit events to their handlers ---

TEST(AppDispatch, EveryBoundEventHasExactlyOneHandlerAndNoOtherIsBound) {
  // Collects what the layout binds. The two window events are added by hand, and the rest come
  // from the event bits of each unit. The loop stops at Feedback, so an Ev value above it would
  // not be looked at.
  std::set<std::pair<U, Ev>> bound = {{U::MainWindow, Ev::Created}, {U::MainWindow, Ev::Destroying}};
  for (const UnitDef& u : Layout())
    for (int e = 0; e <= static_cast<int>(Ev::Feedback); ++e)
      if (u.events & Bit(static_cast<Ev>(e))) bound.insert({u.id, static_cast<Ev>(e)});

  std::set<std::pair<U, Ev>> handled;
  for (const Binding& b : Bindings()) {
    SCOPED_TRACE(FakeDesktop::NameOf(b.unit) + " " + FakeDesktop::EventName(b.event));
    EXPECT_NE(b.handler, nullptr);
    // insert() reports false for a pair that is already there, which exposes a second handler for
    // the same event.
    EXPECT_TRUE(handled.insert({b.unit, b.event}).second) << "bound twice";
    EXPECT_TRUE(bound.count({b.unit, b.event})) << "not bound in the layout";
  }
  // The reverse check: an event the layout binds but the table lacks is named here.
  for (const auto& [unit, event] : bound)
    EXPECT_TRUE(handled.count({unit, event})) << FakeDesktop::NameOf(unit) << " " << FakeDesktop::EventName(event);
}

// Load and save serve as probes because their effects are easy to see: one changes a box, the
// other writes the config file. A click must set off only its own, and other events of the same
// buttons must do neither.
TEST(AppDispatch, AnEventRunsTheHandlerBoundToItsUnitAndEventOnly) {
  const struct {
    U unit;
    Ev event;
    bool loads, saves;
  } cases[] = {
      {U::LoadSettingsButton, Ev::Clicked, true, false},
      {U::SaveSettingsButton, Ev::Clicked, false, true},
      {U::LoadSettingsButton, Ev::DoubleClicked, false, false},
      {U::LoadSettingsButton, Ev::LeftButtonDown, false, false},
      {U::SaveSettingsButton, Ev::LeftButtonDown, false, false},
      {U::StartButton, Ev::Clicked, false, false},
      {U::Group1XEdit, Ev::ContentChanged, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(FakeDesktop::NameOf(c.unit) + " " + FakeDesktop::EventName(c.event));
    FakeDesktop d;
    App app{d};
    app.g.SettingsDirectory = "C:\\Cfg\\";
    // The file and the box hold different values, so the box tells afterwards whether a load took
    // place.
    d.PresetIni("C:\\Cfg\\config.ini", "坐标", "x1", "42");
    d.texts[U::Group1XEdit] = "7";
    app.OnEvent(c.unit, c.event, {});
    EXPECT_EQ(d.texts[U::Group1XEdit], c.loads ? "42" : "7");
    // A save writes all 15 values, and the other events write none.
    EXPECT_EQ(d.LogOf("WriteProfile").size(), c.saves ? 15u : 0u);
    // 14 bytes cover two lines, with two bytes for each Chinese character: 6 for the section name
    // in brackets, 4 for x1=7 and 2 for each line end.
    if (c.saves) EXPECT_EQ(d.IniBytes("C:\\Cfg\\config.ini").substr(0, 14), "[坐标]\r\nx1=7\r\n");
  }
}

}  // namespace
