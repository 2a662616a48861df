// The main window's units as one constant table. Entries are written in
// groups that read well; Arrange() files each one under its order number.
#include "core/units.h"

#include <array>
#include <cstdlib>

namespace {

constexpr int32_t kBlack = Rgb(0, 0, 0);
constexpr int32_t kWhite = Rgb(255, 255, 255);
constexpr int32_t kBlue = Rgb(0, 0, 255);
constexpr int32_t kRed = Rgb(255, 0, 0);
constexpr int32_t kMagenta = Rgb(255, 0, 255);
constexpr int32_t kVisitedLink = Rgb(128, 0, 0);
constexpr int32_t kIntervalText = Rgb(255, 80, 128);

// Container of the units placed straight on the window. Units inside a group box give their
// position relative to that box: StartHotkeyCombo at 58, 27 in HotkeyRowBox at 46, 36 lands at
// 104, 63, level with StopHotkeyCombo, which is placed on the window at top 64.
constexpr U W = U::MainWindow;

// The base of the other builders. Fields not named here keep the defaults of UnitDef, and the
// callers then change their own copy. The designated initialisers must follow the order in which
// UnitDef declares its fields.
constexpr UnitDef Unit(U id, const char* layoutName, const char* name, UnitKind kind, U container,
                       int left, int top, int width, int height, const char* text) {
  return UnitDef{.id = id, .layoutName = layoutName, .name = name, .kind = kind,
                 .container = container, .left = left, .top = top, .width = width,
                 .height = height, .text = text};
}

// Replaces the whole event mask instead of adding to it, so wrapping a unit that is already bound
// loses its earlier events. Wrapping an IntervalBox again, for example, would drop SpinPressed. A
// unit with two events needs both bits in one call.
constexpr UnitDef Bound(UnitDef u, uint32_t events) {
  u.events = events;
  return u;
}

// Leaves the event mask alone: only the two boxes of group 1 are wrapped in Bound for
// ContentChanged, the other groups use the plain result. IntervalBox and ElapsedEdit also start
// from this look, so a change here reaches them too.
constexpr UnitDef CoordBox(U id, const char* layoutName, const char* name,
                           int left, int top, int width, int height) {
  UnitDef u = Unit(id, layoutName, name, UnitKind::EditBox, W, left, top, width, height, "");
  u.textColor = kBlue;
  u.backColor = kWhite;
  u.align = Align::Center;
  u.tabStop = true;
  u.clientEdge = true;
  return u;
}

// Starts from CoordBox and overrides the text and its colour afterwards; background, alignment,
// border and tab stop are inherited. The initial "1" gives each group an interval before anything
// is loaded or typed.
constexpr UnitDef IntervalBox(U id, const char* layoutName, const char* name,
                              int left, int top, int width, int height) {
  UnitDef u = CoordBox(id, layoutName, name, left, top, width, height);
  u.text = "1";
  u.textColor = kIntervalText;
  u.integerInput = true;
  u.spin = true;
  return Bound(u, Bit(Ev::SpinPressed));
}

constexpr UnitDef PlainLabel(U id, const char* layoutName, const char* name, U container,
                             int left, int top, int width, int height, const char* text) {
  UnitDef u = Unit(id, layoutName, name, UnitKind::Label, container, left, top, width, height, text);
  u.textColor = kBlack;
  return u;
}

// Built on PlainLabel, so the text is black. The container is a parameter because the label of
// group 1 sits inside its frame while those of groups 2 to 5 sit on the window, with window
// coordinates.
constexpr UnitDef ClearLabel(U id, const char* layoutName, const char* name, U container,
                             int left, int top, int width, int height) {
  UnitDef u = PlainLabel(id, layoutName, name, container, left, top, width, height, "负数无效");
  u.font = FontSpec{13, 400, ""};
  u.handCursor = true;
  return Bound(u, Bit(Ev::LeftButtonDown));
}

// Both radios of a click group must name the same box, which is what sets them apart from the
// pairs of the other groups.
constexpr UnitDef Radio(U id, const char* layoutName, const char* name, U box,
                        int left, int top, int width, int height, const char* text, bool checked) {
  UnitDef u = Unit(id, layoutName, name, UnitKind::RadioBox, box, left, top, width, height, text);
  u.textColor = kBlack;
  u.tabStop = true;
  u.checked = checked;
  return u;
}

// Checked from the start, while RightRadio is not, so each pair begins with exactly one choice
// made: left click.
constexpr UnitDef LeftRadio(U id, const char* layoutName, const char* name, U box,
                            int left, int top, int width, int height) {
  return Radio(id, layoutName, name, box, left, top, width, height, "左击", true);
}

constexpr UnitDef RightRadio(U id, const char* layoutName, const char* name, U box,
                             int left, int top, int width, int height) {
  return Radio(id, layoutName, name, box, left, top, width, height, "右击", false);
}

constexpr UnitDef Frame(U id, const char* layoutName, const char* name,
                        int left, int top, int width, int height) {
  return Unit(id, layoutName, name, UnitKind::GroupBox, W, left, top, width, height, "");
}

// A timer has nothing to show, so its rectangle is all zero. The table holds no interval for it
// either; only the Tick event is set here.
constexpr UnitDef TimerUnit(U id, const char* layoutName, const char* name) {
  return Bound(Unit(id, layoutName, name, UnitKind::Timer, W, 0, 0, 0, 0, ""), Bit(Ev::Tick));
}

// Stored 20 tall; the window layer makes it kComboDropHeight so the list can drop.
constexpr UnitDef KeyCombo(U id, const char* layoutName, const char* name, U container,
                           int left, int top, int width, int height, const char* text) {
  UnitDef u = Unit(id, layoutName, name, UnitKind::ComboBox, container, left, top, width, height, text);
  u.textColor = kBlack;
  u.backColor = kWhite;
  u.tabStop = true;
  // ComboItemText and ComboItemValue answer only for units with this flag; without it the list
  // would have no entries to offer.
  u.comboItems = true;
  return Bound(u, Bit(Ev::SelectionMade));
}

constexpr UnitDef PushButton(U id, const char* layoutName, const char* name,
                             int left, int top, int width, int height, const char* text) {
  UnitDef u = Unit(id, layoutName, name, UnitKind::Button, W, left, top, width, height, text);
  u.align = Align::Center;
  u.tabStop = true;
  return Bound(u, Bit(Ev::Clicked));
}

// Only the normal colour differs between links; the visited and hover colours are shared. No event
// is bound, so a click on a link has no handler in the bindings table.
constexpr UnitDef WebLink(U id, const char* layoutName, const char* name,
                          int left, int top, int width, int height, const char* text, int32_t normal) {
  UnitDef u = Unit(id, layoutName, name, UnitKind::HyperLinker, W, left, top, width, height, text);
  u.textColor = normal;
  u.visitedColor = kVisitedLink;
  u.hoverColor = kMagenta;
  u.align = Align::Center;
  u.handCursor = true;
  return u;
}

// Takes and returns the unit by value, so it can be nested around any builder inside the constant
// table. It touches the font alone and keeps events and colours, which makes the nesting order
// with WithTextColor irrelevant.
constexpr UnitDef WithFont(UnitDef u, FontSpec font) {
  u.font = font;
  return u;
}

constexpr UnitDef WithTextColor(UnitDef u, int32_t color) {
  u.textColor = color;
  return u;
}

constexpr FontSpec kHotkeyLabelFont{14, 700, "宋体"};
constexpr FontSpec kStartStopFont{12, 700, "宋体"};

// The order of entries here has no effect on the finished table, since each one is filed by its
// id. A new unit needs an id in U, a matching kUnitCount and one entry here; the assertions below
// stop the build if these disagree.
constexpr UnitDef kEntries[] = {
    // Click group 1. Its frame also holds the clear label and the follow-mouse check box.
    Frame(U::Group1Box, "分组框1", "Group1Box", 2, 86, 218, 114),
    PlainLabel(U::Group1XLabel, "标签X", "Group1XLabel", W, 3, 99, 69, 24, "屏幕X坐标："),
    Bound(CoordBox(U::Group1XEdit, "编辑框2", "Group1XEdit", 71, 97, 59, 24), Bit(Ev::ContentChanged)),
    PlainLabel(U::Group1YLabel, "标签Y", "Group1YLabel", W, 2, 131, 70, 24, "屏幕Y坐标："),
    Bound(CoordBox(U::Group1YEdit, "编辑框3", "Group1YEdit", 71, 132, 59, 24), Bit(Ev::ContentChanged)),
    PlainLabel(U::Group1IntervalLabel, "标签7", "Group1IntervalLabel", W, 7, 162, 64, 24, "间隔时间："),
    IntervalBox(U::Group1IntervalEdit, "编辑框9", "Group1IntervalEdit", 71, 164, 50, 24),
    PlainLabel(U::Group1SecondsLabel, "标签8", "Group1SecondsLabel", W, 146, 169, 38, 16, "秒 ① "),
    ClearLabel(U::Group1ClearLabel, "标签4", "Group1ClearLabel", U::Group1Box, 138, 61, 56, 16),
    LeftRadio(U::Group1LeftRadio, "单选框1", "Group1LeftRadio", U::Group1Box, 129, 18, 61, 16),
    RightRadio(U::Group1RightRadio, "单选框2", "Group1RightRadio", U::Group1Box, 129, 38, 61, 16),
    TimerUnit(U::Timer1, "时钟1", "Timer1"),

    // Click group 2.
    Frame(U::Group2Box, "分组框2", "Group2Box", 8, 201, 208, 103),
    PlainLabel(U::Group2XLabel, "标签X1", "Group2XLabel", W, 12, 213, 66, 24, "屏幕X坐标："),
    CoordBox(U::Group2XEdit, "编辑框5", "Group2XEdit", 85, 213, 59, 24),
    PlainLabel(U::Group2YLabel, "标签Y1", "Group2YLabel", W, 12, 245, 66, 24, "屏幕Y坐标："),
    CoordBox(U::Group2YEdit, "编辑框6", "Group2YEdit", 85, 245, 59, 24),
    PlainLabel(U::Group2IntervalLabel, "标签9", "Group2IntervalLabel", W, 17, 276, 60, 24, "间隔时间："),
    IntervalBox(U::Group2IntervalEdit, "编辑框10", "Group2IntervalEdit", 85, 274, 50, 24),
    PlainLabel(U::Group2SecondsLabel, "标签10", "Group2SecondsLabel", W, 161, 278, 39, 16, "秒 ②"),
    ClearLabel(U::Group2ClearLabel, "标签5", "Group2ClearLabel", W, 152, 257, 59, 16),
    LeftRadio(U::Group2LeftRadio, "单选框3", "Group2LeftRadio", U::Group2Box, 145, 20, 55, 16),
    RightRadio(U::Group2RightRadio, "单选框4", "Group2RightRadio", U::Group2Box, 145, 39, 56, 16),
    TimerUnit(U::Timer2, "时钟2", "Timer2"),

    // Click group 3.
    Frame(U::Group3Box, "分组框5", "Group3Box", 8, 305, 208, 103),
    PlainLabel(U::Group3XLabel, "标签X2", "Group3XLabel", W, 12, 316, 66, 24, "屏幕X坐标："),
    CoordBox(U::Group3XEdit, "编辑框7", "Group3XEdit", 85, 316, 59, 24),
    PlainLabel(U::Group3YLabel, "标签Y2", "Group3YLabel", W, 12, 348, 66, 24, "屏幕Y坐标："),
    CoordBox(U::Group3YEdit, "编辑框8", "Group3YEdit", 85, 348, 59, 24),
    PlainLabel(U::Group3IntervalLabel, "标签11", "Group3IntervalLabel", W, 16, 376, 61, 24, "间隔时间："),
    IntervalBox(U::Group3IntervalEdit, "编辑框11", "Group3IntervalEdit", 85, 376, 50, 24),
    PlainLabel(U::Group3SecondsLabel, "标签12", "Group3SecondsLabel", W, 161, 382, 39, 16, "秒 ③"),
    ClearLabel(U::Group3ClearLabel, "标签6", "Group3ClearLabel", W, 152, 360, 59, 16),
    LeftRadio(U::Group3LeftRadio, "单选框5", "Group3LeftRadio", U::Group3Box, 146, 18, 54, 16),
    RightRadio(U::Group3RightRadio, "单选框6", "Group3RightRadio", U::Group3Box, 146, 38, 62, 16),
    TimerUnit(U::Timer3, "时钟3", "Timer3"),

    // Click group 4.
    Frame(U::Group4Box, "分组框7", "Group4Box", 217, 202, 208, 103),
    PlainLabel(U::Group4XLabel, "标签X3", "Group4XLabel", W, 221, 213, 67, 24, "屏幕X坐标："),
    CoordBox(U::Group4XEdit, "编辑框13", "Group4XEdit", 294, 213, 59, 24),
    PlainLabel(U::Group4YLabel, "标签Y3", "Group4YLabel", W, 220, 245, 68, 24, "屏幕Y坐标："),
    CoordBox(U::Group4YEdit, "编辑框12", "Group4YEdit", 294, 245, 59, 24),
    PlainLabel(U::Group4IntervalLabel, "标签2", "Group4IntervalLabel", W, 225, 273, 60, 24, "间隔时间："),
    IntervalBox(U::Group4IntervalEdit, "编辑框1", "Group4IntervalEdit", 294, 273, 50, 24),
    PlainLabel(U::Group4SecondsLabel, "标签13", "Group4SecondsLabel", W, 370, 279, 46, 16, "秒 ④"),
    ClearLabel(U::Group4ClearLabel, "标签14", "Group4ClearLabel", W, 360, 257, 58, 16),
    LeftRadio(U::Group4LeftRadio, "单选框10", "Group4LeftRadio", U::Group4Box, 144, 18, 55, 16),
    RightRadio(U::Group4RightRadio, "单选框9", "Group4RightRadio", U::Group4Box, 144, 38, 55, 16),
    TimerUnit(U::Timer4, "时钟4", "Timer4"),

    // Click group 5.
    Frame(U::Group5Box, "分组框8", "Group5Box", 216, 306, 208, 103),
    PlainLabel(U::Group5XLabel, "标签X4", "Group5XLabel", W, 220, 317, 68, 24, "屏幕X坐标："),
    CoordBox(U::Group5XEdit, "编辑框16", "Group5XEdit", 293, 317, 59, 24),
    PlainLabel(U::Group5YLabel, "标签Y4", "Group5YLabel", W, 220, 349, 68, 24, "屏幕Y坐标："),
    CoordBox(U::Group5YEdit, "编辑框15", "Group5YEdit", 293, 349, 59, 24),
    PlainLabel(U::Group5IntervalLabel, "标签15", "Group5IntervalLabel", W, 225, 377, 61, 24, "间隔时间："),
    IntervalBox(U::Group5IntervalEdit, "编辑框14", "Group5IntervalEdit", 293, 377, 50, 24),
    PlainLabel(U::Group5SecondsLabel, "标签16", "Group5SecondsLabel", W, 369, 381, 47, 16, "秒 ⑤"),
    ClearLabel(U::Group5ClearLabel, "标签17", "Group5ClearLabel", W, 360, 361, 60, 16),
    LeftRadio(U::Group5LeftRadio, "单选框12", "Group5LeftRadio", U::Group5Box, 145, 18, 55, 16),
    RightRadio(U::Group5RightRadio, "单选框11", "Group5RightRadio", U::Group5Box, 145, 38, 55, 16),
    TimerUnit(U::Timer5, "时钟5", "Timer5"),

    // The rest of the window.
    WithFont(WebLink(U::CoordHintLink, "超级链接框1", "CoordHintLink", -11, 432, 440, 32,
                     "不知道坐标值?可将鼠标移到需要点击的地方同时按下Ctrl键和数字1键", Rgb(0, 128, 0)),
             FontSpec{13, 400, ""}),
    // Several lines, broken only where the caption has CR LF.
    [] {
      // A lambda called on the spot sets fields that no builder covers, and the entry still
      // remains a compile-time constant. The caption stacks four characters with an empty line
      // between each two, seven lines in all, to fit a box 32 wide and 90 tall.
      UnitDef u = Unit(U::FollowMouseCheck, "选择框1", "FollowMouseCheck", UnitKind::CheckBox, U::Group1Box,
                       183, 8, 32, 90, "不\r\n\r\n定\r\n\r\n坐\r\n\r\n标");
      u.textColor = kRed;
      u.font = FontSpec{12, 400, ""};
      u.tabStop = true;
      return Bound(u, Bit(Ev::Clicked));
    }(),
    PushButton(U::LoadSettingsButton, "按钮1", "LoadSettingsButton", 352, 165, 68, 34, "读取参数"),
    // The one label that wraps; it starts at the top instead of being centred.
    [] {
      UnitDef u = Unit(U::HotkeyHintLabel, "标签3", "HotkeyHintLabel", UnitKind::Label, W, 224, 88, 200, 64,
                       "非点击状态可随时锁定当前鼠标所在位置坐标,热键:\r\nCtrl+1 Ctrl+2 Ctrl+3 Ctrl+4 Ctrl+5");
      u.textColor = kMagenta;
      u.font = FontSpec{14, 400, "宋体"};
      u.wrap = true;
      return Bound(u, Bit(Ev::LeftButtonDown));
    }(),
    KeyCombo(U::StopHotkeyCombo, "组合框2", "StopHotkeyCombo", W, 266, 64, 56, 20, "F2"),
    KeyCombo(U::StartHotkeyCombo, "组合框1", "StartHotkeyCombo", U::HotkeyRowBox, 58, 27, 56, 20, "F1"),
    WebLink(U::MakerLink, "超级链接框2", "MakerLink", 32, 413, 320, 19,
            "欢迎定制各类收费软件 Quarvel出品必属佳品", kBlue),
    PushButton(U::SaveSettingsButton, "按钮复位1", "SaveSettingsButton", 221, 165, 75, 34, "保存参数"),
    TimerUnit(U::ElapsedTimer, "时钟计时", "ElapsedTimer"),
    [] {
      // Borrows the look of a coordinate box, then replaces text and colour. It also inherits
      // tabStop, so this display takes part in the Tab cycle. The initial text shows the format:
      // three digits of minutes, two of seconds.
      UnitDef u = CoordBox(U::ElapsedEdit, "编辑框4", "ElapsedEdit", 147, 9, 192, 24);
      u.text = "000分00秒";
      u.textColor = kBlack;
      return u;
    }(),
    [] {
      // More than a caption: its Feedback event leads to ElapsedLabel_Feedback, which handlers.h
      // lists with the hotkey handlers. Removing the label or its binding would cut that route.
      UnitDef u = PlainLabel(U::ElapsedLabel, "标签1", "ElapsedLabel", W, 78, 9, 64, 24, "计时开始");
      u.align = Align::Center;
      return Bound(u, Bit(Ev::Feedback));
    }(),
    WithFont(WithTextColor(PlainLabel(U::StopHotkeyLabel, "标签F2", "StopHotkeyLabel", W, 251, 44, 116, 18,
                                      "快捷键：F2"), kBlue), kHotkeyLabelFont),
    WithFont(WithTextColor(PlainLabel(U::StartHotkeyLabel, "标签F1", "StartHotkeyLabel", W, 91, 43, 118, 18,
                                      "快捷键：F1"), kRed), kHotkeyLabelFont),
    WithFont(PushButton(U::StartButton, "按钮开始", "StartButton", 49, 50, 40, 32, "开始"), kStartStopFont),
    WithFont(PushButton(U::StopButton, "按钮结束", "StopButton", 209, 50, 40, 32, "停止"), kStartStopFont),
    Frame(U::HotkeyRowBox, "分组框3", "HotkeyRowBox", 46, 36, 324, 50),
    Frame(U::ElapsedRowBox, "分组框4", "ElapsedRowBox", 64, -3, 283, 40),
};

// Together with EverySlotFilled this proves that each order number from 1 to kUnitCount is used
// exactly once.
static_assert(std::size(kEntries) == kUnitCount);

constexpr int Order(U id) { return static_cast<int>(id); }

// Order numbers start at 1 and slots at 0, so the unit with order 1 goes to slot 0. Of two entries
// with the same id the later overwrites the earlier. An id outside 1 to kUnitCount would index
// past the array, which fails the build because this runs at compile time.
constexpr std::array<UnitDef, kUnitCount> Arrange() {
  std::array<UnitDef, kUnitCount> table{};
  for (const UnitDef& u : kEntries) table[static_cast<size_t>(Order(u.id) - 1)] = u;
  return table;
}

// Has static storage, so the span from Layout() and the references from UnitOf() stay valid for
// the whole run.
constexpr std::array<UnitDef, kUnitCount> kTable = Arrange();

// A missing or doubled order number leaves a slot with the wrong id.
constexpr bool EverySlotFilled() {
  // If two entries had order 5 and none had 6, slot 5 would keep its default id instead of 6 and
  // the check would return false.
  for (int i = 0; i < kUnitCount; ++i)
    if (Order(kTable[static_cast<size_t>(i)].id) != i + 1) return false;
  return true;
}
static_assert(EverySlotFilled());

// Checks both ends because a U may come from a cast integer, as in NextTabStop, and because UnitOf
// indexes the table with it.
bool IsUnit(U id) { return OrderOf(id) >= 1 && OrderOf(id) <= kUnitCount; }

// IsUnit has to come first: UnitOf aborts the process for an id outside the table, whereas here
// such an id merely yields false.
bool IsTabStop(U id) { return IsUnit(id) && UnitOf(id).tabStop; }

}  // namespace

