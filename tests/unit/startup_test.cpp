/*
 * Drives ProgramEntry against a FakeDesktop and checks what start-up and close do to it: files,
 * library, hotkeys, box texts, tips, log order and exit code. The fixture routes the fake's events
 * through the Ui sink into App::OnEvent, and its fake message loop copies the state while the
 * program is up, because close clears it. The table-driven tests build a new fake and App per case
 * and preset files, config entries or held keys before the run. A fatal error arrives as a
 * ProcessExit exception, so a run ends either by returning or by throwing. The last tests cover
 * the temporary directory, the error box and the places from which the skin library may be loaded.
 */
#include "app/startup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "app/app.h"
#include "app/fatal.h"
#include "click_group_items.h"
#include "fake_desktop.h"

namespace {

// Ends in a backslash because the paths below are made by plain concatenation. It must stay above
// them: objects in one file are initialised in the order of their definitions.
const std::string kTemp = "C:\\Temp\\";
const std::string kConfig = kTemp + "config.ini";
const std::string kKitPath = kTemp + "SkinH_EL.dll";
const std::string kCaption = "一组坐标中有一个负数该组即无效";


const char* const kLock1 = "热键Ctrl+1键可锁定当前鼠标坐标值到本组 (-1表示坐标值无效)";
const char* const kLock2 = "热键Ctrl+2键可锁定当前鼠标坐标值到本组 (-1表示坐标值无效)";
const char* const kLock3 = "热键Ctrl+3键可锁定当前鼠标坐标值到本组 (-1表示坐标值无效)";
const char* const kLock4 = "热键Ctrl+4键可锁定当前鼠标坐标值到本组 (-1表示坐标值无效)";
const char* const kLock5 = "热键Ctrl+5键可锁定当前鼠标坐标值到本组 (-1表示坐标值无效)";
// The expected tips in the order they are added. The tests compare by index, so the order of rows
// matters: groups 4 and 5 have the Y box before the X box, unlike groups 1 to 3.
const struct {
  U unit;
  const char* text;
} kTips[] = {
    {U::Group1XEdit, kLock1},
    {U::Group1YEdit, kLock1},
    {U::Group2XEdit, kLock2},
    {U::Group2YEdit, kLock2},
    {U::Group3XEdit, kLock3},
    {U::Group3YEdit, kLock3},
    {U::Group4YEdit, kLock4},
    {U::Group4XEdit, kLock4},
    {U::Group5YEdit, kLock5},
    {U::Group5XEdit, kLock5},
    {U::HotkeyHintLabel, "同时按下Ctrl键单击此标签可更换一组热键"},
    {U::SaveSettingsButton, "点击后保存现有的坐标值"},
    {U::LoadSettingsButton, "点击后读取已保存的坐标值"},
    {U::Group1ClearLabel, "点击后即取消第一组坐标"},
    {U::Group2ClearLabel, "点击后即取消第二组坐标"},
    {U::Group3ClearLabel, "点击后即取消第三组坐标"},
    {U::Group4ClearLabel, "点击后即取消第四组坐标"},
    {U::Group5ClearLabel, "点击后即取消第五组坐标"},
    {U::FollowMouseCheck, "鼠 标 移 到 哪 点 哪"},
};

// Splits at CRLF and keeps empty lines, so "a\r\n\r\nb" gives "a", "" and "b". The result has at
// least one element: text without a line break comes back whole, and text ending in CRLF gives an
// empty last line. That makes back() valid for the callers.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  for (;;) {
    size_t end = text.find("\r\n", start);
    out.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return out;
    // Steps over both characters of the CRLF; a start equal to the text's size is still valid for
    // substr and yields the empty last line.
    start = end + 2;
  }
}

// One event as the sink saw it, kept by value so that it can be checked after the run.
struct Raised {
  U unit;
  Ev event;
  EventArgs args;
};

