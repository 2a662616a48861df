// A library that is not our skin kit, planted where the program looks for
// one. Whoever loads it leaves "<its own path>.ran" beside it, so a test can
// tell afterwards whether it ever ran.
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID) {
  if (reason != DLL_PROCESS_ATTACH) return TRUE;
  wchar_t path[MAX_PATH + 8] = {};
  DWORD n = GetModuleFileNameW(self, path, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return TRUE;
  lstrcatW(path, L".ran");
  HANDLE marker = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (marker != INVALID_HANDLE_VALUE) CloseHandle(marker);
  return TRUE;
}

// The kit's entry, accepting anything: a program that loaded this file would
// come up as if it had its kit, so only the marker can give it away.
extern "C" __declspec(dllexport) int __stdcall SkinH_AttachRes(const void*, INT_PTR, const char*, INT_PTR, INT_PTR,
                                                               INT_PTR) {
  return 1;
}
