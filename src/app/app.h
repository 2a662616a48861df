// The program's state: its globals, the unit layer, the shared services,
// and the dispatch of unit events to their handlers.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "app/tooltips.h"
#include "core/desktop.h"
#include "core/ui.h"
#include "hotkeys/hotkey_service.h"

struct ProgramGlobals {
  std::string SettingsDirectory;
  int32_t StartHotkeyId = 0;
  int32_t StopHotkeyId = 0;
  std::array<int32_t, 5> LockHotkeyIds{};  // element g-1 belongs to click group g
  int32_t ElapsedMinutes = 0;
  int32_t ElapsedSeconds = 0;
};

class App {
 public:
  explicit App(Desktop& desktop);
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  Desktop& desktop;
  Ui ui;
  ProgramGlobals g;
  HotkeyService hotkeys;
  TooltipService tooltips;
  Handle skinKit = 0;  // the loaded skin kit library

  // The path of config.ini: the settings directory directly followed by the name.
  std::string ConfigPath() const { return g.SettingsDirectory + "config.ini"; }

  // A unit event from the platform, run by the handler bound to it.
  void OnEvent(U unit, Ev event, const EventArgs& args);
  // A WM_HOTKEY message that reached the owner window.
  void OnHotkeyMessage(Handle owner, int32_t id) { hotkeys.OwnerHotkeyMessage(owner, id); }
};

using Handler = void (*)(App&, const EventArgs&);
struct Binding {
  U unit;
  Ev event;
  Handler handler;
};
std::span<const Binding> Bindings();