// Holds one program on one fake desktop. The fake is declared before the App because the App is
// constructed from it, and members are built in order of declaration.
class StartupTest : public ::testing::Test {
 protected:
  StartupTest() {
    d.tempDir = kTemp;
    // Logs the event before passing it on, so in the log an event stands ahead of the steps its
    // handler takes. The order test relies on this: "Event MainWindow Created" comes before
    // "TempDirectory".
    app.ui.SetSink([this](U u, Ev e, const EventArgs& a) {
      d.Note("Event " + FakeDesktop::NameOf(u) + " " + FakeDesktop::EventName(e));
      raised.push_back({u, e, a});
      app.OnEvent(u, e, a);
    });
    d.raiseEvent = [this](U u, Ev e, const EventArgs& a) { app.ui.Raise(u, e, a); };
    // Hotkey messages enter through the App, not as unit events; those that count come back
    // through the sink as Feedback events.
    d.hotkeyMessage = [this](Handle owner, int32_t id) { app.OnHotkeyMessage(owner, id); };
    // The running program: take a look, then close the window.
    d.messageLoop = [this] {
      // These are copies because the close below resets the globals, releases the keys and frees
      // the library. Looking at the live objects after Run() would find them empty.
      running = app.g;
      heldWhileRunning = d.hotkeys;
      librariesWhileRunning = d.loadedLibraries;
      // Runs after the copies are taken, so changes a test makes here don't show in them, and
      // before the window closes, so the shutdown does see them.
      if (whileRunning) whileRunning();
      d.raiseEvent(U::MainWindow, Ev::Destroying, {});
    };
  }

  // The exit code: ProgramEntry's result, or the one a fatal error ends with.
  int Run() {
    // Ending the process is an exception here, which lets the test go on and read the code. A run
    // that closes normally returns 0 from ProgramEntry.
    try {
      return ProgramEntry(app);
    } catch (const ProcessExit& e) {
      return e.code;
    }
  }

  // Picks the Feedback events out of the record in the order they came.
  std::vector<Raised> Feedbacks() const {
    std::vector<Raised> out;
    for (const Raised& r : raised)
      if (r.event == Ev::Feedback) out.push_back(r);
    return out;
  }

  FakeDesktop d;
  App app{d};
  std::vector<Raised> raised;
  std::function<void()> whileRunning;
  // Empty until the message loop is reached, so a test can assert on it to prove that start-up got
  // that far.
  std::optional<ProgramGlobals> running;
  std::vector<FakeDesktop::HotkeyReg> heldWhileRunning;
  std::map<Handle, std::string> librariesWhileRunning;
};

// With no config entry preset, each read falls back to its default, and those defaults must show
// up in the boxes, the globals and the registered keys.
TEST_F(StartupTest, FirstRunWithoutConfigFile) {
  ASSERT_EQ(Run(), 0);
  ASSERT_TRUE(running);
  EXPECT_EQ(running->SettingsDirectory, kTemp);
  EXPECT_EQ(d.texts[U::StartHotkeyCombo], "F1");
  EXPECT_EQ(d.texts[U::StopHotkeyCombo], "F2");
  // Each box must hold the default from its own row of kItems; the key is printed on failure to
  // name the row.
  for (const Item& it : kItems) EXPECT_EQ(d.texts[it.box], it.def) << it.key;
  EXPECT_EQ(d.texts[U::StartHotkeyLabel], "快捷键：F1");
  EXPECT_EQ(d.texts[U::StopHotkeyLabel], "快捷键：F2");
  EXPECT_EQ(d.texts[U::MainWindow], kCaption);
  // The hint label must still show the text from its unit definition, so start-up leaves it alone.
  EXPECT_EQ(d.texts[U::HotkeyHintLabel], UnitOf(U::HotkeyHintLabel).text);
  EXPECT_FALSE(d.checked[U::FollowMouseCheck]);
  EXPECT_TRUE(d.LogOf("StartTimer").empty());
  EXPECT_TRUE(d.windowShown);

  EXPECT_EQ(running->StartHotkeyId, 33001);
  EXPECT_EQ(running->StopHotkeyId, 33002);
  // Ids are handed out one by one from 33001: start key, stop key, then the five lock keys.
  EXPECT_EQ(running->LockHotkeyIds, (std::array<int32_t, 5>{33003, 33004, 33005, 33006, 33007}));
  const Handle window = FakeDesktop::HandleOf(U::MainWindow);
  // Rows are id, modifiers and virtual-key code. 112 and 113 are F1 and F2 without a modifier; 2
  // is MOD_CONTROL, and the code of a digit key equals its character, so the last five are Ctrl+1
  // to Ctrl+5.
  const std::tuple<int32_t, uint32_t, uint32_t> held[] = {
      {33001, 0, 112}, {33002, 0, 113}, {33003, 2, '1'}, {33004, 2, '2'},
      {33005, 2, '3'}, {33006, 2, '4'}, {33007, 2, '5'},
  };
  // An assertion, not an expectation, because the loop below indexes seven elements.
  ASSERT_EQ(heldWhileRunning.size(), 7u);
  for (size_t i = 0; i < 7; ++i) {
    EXPECT_EQ(heldWhileRunning[i].owner, window);
    EXPECT_EQ(std::make_tuple(heldWhileRunning[i].id, heldWhileRunning[i].mods, heldWhileRunning[i].vk), held[i]);
  }

  // The kit: written out byte for byte, loaded, its entry called once with the skin.
  EXPECT_EQ(d.files[kKitPath], d.carried["SKINKIT"]);
  ASSERT_EQ(d.skinCalls.size(), 1u);
  ASSERT_EQ(d.entriesGiven.size(), 1u);
  // The address called must be the very one the library entry lookup returned.
  EXPECT_EQ(d.skinCalls[0].first, d.entriesGiven[0]);
  EXPECT_EQ(d.skinCalls[0].second, d.carried["SKIN"]);
  EXPECT_EQ(d.xpLookStyle, 1);
  EXPECT_TRUE(d.boxes.empty());
}