// Slot i holds the unit with order i + 1, whatever the order of kEntries.
std::span<const UnitDef> Layout() { return kTable; }

// The window itself is no unit of the table; asking for it is a caller's bug.
const UnitDef& UnitOf(U id) {
  // Callers that may hold the window or an unknown id must test IsUnit beforehand, as the
  // functions below do.
  if (!IsUnit(id)) std::abort();
  return kTable[static_cast<size_t>(OrderOf(id) - 1)];
}

// Index 0 gives "F1" and index 1 gives "F2". The number is a single character counted up from '1',
// so this works for at most nine items; a larger kComboItemCount would need real number
// formatting. A unit without items or an index out of range gives an empty text.
std::string ComboItemText(U combo, int index) {
  if (!IsUnit(combo) || !UnitOf(combo).comboItems || index < 0 || index >= kComboItemCount) return "";
  return std::string("F") + static_cast<char>('1' + index);
}

// Must stay in step with ComboItemText: index 1 reads "F2" there and gives 0x71, VK_F2, here. The
// result for a wrong unit or index is -1, which is no virtual-key code.
int ComboItemValue(U combo, int index) {
  if (!IsUnit(combo) || !UnitOf(combo).comboItems || index < 0 || index >= kComboItemCount) return -1;
  return 0x70 + index;  // VK_F1 onwards
}

