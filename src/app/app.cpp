/*
 * Routes each unit event to the first binding that matches both unit and event; an unmatched event
 * does nothing.
 */
#include "app/app.h"

App::App(Desktop& d) : desktop(d), ui(d), hotkeys(d), tooltips(d) {
  ui.SetSink([this](U unit, Ev event, const EventArgs& args) { OnEvent(unit, event, args); });
}

void App::OnEvent(U unit, Ev event, const EventArgs& args) {
  for (const Binding& b : Bindings()) {
    if (b.unit == unit && b.event == event) {
      b.handler(*this, args);
      return;
    }
  }
}