// Checks tips, font and colour after a full run. All tips share one tooltip window, so the font
// and the colour are set once for all of them.
TEST_F(StartupTest, TipsComeInTheStartupFontAndColourInTableOrder) {
  ASSERT_EQ(Run(), 0);
  EXPECT_EQ(d.tooltipWindowsCreated, 1);
  EXPECT_FALSE(d.tooltipBalloon);
  // Stops on a wrong count, since the loop indexes both lists together and tools[0] is read
  // further down.
  ASSERT_EQ(d.tools.size(), std::size(kTips));
  for (size_t i = 0; i < std::size(kTips); ++i) {
    SCOPED_TRACE(FakeDesktop::NameOf(kTips[i].unit));
    EXPECT_EQ(d.tools[i].tool, FakeDesktop::HandleOf(kTips[i].unit));
    EXPECT_EQ(d.tools[i].text, kTips[i].text);
    EXPECT_FALSE(d.tools[i].centred);
    EXPECT_EQ(d.tools[i].tooltip, d.tools[0].tooltip);
  }
  ASSERT_EQ(d.fonts.size(), 1u);
  const FontRequest& f = d.fonts[0].request;
  EXPECT_EQ(f.face, "宋体");
  EXPECT_EQ(f.points, 18);
  EXPECT_FALSE(f.bold || f.italic || f.underline || f.strikeOut);
  EXPECT_EQ(d.fonts[0].height, 24);  // 18 points at 96 dpi
  // The dpi is asked for once, with the first coordinate box as the window.
  EXPECT_EQ(d.dpiAsked, std::vector<Handle>{FakeDesktop::HandleOf(U::Group1XEdit)});
  EXPECT_EQ(d.windowFonts, (std::vector<std::pair<Handle, Handle>>{{d.tools[0].tooltip, d.fonts[0].handle}}));
  EXPECT_EQ(d.tooltipColors, (std::vector<std::pair<Handle, int32_t>>{{d.tools[0].tooltip, 0x008000}}));
}

