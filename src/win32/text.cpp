#include "win32/text.h"

#include <windows.h>

#include <climits>

constexpr UINT kGbk = 936;

static std::optional<std::wstring> ToWide(UINT codePage, const std::string& bytes) {
  if (bytes.empty()) return std::wstring();
  if (bytes.size() > static_cast<size_t>(INT_MAX)) return std::nullopt;
  int n = MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  if (n <= 0) return std::nullopt;
  std::wstring w(static_cast<size_t>(n), L'\0');
  if (MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), w.data(), n) != n)
    return std::nullopt;
  return w;
}

static int ByteCount(UINT codePage, const wchar_t* wide, size_t count) {
  if (count == 0) return 0;
  return WideCharToMultiByte(codePage, 0, wide, static_cast<int>(count), nullptr, 0, nullptr, nullptr);
}

static std::string ToBytes(UINT codePage, const wchar_t* wide, size_t count) {
  int n = ByteCount(codePage, wide, count);
  if (n <= 0) return std::string();
  std::string s(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(codePage, 0, wide, static_cast<int>(count), s.data(), n, nullptr, nullptr);
  return s;
}

std::wstring Wide(const std::string& gbk) { return ToWide(kGbk, gbk).value_or(std::wstring()); }

std::string Gbk(const std::wstring& wide) { return ToBytes(kGbk, wide.data(), wide.size()); }

std::optional<std::wstring> AnsiToWide(const std::string& bytes) { return ToWide(CP_ACP, bytes); }

std::string WideToAnsi(const std::wstring& wide, size_t maxBytes) {
  // Byte counts grow with the number of characters: search the longest
  // prefix that fits, never ending inside a surrogate pair.
  size_t fits = 0, tooMany = wide.size() + 1;
  if (static_cast<size_t>(ByteCount(CP_ACP, wide.data(), wide.size())) <= maxBytes) fits = wide.size();
  else tooMany = wide.size();
  while (tooMany - fits > 1) {
    size_t mid = fits + (tooMany - fits) / 2;
    if (static_cast<size_t>(ByteCount(CP_ACP, wide.data(), mid)) <= maxBytes) fits = mid;
    else tooMany = mid;
  }
  if (fits > 0 && fits < wide.size() && IS_HIGH_SURROGATE(wide[fits - 1])) --fits;
  return ToBytes(CP_ACP, wide.data(), fits);
}
