// The unit behaviours the handlers rely on that Win32 does not give by
// itself: the timer rule, a program write raising ContentChanged exactly
// once, integer input, and up-down presses of exactly one step.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "desktop.h"
#include "units.h"

struct EventArgs {
  int32_t a = 0, b = 0, c = 0;
};
using EventSink = std::function<void(U, Ev, const EventArgs&)>;

class Ui {
 public:
  explicit Ui(Desktop& desktop) : d_(desktop) {}
  void SetSink(EventSink sink) { sink_ = std::move(sink); }

  // --- unit operations for the handlers ---
  std::string Text(U unit) { return d_.UnitText(unit); }
  // An edit box raises ContentChanged once, also when the text is unchanged;
  // other units raise nothing.
  void SetText(U unit, const std::string& text);
  bool Checked(U unit) { return d_.UnitChecked(unit); }
  int ComboSelection(U combo) { return d_.ComboSelection(combo); }
  // Negative counts as 0; an equal value keeps a running countdown; any
  // other value restarts it; 0 stops the timer.
  void SetTimerInterval(U timer, int32_t ms);
  int32_t TimerInterval(U timer) const { return timers_[OrderOf(timer)]; }
  Handle WindowHandle(U unit) { return d_.UnitHandle(unit); }

  // --- input from the platform ---
  void Raise(U unit, Ev event, const EventArgs& args = {});
  // Whether an interval box takes a typed character (UTF-16 code unit).
  static bool IntegerInputAccepts(uint32_t ch);
  // The text an interval box holds after it loses the focus.
  static std::string NormalizeInteger(const std::string& text);
  void IntegerBoxLostFocus(U edit);
  // The arrows report any step as exactly one.
  void SpinDelta(U edit, int delta) { Raise(edit, Ev::SpinPressed, {delta > 0 ? 1 : -1}); }

 private:
  Desktop& d_;
  EventSink sink_;
  std::array<int32_t, kUnitCount + 1> timers_{};
};
