// Editing a click group without typing: the arrows step its interval by one
// second, the "负数无效" label clears it.
#include "app/app.h"
#include "app/handlers.h"
#include "clicker/click_groups.h"
#include "core/numtext.h"

namespace {

// Up has no limit; down only while the interval is above zero. A fraction
// keeps its fraction.
void StepInterval(App& app, int group, const EventArgs& args) {
  U box = kClickGroups[group - 1].interval;
  double v = ToNumber(app.ui.Text(box));
  if (args.a == 1)
    app.ui.SetText(box, ToText(v + 1.0));
  else if (IsAboveZero(v))
    app.ui.SetText(box, ToText(v - 1.0));
}

void ClearGroup(App& app, int group) {
  const ClickGroupUnits& g = kClickGroups[group - 1];
  app.ui.SetText(g.x, "-1");
  app.ui.SetText(g.y, "-1");
  app.ui.SetText(g.interval, "0");
}

}  // namespace

void Group1IntervalEdit_SpinPressed(App& app, const EventArgs& args) { StepInterval(app, 1, args); }
void Group2IntervalEdit_SpinPressed(App& app, const EventArgs& args) { StepInterval(app, 2, args); }
void Group3IntervalEdit_SpinPressed(App& app, const EventArgs& args) { StepInterval(app, 3, args); }
void Group4IntervalEdit_SpinPressed(App& app, const EventArgs& args) { StepInterval(app, 4, args); }
void Group5IntervalEdit_SpinPressed(App& app, const EventArgs& args) { StepInterval(app, 5, args); }

void Group1ClearLabel_LeftButtonDown(App& app, const EventArgs&) { ClearGroup(app, 1); }
void Group2ClearLabel_LeftButtonDown(App& app, const EventArgs&) { ClearGroup(app, 2); }
void Group3ClearLabel_LeftButtonDown(App& app, const EventArgs&) { ClearGroup(app, 3); }
void Group4ClearLabel_LeftButtonDown(App& app, const EventArgs&) { ClearGroup(app, 4); }
void Group5ClearLabel_LeftButtonDown(App& app, const EventArgs&) { ClearGroup(app, 5); }
