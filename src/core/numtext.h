// Number texts: how the program reads a box's text as a number and writes
// a number back. All texts are GBK byte strings.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// Full-width ASCII forms folded to ASCII, then read like C's atof in the C
// locale ("d"/"D" also start an exponent; no hex, inf or nan forms).
double ToNumber(const std::string& text);

// Integers as plain decimal ("%d").
std::string ToText(int32_t value);
std::string ToText(int64_t value);
// A computed double: "%.13g", but an exponent always has a sign and three
// digits (1e+013).
std::string ToText(double value);

// The last n bytes of text; the whole text when shorter; "" when n <= 0.
std::string TextRight(const std::string& text, int n);

// A byte that begins a GBK double-byte character (0x81 to 0xFE).
bool IsGbkLeadByte(char c);
// The longest start of text made of whole GBK characters and at most
// maxBytes bytes long.
std::string WholeCharactersWithin(const std::string& text, size_t maxBytes);

// The program's tolerance for "greater than 0" and "equal to 0".
bool IsAboveZero(double v);  // v > 1e-7
bool IsZero(double v);       // |v| <= 1e-7

// Truncated toward zero; the low 32 bits of the 64-bit result read as
// signed. Not finite or beyond the 64-bit range gives 0.
int32_t TruncateToInt32(double v);

// An interval text as milliseconds: the text as seconds, times 1000 in
// double precision, truncated toward zero. Not finite or beyond the 64-bit
// range gives 0.
int64_t IntervalToMs(const std::string& text);

// What a group timer is set to: IntervalToMs held to the timer's range,
// 1 to 0x7FFFFFFF, or 0 (stopped) for 0 and below.
int32_t TimerIntervalMs(const std::string& text);
