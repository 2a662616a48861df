/*
 * Drives the follow-mouse mode, in which "n" in both of group 1's coordinate boxes makes the
 * clicks land wherever the pointer is. The tests raise check box and edit events on the real App,
 * which writes to a FakeDesktop, and then compare the box texts and the ordered SetText log.
 * Writing a box raises its change handler, so one click on the check box can set off the reset of
 * groups 2 to 5 more than once. The order and number of those writes are part of what is checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/app.h"
#include "app_fixture.h"
#include "fake_desktop.h"

namespace {

const std::string kDir = "C:\\Temp\\";
const std::string kConfig = kDir + "config.ini";
const char* const kModeCaption = "当前模式是鼠标移到哪儿点哪儿";
const char* const kStartupCaption = "一组坐标中有一个负数该组即无效";
using Strings = std::vector<std::string>;

constexpr U kOtherBoxes[] = {U::Group2XEdit, U::Group2YEdit, U::Group3XEdit, U::Group3YEdit,
                             U::Group4XEdit, U::Group4YEdit, U::Group5XEdit, U::Group5YEdit};
// The order is literal: groups 2 and 3 write X before Y, groups 4 and 5 write Y before X. Sorting
// this list would break each exact log comparison.
const Strings kReset = {"SetText Group2XEdit=-1", "SetText Group2YEdit=-1", "SetText Group3XEdit=-1",
                        "SetText Group3YEdit=-1", "SetText Group4YEdit=-1", "SetText Group4XEdit=-1",
                        "SetText Group5YEdit=-1", "SetText Group5XEdit=-1"};

Strings Join(std::initializer_list<Strings> parts) {
  Strings out;
  for (const Strings& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Group 1 starts with 12,34 and the other boxes with 77, values that neither the mode nor a reset
// writes, so an untouched box can be told from a rewritten one.
class FollowMouseTest : public ::testing::Test {
 protected:
  FollowMouseTest() {
    Connect(d, app);
    app.g.SettingsDirectory = kDir;
    d.texts[U::Group1XEdit] = "12";
    d.texts[U::Group1YEdit] = "34";
    for (U b : kOtherBoxes) d.texts[b] = "77";
    d.texts[U::MainWindow] = "before";
  }
  // Sets the state first, because the handler reads the box to learn which way it was switched.
  void ClickCheck(bool nowChecked) {
    d.checked[U::FollowMouseCheck] = nowChecked;
    app.ui.Raise(U::FollowMouseCheck, Ev::Clicked);
  }
  // Must stay above app: members are built in declaration order, and app is constructed from d.
  FakeDesktop d;
  App app{d};
};

// The first reset comes from the click itself. Writing X=n does nothing more, since Y still holds
// 34; writing Y=n completes the pair, and its change handler resets again before the caption is
// set.
TEST_F(FollowMouseTest, CheckingEntersTheModeAndSwitchesTheOthersOff) {
  ClickCheck(true);
  EXPECT_EQ(d.LogOf("SetText"), Join({kReset, {"SetText Group1XEdit=n", "SetText Group1YEdit=n"}, kReset,
                                      {std::string("SetText MainWindow=") + kModeCaption}}));
  for (U b : kOtherBoxes) EXPECT_EQ(d.texts[b], "-1");
  EXPECT_TRUE(d.checked[U::FollowMouseCheck]);
}

// Here Y is already "n" when X is written, so that write also completes the pair and adds a reset
// between the two.
TEST_F(FollowMouseTest, CheckingWhileTheModeIsOnResetsThreeTimes) {
  d.texts[U::Group1XEdit] = d.texts[U::Group1YEdit] = "n";
  ClickCheck(true);
  EXPECT_EQ(d.LogOf("SetText"), Join({kReset, {"SetText Group1XEdit=n"}, kReset, {"SetText Group1YEdit=n"}, kReset,
                                      {std::string("SetText MainWindow=") + kModeCaption}}));
}

TEST_F(FollowMouseTest, UncheckingSetsTheCaptionThenLoads) {
  d.PresetIni(kConfig, "坐标", "x1", "n");
  d.PresetIni(kConfig, "坐标", "y1", "n");
  d.PresetIni(kConfig, "坐标", "x2", "5");
  ClickCheck(false);
  ASSERT_FALSE(d.log.empty());
  EXPECT_EQ(d.log[0], std::string("SetText MainWindow=") + kStartupCaption);
  EXPECT_EQ(d.texts[U::MainWindow], kStartupCaption);
  // The file was saved in the mode: it comes back on, groups 2..5 from the file.
  EXPECT_EQ(d.texts[U::Group1XEdit], "n");
  EXPECT_EQ(d.texts[U::Group1YEdit], "n");
  EXPECT_EQ(d.texts[U::Group2XEdit], "5");
  // The file has no entry for group 5, so its box gets the default -1 instead of keeping 77.
  EXPECT_EQ(d.texts[U::Group5XEdit], "-1");
  EXPECT_FALSE(d.checked[U::FollowMouseCheck]);
}

TEST_F(FollowMouseTest, UncheckingWithoutAFileGivesTheDefaults) {
  ClickCheck(true);
  ClickCheck(false);
  EXPECT_EQ(d.texts[U::Group1XEdit], "-1");
  EXPECT_EQ(d.texts[U::Group1YEdit], "-1");
  EXPECT_EQ(d.texts[U::Group1IntervalEdit], "1");
  for (U b : kOtherBoxes) EXPECT_EQ(d.texts[b], "-1");
}

TEST_F(FollowMouseTest, TypingNIntoBothBoxesResetsTheOthers) {
  for (U typedLast : {U::Group1XEdit, U::Group1YEdit}) {
    SCOPED_TRACE(FakeDesktop::NameOf(typedLast));
    for (U b : kOtherBoxes) d.texts[b] = "77";
    d.texts[U::Group1XEdit] = d.texts[U::Group1YEdit] = "n";
    d.log.clear();
    app.ui.Raise(typedLast, Ev::ContentChanged);
    EXPECT_EQ(d.LogOf("SetText"), kReset);
    // Typing the pair only resets the other groups; the caption and the check box change only
    // through a click on the box.
    EXPECT_EQ(d.texts[U::MainWindow], "before");
    EXPECT_FALSE(d.checked[U::FollowMouseCheck]);
  }
}

TEST_F(FollowMouseTest, AnythingButTwoLowerCaseNWritesNothing) {
  // The match is exact: case, surrounding spaces, full-width letters and repeated letters each
  // keep the mode off.
  const std::pair<const char*, const char*> cases[] = {{"n", "5"}, {"5", "n"}, {"n", ""},   {"N", "N"},
                                                       {"N", "n"}, {" n", "n"}, {"n", "n "}, {"ｎ", "ｎ"},
                                                       {"nn", "n"}};
  for (const auto& [x, y] : cases) {
    for (U typed : {U::Group1XEdit, U::Group1YEdit}) {
      SCOPED_TRACE(std::string(x) + "|" + y + " " + FakeDesktop::NameOf(typed));
      d.texts[U::Group1XEdit] = x;
      d.texts[U::Group1YEdit] = y;
      d.log.clear();
      app.ui.Raise(typed, Ev::ContentChanged);
      EXPECT_TRUE(d.log.empty());
      EXPECT_EQ(d.texts[U::Group2XEdit], "77");
    }
  }
}

TEST_F(FollowMouseTest, CheckingWhileRunningClicksAtThePointer) {
  d.texts[U::Group1IntervalEdit] = "2";
  d.texts[U::Group2XEdit] = d.texts[U::Group2YEdit] = "5";
  d.texts[U::Group2IntervalEdit] = "3";
  app.ui.Raise(U::StartButton, Ev::Clicked);
  d.Advance(1000);
  ClickCheck(true);
  d.cursorX = 400;
  d.cursorY = 300;
  d.log.clear();
  // The run began at 0 and stands at 1000 ms, so a 2 second interval ticks at 2000, 4000 and 6000:
  // three moves. Group 2 would have moved to 5,5 at 3000 and 6000.
  d.Advance(5000);
  // Group 1 (now "n","n") clicks at the pointer every tick; group 2 no longer clicks.
  EXPECT_EQ(d.LogOf("MoveCursor"), (Strings{"MoveCursor 400,300", "MoveCursor 400,300", "MoveCursor 400,300"}));
  EXPECT_TRUE(d.Running(U::Timer1));
}

}  // namespace