// Compares the complete log with a list built here, so an extra, missing or moved step fails. A
// deliberate change to the start or close sequence has to be made in this list too.
TEST_F(StartupTest, StepsRunInOrderAndShutdownReleasesTheSevenKeys) {
  ASSERT_EQ(Run(), 0);
  // The two key names are read and shown first. Each key code is then read immediately before its
  // own registration, so kaiqi1 is registered before kaiqi2 is read.
  std::vector<std::string> expected = {
      "CreateMainWindow",
      "Event MainWindow Created",
      "TempDirectory",
      "WriteWholeFile " + kKitPath,
      "LoadLibraryIfIdentical " + kKitPath + " loaded",
      "LibraryEntry SkinH_AttachRes",
      "CallSkinEntry",
      "ApplyXpLook 1",
      "ReadProfile " + kConfig + " [kai1] kai1",
      "SetText StartHotkeyCombo=F1",
      "ReadProfile " + kConfig + " [kai2] kai2",
      "SetText StopHotkeyCombo=F2",
      "ReadProfile " + kConfig + " [kaiqi1] kaiqi1",
      "RegisterHotkey 33001 mod=0x0 vk=112 ok",
      "ReadProfile " + kConfig + " [kaiqi2] kaiqi2",
      "RegisterHotkey 33002 mod=0x0 vk=113 ok",
  };
  // The lock keys take no config read. For g = 1 the line holds id 33003 and code 0x31, logged in
  // decimal as 49.
  for (int g = 1; g <= 5; ++g)
    expected.push_back("RegisterHotkey " + std::to_string(33002 + g) + " mod=0x2 vk=" + std::to_string(0x30 + g) + " ok");
  // Filling a coordinate box raises ContentChanged straight after the write, so three lines belong
  // to each item. The two hotkey combos above are written without such an event.
  for (const Item& it : kItems) {
    expected.push_back("ReadProfile " + kConfig + " [坐标] " + it.key);
    expected.push_back("SetText " + FakeDesktop::NameOf(it.box) + "=" + it.def);
    expected.push_back("Event " + FakeDesktop::NameOf(it.box) + " ContentChanged");
  }
  // The font is made before the tooltip window exists and is handed over once the first tip
  // creates it; that is why creation stands between MakeFont and SetFontOf.
  for (const char* e : {"MakeFont 宋体 24", "CreateTooltipWindow", "SetFontOf", "SetTooltipColor 0x8000"})
    expected.push_back(e);
  for (const auto& tip : kTips) {
    expected.push_back("AddTool " + FakeDesktop::NameOf(tip.unit) + " " + tip.text);
    expected.push_back("SetMaxTipWidth");
  }
  expected.push_back("SetText MainWindow=" + kCaption);
  expected.push_back("ShowMainWindow");
  expected.push_back("RunMessageLoop");
  expected.push_back("Event MainWindow Destroying");
  // Close releases the keys in the order start, stop, lock 1 to 5, and frees the library after
  // them.
  for (int id = 33001; id <= 33007; ++id) expected.push_back("UnregisterHotkey " + std::to_string(id));
  expected.push_back("FreeLibrary " + kKitPath);

  // Checked first so that indexing the log below stays in range.
  ASSERT_EQ(d.log.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(d.log[i], expected[i]) << "step " << i;
  EXPECT_TRUE(d.hotkeys.empty());
  // The exit routine ran.
  EXPECT_EQ(app.g.SettingsDirectory, "");
  // An empty initialiser means five zeros, the value that stands for "no key registered".
  EXPECT_EQ(app.g.LockHotkeyIds, (std::array<int32_t, 5>{}));
}

// Close works from the ids in the globals at that moment and not from a list of what was
// registered. Here the start id is swapped while the program runs and lock key 3 was refused, so
// the released ids differ from the seven of a plain run.
TEST_F(StartupTest, ShutdownReleasesTheIdsTheGlobalsHoldThen) {
  d.OccupyElsewhere(2, '3');  // Ctrl+3 belongs to another program
  int32_t replacement = 0;
  whileRunning = [&] {
    // A later start key replaces the first one; the first is not released.
    replacement = app.hotkeys.RegisterGlobalHotkey(FakeDesktop::HandleOf(U::MainWindow),
                                                   FakeDesktop::HandleOf(U::ElapsedLabel), 0, 0x72);
    app.g.StartHotkeyId = replacement;
    // Clears the start-up entries, so the LogOf checks below cover only what happens from here to
    // the end of close.
    d.log.clear();
  };
  ASSERT_EQ(Run(), 0);
  // A refused registration still uses up its id: Ctrl+3 took 33005 without success, the seven
  // attempts ended at 33007, and the next one gets 33008.
  ASSERT_EQ(replacement, 33008);
  // 33005 is absent because the globals hold 0 for the refused key and no release is attempted for
  // 0. 33001 is absent because the replacement overwrote it.
  EXPECT_EQ(d.LogOf("UnregisterHotkey"),
            (std::vector<std::string>{"UnregisterHotkey 33008", "UnregisterHotkey 33002", "UnregisterHotkey 33003",
                                      "UnregisterHotkey 33004", "UnregisterHotkey 33006", "UnregisterHotkey 33007"}));
  // The first start key is still held after close, since no global names it any more.
  ASSERT_EQ(d.hotkeys.size(), 1u);
  EXPECT_EQ(d.hotkeys[0].id, 33001);
  // Nothing is saved and no unit is touched at close.
  EXPECT_TRUE(d.LogOf("WriteProfile").empty());
  EXPECT_TRUE(d.LogOf("SetText").empty());
  EXPECT_TRUE(d.LogOf("StartTimer").empty());
  EXPECT_TRUE(d.LogOf("SetFileAttrs").empty());
}

// The keys are owned by the main window, but a press is reported as a Feedback event on
// ElapsedLabel with the hotkey id in args.a.
TEST_F(StartupTest, HotkeyPressesReachElapsedLabelWithTheirIds) {
  whileRunning = [&] {
    EXPECT_TRUE(d.PressHotkey(0, 112));
    EXPECT_TRUE(d.PressHotkey(2, '3'));
    // Alt+3 is not registered, so the press finds no key and adds no Feedback.
    EXPECT_FALSE(d.PressHotkey(1, '3'));
    d.hotkeyMessage(FakeDesktop::HandleOf(U::MainWindow), -2);  // one of the system's own ids
  };
  ASSERT_EQ(Run(), 0);
  const std::vector<Raised> f = Feedbacks();
  // Two events for two valid presses: the message with the negative id must have been dropped.
  ASSERT_EQ(f.size(), 2u);
  const int32_t ids[] = {33001, 33005};
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(f[i].unit, U::ElapsedLabel);
    EXPECT_EQ(f[i].args.a, ids[i]);
    EXPECT_EQ(f[i].args.b, 0);
  }
}

