// The main window's units: one constant table that the real window and the
// tests both read. A unit's order number is also its Win32 control id.
#pragma once
#include <cstdint>
#include <span>
#include <string>

enum class U : int {
  MainWindow = 0,
  CoordHintLink = 1,
  Group1ClearLabel = 2,
  FollowMouseCheck = 3,
  Timer5 = 4,
  Timer4 = 5,
  Group5IntervalLabel = 6,
  Group5IntervalEdit = 7,
  Group5SecondsLabel = 8,
  Group5ClearLabel = 9,
  Group5YLabel = 10,
  Group5XLabel = 11,
  Group5YEdit = 12,
  Group5XEdit = 13,
  Group5Box = 14,
  Group5RightRadio = 15,
  Group5LeftRadio = 16,
  Group4IntervalLabel = 17,
  Group4IntervalEdit = 18,
  Group4SecondsLabel = 19,
  Group4ClearLabel = 20,
  Group4YLabel = 21,
  Group4XLabel = 22,
  Group4YEdit = 23,
  Group4XEdit = 24,
  Group4Box = 25,
  Group4RightRadio = 26,
  Group4LeftRadio = 27,
  Timer3 = 28,
  Timer2 = 29,
  Group3IntervalLabel = 30,
  Group3IntervalEdit = 31,
  Group3SecondsLabel = 32,
  Group2IntervalLabel = 33,
  Group2IntervalEdit = 34,
  Group2SecondsLabel = 35,
  Group1SecondsLabel = 36,
  Group1IntervalLabel = 37,
  Group1IntervalEdit = 38,
  LoadSettingsButton = 39,
  Group3ClearLabel = 40,
  Group2ClearLabel = 41,
  HotkeyHintLabel = 42,
  Group2RightRadio = 43,
  Group2LeftRadio = 44,
  Group3RightRadio = 45,
  Group3LeftRadio = 46,
  Group1RightRadio = 47,
  Group1LeftRadio = 48,
  StopHotkeyCombo = 49,
  StartHotkeyCombo = 50,
  Group3YLabel = 51,
  Group3XLabel = 52,
  Group3YEdit = 53,
  Group3XEdit = 54,
  Group3Box = 55,
  MakerLink = 56,
  SaveSettingsButton = 57,
  Group2YLabel = 58,
  Group2XLabel = 59,
  Group2YEdit = 60,
  Group2XEdit = 61,
  Timer1 = 62,
  ElapsedTimer = 63,
  ElapsedEdit = 64,
  ElapsedLabel = 65,
  Group1YEdit = 66,
  Group1XEdit = 67,
  Group1XLabel = 68,
  Group1YLabel = 69,
  StopHotkeyLabel = 70,
  StartHotkeyLabel = 71,
  StartButton = 72,
  StopButton = 73,
  Group1Box = 74,
  Group2Box = 75,
  HotkeyRowBox = 76,
  ElapsedRowBox = 77,
};
constexpr int kUnitCount = 77;

enum class UnitKind { Window, EditBox, Label, Button, CheckBox, RadioBox, ComboBox, GroupBox, HyperLinker, Timer };

// Events a unit can raise; a unit's `events` is a mask of (1 << Ev).
enum class Ev : int {
  Created, Destroying, Clicked, Tick, ContentChanged, SelectionMade,
  SpinPressed, LeftButtonDown, DoubleClicked, Feedback,
};
constexpr uint32_t Bit(Ev e) { return 1u << static_cast<int>(e); }

// Colours are 0xRRGGBB; kNoColor means "the kind's default".
constexpr int32_t Rgb(int r, int g, int b) { return (r << 16) | (g << 8) | b; }
constexpr int32_t kNoColor = -1;

// Character height in pixels (without internal leading); height 0 means the
// system's default GUI font. An empty face lets the system pick one.
struct FontSpec {
  int height = 0;
  int weight = 400;
  const char* face = "";
};

enum class Align { Left, Center };

struct UnitDef {
  U id;
  const char* layoutName;  // e.g. "编辑框2"
  const char* name;        // e.g. "Group1XEdit"
  UnitKind kind;
  U container;             // U::MainWindow or a GroupBox
  int left, top, width, height;
  const char* text;        // caption or initial text; "" when none
  int32_t textColor = kNoColor;
  int32_t backColor = kNoColor;     // kNoColor: the face colour
  int32_t visitedColor = kNoColor;  // links
  int32_t hoverColor = kNoColor;    // links
  FontSpec font{};
  Align align = Align::Left;
  bool wrap = false;          // break lines at words and at CR LF (else one line)
  bool tabStop = false;
  bool clientEdge = false;    // sunken border
  bool handCursor = false;
  bool integerInput = false;  // interval boxes
  bool spin = false;          // manual up-down arrows beside the box
  bool checked = false;       // radio/check boxes at creation
  bool comboItems = false;    // the seven key items F1..F7
  uint32_t events = 0;        // mask of bound events
};

// Outer size of the main window, frame included.
constexpr int kMainWindowWidth = 433;
constexpr int kMainWindowHeight = 498;

// The up-down arrows of an interval box.
constexpr int kSpinWidth = 18;
constexpr int kSpinMin = 0;
constexpr int kSpinMax = 100;
// Key combo boxes are made this tall so that their list can drop down.
constexpr int kComboDropHeight = 160;

std::span<const UnitDef> Layout();     // ordered by order number, 1..77
const UnitDef& UnitOf(U id);

inline int OrderOf(U id) { return static_cast<int>(id); }
inline bool IsTimer(U id) { return UnitOf(id).kind == UnitKind::Timer; }

// The key combo boxes' list: texts F1..F7 with their virtual-key codes.
constexpr int kComboItemCount = 7;
std::string ComboItemText(U combo, int index);  // "" outside 0..6
int ComboItemValue(U combo, int index);         // -1 outside 0..6

// The focus cycle: the next (or, backward, the previous) tab stop after
// `from`. A unit that is no tab stop starts from the first stop.
U NextTabStop(U from, bool backward);
