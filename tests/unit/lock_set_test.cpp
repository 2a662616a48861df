/*
 * Tests the click on the hotkey hint label, which swaps the five lock hotkeys between a Ctrl set
 * and an Alt set. The fixture puts the app into the Ctrl state by hand: it registers the start,
 * stop and lock hotkeys on a fake desktop, keeps their ids in app.g and writes the Ctrl caption
 * into the label. Each test raises mouse presses on the label, then checks the desktop log, the
 * caption and the stored ids. The caption itself decides the direction of a swap, so it must match
 * the registered set.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app.h"
#include "app_fixture.h"
#include "fake_desktop.h"

namespace {

const std::string kCtrlCaption = "非点击状态可随时锁定当前鼠标所在位置坐标,热键:\r\nCtrl+1 Ctrl+2 Ctrl+3 Ctrl+4 Ctrl+5";
const std::string kAltCaption = "非点击状态可随时锁定当前鼠标所在位置坐标,热键:\r\nAlt+1 Alt+2 Alt+3 Alt+4 Alt+5";
using Strings = std::vector<std::string>;

// Groups 4 and 5 get the tip on Y before X, the others on X before Y. The log is compared by
// position, so this order is part of the expectation.
const struct {
  int group;
  const char* box;
} kTipOrder[] = {{1, "Group1XEdit"}, {1, "Group1YEdit"}, {2, "Group2XEdit"}, {2, "Group2YEdit"},
                 {3, "Group3XEdit"}, {3, "Group3YEdit"}, {4, "Group4YEdit"}, {4, "Group4XEdit"},
                 {5, "Group5YEdit"}, {5, "Group5XEdit"}};

Strings Tips(const std::string& mod) {
  Strings out;
  for (const auto& t : kTipOrder)
    out.push_back(std::string("AddTool ") + t.box + " 热键" + mod + "+" + std::to_string(t.group) +
                  "键可锁定当前鼠标坐标值到本组 (-1表示坐标值无效)");
  return out;
}

class LockSetTest : public ::testing::Test {
 protected:
  // Virtual keys 112 and 113 are F1 and F2, and 0x30 + g is a digit key: group 3 gets 0x33, or 51.
  // The log is cleared last so that a test sees only its own calls.
  LockSetTest() {
    Connect(d, app);
    const Handle owner = d.HandleOf(U::MainWindow), target = d.HandleOf(U::ElapsedLabel);
    app.g.StartHotkeyId = app.hotkeys.RegisterGlobalHotkey(owner, target, 0, 112);
    app.g.StopHotkeyId = app.hotkeys.RegisterGlobalHotkey(owner, target, 0, 113);
    for (int g = 1; g <= 5; ++g) app.g.LockHotkeyIds[g - 1] = app.hotkeys.RegisterGlobalHotkey(owner, target, 1, 0x30 + g);
    d.texts[U::HotkeyHintLabel] = kCtrlCaption;
    d.log.clear();
  }
  void Press(int keyState) { app.ui.Raise(U::HotkeyHintLabel, Ev::LeftButtonDown, {5, 6, keyState}); }
  // Registrations and releases, without the ids.
  Strings HotkeyCalls() const {
    // A search that must match at position 0 is a prefix test, so "UnregisterHotkey" is not taken
    // for "RegisterHotkey". A registration is cut from " mod=" on, which drops the id but keeps
    // the result, as in " mod=0x1 vk=49 ok".
    Strings out;
    for (const std::string& e : d.log) {
      if (e.rfind("UnregisterHotkey", 0) == 0) out.push_back("release");
      if (e.rfind("RegisterHotkey", 0) == 0) out.push_back(e.substr(e.find(" mod=")));
    }
    return out;
  }
  // Must stay declared before app, whose initializer takes it.
  FakeDesktop d;
  App app{d};
};

TEST_F(LockSetTest, OnlyCtrlAloneSwitches) {
  // The values 3, 5 and 7 also have bit 1 set yet do nothing, so the key state is compared as a
  // whole and not masked.
  for (int state : {0, 2, 3, 4, 5, 6, 7, 8}) {
    SCOPED_TRACE(state);
    Press(state);
    EXPECT_TRUE(d.log.empty());
    EXPECT_EQ(d.texts[U::HotkeyHintLabel], kCtrlCaption);
  }
}

TEST_F(LockSetTest, SwitchToAltReleasesAllFiveFirst) {
  // Copied before the press, because the swap overwrites the array with the new ids.
  const auto oldIds = app.g.LockHotkeyIds;
  Press(1);
  EXPECT_EQ(d.texts[U::HotkeyHintLabel], kAltCaption);
  EXPECT_EQ(HotkeyCalls(), (Strings{"release", "release", "release", "release", "release", " mod=0x1 vk=49 ok",
                                    " mod=0x1 vk=50 ok", " mod=0x1 vk=51 ok", " mod=0x1 vk=52 ok", " mod=0x1 vk=53 ok"}));
  Strings released;
  for (int32_t id : oldIds) released.push_back("UnregisterHotkey " + std::to_string(id));
  EXPECT_EQ(d.LogOf("UnregisterHotkey"), released);
  for (int g = 1; g <= 5; ++g) {
    const FakeDesktop::HotkeyReg* reg = d.FindHotkey(app.g.LockHotkeyIds[g - 1]);
    ASSERT_NE(reg, nullptr) << g;
    EXPECT_EQ(reg->vk, 0x30u + g);
    EXPECT_EQ(reg->mods, 0x1u);  // Alt
  }
  EXPECT_EQ(d.LogOf("AddTool"), Tips("Alt"));
  // Nothing else is written.
  EXPECT_EQ(d.LogOf("SetText"), Strings{"SetText HotkeyHintLabel=" + kAltCaption});
  EXPECT_TRUE(d.LogOf("StartTimer").empty());
}

TEST_F(LockSetTest, SecondSwitchBringsTheCtrlSetBack) {
  Press(1);
  d.log.clear();
  Press(1);
  EXPECT_EQ(d.texts[U::HotkeyHintLabel], kCtrlCaption);
  EXPECT_EQ(HotkeyCalls(), (Strings{"release", "release", "release", "release", "release", " mod=0x2 vk=49 ok",
                                    " mod=0x2 vk=50 ok", " mod=0x2 vk=51 ok", " mod=0x2 vk=52 ok", " mod=0x2 vk=53 ok"}));
  EXPECT_EQ(d.LogOf("AddTool"), Tips("Ctrl"));
}

TEST_F(LockSetTest, TheNewSetLocksAndTheOldOneNoLonger) {
  Press(1);
  d.cursorX = 21;
  d.cursorY = 22;
  // A known value, so that a lock by the released hotkey would show as a change.
  d.texts[U::Group2XEdit] = "-1";
  EXPECT_FALSE(d.PressHotkey(0x2, 0x32));  // Ctrl+2 released
  EXPECT_EQ(d.texts[U::Group2XEdit], "-1");
  for (int g = 1; g <= 5; ++g) ASSERT_TRUE(d.PressHotkey(0x1, 0x30 + g)) << g;
  EXPECT_EQ(d.texts[U::Group2XEdit], "21");
  EXPECT_EQ(d.texts[U::Group5YEdit], "22");
  Press(1);
  EXPECT_FALSE(d.PressHotkey(0x1, 0x31));
  EXPECT_TRUE(d.PressHotkey(0x2, 0x31));
}

TEST_F(LockSetTest, AnyCaptionButTheCtrlOneCountsAsAlt) {
  // With an unknown caption the app takes the Alt set as active and swaps to Ctrl. Entry 5 is the
  // first registration, after the five releases.
  d.texts[U::HotkeyHintLabel] = "something else";
  Press(1);
  EXPECT_EQ(d.texts[U::HotkeyHintLabel], kCtrlCaption);
  const Strings calls = HotkeyCalls();
  ASSERT_EQ(calls.size(), 10u);
  EXPECT_EQ(calls[5], " mod=0x2 vk=49 ok");  // the Ctrl set
}

TEST_F(LockSetTest, FailedRegistrationStoresZeroForItsGroupOnly) {
  d.OccupyElsewhere(0x1, 0x33);  // another program holds Alt+3
  Press(1);
  for (int g = 1; g <= 5; ++g) {
    if (g == 3)
      EXPECT_EQ(app.g.LockHotkeyIds[2], 0);
    else
      EXPECT_NE(app.g.LockHotkeyIds[g - 1], 0) << g;
  }
  EXPECT_EQ(d.texts[U::HotkeyHintLabel], kAltCaption);
  EXPECT_EQ(d.LogOf("AddTool"), Tips("Alt"));
  // Switching back and again tries anew.
  Press(1);
  // The press before this one went back to Ctrl. With Alt+3 free again, the next swap to Alt can
  // fill the slot that held 0.
  d.heldElsewhere.clear();
  Press(1);
  EXPECT_NE(app.g.LockHotkeyIds[2], 0);
}

TEST_F(LockSetTest, StartAndStopKeysAreUntouched) {
  const int32_t start = app.g.StartHotkeyId, stop = app.g.StopHotkeyId;
  Press(1);
  EXPECT_EQ(app.g.StartHotkeyId, start);
  EXPECT_EQ(app.g.StopHotkeyId, stop);
  // Equal ids alone would not show that the registrations themselves survived the swap.
  EXPECT_NE(d.FindHotkey(start), nullptr);
  EXPECT_NE(d.FindHotkey(stop), nullptr);
}

}  // namespace
