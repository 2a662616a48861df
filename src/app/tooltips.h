// One shared tooltip window shows every tip of the program. Its font and
// colour may be set before it exists; they are given to it when the first
// tip creates it.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "core/desktop.h"

class TooltipService {
 public:
  explicit TooltipService(Desktop& desktop) : d_(desktop) {}

  int AddTooltip(Handle tool, const std::string& text, bool balloon, bool centred);
  // Character height: points x the window's vertical dpi / 72, rounded.
  Handle SetTooltipFont(Handle window, const FontRequest& font);
  // -1 stands for the system's tooltip text colour. The colour is a COLORREF.
  void SetTooltipTextColor(int32_t colorRef);

  Handle Window() const { return window_; }

 private:
  Desktop& d_;
  Handle window_ = 0;
  Handle font_ = 0;
  std::optional<int32_t> color_;
};

// MulDiv's rounding: a * b / c to the nearest integer, halves away from zero.
int32_t MulDivRound(int32_t a, int32_t b, int32_t c);
