/*
 * Runs the program from window creation to exit. ProgramEntry clears the hotkey ids, creates the
 * window and raises its Created event by hand, and only then shows it and enters the message loop.
 * The Created handler does the real setup: settings directory, skin, hotkeys, saved coordinates,
 * tips. The directory comes first because the skin kit is written to it and loaded from it. Hotkey
 * ids stay in app.g until the Destroying handler hands them back.
 */
#include "app/startup.h"

#include "app/app.h"
#include "app/fatal.h"
#include "app/skinkit.h"
#include "clicker/clicker.h"
#include "core/numtext.h"
#include "hotkeys/lock_set.h"
#include "settings/settings.h"

namespace {

// Besides the lock tips of the Ctrl set, in this order.
struct StartupTip {
  U unit;
  const char* text;
};
const StartupTip kOtherStartupTips[] = {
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

constexpr int32_t kTipTextColor = 0x008000;  // RGB(0,128,0) as a COLORREF

// A key code from config.ini: its number truncated, the low 32 bits used.
int32_t KeyCode(App& app, const char* item, const char* def) {
  // The item name serves as both section and key. The defaults passed below, "112" and "113", are
  // the virtual-key codes of F1 and F2.
  return TruncateToInt32(ToNumber(ReadIniItem(app.desktop, app.ConfigPath(), item, item, def)));
}

}  // namespace

std::string SpecialTempDir(App& app) {
  std::string dir = app.desktop.TempDirectory();
  // Callers append a file name directly, so "C:\Temp" must become "C:\Temp\". An empty result
  // stays empty rather than turning into a lone backslash.
  if (!dir.empty() && dir.back() != '\\') dir += '\\';
  return dir;
}

void InitProgramGlobals(App& app) { app.g.LockHotkeyIds.fill(0); }

void FreeProgramGlobals(App& app) {
  app.g.SettingsDirectory.clear();
  app.g.SettingsDirectory.shrink_to_fit();
  app.g.LockHotkeyIds.fill(0);
}

int ProgramEntry(App& app) {
  InitProgramGlobals(app);
  if (!app.desktop.CreateMainWindow())
    FatalError(app.desktop, FatalKind::WindowNotLoaded, 0, kWindowNotLoadedMessage);
  app.ui.Raise(U::MainWindow, Ev::Created);
  app.desktop.ShowMainWindow();
  app.desktop.RunMessageLoop();
  // The normal end: the exit routine, then the skin kit goes.
  FreeProgramGlobals(app);
  if (app.skinKit) app.desktop.FreeLibraryHandle(app.skinKit);
  app.skinKit = 0;
  return 0;
}

void MainWindow_Created(App& app, const EventArgs&) {
  Desktop& d = app.desktop;
  app.g.SettingsDirectory = SpecialTempDir(app);
  // The kit is looked for in the settings directory first, but by full path
  // only (see AttachSkin); the process-wide DLL search stays as it is.
  WriteSkinKit(app);
  AttachSkin(app);
  d.ApplyXpLook(1);

  const std::string path = app.ConfigPath();
  // Set through the desktop, which raises no events, so filling the boxes triggers no handler.
  d.SetUnitText(U::StartHotkeyCombo, ReadIniItem(d, path, "kai1", "kai1", "F1"));
  d.SetUnitText(U::StopHotkeyCombo, ReadIniItem(d, path, "kai2", "kai2", "F2"));

  const Handle window = app.ui.WindowHandle(U::MainWindow);
  const Handle target = app.ui.WindowHandle(U::ElapsedLabel);
  app.g.StartHotkeyId = app.hotkeys.RegisterGlobalHotkey(window, target, 0, KeyCode(app, "kaiqi1", "112"));
  app.g.StopHotkeyId = app.hotkeys.RegisterGlobalHotkey(window, target, 0, KeyCode(app, "kaiqi2", "113"));
  // Virtual-key codes of the digits start at 0x30, so g = 1 gives 0x31 and registers Ctrl+1, up to
  // Ctrl+5 for group 5.
  for (int g = 1; g <= 5; ++g)
    app.g.LockHotkeyIds[g - 1] =
        app.hotkeys.RegisterGlobalHotkey(window, target, LockModifierCode(LockSet::Ctrl), 0x30 + g);

  LoadSettingsButton_Clicked(app, {});

  // Font and colour are stored before the first tip, so the tooltip window gets both as it is
  // created. The edit box only supplies the dpi.
  app.tooltips.SetTooltipFont(app.ui.WindowHandle(U::Group1XEdit), FontRequest{"宋体", 18});
  app.tooltips.SetTooltipTextColor(kTipTextColor);
  for (const auto& [group, box] : kLockTipBoxes)
    app.tooltips.AddTooltip(app.ui.WindowHandle(box), LockTip(LockSet::Ctrl, group), false, false);
  for (const StartupTip& tip : kOtherStartupTips)
    app.tooltips.AddTooltip(app.ui.WindowHandle(tip.unit), tip.text, false, false);

  app.ui.SetText(U::MainWindow, kStartupCaption);
}

// Needs the stored ids, so it has to run before FreeProgramGlobals zeroes the lock set.
void MainWindow_Destroying(App& app, const EventArgs&) {
  const Handle window = app.ui.WindowHandle(U::MainWindow);
  app.hotkeys.UnregisterGlobalHotkey(window, app.g.StartHotkeyId);
  app.hotkeys.UnregisterGlobalHotkey(window, app.g.StopHotkeyId);
  for (int g = 1; g <= 5; ++g) app.hotkeys.UnregisterGlobalHotkey(window, app.g.LockHotkeyIds[g - 1]);
}
