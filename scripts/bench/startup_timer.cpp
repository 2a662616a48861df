// Times a program from CreateProcess until its first top-level window is
// visible, then closes it. Prints one figure in milliseconds per run.
#include <windows.h>

#include <cstdio>
#include <string>

struct Search {
  DWORD pid;
  HWND found;
};

// Returning FALSE ends the enumeration at the first match, so no later window can replace it. The
// GW_OWNER test passes over owned windows.
static BOOL CALLBACK FindVisible(HWND w, LPARAM lp) {
  auto* s = reinterpret_cast<Search*>(lp);
  DWORD pid = 0;
  GetWindowThreadProcessId(w, &pid);
  if (pid == s->pid && IsWindowVisible(w) && GetWindow(w, GW_OWNER) == nullptr) {
    s->found = w;
    return FALSE;
  }
  return TRUE;
}

int wmain(int argc, wchar_t** argv) {
  if (argc < 3) {
    fwprintf(stderr, L"usage: startup_timer EXE RUNS\n");
    return 2;
  }
  int runs = _wtoi(argv[2]);
  LARGE_INTEGER freq;
  QueryPerformanceFrequency(&freq);
  for (int i = 0; i < runs; ++i) {
    std::wstring cmd = L"\"" + std::wstring(argv[1]) + L"\"";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    LARGE_INTEGER t0, t1;
    QueryPerformanceCounter(&t0);
    if (!CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return 1;
    Search s{pi.dwProcessId, nullptr};
    // At most 20000 passes with a sleep after each miss, so the figure is only as fine as one
    // Sleep(1).
    for (int spin = 0; spin < 20000 && !s.found; ++spin) {
      EnumWindows(FindVisible, reinterpret_cast<LPARAM>(&s));
      if (!s.found) Sleep(1);
    }
    // Read before the window is asked to close, so shutdown stays out of the figure.
    QueryPerformanceCounter(&t1);
    if (s.found) PostMessageW(s.found, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(pi.hProcess, 5000) != WAIT_OBJECT_0) TerminateProcess(pi.hProcess, 1);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    // Ticks become milliseconds: 25000 ticks at 10000000 a second print 2.5. A run that found no
    // window prints -1.0.
    printf("%.1f\n", s.found ? (t1.QuadPart - t0.QuadPart) * 1000.0 / freq.QuadPart : -1.0);
    fflush(stdout);
  }
  return 0;
}
