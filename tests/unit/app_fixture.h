// Wires a fake desktop to an App the way the real window does: timer ticks,
// Feedback and hotkey messages reach the program.
#pragma once

#include "app/app.h"
#include "fake_desktop.h"

inline void Connect(FakeDesktop& d, App& app) {
  d.raiseEvent = [&app](U u, Ev e, const EventArgs& a) { app.ui.Raise(u, e, a); };
  d.hotkeyMessage = [&app](Handle owner, int32_t id) { app.OnHotkeyMessage(owner, id); };
}