// One config file with the keys that must come of it. The codes are those the program asks for,
// even when the request is refused.
struct ConfigCase {
  const char* name;
  std::vector<std::tuple<std::string, std::string>> file;  // section = key -> value
  // Modifiers and key code of combinations another program has taken before the start.
  std::vector<std::pair<uint32_t, uint32_t>> heldElsewhere;
  uint32_t startVk, stopVk;
  // An id of 0 means the registration was refused.
  int32_t startId, stopId;
  std::array<int32_t, 5> lockIds;
  std::string startCombo, stopCombo;
};

// The shown name (kai1, kai2) and the key code (kaiqi1, kaiqi2) are separate entries and nothing
// reconciles them: "F5" with code 118 shows F5 and registers 118.
TEST_F(StartupTest, KeysComeFromTheConfigFile) {
  const std::array<int32_t, 5> locks{33003, 33004, 33005, 33006, 33007};
  // Codes are read as numbers and cut to 32 bits: "112.9" gives 112, and 4294967361, which is 2^32
  // + 65, gives 65. A missing entry takes the default, but one that is present and empty, or no
  // number, gives 0. With both codes at 113 the second request is refused, so the stop id is 0,
  // while the lock keys still start at 33003.
  const ConfigCase cases[] = {
      {"A as start key", {{"kaiqi1", "65"}, {"kai1", "F9"}}, {}, 65, 113, 33001, 33002, locks, "F9", "F2"},
      {"fraction truncated", {{"kaiqi1", "112.9"}}, {}, 112, 113, 33001, 33002, locks, "F1", "F2"},
      {"both 113", {{"kaiqi1", "113"}, {"kaiqi2", "113"}}, {}, 113, 113, 33001, 0, locks, "F1", "F2"},
      {"empty start code", {{"kaiqi1", ""}}, {}, 0, 113, 33001, 33002, locks, "F1", "F2"},
      {"start code no number", {{"kaiqi1", "abc"}}, {}, 0, 113, 33001, 33002, locks, "F1", "F2"},
      {"low 32 bits", {{"kaiqi1", "4294967361"}}, {}, 65, 113, 33001, 33002, locks, "F1", "F2"},
      {"blanks and full-width digits", {{"kaiqi1", "  114 "}, {"kaiqi2", "１１５"}}, {}, 114, 115, 33001, 33002,
       locks, "F1", "F2"},
      {"empty names", {{"kai1", ""}, {"kai2", ""}}, {}, 112, 113, 33001, 33002, locks, "", ""},
      {"names and codes disagree", {{"kai1", "F5"}, {"kaiqi1", "118"}, {"kai2", "F6"}}, {}, 118, 113, 33001,
       33002, locks, "F5", "F6"},
      {"F1 held elsewhere", {}, {{0, 112}}, 112, 113, 0, 33002, locks, "F1", "F2"},
      {"Ctrl+3 held elsewhere", {}, {{2, '3'}}, 112, 113, 33001, 33002, {33003, 33004, 0, 33006, 33007}, "F1", "F2"},
  };
  for (const ConfigCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new desktop and App for each case keep config entries, held keys and the id counter from
    // leaking into the next.
    FakeDesktop fd;
    fd.tempDir = kTemp;
    App a{fd};
    std::optional<ProgramGlobals> seen;
    fd.messageLoop = [&] { seen = a.g; };
    // For these entries the section and the key have the same name, so the name is passed twice.
    for (const auto& [name, value] : c.file) fd.PresetIni(kConfig, name, name, value);
    for (const auto& [mods, vk] : c.heldElsewhere) fd.OccupyElsewhere(mods, vk);
    ASSERT_EQ(ProgramEntry(a), 0);
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->StartHotkeyId, c.startId);
    EXPECT_EQ(seen->StopHotkeyId, c.stopId);
    EXPECT_EQ(seen->LockHotkeyIds, c.lockIds);
    const std::vector<std::string> regs = fd.LogOf("RegisterHotkey");
    // Refused attempts are logged as well, so the count is seven in each case.
    ASSERT_EQ(regs.size(), 7u);
    EXPECT_EQ(regs[0], "RegisterHotkey 33001 mod=0x0 vk=" + std::to_string(c.startVk) + (c.startId ? " ok" : " failed"));
    EXPECT_EQ(regs[1], "RegisterHotkey 33002 mod=0x0 vk=" + std::to_string(c.stopVk) + (c.stopId ? " ok" : " failed"));
    EXPECT_EQ(fd.texts[U::StartHotkeyCombo], c.startCombo);
    EXPECT_EQ(fd.texts[U::StopHotkeyCombo], c.stopCombo);
    // The two labels keep their F1 and F2 texts whatever the config file says.
    EXPECT_EQ(fd.texts[U::StartHotkeyLabel], "快捷键：F1");
    EXPECT_EQ(fd.texts[U::StopHotkeyLabel], "快捷键：F2");
  }
}

