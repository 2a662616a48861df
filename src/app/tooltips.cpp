/*
 * Keeps the chosen font and colour until a tip needs the tooltip window, then applies later
 * changes to it directly.
 */
#include "app/tooltips.h"

#include <cstdlib>

// Adding half the divisor before dividing does the rounding: 7 * 1 / 2 becomes (7 + 1) / 2 = 4,
// and -7 gives -4. A zero divisor gives -1.
int32_t MulDivRound(int32_t a, int32_t b, int32_t c) {
  if (c == 0) return -1;
  int64_t p = static_cast<int64_t>(a) * b;
  int64_t half = std::llabs(c) / 2;
  bool negative = (p < 0) != (c < 0);
  int64_t q = (std::llabs(p) + half) / std::llabs(c);
  return static_cast<int32_t>(negative ? -q : q);
}

// Wide enough that a tip breaks only at line breaks in its text.
constexpr int32_t kMaxTipWidth = 0x7FFFFFFF;

int TooltipService::AddTooltip(Handle tool, const std::string& text, bool balloon, bool centred) {
  if (tool == 0) return 0;
  // Only the call that creates the window decides the balloon style; later values are ignored.
  if (window_ == 0) {
    window_ = d_.CreateTooltipWindow(balloon);
    if (font_ != 0) d_.SetFontOf(window_, font_);
    if (color_) d_.SetTooltipColor(window_, *color_);
  }
  d_.AddTool(window_, tool, text, centred);
  d_.SetMaxTipWidth(window_, kMaxTipWidth);
  return 1;
}

Handle TooltipService::SetTooltipFont(Handle window, const FontRequest& font) {
  // 18 points at 96 dpi give 18 * 96 / 72 = 24.
  int32_t height = MulDivRound(font.points, d_.VerticalDpi(window), 72);
  font_ = d_.MakeFont(font, height);
  if (window_ != 0) d_.SetFontOf(window_, font_);
  return font_;
}

void TooltipService::SetTooltipTextColor(int32_t colorRef) {
  color_ = colorRef == -1 ? d_.SystemInfoTextColor() : colorRef;
  if (window_ != 0) d_.SetTooltipColor(window_, *color_);
}
