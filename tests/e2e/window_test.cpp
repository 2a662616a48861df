// The main window as a user meets it: layout, texts, keyboard focus, Esc,
// the edit boxes' length and the interval boxes' integer input, all through
// the real program.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "driver.h"
#include "unit_ids.h"

namespace e2e {

// Lets a failed comparison print both boxes readably, for example {295, 135, 433x498}: left, top,
// then width by height.
std::ostream& operator<<(std::ostream& os, const Box& b) {
  return os << "{" << b.left << ", " << b.top << ", " << b.width << "x" << b.height << "}";
}

namespace {

// The literals below must reach the program's texts as GBK bytes.
static_assert(sizeof("快捷键：F1") - 1 == 10, "compile with -fexec-charset=GBK");

// Window class names as the tests expect them from the running program. Check boxes and radio
// buttons are both of class Button, so the class alone does not tell them apart.
const wchar_t kEdit[] = L"Edit";
const wchar_t kButton[] = L"Button";
const wchar_t kCombo[] = L"ComboBox";
const wchar_t kLabel[] = L"AutoClickerLabel";
const wchar_t kLink[] = L"AutoClickerLink";
const wchar_t kFrame[] = L"AutoClickerFrame";
// Stands in for a height that is not compared. Tests that meet it overwrite the measured height
// with the same value, so only left, top and width count.
constexpr int kAnyHeight = -1;  // a closed combo box is as tall as its font

// Turns ids into names so that a failed list comparison can be read. Negative ids, which stand for
// no unit, become "(nothing)" instead of being looked up.
std::vector<std::string> Names(const std::vector<int>& ids) {
  std::vector<std::string> names;
  for (int id : ids) names.push_back(id < 0 ? "(nothing)" : UnitName(id));
  return names;
}

// Layout checks only read the window, so they share one run of the program.
class LayoutTest : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite. The start error is stored here and asserted in
  // SetUp, so each test reports a failed start for itself.
  static void SetUpTestSuite() {
    app_ = std::make_unique<Program>();
    startError_ = app_->Start();
  }
  // Ends the shared program after the last test of the suite, not at some point during the
  // destruction of statics.
  static void TearDownTestSuite() { app_.reset(); }
  // A fatal failure here makes gtest skip the test body, so the bodies may rely on a started
  // program.
  void SetUp() override { ASSERT_EQ(startError_, "") << "program did not start"; }