// Covers the three outcomes of a read: a stored value is shown, a stored empty value stays empty,
// and an absent entry gives the default, here "-1" for y1.
TEST_F(StartupTest, ClickGroupsAreLoadedFromTheConfigFile) {
  d.PresetIni(kConfig, "坐标", "x1", "100");
  d.PresetIni(kConfig, "坐标", "jg6", "0.5");
  d.PresetIni(kConfig, "坐标", "y2", "");
  ASSERT_EQ(Run(), 0);
  EXPECT_EQ(d.texts[U::Group1XEdit], "100");
  EXPECT_EQ(d.texts[U::Group4IntervalEdit], "0.5");
  EXPECT_EQ(d.texts[U::Group2YEdit], "");
  EXPECT_EQ(d.texts[U::Group1YEdit], "-1");
  // One write per coordinate or interval box makes 15 changes; the box that receives an empty text
  // counts too.
  size_t changes = 0;
  for (const Raised& r : raised) changes += r.event == Ev::ContentChanged;
  EXPECT_EQ(changes, 15u);
}

TEST(SpecialTempDir, EndsInOneBackslash) {
  // A missing backslash is added and an existing one is not doubled. An empty directory stays
  // empty, so the paths built from it are bare file names.
  const std::pair<std::string, std::string> cases[] = {
      {"C:\\Temp", "C:\\Temp\\"}, {"C:\\Temp\\", "C:\\Temp\\"}, {"D:\\a b\\tmp", "D:\\a b\\tmp\\"}, {"", ""}};
  for (const auto& [given, dir] : cases) {
    SCOPED_TRACE(given);
    FakeDesktop d;
    App app{d};
    d.tempDir = given;
    EXPECT_EQ(SpecialTempDir(app), dir);
    // Checked inside the loop, while the program is up and the global is set.
    d.messageLoop = [&] { EXPECT_EQ(app.g.SettingsDirectory, dir); };
    d.log.clear();
    ASSERT_EQ(ProgramEntry(app), 0);
    EXPECT_EQ(d.LogOf("WriteWholeFile"), std::vector<std::string>{"WriteWholeFile " + dir + "SkinH_EL.dll"});
    EXPECT_EQ(d.LogOf("ReadProfile")[0], "ReadProfile " + dir + "config.ini [kai1] kai1");
  }
}

// --- the fatal error box ---

TEST(FatalErrorText, LinesWithAndWithoutAnErrorCode) {
  // The lines are headline, blank, code, blank, message, blank, diagnostic. Code 0 means there is
  // none and drops the code line with its blank, leaving five lines.
  const std::vector<std::string> withCode = Lines(FatalErrorText(FatalKind::StackError, 6, "调用DLL命令后发现堆栈错误"));
  ASSERT_EQ(withCode.size(), 7u);
  // Everything but the last line is compared exactly; the diagnostic is only searched for the
  // digits of the kind and the code, so its wording may change.
  EXPECT_EQ(std::vector<std::string>(withCode.begin(), withCode.end() - 1),
            (std::vector<std::string>{"运行时出错!", "", "错误代码：6", "", "错误信息：调用DLL命令后发现堆栈错误", ""}));
  // The closing diagnostic names the error's two numbers.
  EXPECT_NE(withCode.back().find('3'), std::string::npos);
  EXPECT_NE(withCode.back().find('6'), std::string::npos);

  const std::vector<std::string> noCode = Lines(FatalErrorText(FatalKind::WindowNotLoaded, 0, "载入启动窗口失败"));
  ASSERT_EQ(noCode.size(), 5u);
  EXPECT_EQ(std::vector<std::string>(noCode.begin(), noCode.end() - 1),
            (std::vector<std::string>{"运行时出错!", "", "错误信息：载入启动窗口失败", ""}));
  EXPECT_FALSE(noCode.back().empty());
  EXPECT_NE(noCode.back().find('1'), std::string::npos);
}

