/*
 * Compares the window's unit table with expectations written out by hand: geometry, texts,
 * colours, containers, bound events, focus order and combo items. The units of the five click
 * groups are listed as cells, each joining a group number to a shared role, and the remaining
 * units as full rows. Tests look each unit up by its name and compare field by field, with
 * ExpectSet() covering the properties that a role has in common. Another test checks that both
 * lists together name the whole table, so a unit added to the layout has to be added here too.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/units.h"

namespace {

// Linear search by identifier. An unknown name gives null, which callers must assert on before
// they use the pointer. The first match wins, so the lookup relies on names being unique, which
// NamesAreUnique checks.
const UnitDef* Find(const std::string& name) {
  for (const UnitDef& u : Layout())
    if (name == u.name) return &u;
  return nullptr;
}

// The main window is not in the table and UnitOf() ends the process for it, so its name is
// supplied here. Containers can then be compared as text, and failures show names instead of
// numbers.
std::string NameOf(U id) { return id == U::MainWindow ? "MainWindow" : UnitOf(id).name; }

constexpr int32_t kBlack = Rgb(0, 0, 0);
constexpr int32_t kWhite = Rgb(255, 255, 255);

// The property sets that most units share.
enum class Set { CoordinateBox, IntervalBox, PlainLabel, ClearLabel, LeftRadio, RightRadio, Frame, Timer, KeyCombo };

// The face is turned into a std::string so that the characters are compared and not the pointers.
void ExpectFont(const UnitDef& u, int height, int weight, const std::string& face) {
  EXPECT_EQ(u.font.height, height) << u.name;
  EXPECT_EQ(u.font.weight, weight) << u.name;
  EXPECT_EQ(std::string(u.font.face), face) << u.name;
}

// Checks what the units of a set have in common and leaves their position to the tables. Similar
// sets share a case and differ by one flag, so a change inside such a case touches both sets.
void ExpectSet(const UnitDef& u, Set set) {
  SCOPED_TRACE(u.name);
  switch (set) {
    case Set::CoordinateBox:
    case Set::IntervalBox: {
      // One flag decides four differences: an interval box has another text colour, has
      // integerInput and spin set, and starts at "1", while a coordinate box starts empty.
      const bool interval = set == Set::IntervalBox;
      EXPECT_EQ(u.kind, UnitKind::EditBox);
      EXPECT_TRUE(u.clientEdge);
      EXPECT_EQ(u.backColor, kWhite);
      EXPECT_EQ(u.textColor, interval ? Rgb(255, 80, 128) : Rgb(0, 0, 255));
      EXPECT_EQ(u.align, Align::Center);
      EXPECT_FALSE(u.wrap);
      EXPECT_TRUE(u.tabStop);
      EXPECT_EQ(u.integerInput, interval);
      EXPECT_EQ(u.spin, interval);
      EXPECT_EQ(std::string(u.text), interval ? "1" : "");
      break;
    }
    case Set::PlainLabel:
    case Set::ClearLabel: {
      // Of these two sets only the clear label has the hand cursor, and its text and font are the
      // same in each group. The text of a plain label depends on its role, so the cell supplies
      // it.
      const bool clear = set == Set::ClearLabel;
      EXPECT_EQ(u.kind, UnitKind::Label);
      EXPECT_EQ(u.textColor, kBlack);
      EXPECT_EQ(u.backColor, kNoColor);
      EXPECT_EQ(u.align, Align::Left);
      EXPECT_FALSE(u.wrap);
      EXPECT_FALSE(u.tabStop);
      EXPECT_FALSE(u.clientEdge);
      EXPECT_EQ(u.handCursor, clear);
      if (clear) {
        EXPECT_EQ(std::string(u.text), "负数无效");
        ExpectFont(u, 13, 400, "");
      }
      break;
    }
    case Set::LeftRadio:
    case Set::RightRadio: {
      // The left radio starts checked and the right one does not, so each group begins with
      // exactly one choice made.
      const bool left = set == Set::LeftRadio;
      EXPECT_EQ(u.kind, UnitKind::RadioBox);
      EXPECT_EQ(std::string(u.text), left ? "左击" : "右击");
      EXPECT_EQ(u.checked, left);
      EXPECT_EQ(u.textColor, kBlack);
      EXPECT_EQ(u.align, Align::Left);
      EXPECT_TRUE(u.tabStop);
      break;
    }
    case Set::Frame:
      EXPECT_EQ(u.kind, UnitKind::GroupBox);
      EXPECT_EQ(u.container, U::MainWindow);
      EXPECT_EQ(std::string(u.text), "");
      EXPECT_FALSE(u.tabStop);
      break;
    // A timer has no place on screen, so its geometry is all zero, yet it belongs to the main
    // window and has an order number like any other unit.
    case Set::Timer:
      EXPECT_EQ(u.kind, UnitKind::Timer);
      EXPECT_EQ(u.container, U::MainWindow);
      EXPECT_EQ(u.left, 0);
      EXPECT_EQ(u.top, 0);
      EXPECT_EQ(u.width, 0);
      EXPECT_EQ(u.height, 0);
      EXPECT_FALSE(u.tabStop);
      break;
    // Position and initial text differ between the two combo boxes, so kOtherUnits holds those.
    case Set::KeyCombo:
      EXPECT_EQ(u.kind, UnitKind::ComboBox);
      EXPECT_TRUE(u.comboItems);
      EXPECT_TRUE(u.tabStop);
      EXPECT_EQ(u.height, 20);
      break;
  }
}

// One cell of the click-group table: identifier pattern, layout name, order
// number, geometry, and whether the unit sits in its group's frame.
struct Role {
  const char* pattern;  // '#' stands for the group number
  Set set;
};
// Twelve roles, one for each part of a click group. The cells point at them, and with five groups
// that makes 12 x 5 = 60 cells, the number that ClickGroupsFollowTheirPattern ends on.
const Role kBox{"Group#Box", Set::Frame};
const Role kXLabel{"Group#XLabel", Set::PlainLabel};
const Role kXEdit{"Group#XEdit", Set::CoordinateBox};
const Role kYLabel{"Group#YLabel", Set::PlainLabel};
const Role kYEdit{"Group#YEdit", Set::CoordinateBox};
const Role kIntervalLabel{"Group#IntervalLabel", Set::PlainLabel};
const Role kIntervalEdit{"Group#IntervalEdit", Set::IntervalBox};
const Role kSecondsLabel{"Group#SecondsLabel", Set::PlainLabel};
const Role kClearLabel{"Group#ClearLabel", Set::ClearLabel};
const Role kLeftRadio{"Group#LeftRadio", Set::LeftRadio};
const Role kRightRadio{"Group#RightRadio", Set::RightRadio};
const Role kTimer{"Timer#", Set::Timer};

struct GroupCell {
  int group;
  const Role* role;
  const char* layoutName;
  int order;
  int left, top, width, height;
  // True when the container is the frame of the unit's own group, false when it is the main
  // window. The frames themselves have false.
  bool inFrame;
  const char* text;
};

// Sorted by role and then by group; the order numbers have to be written out because no rule gives
// them: group 1 has its clear label at 2 and its frame at 74. The radios sit in their frame in
// each group, but the clear label does so only in group 1. The seconds label of group 1 ends in a
// space that the other four lack, and the comparison is exact.
const GroupCell kGroupCells[] = {
    {1, &kBox, "分组框1", 74, 2, 86, 218, 114, false, ""},
    {2, &kBox, "分组框2", 75, 8, 201, 208, 103, false, ""},
    {3, &kBox, "分组框5", 55, 8, 305, 208, 103, false, ""},
    {4, &kBox, "分组框7", 25, 217, 202, 208, 103, false, ""},
    {5, &kBox, "分组框8", 14, 216, 306, 208, 103, false, ""},
    {1, &kXLabel, "标签X", 68, 3, 99, 69, 24, false, "屏幕X坐标："},
    {2, &kXLabel, "标签X1", 59, 12, 213, 66, 24, false, "屏幕X坐标："},
    {3, &kXLabel, "标签X2", 52, 12, 316, 66, 24, false, "屏幕X坐标："},
    {4, &kXLabel, "标签X3", 22, 221, 213, 67, 24, false, "屏幕X坐标："},
    {5, &kXLabel, "标签X4", 11, 220, 317, 68, 24, false, "屏幕X坐标："},
    {1, &kXEdit, "编辑框2", 67, 71, 97, 59, 24, false, ""},
    {2, &kXEdit, "编辑框5", 61, 85, 213, 59, 24, false, ""},
    {3, &kXEdit, "编辑框7", 54, 85, 316, 59, 24, false, ""},
    {4, &kXEdit, "编辑框13", 24, 294, 213, 59, 24, false, ""},
    {5, &kXEdit, "编辑框16", 13, 293, 317, 59, 24, false, ""},
    {1, &kYLabel, "标签Y", 69, 2, 131, 70, 24, false, "屏幕Y坐标："},
    {2, &kYLabel, "标签Y1", 58, 12, 245, 66, 24, false, "屏幕Y坐标："},
    {3, &kYLabel, "标签Y2", 51, 12, 348, 66, 24, false, "屏幕Y坐标："},
    {4, &kYLabel, "标签Y3", 21, 220, 245, 68, 24, false, "屏幕Y坐标："},
    {5, &kYLabel, "标签Y4", 10, 220, 349, 68, 24, false, "屏幕Y坐标："},
    {1, &kYEdit, "编辑框3", 66, 71, 132, 59, 24, false, ""},
    {2, &kYEdit, "编辑框6", 60, 85, 245, 59, 24, false, ""},
    {3, &kYEdit, "编辑框8", 53, 85, 348, 59, 24, false, ""},
    {4, &kYEdit, "编辑框12", 23, 294, 245, 59, 24, false, ""},
    {5, &kYEdit, "编辑框15", 12, 293, 349, 59, 24, false, ""},
    {1, &kIntervalLabel, "标签7", 37, 7, 162, 64, 24, false, "间隔时间："},
    {2, &kIntervalLabel, "标签9", 33, 17, 276, 60, 24, false, "间隔时间："},
    {3, &kIntervalLabel, "标签11", 30, 16, 376, 61, 24, false, "间隔时间："},
    {4, &kIntervalLabel, "标签2", 17, 225, 273, 60, 24, false, "间隔时间："},
    {5, &kIntervalLabel, "标签15", 6, 225, 377, 61, 24, false, "间隔时间："},
    {1, &kIntervalEdit, "编辑框9", 38, 71, 164, 50, 24, false, "1"},
    {2, &kIntervalEdit, "编辑框10", 34, 85, 274, 50, 24, false, "1"},
    {3, &kIntervalEdit, "编辑框11", 31, 85, 376, 50, 24, false, "1"},
    {4, &kIntervalEdit, "编辑框1", 18, 294, 273, 50, 24, false, "1"},
    {5, &kIntervalEdit, "编辑框14", 7, 293, 377, 50, 24, false, "1"},
    {1, &kSecondsLabel, "标签8", 36, 146, 169, 38, 16, false, "秒 ① "},
    {2, &kSecondsLabel, "标签10", 35, 161, 278, 39, 16, false, "秒 ②"},
    {3, &kSecondsLabel, "标签12", 32, 161, 382, 39, 16, false, "秒 ③"},
    {4, &kSecondsLabel, "标签13", 19, 370, 279, 46, 16, false, "秒 ④"},
    {5, &kSecondsLabel, "标签16", 8, 369, 381, 47, 16, false, "秒 ⑤"},
    {1, &kClearLabel, "标签4", 2, 138, 61, 56, 16, true, "负数无效"},
    {2, &kClearLabel, "标签5", 41, 152, 257, 59, 16, false, "负数无效"},
    {3, &kClearLabel, "标签6", 40, 152, 360, 59, 16, false, "负数无效"},
    {4, &kClearLabel, "标签14", 20, 360, 257, 58, 16, false, "负数无效"},
    {5, &kClearLabel, "标签17", 9, 360, 361, 60, 16, false, "负数无效"},
    {1, &kLeftRadio, "单选框1", 48, 129, 18, 61, 16, true, "左击"},
    {2, &kLeftRadio, "单选框3", 44, 145, 20, 55, 16, true, "左击"},
    {3, &kLeftRadio, "单选框5", 46, 146, 18, 54, 16, true, "左击"},
    {4, &kLeftRadio, "单选框10", 27, 144, 18, 55, 16, true, "左击"},
    {5, &kLeftRadio, "单选框12", 16, 145, 18, 55, 16, true, "左击"},
    {1, &kRightRadio, "单选框2", 47, 129, 38, 61, 16, true, "右击"},
    {2, &kRightRadio, "单选框4", 43, 145, 39, 56, 16, true, "右击"},
    {3, &kRightRadio, "单选框6", 45, 146, 38, 62, 16, true, "右击"},
    {4, &kRightRadio, "单选框9", 26, 144, 38, 55, 16, true, "右击"},
    {5, &kRightRadio, "单选框11", 15, 145, 38, 55, 16, true, "右击"},
    {1, &kTimer, "时钟1", 62, 0, 0, 0, 0, false, ""},
    {2, &kTimer, "时钟2", 29, 0, 0, 0, 0, false, ""},
    {3, &kTimer, "时钟3", 28, 0, 0, 0, 0, false, ""},
    {4, &kTimer, "时钟4", 5, 0, 0, 0, 0, false, ""},
    {5, &kTimer, "时钟5", 4, 0, 0, 0, 0, false, ""},
};

// Puts the group number in place of '#': "Group#XEdit" with group 3 gives "Group3XEdit", and
// "Timer#" gives "Timer3". A pattern without '#' would make find() return npos and replace() throw
// std::out_of_range.
std::string Identifier(const GroupCell& c) {
  std::string name = c.role->pattern;
  name.replace(name.find('#'), 1, std::to_string(c.group));
  return name;
}

// The units outside the click groups.
struct OtherUnit {
  int order;
  const char* layoutName;
  const char* name;
  UnitKind kind;
  // Held as a name because the main window has no UnitDef; NameOf() brings the unit's container
  // into the same form.
  const char* container;
  int left, top, width, height;
  const char* text;
  int32_t textColor, visitedColor, hoverColor;
  FontSpec font;
  Align align;
  bool wrap, tabStop, handCursor;
};

// A shorter spelling of kNoColor for the three colour columns.
constexpr int32_t kNone = kNoColor;
// Shared by the rows that have no font of their own; 400 is the normal weight in Windows font
// terms.
constexpr FontSpec kDefaultFont{0, 400, ""};

// Seventeen rows sorted by order number; with the 60 cells they make the 77 units of the table.
// Left and top may be negative, as for CoordHintLink at -11 and ElapsedRowBox at -3. Texts are
// compared exactly, line breaks included.
const OtherUnit kOtherUnits[] = {
    {1, "超级链接框1", "CoordHintLink", UnitKind::HyperLinker, "MainWindow", -11, 432, 440, 32,
     "不知道坐标值?可将鼠标移到需要点击的地方同时按下Ctrl键和数字1键", Rgb(0, 128, 0), Rgb(128, 0, 0),
     Rgb(255, 0, 255), {13, 400, ""}, Align::Center, false, false, true},
    {3, "选择框1", "FollowMouseCheck", UnitKind::CheckBox, "Group1Box", 183, 8, 32, 90,
     "不\r\n\r\n定\r\n\r\n坐\r\n\r\n标", Rgb(255, 0, 0), kNone, kNone, {12, 400, ""}, Align::Left, false,
     true, false},
    {39, "按钮1", "LoadSettingsButton", UnitKind::Button, "MainWindow", 352, 165, 68, 34, "读取参数", kNone,
     kNone, kNone, kDefaultFont, Align::Center, false, true, false},
    {42, "标签3", "HotkeyHintLabel", UnitKind::Label, "MainWindow", 224, 88, 200, 64,
     "非点击状态可随时锁定当前鼠标所在位置坐标,热键:\r\nCtrl+1 Ctrl+2 Ctrl+3 Ctrl+4 Ctrl+5", Rgb(255, 0, 255),
     kNone, kNone, {14, 400, "宋体"}, Align::Left, true, false, false},
    {49, "组合框2", "StopHotkeyCombo", UnitKind::ComboBox, "MainWindow", 266, 64, 56, 20, "F2", kBlack, kNone,
     kNone, kDefaultFont, Align::Left, false, true, false},
    {50, "组合框1", "StartHotkeyCombo", UnitKind::ComboBox, "HotkeyRowBox", 58, 27, 56, 20, "F1", kBlack,
     kNone, kNone, kDefaultFont, Align::Left, false, true, false},
    {56, "超级链接框2", "MakerLink", UnitKind::HyperLinker, "MainWindow", 32, 413, 320, 19,
     "欢迎定制各类收费软件 Quarvel出品必属佳品", Rgb(0, 0, 255), Rgb(128, 0, 0), Rgb(255, 0, 255), kDefaultFont,
     Align::Center, false, false, true},
    {57, "按钮复位1", "SaveSettingsButton", UnitKind::Button, "MainWindow", 221, 165, 75, 34, "保存参数",
     kNone, kNone, kNone, kDefaultFont, Align::Center, false, true, false},
    {63, "时钟计时", "ElapsedTimer", UnitKind::Timer, "MainWindow", 0, 0, 0, 0, "", kNone, kNone, kNone,
     kDefaultFont, Align::Left, false, false, false},
    {64, "编辑框4", "ElapsedEdit", UnitKind::EditBox, "MainWindow", 147, 9, 192, 24, "000分00秒", kBlack,
     kNone, kNone, kDefaultFont, Align::Center, false, true, false},
    {65, "标签1", "ElapsedLabel", UnitKind::Label, "MainWindow", 78, 9, 64, 24, "计时开始", kBlack, kNone,
     kNone, kDefaultFont, Align::Center, false, false, false},
    {70, "标签F2", "StopHotkeyLabel", UnitKind::Label, "MainWindow", 251, 44, 116, 18, "快捷键：F2",
     Rgb(0, 0, 255), kNone, kNone, {14, 700, "宋体"}, Align::Left, false, false, false},
    {71, "标签F1", "StartHotkeyLabel", UnitKind::Label, "MainWindow", 91, 43, 118, 18, "快捷键：F1",
     Rgb(255, 0, 0), kNone, kNone, {14, 700, "宋体"}, Align::Left, false, false, false},
    {72, "按钮开始", "StartButton", UnitKind::Button, "MainWindow", 49, 50, 40, 32, "开始", kNone, kNone,
     kNone, {12, 700, "宋体"}, Align::Center, false, true, false},
    {73, "按钮结束", "StopButton", UnitKind::Button, "MainWindow", 209, 50, 40, 32, "停止", kNone, kNone,
     kNone, {12, 700, "宋体"}, Align::Center, false, true, false},
    {76, "分组框3", "HotkeyRowBox", UnitKind::GroupBox, "MainWindow", 46, 36, 324, 50, "", kNone, kNone,
     kNone, kDefaultFont, Align::Left, false, false, false},
    {77, "分组框4", "ElapsedRowBox", UnitKind::GroupBox, "MainWindow", 64, -3, 283, 40, "", kNone, kNone,
     kNone, kDefaultFont, Align::Left, false, false, false},
};

// Every handler the window binds, by unit and event.
const std::map<std::string, uint32_t> kBindings = {
    {"SaveSettingsButton", Bit(Ev::Clicked)},
    {"LoadSettingsButton", Bit(Ev::Clicked)},
    {"StartButton", Bit(Ev::Clicked)},
    {"StopButton", Bit(Ev::Clicked)},
    {"ElapsedTimer", Bit(Ev::Tick)},
    {"Timer1", Bit(Ev::Tick)},
    {"Timer2", Bit(Ev::Tick)},
    {"Timer3", Bit(Ev::Tick)},
    {"Timer4", Bit(Ev::Tick)},
    {"Timer5", Bit(Ev::Tick)},
    {"ElapsedLabel", Bit(Ev::Feedback)},
    {"StartHotkeyCombo", Bit(Ev::SelectionMade)},
    {"StopHotkeyCombo", Bit(Ev::SelectionMade)},
    {"FollowMouseCheck", Bit(Ev::Clicked)},
    {"Group1XEdit", Bit(Ev::ContentChanged)},
    {"Group1YEdit", Bit(Ev::ContentChanged)},
    {"Group1IntervalEdit", Bit(Ev::SpinPressed)},
    {"Group2IntervalEdit", Bit(Ev::SpinPressed)},
    {"Group3IntervalEdit", Bit(Ev::SpinPressed)},
    {"Group4IntervalEdit", Bit(Ev::SpinPressed)},
    {"Group5IntervalEdit", Bit(Ev::SpinPressed)},
    {"Group1ClearLabel", Bit(Ev::LeftButtonDown)},
    {"Group2ClearLabel", Bit(Ev::LeftButtonDown)},
    {"Group3ClearLabel", Bit(Ev::LeftButtonDown)},
    {"Group4ClearLabel", Bit(Ev::LeftButtonDown)},
    {"Group5ClearLabel", Bit(Ev::LeftButtonDown)},
    {"HotkeyHintLabel", Bit(Ev::LeftButtonDown)},
};

// The 33 units with a tab stop, in the order Tab visits them: five in each click group and eight
// others. They run down the order numbers, from StopButton (73) and StartButton (72) to
// FollowMouseCheck (3), so a new stop belongs at the place its number gives it. The first and last
// entries are also the points where NoStopEntersAtTheEnds expects focus to enter.
const std::vector<U> kFocusCycle = {
    U::StopButton,         U::StartButton,        U::Group1XEdit,        U::Group1YEdit,
    U::ElapsedEdit,        U::Group2XEdit,        U::Group2YEdit,        U::SaveSettingsButton,
    U::Group3XEdit,        U::Group3YEdit,        U::StartHotkeyCombo,   U::StopHotkeyCombo,
    U::Group1LeftRadio,    U::Group1RightRadio,   U::Group3LeftRadio,    U::Group3RightRadio,
    U::Group2LeftRadio,    U::Group2RightRadio,   U::LoadSettingsButton, U::Group1IntervalEdit,
    U::Group2IntervalEdit, U::Group3IntervalEdit, U::Group4LeftRadio,    U::Group4RightRadio,
    U::Group4XEdit,        U::Group4YEdit,        U::Group4IntervalEdit, U::Group5LeftRadio,
    U::Group5RightRadio,   U::Group5XEdit,        U::Group5YEdit,        U::Group5IntervalEdit,
    U::FollowMouseCheck,
};

// Index i holds order number i + 1. Addresses are compared, so Layout() has to give a view of the
// same storage that UnitOf() returns references into; a copy of the units would fail here.
TEST(Layout, HoldsEachOrderNumberOnceInOrder) {
  const auto table = Layout();
  // Asserted first because the loop indexes the table up to kUnitCount.
  ASSERT_EQ(table.size(), static_cast<size_t>(kUnitCount));
  for (int i = 0; i < kUnitCount; ++i) {
    EXPECT_EQ(OrderOf(table[i].id), i + 1);
    EXPECT_EQ(&UnitOf(static_cast<U>(i + 1)), &table[i]);
  }
}

// The second member of insert()'s result is false when the name was already in the set, so the
// failure is reported at the repeated unit.
TEST(Layout, NamesAreUnique) {
  std::set<std::string> layoutNames, names;
  for (const UnitDef& u : Layout()) {
    EXPECT_TRUE(layoutNames.insert(u.layoutName).second) << u.layoutName;
    EXPECT_TRUE(names.insert(u.name).second) << u.name;
  }
}

// Nesting is at most two deep: a unit sits in the window or in a group box, and that group box
// sits in the window.
TEST(Layout, ContainersAreTheWindowOrAFrame) {
  for (const UnitDef& u : Layout()) {
    // Has to be skipped, since UnitOf() cannot be asked for the main window.
    if (u.container == U::MainWindow) continue;
    EXPECT_EQ(UnitOf(u.container).kind, UnitKind::GroupBox) << u.name;
    EXPECT_EQ(UnitOf(u.container).container, U::MainWindow) << u.name;
  }
}

TEST(Layout, ClickGroupsFollowTheirPattern) {
  std::set<std::string> seen;
  for (const GroupCell& c : kGroupCells) {
    const std::string name = Identifier(c);
    SCOPED_TRACE(name);
    const UnitDef* u = Find(name);
    // Ends the test here instead of dereferencing null below; the cells after a missing one are
    // then not checked.
    ASSERT_NE(u, nullptr);
    seen.insert(name);
    EXPECT_EQ(OrderOf(u->id), c.order);
    EXPECT_EQ(std::string(u->layoutName), c.layoutName);
    EXPECT_EQ(u->left, c.left);
    EXPECT_EQ(u->top, c.top);
    EXPECT_EQ(u->width, c.width);
    EXPECT_EQ(u->height, c.height);
    EXPECT_EQ(std::string(u->text), c.text);
    const std::string frame = "Group" + std::to_string(c.group) + "Box";
    // For the clear label of group 1 this expects Group1Box, for that of group 2 MainWindow.
    EXPECT_EQ(NameOf(u->container), c.inFrame ? frame : "MainWindow");
    ExpectSet(*u, c.role->set);
  }
  // A set ignores repeats, so a cell entered twice in place of another would leave 59.
  EXPECT_EQ(seen.size(), 60u);
}

TEST(Layout, OtherUnitsMatchTheirRows) {
  for (const OtherUnit& o : kOtherUnits) {
    SCOPED_TRACE(o.name);
    const UnitDef* u = Find(o.name);
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(OrderOf(u->id), o.order);
    EXPECT_EQ(std::string(u->layoutName), o.layoutName);
    EXPECT_EQ(u->kind, o.kind);
    EXPECT_EQ(NameOf(u->container), o.container);
    EXPECT_EQ(u->left, o.left);
    EXPECT_EQ(u->top, o.top);
    EXPECT_EQ(u->width, o.width);
    EXPECT_EQ(u->height, o.height);
    EXPECT_EQ(std::string(u->text), o.text);
    EXPECT_EQ(u->textColor, o.textColor);
    EXPECT_EQ(u->visitedColor, o.visitedColor);
    EXPECT_EQ(u->hoverColor, o.hoverColor);
    // Each row has its font checked, whereas ExpectSet() looks at the font of the clear labels
    // only.
    ExpectFont(*u, o.font.height, o.font.weight, o.font.face);
    EXPECT_EQ(u->align, o.align);
    EXPECT_EQ(u->wrap, o.wrap);
    EXPECT_EQ(u->tabStop, o.tabStop);
    EXPECT_EQ(u->handCursor, o.handCursor);
  }
}

// These units have a row in kOtherUnits as well. What is added here are fields the rows do not
// hold, such as comboItems for the combo boxes and clientEdge, integerInput and spin for
// ElapsedEdit.
TEST(Layout, SharedPropertySetsOfOtherUnits) {
  ExpectSet(UnitOf(U::StartHotkeyCombo), Set::KeyCombo);
  ExpectSet(UnitOf(U::StopHotkeyCombo), Set::KeyCombo);
  ExpectSet(UnitOf(U::ElapsedTimer), Set::Timer);
  ExpectSet(UnitOf(U::HotkeyRowBox), Set::Frame);
  ExpectSet(UnitOf(U::ElapsedRowBox), Set::Frame);
  // A coordinate box apart from its black text.
  const UnitDef& elapsed = UnitOf(U::ElapsedEdit);
  EXPECT_EQ(elapsed.backColor, kWhite);
  EXPECT_TRUE(elapsed.clientEdge);
  EXPECT_FALSE(elapsed.integerInput);
  EXPECT_FALSE(elapsed.spin);
  // The combo boxes are the only ones that carry the key items.
  for (const UnitDef& u : Layout())
    EXPECT_EQ(u.comboItems, u.kind == UnitKind::ComboBox) << u.name;
}

// Works both ways: each layout name must be listed, and equal sizes rule out a listed name that
// the layout lacks. The second part relies on the layout's names being unique.
TEST(Layout, EveryUnitIsInOneOfTheTables) {
  std::set<std::string> listed;
  for (const GroupCell& c : kGroupCells) listed.insert(Identifier(c));
  for (const OtherUnit& o : kOtherUnits) listed.insert(o.name);
  for (const UnitDef& u : Layout()) EXPECT_EQ(listed.count(u.name), 1u) << u.name;
  EXPECT_EQ(listed.size(), static_cast<size_t>(kUnitCount));
}

// Compares whole masks, not single bits: a unit must have its bound events and no further ones,
// and a unit absent from kBindings must have an empty mask. A new handler therefore needs both its
// bit in the layout and its entry in kBindings.
TEST(Layout, OnlyTheBoundEventsAreInTheMasks) {
  for (const UnitDef& u : Layout()) {
    const auto it = kBindings.find(u.name);
    EXPECT_EQ(u.events, it == kBindings.end() ? 0u : it->second) << u.name;
  }
}

// Spells the texts as bytes, so the expected side does not depend on the character set this file
// is compiled with, as the plain literals in the tables do. In the hotkey label three Chinese
// characters take two bytes each, the full-width colon is A3 BA, and F1 is 46 31. F and 1 are
// written as escapes because a hex escape takes in each hex digit that follows it, so \xBAF1 would
// be read as one number.
TEST(Layout, TextsAreGbkBytes) {
  const struct {
    U id;
    std::string bytes;
  } cases[] = {
      {U::StartHotkeyLabel, "\xBF\xEC\xBD\xDD\xBC\xFC\xA3\xBA\x46\x31"},
      {U::Group1SecondsLabel, "\xC3\xEB\x20\xA2\xD9\x20"},
      {U::Group1ClearLabel, "\xB8\xBA\xCA\xFD\xCE\xDE\xD0\xA7"},
      {U::FollowMouseCheck, "\xB2\xBB\r\n\r\n\xB6\xA8\r\n\r\n\xD7\xF8\r\n\r\n\xB1\xEA"},
      {U::Group5LeftRadio, "\xD7\xF3\xBB\xF7"},
  };
  for (const auto& c : cases) EXPECT_EQ(std::string(UnitOf(c.id).text), c.bytes) << UnitOf(c.id).name;
  // This text has an ASCII colon, unlike the full-width one of the hotkey labels, and breaks its
  // line with CR LF.
  const std::string hint = UnitOf(U::HotkeyHintLabel).text;
  EXPECT_NE(hint.find(":\r\nCtrl+1 "), std::string::npos);
}

// The argument false means forward. The modulo closes the ring: index 32, FollowMouseCheck, leads
// to 33 % 33 = 0, StopButton.
TEST(FocusCycle, TabRunsThroughTheStopsAndWraps) {
  const size_t n = kFocusCycle.size();
  for (size_t i = 0; i < n; ++i)
    EXPECT_EQ(NameOf(NextTabStop(kFocusCycle[i], false)), NameOf(kFocusCycle[(i + 1) % n]))
        << "from " << NameOf(kFocusCycle[i]);
}

// Adding n before taking 1 away keeps the unsigned index from wrapping below zero: i = 0 gives (0
// + 33 - 1) % 33 = 32.
TEST(FocusCycle, ShiftTabRunsBackAndWraps) {
  const size_t n = kFocusCycle.size();
  for (size_t i = 0; i < n; ++i)
    EXPECT_EQ(NameOf(NextTabStop(kFocusCycle[i], true)), NameOf(kFocusCycle[(i + n - 1) % n]))
        << "from " << NameOf(kFocusCycle[i]);
}

// From a unit that is no tab stop, or from the window itself, Tab goes to the first stop and
// Shift+Tab to the last.
TEST(FocusCycle, NoStopEntersAtTheEnds) {
  const std::set<U> stops(kFocusCycle.begin(), kFocusCycle.end());
  std::vector<U> others = {U::MainWindow};
  for (const UnitDef& u : Layout())
    if (!stops.count(u.id)) others.push_back(u.id);
  // The window plus 77 units less 33 stops leaves 45 starting points. The count would be off if
  // the cycle named something that is not in the layout.
  ASSERT_EQ(others.size(), static_cast<size_t>(kUnitCount) + 1 - stops.size());
  for (U from : others) {
    EXPECT_EQ(NextTabStop(from, false), U::StopButton) << NameOf(from);
    EXPECT_EQ(NextTabStop(from, true), U::FollowMouseCheck) << NameOf(from);
  }
}

// The value is 112 + index for 0 to 6. Any other index tried gives an empty text and -1, including
// the -1 that means no selection; NoSelectionPassesMinusOneOn expects that pair to reach the
// config.
TEST(ComboItems, KeysF1ToF7AndNothingOutside) {
  const struct {
    int index;
    const char* text;
    int value;
  } cases[] = {
      {-1, "", -1}, {0, "F1", 112}, {1, "F2", 113}, {2, "F3", 114}, {3, "F4", 115},
      {4, "F5", 116}, {5, "F6", 117}, {6, "F7", 118}, {7, "", -1},  {1000, "", -1},
  };
  // Both boxes offer the same seven keys, so one table serves for both.
  for (U combo : {U::StartHotkeyCombo, U::StopHotkeyCombo})
    for (const auto& c : cases) {
      EXPECT_EQ(ComboItemText(combo, c.index), c.text) << NameOf(combo) << " " << c.index;
      EXPECT_EQ(ComboItemValue(combo, c.index), c.value) << NameOf(combo) << " " << c.index;
    }
}

// UnitOf() ends the process for the main window instead of returning a unit, which is why NameOf()
// and ContainersAreTheWindowOrAFrame deal with that id first. The suite has its own name because
// googletest runs suites ending in DeathTest before the others.
TEST(LayoutDeathTest, TheWindowIsNoUnitOfTheTable) {
  EXPECT_DEATH(UnitOf(U::MainWindow), "");
}

}  // namespace
