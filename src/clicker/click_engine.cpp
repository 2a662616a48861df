// The five group timers' ticks: each valid group clicks its point; group 5
// then sets all timers again, which repeats the cycle.
#include "app/app.h"
#include "app/handlers.h"
#include "clicker/click_groups.h"
#include "clicker/clicker.h"
#include "core/numtext.h"

namespace {

int ButtonKind(App& app, int group) { return app.ui.Checked(kClickGroups[group - 1].leftRadio) ? 0 : 2; }

void ClickStep(App& app, int group) {
  const ClickGroupUnits& g = kClickGroups[group - 1];
  int kind = ButtonKind(app, group);
  int32_t x = TruncateToInt32(ToNumber(app.ui.Text(g.x)));
  int32_t y = TruncateToInt32(ToNumber(app.ui.Text(g.y)));
  ClickMouseAt(app, x, y, kind);
}

// Groups 1 to 4 click once and stop their own timer.
void ClickOnce(App& app, int group) {
  if (!ValidGroup(app, group)) return;
  ClickStep(app, group);
  app.ui.SetTimerInterval(kClickGroups[group - 1].timer, 0);
}

}  // namespace

int32_t MouseX(App& app) {
  int32_t x = 0, y = 0;
  app.desktop.CursorPos(x, y);
  return x;
}

int32_t MouseY(App& app) {
  int32_t x = 0, y = 0;
  app.desktop.CursorPos(x, y);
  return y;
}

void ClickMouseAt(App& app, int32_t x, int32_t y, int kind) {
  app.desktop.MoveCursor(x, y);
  // Down and up back to back, where the pointer now is.
  if (kind == 0) {
    app.desktop.SendMouseEvent(win::kMouseLeftDown, x, y);
    app.desktop.SendMouseEvent(win::kMouseLeftUp, x, y);
  } else {
    app.desktop.SendMouseEvent(win::kMouseRightDown, x, y);
    app.desktop.SendMouseEvent(win::kMouseRightUp, x, y);
  }
}

void Timer1_Tick(App& app, const EventArgs&) {
  // Follow-mouse mode: a click at the pointer at every tick. The text "n"
  // is never a valid coordinate, so the group step below then does nothing.
  if (app.ui.Text(U::Group1XEdit) == "n" && app.ui.Text(U::Group1YEdit) == "n") {
    int kind = ButtonKind(app, 1);
    int32_t x = MouseX(app);
    int32_t y = MouseY(app);
    ClickMouseAt(app, x, y, kind);
  }
  ClickOnce(app, 1);
}

void Timer2_Tick(App& app, const EventArgs&) { ClickOnce(app, 2); }
void Timer3_Tick(App& app, const EventArgs&) { ClickOnce(app, 3); }
void Timer4_Tick(App& app, const EventArgs&) { ClickOnce(app, 4); }

void Timer5_Tick(App& app, const EventArgs&) {
  if (!ValidGroup(app, 5)) return;
  ClickStep(app, 5);
  RearmTimers(app);
}
