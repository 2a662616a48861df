/*
 * Converts strings between a byte code page and UTF-16 in two calls to Windows: the first
 * measures, the second fills a string of that size. Two static helpers do this, and thin wrappers
 * pick the code page. Wide turns a failed conversion into an empty text, while AnsiToWide hands it
 * on as nullopt.
 */
#include "win32/text.h"

#include <windows.h>

#include <climits>

constexpr UINT kGbk = 936;

static std::optional<std::wstring> ToWide(UINT codePage, const std::string& bytes) {
  // MultiByteToWideChar fails on a length of 0, so without this line an empty text would count as
  // unconvertible.
  if (bytes.empty()) return std::wstring();
  // The call takes its length as an int.
  if (bytes.size() > static_cast<size_t>(INT_MAX)) return std::nullopt;
  int n = MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  if (n <= 0) return std::nullopt;
  std::wstring w(static_cast<size_t>(n), L'\0');
  if (MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), w.data(), n) != n)
    return std::nullopt;
  return w;
}

static std::string ToBytes(UINT codePage, const std::wstring& wide) {
  if (wide.empty()) return std::string();
  int n = WideCharToMultiByte(codePage, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  if (n <= 0) return std::string();
  std::string s(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(codePage, 0, wide.data(), static_cast<int>(wide.size()), s.data(), n, nullptr, nullptr);
  return s;
}

std::wstring Wide(const std::string& gbk) { return ToWide(kGbk, gbk).value_or(std::wstring()); }

std::string Gbk(const std::wstring& wide) { return ToBytes(kGbk, wide); }

std::optional<std::wstring> AnsiToWide(const std::string& bytes) { return ToWide(CP_ACP, bytes); }

std::string WideToAnsi(const std::wstring& wide) { return ToBytes(CP_ACP, wide); }