// Tab walks the stops from the larger order number to the smaller.
U NextTabStop(U from, bool backward) {
  // Forward is the negative direction, since Tab runs down the order numbers.
  const int step = backward ? 1 : -1;
  if (IsTabStop(from)) {
    int order = OrderOf(from);
    // Visits every order number once, wrapping at both ends, and the last of the kUnitCount steps
    // lands on the starting unit again. A lone tab stop therefore yields itself, and the bound
    // keeps the search from running forever.
    for (int n = 0; n < kUnitCount; ++n) {
      order += step;
      // Moving forward from order 1 continues at kUnitCount; the next line is the same wrap for
      // moving backward.
      if (order < 1) order = kUnitCount;
      if (order > kUnitCount) order = 1;
      if (IsTabStop(static_cast<U>(order))) return static_cast<U>(order);
    }
    return from;
  }
  // Not in the cycle: forward enters at its head, backward at its tail.
  int order = backward ? 1 : kUnitCount;
  // No wrap is needed here: the walk starts at one end and makes kUnitCount checks, so it covers
  // the whole table once and stops before testing an order outside it. This path also serves the
  // main window, which is not in the table.
  for (int n = 0; n < kUnitCount; ++n, order += step)
    if (IsTabStop(static_cast<U>(order))) return static_cast<U>(order);
  // Reached only when the table has no tab stop at all; the caller then gets its own unit back,
  // which may be no unit of the table.
  return from;
}