  // Shared by the whole suite: a test that clicked, typed or closed the window would change what
  // the later ones see.
  static std::unique_ptr<Program> app_;
  static std::string startError_;
};
std::unique_ptr<Program> LayoutTest::app_;
std::string LayoutTest::startError_;

TEST_F(LayoutTest, WindowHasFixedSizeCentredOnScreenAndFixedFrame) {
  const Program& app = *app_;
  // The expected place assumes a 1024x768 screen: (1024 - 433) / 2 = 295 after integer division,
  // and (768 - 498) / 2 = 135.
  EXPECT_EQ(app.WindowRect(), (Box{(1024 - 433) / 2, (768 - 498) / 2, 433, 498}));
  LONG style = GetWindowLongW(app.Main(), GWL_STYLE);
  LONG exStyle = GetWindowLongW(app.Main(), GWL_EXSTYLE);
  EXPECT_TRUE(style & WS_SYSMENU);
  EXPECT_TRUE(style & WS_MINIMIZEBOX);
  EXPECT_FALSE(style & WS_MAXIMIZEBOX);
  EXPECT_FALSE(style & WS_THICKFRAME) << "the user must not be able to resize the window";
  EXPECT_FALSE(exStyle & WS_EX_TOPMOST);
  EXPECT_EQ(app.Caption(), "一组坐标中有一个负数该组即无效");
}

// Expected place of one unit. The box is relative to the container, so moving a group box leaves
// the entries of the units inside it unchanged.
struct Placement {
  int id;
  const wchar_t* cls;
  int container;  // MainWindow or a group box
  Box box;        // in the container's client area
};

// Every visible unit: its class, its container and where it lies in it.
const Placement kPlacements[] = {
    {CoordHintLink, kLink, MainWindow, {-11, 432, 440, 32}},
    {Group1ClearLabel, kLabel, Group1Box, {138, 61, 56, 16}},
    {FollowMouseCheck, kButton, Group1Box, {183, 8, 32, 90}},
    {Group5IntervalLabel, kLabel, MainWindow, {225, 377, 61, 24}},
    {Group5IntervalEdit, kEdit, MainWindow, {293, 377, 50, 24}},
    {Group5SecondsLabel, kLabel, MainWindow, {369, 381, 47, 16}},
    {Group5ClearLabel, kLabel, MainWindow, {360, 361, 60, 16}},
    {Group5YLabel, kLabel, MainWindow, {220, 349, 68, 24}},
    {Group5XLabel, kLabel, MainWindow, {220, 317, 68, 24}},
    {Group5YEdit, kEdit, MainWindow, {293, 349, 59, 24}},
    {Group5XEdit, kEdit, MainWindow, {293, 317, 59, 24}},
    {Group5Box, kFrame, MainWindow, {216, 306, 208, 103}},
    {Group5RightRadio, kButton, Group5Box, {145, 38, 55, 16}},
    {Group5LeftRadio, kButton, Group5Box, {145, 18, 55, 16}},
    {Group4IntervalLabel, kLabel, MainWindow, {225, 273, 60, 24}},
    {Group4IntervalEdit, kEdit, MainWindow, {294, 273, 50, 24}},
    {Group4SecondsLabel, kLabel, MainWindow, {370, 279, 46, 16}},
    {Group4ClearLabel, kLabel, MainWindow, {360, 257, 58, 16}},
    {Group4YLabel, kLabel, MainWindow, {220, 245, 68, 24}},
    {Group4XLabel, kLabel, MainWindow, {221, 213, 67, 24}},
    {Group4YEdit, kEdit, MainWindow, {294, 245, 59, 24}},
    {Group4XEdit, kEdit, MainWindow, {294, 213, 59, 24}},
    {Group4Box, kFrame, MainWindow, {217, 202, 208, 103}},
    {Group4RightRadio, kButton, Group4Box, {144, 38, 55, 16}},
    {Group4LeftRadio, kButton, Group4Box, {144, 18, 55, 16}},
    {Group3IntervalLabel, kLabel, MainWindow, {16, 376, 61, 24}},
    {Group3IntervalEdit, kEdit, MainWindow, {85, 376, 50, 24}},
    {Group3SecondsLabel, kLabel, MainWindow, {161, 382, 39, 16}},
    {Group2IntervalLabel, kLabel, MainWindow, {17, 276, 60, 24}},
    {Group2IntervalEdit, kEdit, MainWindow, {85, 274, 50, 24}},
    {Group2SecondsLabel, kLabel, MainWindow, {161, 278, 39, 16}},
    {Group1SecondsLabel, kLabel, MainWindow, {146, 169, 38, 16}},
    {Group1IntervalLabel, kLabel, MainWindow, {7, 162, 64, 24}},
    {Group1IntervalEdit, kEdit, MainWindow, {71, 164, 50, 24}},
    {LoadSettingsButton, kButton, MainWindow, {352, 165, 68, 34}},
    {Group3ClearLabel, kLabel, MainWindow, {152, 360, 59, 16}},
    {Group2ClearLabel, kLabel, MainWindow, {152, 257, 59, 16}},
    {HotkeyHintLabel, kLabel, MainWindow, {224, 88, 200, 64}},
    {Group2RightRadio, kButton, Group2Box, {145, 39, 56, 16}},
    {Group2LeftRadio, kButton, Group2Box, {145, 20, 55, 16}},
    {Group3RightRadio, kButton, Group3Box, {146, 38, 62, 16}},
    {Group3LeftRadio, kButton, Group3Box, {146, 18, 54, 16}},
    {Group1RightRadio, kButton, Group1Box, {129, 38, 61, 16}},
    {Group1LeftRadio, kButton, Group1Box, {129, 18, 61, 16}},
    {StopHotkeyCombo, kCombo, MainWindow, {266, 64, 56, kAnyHeight}},
    {StartHotkeyCombo, kCombo, HotkeyRowBox, {58, 27, 56, kAnyHeight}},
    {Group3YLabel, kLabel, MainWindow, {12, 348, 66, 24}},
    {Group3XLabel, kLabel, MainWindow, {12, 316, 66, 24}},
    {Group3YEdit, kEdit, MainWindow, {85, 348, 59, 24}},
    {Group3XEdit, kEdit, MainWindow, {85, 316, 59, 24}},
    {Group3Box, kFrame, MainWindow, {8, 305, 208, 103}},
    {MakerLink, kLink, MainWindow, {32, 413, 320, 19}},
    {SaveSettingsButton, kButton, MainWindow, {221, 165, 75, 34}},
    {Group2YLabel, kLabel, MainWindow, {12, 245, 66, 24}},
    {Group2XLabel, kLabel, MainWindow, {12, 213, 66, 24}},
    {Group2YEdit, kEdit, MainWindow, {85, 245, 59, 24}},
    {Group2XEdit, kEdit, MainWindow, {85, 213, 59, 24}},
    {ElapsedEdit, kEdit, MainWindow, {147, 9, 192, 24}},
    {ElapsedLabel, kLabel, MainWindow, {78, 9, 64, 24}},
    {Group1YEdit, kEdit, MainWindow, {71, 132, 59, 24}},
    {Group1XEdit, kEdit, MainWindow, {71, 97, 59, 24}},
    {Group1XLabel, kLabel, MainWindow, {3, 99, 69, 24}},
    {Group1YLabel, kLabel, MainWindow, {2, 131, 70, 24}},
    {StopHotkeyLabel, kLabel, MainWindow, {251, 44, 116, 18}},
    {StartHotkeyLabel, kLabel, MainWindow, {91, 43, 118, 18}},
    {StartButton, kButton, MainWindow, {49, 50, 40, 32}},
    {StopButton, kButton, MainWindow, {209, 50, 40, 32}},
    {Group1Box, kFrame, MainWindow, {2, 86, 218, 114}},
    {Group2Box, kFrame, MainWindow, {8, 201, 208, 103}},
    {HotkeyRowBox, kFrame, MainWindow, {46, 36, 324, 50}},
    {ElapsedRowBox, kFrame, MainWindow, {64, -3, 283, 40}},
};

TEST_F(LayoutTest, EveryUnitIsOneWindowOfItsClassInItsContainerAtItsPlace) {
  const Program& app = *app_;
  for (const Placement& p : kPlacements) {
    SCOPED_TRACE(UnitName(p.id));
    std::vector<HWND> found = app.UnitsWithId(p.id);
    // Fatal, because front() below needs an element. Two windows sharing an id would fail here as
    // well.
    ASSERT_EQ(found.size(), 1u);
    HWND unit = found.front();
    EXPECT_EQ(app.ClassOf(unit), p.cls);
    EXPECT_TRUE(IsWindowVisible(unit));
    EXPECT_TRUE(IsWindowEnabled(unit));
    // The main window is not looked up as a unit, so its handle is taken from Main().
    HWND container = p.container == MainWindow ? app.Main() : app.Unit(p.container);
    ASSERT_NE(container, nullptr);
    // Tests the real parent, not the visual position. Group1XEdit, for instance, is drawn within
    // the area of Group1Box but is a child of the main window.
    EXPECT_EQ(GetParent(unit), container) << "should lie in " << UnitName(p.container);
    Box box = app.RectIn(unit, container);
    // Both heights are now kAnyHeight, so the comparison below ignores the height of a combo box.
    if (p.box.height == kAnyHeight) box.height = kAnyHeight;
    EXPECT_EQ(box, p.box);
  }
}

TEST_F(LayoutTest, TimersAreNoWindows) {
  // Timers have ids like the other units but must not appear as windows, so the lookup has to come
  // back empty.
  for (int id : {Timer5, Timer4, Timer3, Timer2, Timer1, ElapsedTimer}) {
    SCOPED_TRACE(UnitName(id));
    EXPECT_TRUE(app_->UnitsWithId(id).empty());
  }
}

// Units inside group boxes, seen from the main window's client area.
TEST_F(LayoutTest, UnitsInGroupBoxesSitAtTheirBoxPlusOffset) {
  // Expected boxes are written as box origin plus offset. StartHotkeyCombo at 58, 27 inside a box
  // at 46, 36 has to measure 104, 63 from the client area.
  struct Case {
    int id;
    Box inClient;
  };
  const Case cases[] = {
      {StartHotkeyCombo, {46 + 58, 36 + 27, 56, kAnyHeight}},
      {StopHotkeyCombo, {266, 64, 56, kAnyHeight}},
      {Group1LeftRadio, {2 + 129, 86 + 18, 61, 16}},
      {Group1ClearLabel, {2 + 138, 86 + 61, 56, 16}},
      {FollowMouseCheck, {2 + 183, 86 + 8, 32, 90}},
      {Group4RightRadio, {217 + 144, 202 + 38, 55, 16}},
      {Group5LeftRadio, {216 + 145, 306 + 18, 55, 16}},
      {CoordHintLink, {-11, 432, 440, 32}},
      {ElapsedRowBox, {64, -3, 283, 40}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(UnitName(c.id));
    // Without a container argument, the result is compared with main-window coordinates, even for
    // units whose parent is a group box.
    Box box = app_->RectIn(c.id);
    if (c.inClient.height == kAnyHeight) box.height = kAnyHeight;
    EXPECT_EQ(box, c.inClient);
  }
}

TEST_F(LayoutTest, IntervalBoxesHaveArrowsAgainstTheirRightEdge) {
  const Program& app = *app_;
  for (const Placement& p : kPlacements) {
    // Picks the interval boxes out of the placement table, so their positions are written down in
    // one place only.
    if (p.id != Group1IntervalEdit && p.id != Group2IntervalEdit && p.id != Group3IntervalEdit &&
        p.id != Group4IntervalEdit && p.id != Group5IntervalEdit)
      continue;
    SCOPED_TRACE(UnitName(p.id));
    std::vector<HWND> arrows = app.UnitsWithId(SpinIdOf(p.id));
    ASSERT_EQ(arrows.size(), 1u);
    EXPECT_EQ(app.ClassOf(arrows.front()), L"msctls_updown32");
    EXPECT_TRUE(IsWindowVisible(arrows.front()));
    EXPECT_EQ(GetParent(arrows.front()), app.Main());
    // The arrows begin where the edit box ends and share its top and height: Group1IntervalEdit at
    // 71, 164 with 50x24 gives {121, 164, 18x24}. This works without conversion because all five
    // interval boxes are placed relative to the main window.
    EXPECT_EQ(app.RectIn(arrows.front()),
              (Box{p.box.left + p.box.width, p.box.top, 18, p.box.height}));
  }
}

// Within one container a smaller order number lies above a larger one.
TEST_F(LayoutTest, UnitsStackByOrderNumber) {
  const Program& app = *app_;
  // ElapsedRowBox is left out because no unit is placed in it; the check for an empty list below
  // would fail.
  for (int container : {MainWindow, Group1Box, Group2Box, Group3Box, Group4Box, Group5Box, HotkeyRowBox}) {
    SCOPED_TRACE(UnitName(container));
    HWND parent = container == MainWindow ? app.Main() : app.Unit(container);
    ASSERT_NE(parent, nullptr);
    std::vector<int> topToBottom;
    // GW_CHILD gives the topmost child and GW_HWNDNEXT the one beneath it, so the list runs from
    // top to bottom. Only direct children are visited, since order numbers are compared within one
    // container.
    for (HWND w = GetWindow(parent, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
      int id = GetDlgCtrlID(w);
      // Windows with other ids take no part in the order and are passed over.
      if (id >= 1 && id <= 77) topToBottom.push_back(id);
    }
    // An empty list would count as sorted and let the comparison below pass without testing
    // anything.
    EXPECT_FALSE(topToBottom.empty());
    // The stacking is right when sorting changes nothing. Comparing the names of both lists shows
    // which unit is out of place.
    std::vector<int> sorted = topToBottom;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(Names(topToBottom), Names(sorted));
  }
}

TEST_F(LayoutTest, CaptionsAndTextsAfterStartUpWithoutSettingsFile) {
  // Texts are compared byte for byte in GBK, so line breaks and trailing blanks count:
  // Group1SecondsLabel ends in a space, while the same label of the other groups does not.
  struct Case {
    int id;
    const char* text;
  };
  const Case cases[] = {
      {CoordHintLink, "不知道坐标值?可将鼠标移到需要点击的地方同时按下Ctrl键和数字1键"},
      {MakerLink, "欢迎定制各类收费软件 Quarvel出品必属佳品"},
      {FollowMouseCheck, "不\r\n\r\n定\r\n\r\n坐\r\n\r\n标"},
      {HotkeyHintLabel, "非点击状态可随时锁定当前鼠标所在位置坐标,热键:\r\nCtrl+1 Ctrl+2 Ctrl+3 Ctrl+4 Ctrl+5"},
      {StartButton, "开始"},
      {StopButton, "停止"},
      {LoadSettingsButton, "读取参数"},
      {SaveSettingsButton, "保存参数"},
      {ElapsedEdit, "000分00秒"},
      {ElapsedLabel, "计时开始"},
      {StartHotkeyLabel, "快捷键：F1"},
      {StopHotkeyLabel, "快捷键：F2"},
      {StartHotkeyCombo, "F1"},
      {StopHotkeyCombo, "F2"},
      {Group1SecondsLabel, "秒 ① "},
      {Group2SecondsLabel, "秒 ②"},
      {Group3SecondsLabel, "秒 ③"},
      {Group4SecondsLabel, "秒 ④"},
      {Group5SecondsLabel, "秒 ⑤"},
      {Group1ClearLabel, "负数无效"},
      {Group2ClearLabel, "负数无效"},
      {Group3ClearLabel, "负数无效"},
      {Group4ClearLabel, "负数无效"},
      {Group5ClearLabel, "负数无效"},
      {Group1XLabel, "屏幕X坐标："},
      {Group2XLabel, "屏幕X坐标："},
      {Group3XLabel, "屏幕X坐标："},
      {Group4XLabel, "屏幕X坐标："},
      {Group5XLabel, "屏幕X坐标："},
      {Group1YLabel, "屏幕Y坐标："},
      {Group2YLabel, "屏幕Y坐标："},
      {Group3YLabel, "屏幕Y坐标："},
      {Group4YLabel, "屏幕Y坐标："},
      {Group5YLabel, "屏幕Y坐标："},
      {Group1IntervalLabel, "间隔时间："},
      {Group2IntervalLabel, "间隔时间："},
      {Group3IntervalLabel, "间隔时间："},
      {Group4IntervalLabel, "间隔时间："},
      {Group5IntervalLabel, "间隔时间："},
      {Group1LeftRadio, "左击"},
      {Group1RightRadio, "右击"},
      {Group2LeftRadio, "左击"},
      {Group2RightRadio, "右击"},
      {Group3LeftRadio, "左击"},
      {Group3RightRadio, "右击"},
      {Group4LeftRadio, "左击"},
      {Group4RightRadio, "右击"},
      {Group5LeftRadio, "左击"},
      {Group5RightRadio, "右击"},
      {Group1Box, ""},
      {Group2Box, ""},
      {Group3Box, ""},
      {Group4Box, ""},
      {Group5Box, ""},
      {HotkeyRowBox, ""},
      {ElapsedRowBox, ""},
      // Without config.ini the load fills in its defaults.
      {Group1XEdit, "-1"},
      {Group1YEdit, "-1"},
      {Group2XEdit, "-1"},
      {Group2YEdit, "-1"},
      {Group3XEdit, "-1"},
      {Group3YEdit, "-1"},
      {Group4XEdit, "-1"},
      {Group4YEdit, "-1"},
      {Group5XEdit, "-1"},
      {Group5YEdit, "-1"},
      {Group1IntervalEdit, "1"},
      {Group2IntervalEdit, "1"},
      {Group3IntervalEdit, "1"},
      {Group4IntervalEdit, "1"},
      {Group5IntervalEdit, "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(UnitName(c.id));
    EXPECT_EQ(app_->Text(c.id), c.text);
  }
}

TEST_F(LayoutTest, ChoicesStartAtTheirLayoutState) {
  // The left button is the preset choice in each group; the right one and the follow-mouse box
  // below start unchecked.
  for (int id : {Group1LeftRadio, Group2LeftRadio, Group3LeftRadio, Group4LeftRadio, Group5LeftRadio}) {
    SCOPED_TRACE(UnitName(id));
    EXPECT_EQ(app_->CheckState(id), BST_CHECKED);
  }
  for (int id : {Group1RightRadio, Group2RightRadio, Group3RightRadio, Group4RightRadio, Group5RightRadio,
                 FollowMouseCheck}) {
    SCOPED_TRACE(UnitName(id));
    EXPECT_EQ(app_->CheckState(id), BST_UNCHECKED);
  }
}

TEST_F(LayoutTest, KeyCombosListF1ToF7WithTheirKeyCodesAndNoSelection) {
  const char* const keys[] = {"F1", "F2", "F3", "F4", "F5", "F6", "F7"};
  for (int id : {StartHotkeyCombo, StopHotkeyCombo}) {
    SCOPED_TRACE(UnitName(id));
    // Fatal, so that the loop below does not ask for items that do not exist.
    ASSERT_EQ(app_->ComboCount(id), 7);
    // The combos show a key name after start-up, yet no list entry is selected: the text is set
    // apart from the list.
    EXPECT_EQ(app_->ComboSelection(id), CB_ERR);
    for (int i = 0; i < 7; ++i) {
      EXPECT_EQ(app_->ComboItemText(id, i), keys[i]);
      // The item data are the virtual-key codes of the names: F1 is 112, and F7 at index 6 is 118.
      EXPECT_EQ(app_->ComboItemData(id, i), 112 + i);
    }
  }
}

// The whole Tab cycle, after StopButton.
const std::vector<int> kCycleAfterStopButton = {
    StartButton,        Group1XEdit,        Group1YEdit,        ElapsedEdit,      Group2XEdit,
    Group2YEdit,        SaveSettingsButton, Group3XEdit,        Group3YEdit,      StartHotkeyCombo,
    StopHotkeyCombo,    Group1LeftRadio,    Group1RightRadio,   Group3LeftRadio,  Group3RightRadio,
    Group2LeftRadio,    Group2RightRadio,   LoadSettingsButton, Group1IntervalEdit, Group2IntervalEdit,
    Group3IntervalEdit, Group4LeftRadio,    Group4RightRadio,   Group4XEdit,      Group4YEdit,
    Group4IntervalEdit, Group5LeftRadio,    Group5RightRadio,   Group5XEdit,      Group5YEdit,
    Group5IntervalEdit, FollowMouseCheck,   StopButton,
};

// Presses a key `times` times and records where the focus goes each time.
std::vector<int> FocusTrail(const Program& app, WORD vk, std::initializer_list<WORD> mods, size_t times) {
  std::vector<int> trail;
  // The starting point is not recorded; the trail holds only the units reached by a key press.
  int now = app.FocusedId();
  for (size_t i = 0; i < times; ++i) {
    // A key that could not be sent ends the trail early. The shorter list then fails the caller's
    // comparison.
    if (!app.Press(vk, mods)) break;
    // Waits for the focus to leave `now`, so that the next key is not sent before this one has
    // taken effect.
    int next = app.WaitFocusChange(now);
    if (next == now) break;  // the focus did not move: stop rather than wait on
    // Records the new unit and makes it the one that the next round has to leave.
    trail.push_back(now = next);
  }
  return trail;
}

TEST(FocusTest, TabRunsThroughTheCycleAndWraps) {
  Program app;
  ASSERT_STARTED(app);
  // The cycle table begins after StopButton, so the focus has to be there before the first Tab.
  ASSERT_TRUE(app.Click(StopButton));
  ASSERT_TRUE(app.WaitFocus(StopButton)) << "focus is on " << UnitName(app.FocusedId());
  // The table ends with StopButton itself: its 33 entries take 33 presses, the last of which
  // proves the wrap back to the start.
  EXPECT_EQ(Names(FocusTrail(app, VK_TAB, {}, kCycleAfterStopButton.size())), Names(kCycleAfterStopButton));
}

TEST(FocusTest, ShiftTabRunsThroughTheCycleBackwards) {
  Program app;
  ASSERT_STARTED(app);
  ASSERT_TRUE(app.Click(StopButton));
  ASSERT_TRUE(app.WaitFocus(StopButton));
  // Backwards from StopButton the first stop is the entry before it, so the reversed copy skips
  // one element. StopButton is appended as the last stop, which closes the cycle.
  std::vector<int> expected(kCycleAfterStopButton.rbegin() + 1, kCycleAfterStopButton.rend());
  expected.push_back(StopButton);
  // Guards the arithmetic above: if the table no longer ends in FollowMouseCheck, StopButton, this
  // fails before any key is pressed.
  ASSERT_EQ(expected.front(), FollowMouseCheck);
  EXPECT_EQ(Names(FocusTrail(app, VK_TAB, {VK_SHIFT}, expected.size())), Names(expected));
}

// Esc closes the window from wherever the focus is, a key list dropped down
// included; the program then ends normally and has written nothing.
TEST(CloseTest, EscClosesTheWindowAndTheProgramEndsWithZero) {
  struct Case {
    int focus;
    bool listDropped;
  };
  const Case cases[] = {
      {StopButton, false},      {Group3XEdit, false},    {Group2IntervalEdit, false},
      {StopHotkeyCombo, false}, {StopHotkeyCombo, true}, {StartHotkeyCombo, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(UnitName(c.focus)) + (c.listDropped ? " with its list dropped" : ""));
    // Each case ends its program, so each one needs a new run.
    Program app;
    ASSERT_STARTED(app);
    if (c.listDropped) {
      // With the list open, Esc could be used up by closing the list alone. The case demands that
      // the program ends all the same.
      ASSERT_TRUE(app.DropComboList(c.focus));
    } else {
      ASSERT_TRUE(app.Click(c.focus));
    }
    // Esc goes to whichever window has the focus, so the case proves nothing until the intended
    // unit has it.
    ASSERT_TRUE(app.WaitFocus(c.focus)) << "focus is on " << UnitName(app.FocusedId());
    ASSERT_TRUE(app.Press(VK_ESCAPE));
    std::optional<DWORD> code = app.WaitExit();
    ASSERT_TRUE(code.has_value()) << "still running after Esc";
    EXPECT_EQ(*code, 0u);
    EXPECT_FALSE(app.ReadConfig().has_value()) << "nothing is saved at close";
  }
}

// The same ending as with Esc, but without any keyboard input, which tells a fault in closing from
// one in key handling.
TEST(CloseTest, CloseMessageEndsTheProgramWithZero) {
  Program app;
  ASSERT_STARTED(app);
  app.Close();
  std::optional<DWORD> code = app.WaitExit();
  ASSERT_TRUE(code.has_value());
  EXPECT_EQ(*code, 0u);
}

// The typing cases are dealt out over these boxes in turn.
const int kIntervalBoxes[] = {Group1IntervalEdit, Group2IntervalEdit, Group3IntervalEdit, Group4IntervalEdit,
                              Group5IntervalEdit};

// Types into an empty interval box, checks what it shows while it has the
// focus and after Tab has taken the focus away.
struct TypingCase {
  // Wide, because it is sent as key input; the two expected texts are compared as bytes read back
  // from the box.
  const wchar_t* typed;
  std::optional<std::string> whileFocused;  // none: the last key is dropped, nothing to wait for
  std::string afterLeaving;
};

// ASSERT returns only from this helper, not from the test, so the caller goes on with its next
// case after a failure.
void TypeAndLeave(const Program& app, int box, const TypingCase& c) {
  // Earlier text has to go first, or the typed characters would mix with it.
  app.SetText(box, "");
  ASSERT_TRUE(app.Click(box));
  ASSERT_TRUE(app.WaitFocus(box)) << "focus is on " << UnitName(app.FocusedId());
  ASSERT_TRUE(app.Type(c.typed));
  // Waits for the expected text, since keys are handled in the other process. When the last key is
  // dropped, the text would already match before that key has been handled, so this check is left
  // out.
  if (c.whileFocused) {
    EXPECT_EQ(app.WaitText(box, *c.whileFocused), *c.whileFocused);
  }
  ASSERT_TRUE(app.Press(VK_TAB));
  // The box rewrites its text when it loses the focus, so the final text is read only after the
  // focus is known to have moved.
  ASSERT_NE(app.WaitFocusChange(box), box) << "Tab left the focus in the box";
  EXPECT_EQ(app.Text(box), c.afterLeaving);
}

TEST(IntervalInputTest, TypingIsFilteredAndLeavingNormalises) {
  // The full-width digit is split from the "2" because a hex escape takes in every hex digit that
  // follows. On leaving, "007" loses its zeros, a zero or a lone "-" empties the box, and numbers
  // outside 32 bits stop at the limits: 99999999999 becomes 2147483647.
  const TypingCase cases[] = {
      {L"a1", "1", "1"},
      {L"1x2y3", "123", "123"},
      {L"1\xFF11" L"2", "12", "12"},  // a full-width digit is no digit
      {L"12\b3", "13", "13"},          // Backspace passes
      {L"-5-3", "-5-3", "-5"},         // "-" anywhere; the number ends at the second one
      {L"0", "0", ""},
      {L"-", "-", ""},
      {L"007", "007", "7"},
      {L"99999999999", "99999999999", "2147483647"},
      {L"-99999999999", "-99999999999", "-2147483648"},
      {L"12ab", std::nullopt, "12"},
  };
  Program app;
  ASSERT_STARTED(app);
  int i = 0;
  for (const TypingCase& c : cases) {
    // The index wraps after five: the first, sixth and eleventh case use Group1IntervalEdit. One
    // program serves them all, since TypeAndLeave clears the box first.
    int box = kIntervalBoxes[i++ % 5];
    SCOPED_TRACE(std::string(UnitName(box)) + " typed " + ToGbk(c.typed));
    TypeAndLeave(app, box, c);
  }
}

TEST(IntervalInputTest, LettersTypedIntoCoordinateBoxesStay) {
  Program app;
  ASSERT_STARTED(app);
  // Coordinate boxes neither filter nor normalise: the same text is expected while typing and
  // after leaving, in contrast to the interval boxes.
  TypeAndLeave(app, Group2XEdit, {L"a1-b", "a1-b", "a1-b"});
}

// Edit boxes take texts of any length: none keeps the control's usual limit
// of 30,000 characters, a long write stays whole and typing goes on past it.
TEST(EditBoxTest, NoBoxStopsAtThirtyThousandCharacters) {
  const int boxes[] = {Group1XEdit, Group1YEdit, Group2XEdit, Group2YEdit, Group3XEdit, Group3YEdit,
                       Group4XEdit, Group4YEdit, Group5XEdit, Group5YEdit, Group1IntervalEdit,
                       Group2IntervalEdit, Group3IntervalEdit, Group4IntervalEdit, Group5IntervalEdit, ElapsedEdit};
  Program app;
  ASSERT_STARTED(app);
  // Asks each box for its limit, which is quick. Only one box is then filled for real.
  for (int box : boxes) EXPECT_GT(SendPlain(app.Unit(box), EM_GETLIMITTEXT), 30000) << UnitName(box);

  // A box this long takes each change slowly under Wine: one box is typed
  // into, and mostly its length is polled.
  const int box = Group2XEdit;
  // Compares only the length, which spares copying the long text out of the program at each check.
  auto waitLength = [&](size_t length) {
    return WaitFor([&] { return SendPlain(app.Unit(box), WM_GETTEXTLENGTH) == LRESULT(length); }, 15000);
  };
  // 40,000 characters lie clearly above the usual limit, so a box that still had it would show a
  // shorter text.
  const std::string written(40000, '7');
  app.SetText(box, written);
  ASSERT_TRUE(waitLength(written.size()));
  // A plain comparison, since ASSERT_EQ would print both 40,000-character strings on failure.
  ASSERT_TRUE(app.Text(box) == written) << "the write did not stay whole";
  ASSERT_TRUE(app.Click(box));
  ASSERT_TRUE(app.WaitFocus(box)) << "focus is on " << UnitName(app.FocusedId());
  // The click may set the caret anywhere in the text; End puts it behind the last character, where
  // "12" is expected.
  ASSERT_TRUE(app.Press(VK_END));
  ASSERT_TRUE(app.Type(L"12"));
  // 40,000 written and 2 typed characters make 40,002.
  EXPECT_TRUE(waitLength(written.size() + 2))
      << "typing left " << SendPlain(app.Unit(box), WM_GETTEXTLENGTH) << " characters";
  EXPECT_TRUE(app.Text(box) == written + "12") << "the typed characters are not at the end";
}

TEST(StartUpTest, BoxesAndKeyNamesComeFromTheSettingsFile) {
  Program app;
  // Covers the different forms an entry can take: a plain value, one with blanks around it, one
  // that is no number, a fraction, an empty one and missing ones. It has to be in place before the
  // program starts.
  app.SeedConfig(
      "[坐标]\r\nx1=123\r\ny1=  456  \r\nx2=abc\r\njg1=1.5\r\njg4=\r\njg9=0.5\r\n"
      "[kai1]\r\nkai1=F5\r\n[kai2]\r\nkai2=F7\r\n");
  ASSERT_STARTED(app);
  struct Case {
    int id;
    const char* text;
  };
  // Blanks around 456 are cut, and "abc" is shown as it stands. The empty entry leaves its box
  // empty, while missing entries give the defaults: -1 for Group2YEdit and 1 for
  // Group2IntervalEdit. The labels keep F1 and F2 although the combos show F5 and F7.
  const Case cases[] = {
      {Group1XEdit, "123"},
      {Group1YEdit, "456"},
      {Group2XEdit, "abc"},
      {Group2YEdit, "-1"},
      {Group1IntervalEdit, "1.5"},
      {Group2IntervalEdit, "1"},
      {Group4XEdit, ""},
      {Group5IntervalEdit, "0.5"},
      {StartHotkeyCombo, "F5"},
      {StopHotkeyCombo, "F7"},
      {StartHotkeyLabel, "快捷键：F1"},
      {StopHotkeyLabel, "快捷键：F2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(UnitName(c.id));
    EXPECT_EQ(app.Text(c.id), c.text);
  }
  // F5 is in the list, but loading it sets only the text and selects no entry.
  EXPECT_EQ(app.ComboSelection(StartHotkeyCombo), CB_ERR);
  EXPECT_EQ(app.Caption(), "一组坐标中有一个负数该组即无效");

  // A loaded fraction keeps its whole part once the box loses the focus.
  for (auto [box, after] : {std::pair{Group1IntervalEdit, "1"}, std::pair{Group5IntervalEdit, ""}}) {
    SCOPED_TRACE(UnitName(box));
    ASSERT_TRUE(app.Click(box));
    ASSERT_TRUE(app.WaitFocus(box));
    ASSERT_TRUE(app.Press(VK_TAB));
    ASSERT_NE(app.WaitFocusChange(box), box);
    // 1.5 is cut to 1. 0.5 is cut to 0, and a zero empties the box, just as a typed "0" does.
    EXPECT_EQ(app.Text(box), after);
  }
}

// Group1ClearLabel lies over part of FollowMouseCheck: where both overlap,
// the label is the window under the pointer and a click leaves the check
// box alone.
TEST(StackingTest, ClickWhereClearLabelCoversCheckBoxGoesToTheLabel) {
  Program app;
  ASSERT_STARTED(app);
  // In Group1Box coordinates the label covers x 138 to 194 and y 61 to 77, the check box x 183 to
  // 215 and y 8 to 98. The point 188, 69 lies in both.
  POINT frame = {188, 69};
  // WindowFromPoint takes screen coordinates; a null target window converts to those.
  MapWindowPoints(app.Unit(Group1Box), nullptr, &frame, 1);
  EXPECT_EQ(WindowFromPoint(frame), app.Unit(Group1ClearLabel));
  ASSERT_TRUE(app.ClickIn(Group1Box, 188, 69));
  // Nothing is expected to change, so there is no condition to wait for. The pause gives a click
  // that wrongly reached the check box time to show.
  Sleep(300);
  EXPECT_EQ(app.CheckState(FollowMouseCheck), BST_UNCHECKED);
  // Beside the label the same click does reach the check box.
  ASSERT_TRUE(app.ClickIn(Group1Box, 205, 40));
  EXPECT_TRUE(WaitFor([&] { return app.CheckState(FollowMouseCheck) == BST_CHECKED; }, 2000));
}

}  // namespace
}  // namespace e2e