struct FatalCase {
  const char* name;
  std::function<void(FakeDesktop&)> setUp;
  FatalKind kind;
  int code;
  std::string message;
  // True only where a library was loaded and then found to lack the entry; it must be released
  // before the box appears.
  bool libraryFreedBeforeBox;
};

// Each case breaks one step of start-up. All must end alike: one box, exit code -1, no window
// shown and no hotkey registered.
TEST_F(StartupTest, FatalErrorsShowTheBoxAndEndWithMinusOne) {
  const std::string noEntry = "无法找到指定DLL库文件“SkinH_EL.dll”中的输出命令“SkinH_AttachRes”";
  const FatalCase cases[] = {
      {"window not loaded", [](FakeDesktop& fd) { fd.canCreateWindow = false; }, FatalKind::WindowNotLoaded, 0,
       "载入启动窗口失败", false},
      {"no identical library anywhere",
       [](FakeDesktop& fd) {
         // The locked file keeps the program from writing its own copy over this one, and the
         // other two places hold different bytes too, so no candidate matches.
         fd.files[kKitPath] = "planted";
         fd.lockedFiles.insert(kKitPath);
         fd.files["C:\\Prog\\SkinH_EL.dll"] = "planted too";
         fd.searchResults["SkinH_EL.dll"] = "C:\\Windows\\SkinH_EL.dll";
         fd.files["C:\\Windows\\SkinH_EL.dll"] = "planted three";
       },
       FatalKind::LibraryEntryMissing, 0, noEntry, false},
      {"library without the entry", [](FakeDesktop& fd) { fd.libraryEntries.clear(); },
       FatalKind::LibraryEntryMissing, 0, noEntry, true},
      {"stack not balanced", [](FakeDesktop& fd) { fd.stackOk = false; }, FatalKind::StackError, 6,
       "调用DLL命令后发现堆栈错误", false},
  };
  for (const FatalCase& c : cases) {
    SCOPED_TRACE(c.name);
    FakeDesktop fd;
    fd.tempDir = kTemp;
    App a{fd};
    c.setUp(fd);
    // Starts at 0 so that the check for -1 can pass only by way of the exception.
    int exitCode = 0;
    try {
      ProgramEntry(a);
      // Reached only when ProgramEntry returns, which none of these cases may do.
      ADD_FAILURE() << "the program did not stop";
    } catch (const ProcessExit& e) {
      exitCode = e.code;
    }
    EXPECT_EQ(exitCode, -1);
    ASSERT_EQ(fd.boxes.size(), 1u);
    EXPECT_EQ(fd.boxes[0].text, FatalErrorText(c.kind, c.code, c.message));
    const std::vector<std::string> lines = Lines(fd.boxes[0].text);
    // Looks for the message line itself, because the comparison above builds its expected text
    // with the same function the program uses.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "错误信息：" + c.message), lines.end());
    EXPECT_EQ(fd.boxes[0].title, "错误");
    EXPECT_EQ(fd.boxes[0].style, 0x10u);  // one OK button, the stop icon, no owner
    EXPECT_FALSE(fd.windowShown);
    EXPECT_TRUE(fd.LogOf("RegisterHotkey").empty());
    // Guards the two lookups from the end of the log.
    ASSERT_GE(fd.log.size(), 2u);
    EXPECT_EQ(fd.log[fd.log.size() - 2], "MessageBox");
    EXPECT_EQ(fd.log.back(), "ExitProcess -1");
    if (c.libraryFreedBeforeBox) {
      EXPECT_EQ(fd.log[fd.log.size() - 3], "FreeLibrary " + kKitPath);
      EXPECT_TRUE(fd.loadedLibraries.empty());
    } else {
      // Nothing was loaded in the first two cases. After the stack error the library is loaded,
      // but the process ends without freeing it.
      EXPECT_TRUE(fd.LogOf("FreeLibrary").empty());
    }
  }
}

// --- where the skin kit is loaded from ---

enum class Copy { None, Image, Other };

