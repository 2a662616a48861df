// Texts cross the Win32 boundary here: the program's GBK bytes become
// UTF-16 for the W functions and back, always with code page 936, so the
// window reads right on a Windows of any language.
#pragma once
#include <optional>
#include <string>

std::wstring Wide(const std::string& gbk);
std::string Gbk(const std::wstring& wide);

// The profile functions keep a file's bytes in the ANSI code page; these make
// the same conversion as their A forms, without the A forms' length limit.
// nullopt: the bytes could not be converted.
std::optional<std::wstring> AnsiToWide(const std::string& bytes);
std::string WideToAnsi(const std::wstring& wide);
