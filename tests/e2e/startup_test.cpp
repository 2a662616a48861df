// What a start-up leaves behind: the texts of a first run and the seven
// global hotkeys, probed by registering the same keys from the driver.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver.h"
#include "startup_support.h"
#include "unit_ids.h"

namespace e2e {
namespace {

// One hotkey as RegisterHotKey takes it: MOD_ flags and a virtual-key code. The name serves only
// the failure messages.
struct Key {
  UINT modifiers;
  UINT vk;
  const char* name;
};

const Key kF1{0, VK_F1, "F1"};
const Key kF2{0, VK_F2, "F2"};
const Key kF3{0, VK_F3, "F3"};
const Key kA{0, 'A', "A"};
const Key kCtrl6{MOD_CONTROL, '6', "Ctrl+6"};
const Key kCtrlDigits[] = {
    {MOD_CONTROL, '1', "Ctrl+1"}, {MOD_CONTROL, '2', "Ctrl+2"}, {MOD_CONTROL, '3', "Ctrl+3"},
    {MOD_CONTROL, '4', "Ctrl+4"}, {MOD_CONTROL, '5', "Ctrl+5"},
};

// F1 and F2 plus the five Ctrl+digit keys make the seven.
std::vector<Key> DefaultSeven() {
  std::vector<Key> keys{kF1, kF2};
  keys.insert(keys.end(), std::begin(kCtrlDigits), std::end(kCtrlDigits));
  return keys;
}

// EXPECT instead of ASSERT, so one run names every key that is not held. The probe needs a moment
// when no other program takes these keys.
void ExpectHeld(const std::vector<Key>& keys, const char* when) {
  for (const Key& k : keys) EXPECT_FALSE(HotkeyIsFree(k.modifiers, k.vk)) << k.name << " is not held " << when;
}

void ExpectFree(const std::vector<Key>& keys, const char* when) {
  for (const Key& k : keys) EXPECT_TRUE(HotkeyIsFree(k.modifiers, k.vk)) << k.name << " is held " << when;
}

TEST(FirstRunTest, DefaultsShowAndTheSevenHotkeysAreHeldUntilTheWindowCloses) {
  // Keys someone else holds would make the probes below meaningless.
  ExpectFree(DefaultSeven(), "before the program starts");
  Program app;
  // With no settings file present, the texts checked below can only be the program's defaults.
  ASSERT_FALSE(app.ReadConfig().has_value());
  ASSERT_STARTED(app);

  struct Shown {
    int id;
    const char* text;
  };
  std::vector<Shown> shown{
      {StartHotkeyCombo, "F1"},
      {StopHotkeyCombo, "F2"},
      {StartHotkeyLabel, "快捷键：F1"},
      {StopHotkeyLabel, "快捷键：F2"},
  };
  for (int box : {Group1XEdit, Group1YEdit, Group2XEdit, Group2YEdit, Group3XEdit, Group3YEdit, Group4XEdit,
                  Group4YEdit, Group5XEdit, Group5YEdit})
    shown.push_back({box, "-1"});
  for (int box : {Group1IntervalEdit, Group2IntervalEdit, Group3IntervalEdit, Group4IntervalEdit,
                  Group5IntervalEdit})
    shown.push_back({box, "1"});
  for (const Shown& s : shown) EXPECT_EQ(app.Text(s.id), s.text) << UnitName(s.id);
  EXPECT_EQ(app.Caption(), "一组坐标中有一个负数该组即无效");
  EXPECT_FALSE(app.ReadConfig().has_value()) << "start-up only reads config.ini";

  ExpectHeld(DefaultSeven(), "while the program runs");
  // Near misses: the next function key, the next digit, and a digit with the wrong modifier. They
  // show that the program takes no more than it should.
  ExpectFree({kF3, kCtrl6, {MOD_ALT, '1', "Alt+1"}}, "while the program runs");

  app.Close();
  std::optional<DWORD> code = app.WaitExit();
  ASSERT_TRUE(code.has_value()) << "still running after WM_CLOSE";
  EXPECT_EQ(*code, 0u);
  // Probed only after the exit was seen, because the system releases a process's hotkeys when it
  // ends.
  ExpectFree(DefaultSeven(), "after the program ended");
}

// Key codes from config.ini: which keys the start and stop hotkeys take.
struct SeededKeys {
  const char* name;
  const char* config;
  const char* startComboText;
  const char* stopComboText;
  // Keys expected to be taken besides the five Ctrl+digit ones, which are checked for every case.
  std::vector<Key> held;
  // Keys that would be held if the file's codes were ignored.
  std::vector<Key> free;
};

// The codes are virtual-key codes: 65 is A, 112 is F1, 113 is F2, 114 is F3. The combo text comes
// from separate entries, so the first case shows F5 while A is held. In the third case both codes
// are 113, so F2 is held and F1 stays free although the combo shows it.
const SeededKeys kSeededKeys[] = {
    {"code 65 is the A key, and the combo shows kai1",
     "[kaiqi1]\r\nkaiqi1=65\r\n[kai1]\r\nkai1=F5\r\n", "F5", "F2", {kA, kF2}, {kF1}},
    {"a fraction is cut toward zero", "[kaiqi1]\r\nkaiqi1=112.9\r\n", "F1", "F2", {kF1, kF2}, {}},
    {"start and stop on one key: the start takes it, the stop gets nothing",
     "[kaiqi1]\r\nkaiqi1=113\r\n[kaiqi2]\r\nkaiqi2=113\r\n", "F1", "F2", {kF2}, {kF1}},
    {"the stop key from the file", "[kaiqi2]\r\nkaiqi2=114\r\n[kai2]\r\nkai2=F3\r\n", "F1", "F3", {kF1, kF3}, {kF2}},
};

TEST(SeededHotkeyTest, KeyCodesComeFromTheFileWhileTheLabelsKeepF1AndF2) {
  for (const SeededKeys& c : kSeededKeys) {
    SCOPED_TRACE(c.name);
    Program app;
    // Seeded before the start, since the codes are read while the program starts up.
    app.SeedConfig(c.config);
    ASSERT_STARTED(app);
    EXPECT_EQ(app.Text(StartHotkeyCombo), c.startComboText);
    EXPECT_EQ(app.Text(StopHotkeyCombo), c.stopComboText);
    EXPECT_EQ(app.Text(StartHotkeyLabel), "快捷键：F1");
    EXPECT_EQ(app.Text(StopHotkeyLabel), "快捷键：F2");
    ExpectHeld(c.held, "while the program runs");
    ExpectFree(c.free, "while the program runs");
    ExpectHeld({std::begin(kCtrlDigits), std::end(kCtrlDigits)}, "while the program runs");
    app.Close();
    ASSERT_TRUE(app.WaitExit().has_value());
    // Each case has to give its keys back, or the next program could not register them.
    ExpectFree(c.held, "after the program ended");
  }
}

}  // namespace
}  // namespace e2e
