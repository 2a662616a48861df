// Every hotkey press arrives here with its id: start, stop, or copy the
// pointer's position into a click group.
#include "app/app.h"
#include "app/handlers.h"
#include "clicker/click_groups.h"
#include "clicker/clicker.h"
#include "core/numtext.h"

void ElapsedLabel_Feedback(App& app, const EventArgs& args) {
  const int32_t id = args.a;
  if (id == app.g.StartHotkeyId) {
    StartSequence(app);  // no interval check, unlike the button
    return;
  }
  if (id == app.g.StopHotkeyId) {
    StopSequence(app);
    return;
  }
  for (int g = 1; g <= 5; ++g) {
    if (id != app.g.LockHotkeyIds[g - 1]) continue;
    app.ui.SetText(kClickGroups[g - 1].x, ToText(MouseX(app)));
    app.ui.SetText(kClickGroups[g - 1].y, ToText(MouseY(app)));
    return;
  }
}
