// Choosing the start or stop key from its combo box: saved for later runs,
// registered at once. The key in force before is not released.
#include "app/app.h"
#include "app/handlers.h"
#include "core/numtext.h"
#include "settings/settings.h"

namespace {

struct KeyChoice {
  U combo;
  const char* codeItem;
  const char* nameItem;
  int32_t ProgramGlobals::*id;
  U label;
};

void ChooseKey(App& app, const KeyChoice& c) {
  const int index = app.ui.ComboSelection(c.combo);
  const int32_t code = ComboItemValue(c.combo, index);
  const std::string name = ComboItemText(c.combo, index);
  const std::string path = app.ConfigPath();
  WriteIniItem(app.desktop, path, c.codeItem, c.codeItem, ToText(code));
  WriteIniItem(app.desktop, path, c.nameItem, c.nameItem, name);
  app.ui.SetText(c.combo, name);
  app.g.*c.id = app.hotkeys.RegisterGlobalHotkey(app.ui.WindowHandle(U::MainWindow),
                                                 app.ui.WindowHandle(U::ElapsedLabel), 0, code);
  app.ui.SetText(c.label, "快捷键：" + app.ui.Text(c.combo));
}

}  // namespace

void StartHotkeyCombo_SelectionMade(App& app, const EventArgs&) {
  ChooseKey(app, {U::StartHotkeyCombo, "kaiqi1", "kai1", &ProgramGlobals::StartHotkeyId, U::StartHotkeyLabel});
}

void StopHotkeyCombo_SelectionMade(App& app, const EventArgs&) {
  ChooseKey(app, {U::StopHotkeyCombo, "kaiqi2", "kai2", &ProgramGlobals::StopHotkeyId, U::StopHotkeyLabel});
}