// Describes which file lies in each place before the start. Image is a copy equal to the carried
// bytes, Other a file with different content, None no file.
struct PlaceCase {
  const char* name;
  Copy settingsCopy;
  // When false the file in the settings directory is locked, so what lies there before the start
  // stays.
  bool settingsWritable;
  bool settingsDirMissing;
  Copy programCopy;
  Copy searchCopy;  // found by the standard search in C:\Windows
  std::vector<std::string> tried;  // every place asked, with its answer
};

// Places are tried in a fixed order: settings directory, program directory, then whatever the
// standard search finds. The first identical copy ends the search, and a file with other content
// is refused whatever its name.
TEST_F(StartupTest, OnlyACopyIdenticalToTheImageIsLoaded) {
  const std::string prog = "C:\\Prog\\SkinH_EL.dll", sys = "C:\\Windows\\SkinH_EL.dll";
  const std::string L = "LoadLibraryIfIdentical ";
  // A differing file in the settings directory does no harm if it can be overwritten first, as in
  // the second case. When the search finds nothing there is no third attempt, so the last case
  // lists only two refusals.
  const PlaceCase cases[] = {
      {"fresh copy", Copy::None, true, false, Copy::None, Copy::None, {L + kKitPath + " loaded"}},
      {"planted file replaced", Copy::Other, true, false, Copy::Other, Copy::None, {L + kKitPath + " loaded"}},
      {"planted file that cannot be replaced", Copy::Other, false, false, Copy::Image, Copy::None,
       {L + kKitPath + " refused", L + prog + " loaded"}},
      {"second copy of the program", Copy::Image, false, false, Copy::Other, Copy::None, {L + kKitPath + " loaded"}},
      {"found by the search", Copy::Other, false, false, Copy::Other, Copy::Image,
       {L + kKitPath + " refused", L + prog + " refused", L + sys + " loaded"}},
      {"no settings directory", Copy::None, true, true, Copy::Image, Copy::Other,
       {L + kKitPath + " refused", L + prog + " loaded"}},
      {"planted everywhere", Copy::Other, false, false, Copy::Other, Copy::Other,
       {L + kKitPath + " refused", L + prog + " refused", L + sys + " refused"}},
      {"nothing anywhere", Copy::None, true, true, Copy::None, Copy::None,
       {L + kKitPath + " refused", L + prog + " refused"}},
  };
  for (const PlaceCase& c : cases) {
    SCOPED_TRACE(c.name);
    FakeDesktop fd;
    fd.tempDir = kTemp;
    App a{fd};
    const std::string image = fd.carried["SKINKIT"];
    auto place = [&](const std::string& path, Copy copy) {
      if (copy != Copy::None) fd.files[path] = copy == Copy::Image ? image : "MZ planted";
    };
    // The files are placed before the start, so the program's own write meets them: it replaces
    // the file or fails on the lock or the missing directory.
    place(kKitPath, c.settingsCopy);
    place(prog, c.programCopy);
    place(sys, c.searchCopy);
    if (c.searchCopy != Copy::None) fd.searchResults["SkinH_EL.dll"] = sys;
    if (!c.settingsWritable) fd.lockedFiles.insert(kKitPath);
    if (c.settingsDirMissing) fd.missingDirs.insert(kTemp);
    // Copied inside the message loop, so it shows what is loaded while the program runs.
    std::map<Handle, std::string> loaded;
    fd.messageLoop = [&] { loaded = fd.loadedLibraries; };

    bool stopped = false;
    try {
      ProgramEntry(a);
    } catch (const ProcessExit&) {
      stopped = true;
    }
    EXPECT_EQ(fd.LogOf("LoadLibraryIfIdentical"), c.tried);
    // A load ends the search, so the last place tried tells whether the start must succeed.
    const bool expectLoad = c.tried.back().ends_with(" loaded");
    EXPECT_EQ(stopped, !expectLoad);
    if (expectLoad) {
      ASSERT_EQ(loaded.size(), 1u);
      const std::string& last = c.tried.back();
      // Cuts the prefix L and the 7 characters of " loaded" from the log line, leaving the path
      // that must be the loaded one.
      EXPECT_EQ(loaded.begin()->second, last.substr(L.size(), last.size() - L.size() - 7));
      ASSERT_EQ(fd.skinCalls.size(), 1u);
      EXPECT_EQ(fd.skinCalls[0].second, fd.carried["SKIN"]);
    } else {
      EXPECT_TRUE(fd.skinCalls.empty());
      ASSERT_EQ(fd.boxes.size(), 1u);
      // With no acceptable copy the program stops with the box that names the missing command.
      EXPECT_NE(fd.boxes[0].text.find("SkinH_AttachRes"), std::string::npos);
    }
  }
}

}  // namespace
