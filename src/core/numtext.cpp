#include "core/numtext.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// GBK full-width forms that users type by accident become their ASCII
// forms; every other double-byte character stays as it is.
std::string FoldFullWidth(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      out += static_cast<char>(lead);
      ++i;
      continue;
    }
    if (i + 1 == text.size()) break;  // a lead byte without its trail
    const unsigned char trail = static_cast<unsigned char>(text[i + 1]);
    if (lead == 0xA3 && trail >= 0xA1 && trail <= 0xFE) {
      out += static_cast<char>(trail - 0x80);
    } else if (lead == 0xA1 && trail == 0xA1) {
      out += ' ';
    } else if (lead == 0xA1 && trail == 0xAB) {
      out += '~';
    } else if (lead == 0xA1 && (trail == 0xEE || trail == 0xEF)) {
      out += '*';
    } else {
      out += static_cast<char>(lead);
      out += static_cast<char>(trail);
    }
    i += 2;
  }
  return out;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// White space as C's isspace sees it in the C locale.
bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' ||
         c == '\r';
}

}  // namespace

double ToNumber(const std::string& text) {
  const std::string s = FoldFullWidth(text);
  size_t i = 0;
  while (i < s.size() && IsSpace(s[i])) ++i;

  // Only the decimal form is accepted, so the span is cut out here and
  // strtod never sees its hex, inf or nan forms.
  std::string span;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) span += s[i++];
  size_t digits = 0;
  while (i < s.size() && IsDigit(s[i])) {
    span += s[i++];
    ++digits;
  }
  if (i < s.size() && s[i] == '.') {
    span += s[i++];
    while (i < s.size() && IsDigit(s[i])) {
      span += s[i++];
      ++digits;
    }
  }
  if (digits == 0) return 0.0;

  if (i < s.size() &&
      (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
    size_t j = i + 1;
    std::string exponent = "e";
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) exponent += s[j++];
    if (j < s.size() && IsDigit(s[j])) {
      while (j < s.size() && IsDigit(s[j])) exponent += s[j++];
      span += exponent;
    }
  }
  // strtod rounds correctly and gives HUGE_VAL past the range of a double.
  return std::strtod(span.c_str(), nullptr);
}

std::string ToText(int32_t value) { return std::to_string(value); }

std::string ToText(int64_t value) { return std::to_string(value); }

std::string ToText(double value) {
  // C libraries disagree on these spellings; keep one for every build.
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";

  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.13g", value);
  std::string text = buffer;

  // The exponent is written with exactly three digits whatever the C
  // library's own habit (two on glibc, three on older Windows runtimes).
  const size_t e = text.find('e');
  if (e == std::string::npos) return text;
  size_t p = e + 1;
  std::string sign = "+";
  if (p < text.size() && (text[p] == '+' || text[p] == '-')) sign = text[p++];
  std::string digits = text.substr(p);
  while (digits.size() < 3) digits.insert(0, 1, '0');
  return text.substr(0, e + 1) + sign + digits;
}

std::string TextRight(const std::string& text, int n) {
  if (n <= 0) return std::string();
  if (static_cast<size_t>(n) >= text.size()) return text;
  return text.substr(text.size() - static_cast<size_t>(n));
}

bool IsGbkLeadByte(char c) {
  const unsigned char b = static_cast<unsigned char>(c);
  return b >= 0x81 && b <= 0xFE;
}

std::string WholeCharactersWithin(const std::string& text, size_t maxBytes) {
  size_t end = 0;
  while (end < text.size()) {
    const size_t width = IsGbkLeadByte(text[end]) ? 2 : 1;
    if (end + width > maxBytes || end + width > text.size()) break;
    end += width;
  }
  return text.substr(0, end);
}

bool IsAboveZero(double v) { return v > 1e-7; }

bool IsZero(double v) { return std::fabs(v) <= 1e-7; }

namespace {

// Truncated toward zero; 0 when not finite or beyond the 64-bit range.
int64_t TruncateToInt64(double v) {
  // On i686 the x87 unit may hand v over with excess precision (a product
  // such as 2147483.647 * 1000 then falls just short of its double value);
  // going through memory rounds it to the double every build agrees on.
  const volatile double rounded = v;
  const double d = rounded;
  if (!std::isfinite(d)) return 0;
  const double t = std::trunc(d);
  // -2^63 is the lowest int64_t; 2^63 itself no longer fits.
  constexpr double kTwoTo63 = 9223372036854775808.0;
  if (t < -kTwoTo63 || t >= kTwoTo63) return 0;
  return static_cast<int64_t>(t);
}

}  // namespace

int32_t TruncateToInt32(double v) {
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(TruncateToInt64(v))));
}

int64_t IntervalToMs(const std::string& text) { return TruncateToInt64(ToNumber(text) * 1000.0); }

int32_t TimerIntervalMs(const std::string& text) {
  // SetTimer takes nothing longer than 0x7FFFFFFF ms (USER_TIMER_MAXIMUM);
  // a longer interval waits that long rather than wrapping to a short one.
  const int64_t ms = IntervalToMs(text);
  if (ms <= 0) return 0;
  return ms > INT32_MAX ? INT32_MAX : static_cast<int32_t>(ms);
}
