/*
 * Checks what happens when another start or stop key is picked in a combo box: the choice is
 * written to the config, shown in the box, registered as a hotkey and shown on the label, in that
 * order. A Rig joins an App to a fake desktop with F1 and F2 as the keys in force. Choose() sets a
 * selection and raises the event, and the tests then read the desktop's log, its texts and the
 * stored hotkey id. An old key stays registered, so which keys are free depends on earlier choices
 * on the same Rig.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app.h"
#include "app_fixture.h"
#include "fake_desktop.h"

namespace {

const std::string kDir = "C:\\Temp\\";
const std::string kConfig = kDir + "config.ini";
using Strings = std::vector<std::string>;

// One row per combo box. The id is a pointer to member, so a test can read the field from
// whichever App it has built, as in app.g.*ch.id.
struct Choice {
  U combo;
  const char *codeItem, *nameItem;
  int32_t ProgramGlobals::*id;
  U label;
};
const Choice kChoices[] = {
    {U::StartHotkeyCombo, "kaiqi1", "kai1", &ProgramGlobals::StartHotkeyId, U::StartHotkeyLabel},
    {U::StopHotkeyCombo, "kaiqi2", "kai2", &ProgramGlobals::StopHotkeyId, U::StopHotkeyLabel},
};

struct Rig {
  Rig() {
    Connect(d, app);
    app.g.SettingsDirectory = kDir;
    app.g.StartHotkeyId = app.hotkeys.RegisterGlobalHotkey(kOwner, kTarget, 0, 112);
    app.g.StopHotkeyId = app.hotkeys.RegisterGlobalHotkey(kOwner, kTarget, 0, 113);
    d.texts[U::StartHotkeyCombo] = "F1";
    d.texts[U::StopHotkeyCombo] = "F2";
    // Drops the two start-up registrations from the log, so that Steps() begins with what the
    // choice does.
    d.log.clear();
  }
  void Choose(U combo, int index) {
    // The selection has to be in place before the event, as the handler works from it.
    d.comboSelection[combo] = index;
    app.ui.Raise(combo, Ev::SelectionMade);
  }
  // Keeps the entries that start with one of six prefixes, in log order; rfind(prefix, 0) == 0 is
  // a starts-with test. Other entries are left out and so cannot upset the order checks.
  Strings Steps() const {
    Strings out;
    for (const std::string& e : d.log)
      if (e.rfind("WriteProfile", 0) == 0 || e.rfind("SetText", 0) == 0 || e.rfind("RegisterHotkey", 0) == 0 ||
          e.rfind("UnregisterHotkey", 0) == 0 || e.rfind("StartTimer", 0) == 0 || e.rfind("StopTimer", 0) == 0)
        out.push_back(e);
    return out;
  }
  // Section and item carry the same name, so kai1 is expected as [kai1] kai1=F3.
  std::string Item(const char* name, const std::string& value) const {
    return "WriteProfile " + kConfig + " [" + name + "] " + name + "=" + value;
  }
  const Handle kOwner = FakeDesktop::HandleOf(U::MainWindow), kTarget = FakeDesktop::HandleOf(U::ElapsedLabel);
  FakeDesktop d;
  App app{d};
};

// Gives each TEST_F its own Rig with the members in reach. Tests that need a new Rig per loop pass
// use TEST under the name KeyChoice, because googletest does not let TEST and TEST_F share a
// suite.
class KeyChoiceTest : public ::testing::Test, protected Rig {};

TEST(KeyChoice, ChoiceSavesShowsAndRegistersInOrder) {
  const char* const names[] = {"F1", "F2", "F3", "F4", "F5", "F6", "F7"};
  for (const Choice& c : kChoices) {
    for (int index = 2; index < 7; ++index) {  // keys that are free at start-up
      SCOPED_TRACE(FakeDesktop::NameOf(c.combo) + " " + names[index]);
      // A new Rig per pass, so that no key from an earlier pass is still held. Index 2 gives code
      // 114 and name F3.
      Rig r;
      const int vk = 112 + index;
      r.Choose(c.combo, index);
      const int32_t id = r.app.g.*c.id;
      EXPECT_EQ(r.Steps(), (Strings{r.Item(c.codeItem, std::to_string(vk)), r.Item(c.nameItem, names[index]),
                                    "SetText " + FakeDesktop::NameOf(c.combo) + "=" + names[index],
                                    "RegisterHotkey " + std::to_string(id) + " mod=0x0 vk=" + std::to_string(vk) + " ok",
                                    "SetText " + FakeDesktop::NameOf(c.label) + "=快捷键：" + names[index]}));
      const FakeDesktop::HotkeyReg* reg = r.d.FindHotkey(id);
      ASSERT_NE(reg, nullptr);
      EXPECT_EQ(reg->owner, r.kOwner);
      EXPECT_EQ(reg->vk, static_cast<uint32_t>(vk));
      EXPECT_NE(r.d.IniBytes(kConfig).find(std::string(c.nameItem) + "=" + names[index]), std::string::npos);
    }
  }
}

TEST_F(KeyChoiceTest, NewStartKeyWorksAndTheOldOneStaysRegisteredDoingNothing) {
  const int32_t oldId = app.g.StartHotkeyId;
  Choose(U::StartHotkeyCombo, 2);  // F3
  EXPECT_TRUE(d.LogOf("UnregisterHotkey").empty());
  EXPECT_NE(d.FindHotkey(oldId), nullptr);
  // Removes the label update made by the choice, so the check below sees just the effect of
  // pressing F1.
  d.log.clear();
  ASSERT_TRUE(d.PressHotkey(0, 112));  // F1 still arrives, with an id nothing holds
  EXPECT_TRUE(d.LogOf("SetText").empty());
  ASSERT_TRUE(d.PressHotkey(0, 114));
  EXPECT_EQ(d.texts[U::StartHotkeyLabel], "正在自动点击中！");
}

TEST_F(KeyChoiceTest, ChoosingAKeyStillRegisteredStoresZero) {
  struct Case {
    U combo;
    int index;
    const char* why;
  };
  const Case cases[] = {{U::StartHotkeyCombo, 0, "the key in force"},
                        {U::StartHotkeyCombo, 1, "the stop key"},
                        {U::StopHotkeyCombo, 1, "the key in force"},
                        {U::StopHotkeyCombo, 0, "the start key"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const Choice& ch = c.combo == U::StartHotkeyCombo ? kChoices[0] : kChoices[1];
    // A marker value, so that a 0 afterwards must have been written by this choice.
    app.g.*ch.id = 12345;
    const std::string name = c.index == 0 ? "F1" : "F2";
    d.log.clear();
    Choose(c.combo, c.index);
    EXPECT_EQ(app.g.*ch.id, 0);
    ASSERT_EQ(d.LogOf("RegisterHotkey").size(), 1u);
    EXPECT_NE(d.LogOf("RegisterHotkey")[0].find(" failed"), std::string::npos);
    // File, box and label name the key all the same.
    EXPECT_EQ(d.LogOf("WriteProfile").size(), 2u);
    EXPECT_EQ(d.texts[ch.label], "快捷键：" + name);
    EXPECT_EQ(d.texts[ch.combo], name);
  }
}

TEST_F(KeyChoiceTest, AKeyInForceEarlierInTheRunFailsAgain) {
  Choose(U::StartHotkeyCombo, 2);  // F3
  Choose(U::StartHotkeyCombo, 3);  // F4
  Choose(U::StartHotkeyCombo, 2);  // F3 again: still registered
  EXPECT_EQ(app.g.StartHotkeyId, 0);
  // F3 and F4 are both still registered, but the stored id is 0, so neither press starts the
  // clicking.
  d.PressHotkey(0, 114);
  d.PressHotkey(0, 115);
  EXPECT_NE(d.texts[U::StartHotkeyLabel], "正在自动点击中！");
  Choose(U::StartHotkeyCombo, 4);  // F5, never used
  EXPECT_NE(app.g.StartHotkeyId, 0);
  d.PressHotkey(0, 116);
  EXPECT_EQ(d.texts[U::StartHotkeyLabel], "正在自动点击中！");
}

TEST_F(KeyChoiceTest, KeyHeldByAnotherProgramStoresZero) {
  d.OccupyElsewhere(0, 118);
  Choose(U::StopHotkeyCombo, 6);
  EXPECT_EQ(app.g.StopHotkeyId, 0);
  EXPECT_EQ(d.texts[U::StopHotkeyLabel], "快捷键：F7");
}

// Index -1 has no item, so the name is empty and the code is -1. As an unsigned key code that is
// 4294967295, which the fake accepts, hence the nonzero id.
TEST(KeyChoice, NoSelectionPassesMinusOneOn) {
  for (const Choice& c : kChoices) {
    SCOPED_TRACE(FakeDesktop::NameOf(c.combo));
    Rig r;
    r.Choose(c.combo, -1);
    const int32_t id = r.app.g.*c.id;
    EXPECT_NE(id, 0);
    EXPECT_EQ(r.Steps(), (Strings{r.Item(c.codeItem, "-1"), r.Item(c.nameItem, ""),
                                  "SetText " + FakeDesktop::NameOf(c.combo) + "=",
                                  "RegisterHotkey " + std::to_string(id) + " mod=0x0 vk=4294967295 ok",
                                  "SetText " + FakeDesktop::NameOf(c.label) + "=快捷键："}));
  }
}

TEST_F(KeyChoiceTest, ChoiceWhileRunningTouchesNoTimer) {
  d.texts[U::Group1XEdit] = d.texts[U::Group1YEdit] = "5";
  d.texts[U::Group1IntervalEdit] = "2";
  app.ui.Raise(U::StartButton, Ev::Clicked);
  // The start button has set its timer by now; clearing the log leaves only what the choice does.
  d.log.clear();
  Choose(U::StartHotkeyCombo, 5);
  EXPECT_EQ(d.texts[U::StartHotkeyLabel], "快捷键：F6");
  EXPECT_TRUE(d.LogOf("StartTimer").empty());
  EXPECT_TRUE(d.LogOf("StopTimer").empty());
  // The timer from before the choice goes on: one interval of 2 seconds gives two mouse events.
  d.Advance(2000);
  EXPECT_EQ(d.mouseEvents.size(), 2u);
}

// The preset line must survive the refused write, while the new key is registered and shown
// regardless.
TEST_F(KeyChoiceTest, UnwritableConfigStillTakesEffect) {
  d.attributes[kConfig] = 0x01;
  d.PresetIni(kConfig, "kaiqi1", "kaiqi1", "112");
  Choose(U::StartHotkeyCombo, 2);
  EXPECT_NE(d.IniBytes(kConfig).find("kaiqi1=112"), std::string::npos);
  EXPECT_NE(app.g.StartHotkeyId, 0);
  EXPECT_EQ(d.texts[U::StartHotkeyLabel], "快捷键：F3");
}

}  // namespace
