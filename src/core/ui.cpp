/*
 * Carries unit operations down to the desktop and unit events up to the sink, so a program write
 * reaches the handlers through the same Raise as the user's input. timers_ remembers what each
 * timer was last set to, so an equal interval never reaches the desktop.
 */
#include "ui.h"

#include <climits>

void Ui::SetText(U unit, const std::string& text) {
  d_.SetUnitText(unit, text);
  if (unit != U::MainWindow && UnitOf(unit).kind == UnitKind::EditBox) Raise(unit, Ev::ContentChanged);
}

void Ui::SetTimerInterval(U timer, int32_t ms) {
  if (ms < 0) ms = 0;
  int32_t& current = timers_[OrderOf(timer)];
  if (ms == current) return;
  current = ms;
  if (ms == 0)
    d_.StopTimer(timer);
  else
    d_.StartTimer(timer, ms);
}

void Ui::Raise(U unit, Ev event, const EventArgs& args) {
  if (sink_) sink_(unit, event, args);
}

bool Ui::IntegerInputAccepts(uint32_t ch) { return ch < 32 || ch == '-' || (ch >= '0' && ch <= '9'); }

std::string Ui::NormalizeInteger(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r' ||
                             text[i] == '\v' || text[i] == '\f'))
    ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // Saturate instead of overflowing: anything past the 32-bit range clamps.
  long long value = 0;
  // Once value reaches 2^40 further digits are read but not added, so it stays far inside 64 bits:
  // "99999999999999" stops at 9999999999999 and is then clamped to 2147483647.
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    if (value < (1LL << 40)) value = value * 10 + (text[i] - '0');
  }
  if (negative) value = -value;
  if (value > INT_MAX) value = INT_MAX;
  if (value < INT_MIN) value = INT_MIN;
  // Zero becomes the empty string, so "0", "-" and "abc" all empty the box, while " 007x" gives
  // "7".
  return value == 0 ? std::string() : std::to_string(value);
}

void Ui::IntegerBoxLostFocus(U edit) {
  std::string shown = d_.UnitText(edit);
  std::string normal = NormalizeInteger(shown);
  if (normal == shown) return;
  d_.ReplaceEditText(edit, normal);
  Raise(edit, Ev::ContentChanged);
}
