// Texts cross the Win32 boundary here: the program's GBK bytes become
// UTF-16 for the W functions and back, always with code page 936, so the
// window reads right on a Windows of any language.
#pragma once
#include <string>

std::wstring Wide(const std::string& gbk);
std::string Gbk(const std::wstring& wide);
