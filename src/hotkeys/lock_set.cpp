/*
 * Switches the lock hotkeys to the other set when the hint label is pressed. The new caption is
 * written first, then the registrations and the coordinate boxes' tips are brought into line with
 * it.
 */
#include "hotkeys/lock_set.h"

#include "app/app.h"
#include "app/handlers.h"

const char* const kCtrlLockCaption =
    "非点击状态可随时锁定当前鼠标所在位置坐标,热键:\r\nCtrl+1 Ctrl+2 Ctrl+3 Ctrl+4 Ctrl+5";
const char* const kAltLockCaption = "非点击状态可随时锁定当前鼠标所在位置坐标,热键:\r\nAlt+1 Alt+2 Alt+3 Alt+4 Alt+5";

const std::array<std::pair<int, U>, 10> kLockTipBoxes{{
    {1, U::Group1XEdit},
    {1, U::Group1YEdit},
    {2, U::Group2XEdit},
    {2, U::Group2YEdit},
    {3, U::Group3XEdit},
    {3, U::Group3YEdit},
    {4, U::Group4YEdit},
    {4, U::Group4XEdit},
    {5, U::Group5YEdit},
    {5, U::Group5XEdit},
}};

int LockModifierCode(LockSet set) { return set == LockSet::Ctrl ? 1 : 4; }

std::string LockTip(LockSet set, int group) {
  std::string tip = "热键";
  tip += set == LockSet::Ctrl ? "Ctrl+" : "Alt+";
  tip += static_cast<char>('0' + group);
  tip += "键可锁定当前鼠标坐标值到本组 (-1表示坐标值无效)";
  return tip;
}

void HotkeyHintLabel_LeftButtonDown(App& app, const EventArgs& args) {
  if (args.c != 1) return;  // Ctrl alone
  // Whatever differs from the exact Ctrl caption leads to Ctrl, so the label's initial text has to
  // match one of the two constants byte for byte.
  LockSet to = app.ui.Text(U::HotkeyHintLabel) == kCtrlLockCaption ? LockSet::Alt : LockSet::Ctrl;
  app.ui.SetText(U::HotkeyHintLabel, to == LockSet::Alt ? kAltLockCaption : kCtrlLockCaption);
  const Handle window = app.ui.WindowHandle(U::MainWindow);
  const Handle target = app.ui.WindowHandle(U::ElapsedLabel);
  // Every release comes before the first registration.
  for (int g = 1; g <= 5; ++g) app.hotkeys.UnregisterGlobalHotkey(window, app.g.LockHotkeyIds[g - 1]);
  // A refused registration stores 0. The next switch still hands that 0 to UnregisterGlobalHotkey,
  // which keeps the service's outstanding count balanced. Keys 0x31 to 0x35 are the digits 1 to 5.
  for (int g = 1; g <= 5; ++g)
    app.g.LockHotkeyIds[g - 1] = app.hotkeys.RegisterGlobalHotkey(window, target, LockModifierCode(to), 0x30 + g);
  for (const auto& [group, box] : kLockTipBoxes)
    app.tooltips.AddTooltip(app.ui.WindowHandle(box), LockTip(to, group), false, false);
}
