// A window to look at the skin kit with, and a self-check of it.
//
//   SkinKitDemo DLL SKIN            show a skinned 433x498 window until closed
//   SkinKitDemo DLL SKIN --noskin   the same window without the kit
//   SkinKitDemo DLL SKIN --msgbox   also open a message box over it
//   SkinKitDemo DLL SKIN --check    run the checks below; exit code = failures
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;
const wchar_t kTitle[] = L"一组坐标中有一个负数该组即无效";

int g_failures = 0;
// Last WM_SYSCOMMAND seen by DemoProc, from any demo window. It shows that a button press arrived
// as a system command.
WPARAM g_lastSysCommand = 0;
// Set for a check run. The checks destroy windows midway and keep pumping, so WM_DESTROY must not
// post a quit message then.
bool g_checking = false;
bool g_closed = false;

void Check(bool ok, const char* what) {
  std::printf("%s  %s\n", ok ? "ok  " : "FAIL", what);
  // Flushed line by line, so the results so far survive if the DLL brings the process down.
  std::fflush(stdout);
  if (!ok) ++g_failures;
}

// A file that cannot be opened gives an empty vector, which WinMain catches by its size.
Bytes ReadFile(const char* path) {
  Bytes b;
  if (FILE* f = std::fopen(path, "rb")) {
    unsigned char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) b.insert(b.end(), buf, buf + n);
    std::fclose(f);
  }
  return b;
}

// Calls the entry the way the program does: six pushed arguments, then a
// comparison of the stack pointer before and after.
int CallEntry(void* entry, const void* data, int size, bool* balanced) {
  static const char empty[] = "";
  const char* password = empty;
  int result;
  int drift;
  // The arguments are pushed last to first, so data ends up next to the return address. esi keeps
  // the stack pointer from before the pushes, and ecx gets the difference after the call: 0 if the
  // callee removed all 24 bytes, -24 if it removed none. esp is then reset from esi in either
  // case, so an unbalanced callee is reported without upsetting this function.
  asm volatile(
      "mov %%esp, %%esi\n\t"
      "push $0\n\t"
      "push $0\n\t"
      "push $0\n\t"
      "push %[pw]\n\t"
      "push %[size]\n\t"
      "push %[data]\n\t"
      "call *%[fn]\n\t"
      "mov %%esp, %%ecx\n\t"
      "sub %%esi, %%ecx\n\t"
      "mov %%esi, %%esp\n\t"
      : "=a"(result), "=c"(drift)
      : [fn] "r"(entry), [data] "r"(data), [size] "r"(size), [pw] "r"(password)
      : "esi", "edx", "memory", "cc");
  *balanced = drift == 0;
  return result;
}

// Independent of the kit's reader, so a fixture can be re-sealed after an edit.
unsigned Crc(const unsigned char* p, size_t n) {
  // Reflected CRC-32, bit by bit, starting from all ones and complemented at the end. It has to
  // agree with what Parse computes, or every resealed fixture would be turned down for its
  // checksum.
  unsigned c = 0xFFFFFFFFu;
  while (n--) {
    c ^= *p++;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? (c >> 1) ^ 0xEDB88320u : c >> 1;
  }
  return ~c;
}
// Little-endian, overwriting in place: 100 becomes 64 00 00 00. The vector must already reach at +
// 4.
void Put32(Bytes& b, size_t at, unsigned v) {
  for (int i = 0; i < 4; ++i) b[at + i] = (v >> (8 * i)) & 0xFF;
}
unsigned Get16(const Bytes& b, size_t at) { return b[at] | b[at + 1] << 8; }
// Recomputes the checksum over all but the last four bytes, so that the edit is the only thing
// wrong with a fixture. Working on a copy leaves the caller's bytes alone.
Bytes Reseal(Bytes b) {
  Put32(b, b.size() - 4, Crc(b.data(), b.size() - 4));
  return b;
}
// Wraps a new entry list in the old header, then corrects the count at offset 6, the length at
// offset 8 and the checksum. Twenty entries give a count of 20 and a length of 12 + 80 + 4 = 100.
Bytes WithEntries(const Bytes& skin, const std::vector<unsigned char>& entries) {
  Bytes b(skin.begin(), skin.begin() + 12);
  b.insert(b.end(), entries.begin(), entries.end());
  // Room for the checksum. It has to be there before b.size() is written as the length.
  b.insert(b.end(), 4, 0);
  const unsigned n = entries.size() / 4;
  b[6] = n & 0xFF;
  b[7] = n >> 8;
  Put32(b, 8, b.size());
  return Reseal(b);
}
// Cuts off the 12 header bytes and the 4 checksum bytes. The file must have at least 16 bytes,
// which WinMain checks beforehand.
std::vector<unsigned char> Entries(const Bytes& skin) { return {skin.begin() + 12, skin.end() - 4}; }
std::vector<unsigned char> Without(std::vector<unsigned char> e, std::initializer_list<int> keys) {
  for (int key : keys)
    for (size_t i = 0; i < e.size(); i += 4)
      if (e[i] == key) {
        e.erase(e.begin() + i, e.begin() + i + 4);
        // Removes one entry per listed key, which is enough for a valid skin because its keys are
        // unique.
        break;
      }
  return e;
}
// Reads the expected colour from the raw file bytes instead of through the kit, so an error in the
// kit's reader shows up as a mismatch. A missing key gives CLR_INVALID, which equals no pixel
// inside a Shot.
COLORREF SkinColor(const Bytes& skin, int key) {
  for (size_t i = 12; i + 4 <= skin.size() - 4; i += 4)
    if (skin[i] == key) return RGB(skin[i + 1], skin[i + 2], skin[i + 3]);
  return CLR_INVALID;
}

// A copy of `b` that ends exactly where an inaccessible page begins, so a
// read past its end faults instead of going unnoticed.
const unsigned char* Guarded(const Bytes& b) {
  SYSTEM_INFO si;
  GetSystemInfo(&si);
  // Rounds up to whole pages. With 4096-byte pages, 100 bytes give a span of 4096, and the copy
  // starts at offset 3996 so that its last byte is the last readable one.
  const size_t page = si.dwPageSize, span = (b.size() + page - 1) / page * page;
  auto* base = static_cast<unsigned char*>(VirtualAlloc(nullptr, span + page, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
  DWORD old;
  VirtualProtect(base + span, page, PAGE_NOACCESS, &old);
  unsigned char* at = base + span - b.size();
  std::memcpy(at, b.data(), b.size());
  return at;
}

LRESULT CALLBACK DemoProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  switch (m) {
    case WM_SYSCOMMAND:
      // The system uses the low four bits for itself, so they are masked off before comparing:
      // 0xF063 counts as SC_CLOSE, 0xF060.
      g_lastSysCommand = w & 0xFFF0;
      break;
    case WM_CLOSE:
      g_closed = true;
      break;
    case WM_DESTROY:
      // DefWindowProc answers WM_CLOSE by destroying the window, which is how an ordinary run gets
      // here and ends its message loop.
      if (!g_checking) PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(h, m, w, l);
}

// Handles this thread's messages for about ms milliseconds, and at least once. Painting and
// injected input only take effect while messages are pumped, so the checks call this before they
// look at the screen.
void Pump(int ms) {
  // The loop compares a signed difference, so it survives the tick count wrapping: an end of 5
  // seen from 0xFFFFFFFB is still 10 ms away.
  const DWORD end = GetTickCount() + ms;
  do {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    Sleep(10);
  } while (int(end - GetTickCount()) > 0);
}

// What is on the screen over the window, in window coordinates.
struct Shot {
  int w = 0, h = 0;
  // Rows from top to bottom, w pixels each, without padding. Empty, with w and h 0, if the window
  // rectangle could not be read.
  std::vector<DWORD> px;
  COLORREF At(int x, int y) const {
    if (x < 0 || y < 0 || x >= w || y >= h) return CLR_INVALID;
    const DWORD p = px[size_t(y) * w + x];
    // The bitmap keeps red in bits 16 to 23 while a COLORREF keeps it lowest: 0x112233 becomes
    // 0x00332211.
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  }
  // Finds the colour covering the most pixels of r, which for a button is its face as long as
  // glyph and border cover less. The first colour met wins a tie, and an empty rectangle gives
  // CLR_INVALID.
  COLORREF Commonest(const RECT& r) const {
    std::vector<std::pair<COLORREF, int>> seen;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) {
        const COLORREF c = At(x, y);
        bool found = false;
        for (auto& s : seen)
          if (s.first == c) ++s.second, found = true;
        if (!found) seen.push_back({c, 1});
      }
    std::pair<COLORREF, int> best = {CLR_INVALID, 0};
    for (auto& s : seen)
      if (s.second > best.second) best = s;
    return best.first;
  }
  int Count(const RECT& r, COLORREF c) const {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) n += At(x, y) == c;
    return n;
  }
};

Shot Capture(HWND h) {
  RECT wr;
  Shot s;
  if (!GetWindowRect(h, &wr)) return s;
  s.w = wr.right - wr.left;
  s.h = wr.bottom - wr.top;
  s.px.assign(size_t(s.w) * s.h, 0);
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  BITMAPINFO bi = {};
  // The negative height makes the bitmap top-down, so row 0 is the top of the window and At can
  // index by y directly.
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), s.w, -s.h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(mem, dib);
  // Copies from the screen and not from the window, so anything lying over the window is captured
  // too. Callers have to have it uncovered and painted first.
  BitBlt(mem, 0, 0, s.w, s.h, screen, wr.left, wr.top, SRCCOPY);
  // GDI may still hold the copy in its batch. Without the flush the memory behind bits could be
  // read too early.
  GdiFlush();
  std::memcpy(s.px.data(), bits, s.px.size() * 4);
  SelectObject(mem, old);
  DeleteObject(dib);
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
  return s;
}

// Where the system's own hit-testing puts things, in window coordinates.
struct Frame {
  int border, captionTop, captionBottom;
  RECT close, min, max, client;
};

Frame Locate(HWND h) {
  RECT wr, cr;
  GetWindowRect(h, &wr);
  GetClientRect(h, &cr);
  POINT o = {0, 0};
  ClientToScreen(h, &o);
  Frame f = {};
  f.client = {o.x - wr.left, o.y - wr.top, o.x - wr.left + cr.right, o.y - wr.top + cr.bottom};
  f.border = f.client.left;
  // The top frame edge cannot be measured because the caption adjoins it, so the bottom thickness
  // stands in for it: height 498 with the client ending at 495 gives 3.
  f.captionTop = (wr.bottom - wr.top) - f.client.bottom;
  f.captionBottom = f.client.top;
  const int mid = (f.captionTop + f.captionBottom) / 2;
  RECT* slots[3] = {&f.close, &f.min, &f.max};
  const LRESULT codes[3] = {HTCLOSE, HTMINBUTTON, HTMAXBUTTON};
  // A right edge of 0 marks a button not found yet, and stays 0 if the scan never meets it.
  for (int i = 0; i < 3; ++i) *slots[i] = {0, f.captionTop, 0, f.captionBottom - 1};
  for (int x = 0; x < wr.right - wr.left; ++x) {
    // Asks the window pixel by pixel along the middle row of the caption. The button places
    // therefore come from hit-testing and not from the kit's own layout, which is what the paint
    // checks compare against.
    const LRESULT hit = SendMessageW(h, WM_NCHITTEST, 0, MAKELPARAM(wr.left + x, wr.top + mid));
    for (int i = 0; i < 3; ++i)
      if (hit == codes[i]) {
        // The first hit fixes the left edge and each hit moves the right one: hits from x 410 to
        // 425 give left 410, right 426.
        if (slots[i]->right == 0) slots[i]->left = x;
        slots[i]->right = x + 1;
      }
  }
  return f;
}

// Moves the real pointer to a point in the window's coordinates, or in screen coordinates when h
// is null. It then pumps, so the window has reacted before the caller captures it.
void MouseTo(HWND h, int x, int y) {
  RECT wr = {};
  if (h) GetWindowRect(h, &wr);
  INPUT in = {};
  in.type = INPUT_MOUSE;
  // Absolute input spans 0 to 65535 over the primary screen. On a screen 1024 wide, pixel 533
  // becomes 533 * 65535 / 1023 = 34144.
  in.mi.dx = (wr.left + x) * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1);
  in.mi.dy = (wr.top + y) * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1);
  in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  SendInput(1, &in, sizeof in);
  Pump(150);
}
// Presses or releases wherever the pointer is, so MouseTo has to come first.
void Button(bool down) {
  INPUT in = {};
  in.type = INPUT_MOUSE;
  in.mi.dwFlags = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
  SendInput(1, &in, sizeof in);
  Pump(150);
}
POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

HWND MakeWindow(HINSTANCE inst, const wchar_t* title, DWORD style, int x, int y, int w, int h) {
  return CreateWindowExW(0, L"SkinKitDemo", title, style, x, y, w, h, nullptr, nullptr, inst, nullptr);
}

void AddChildren(HWND main, HINSTANCE inst) {
  CreateWindowExW(0, L"BUTTON", L"按钮", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 20, 20, 100, 28, main,
                  HMENU(1), inst, nullptr);
  CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"-1", WS_CHILD | WS_VISIBLE, 20, 60, 100, 22, main, HMENU(2), inst,
                  nullptr);
}

// Comparing this value before and after an attach tells whether a window was subclassed.
WNDPROC ProcOf(HWND h) { return reinterpret_cast<WNDPROC>(GetWindowLongPtrW(h, GWLP_WNDPROC)); }

BOOL CALLBACK PressOkOfDialog(HWND h, LPARAM) {
  wchar_t cls[16];
  GetClassNameW(h, cls, 16);
  // #32770 is the dialog class, which message boxes use. The command is posted, so the box handles
  // it in its own message loop.
  if (lstrcmpW(cls, L"#32770") == 0) PostMessageW(h, WM_COMMAND, IDOK, 0);
  return TRUE;
}

VOID CALLBACK DismissMessageBox(HWND, UINT, UINT_PTR id, DWORD) {
  // The timer would fire again every 500 ms, so it is stopped at the first call. That call comes
  // from inside the message box's own loop, while RunChecks is still waiting in MessageBoxW.
  KillTimer(nullptr, id);
  EnumThreadWindows(GetCurrentThreadId(), PressOkOfDialog, 0);
}

// The order matters. Rejected skins come first, while nothing is attached; the geometry in f is
// measured once and reused by all later steps; the last step destroys the main window.
int RunChecks(HINSTANCE inst, void* entry, const Bytes& skin) {
  g_checking = true;
  HWND main = MakeWindow(inst, kTitle, WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 100, 80, 433, 498);
  AddChildren(main, inst);
  HWND button = GetDlgItem(main, 1);
  HWND tip = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, inst, nullptr);
  // Taken before the first call of the entry, as the reference for what was taken over and what
  // was left alone.
  const WNDPROC mainProc = ProcOf(main), buttonProc = ProcOf(button), tipProc = ProcOf(tip);
  RECT wrBefore, crBefore;
  GetWindowRect(main, &wrBefore);
  GetClientRect(main, &crBefore);
  POINT originBefore = {0, 0};
  ClientToScreen(main, &originBefore);

  // Start with the pointer away from the window, whatever the last run left.
  MouseTo(nullptr, 0, 0);

  const auto entries = Entries(skin);
  // Has one real extra byte, so that "size one over" stays within readable memory and has to be
  // turned down by the length field.
  Bytes padded = skin;
  padded.push_back(0);
  Bytes badMagic = skin, badVersion = skin, badLength = skin, flipped = skin, badCrc = skin;
  badMagic[3] = 'k';
  badVersion[4] = 2;
  Put32(badLength, 8, skin.size() + 4);
  // Byte 13 is the first colour byte of the first entry, after 12 header bytes and the key. The
  // checksum is left as it was, so only the CRC test can notice.
  flipped[13] ^= 1;
  badCrc[skin.size() - 1] ^= 0x80;
  auto dup = entries;
  dup.insert(dup.end(), entries.begin(), entries.begin() + 4);
  auto zero = entries;
  zero.insert(zero.end(), {0, 1, 2, 3});
  struct Case {
    const char* what;
    Bytes bytes;
    int size;  // -2: the fixture's own size
    bool null;
  };
  // Guarded puts each copy right before an unreadable page. A reader that trusted an overstated
  // size would fault here instead of returning 0.
  const Case rejected[] = {
      {"null pointer", skin, -2, true},
      {"size 0", skin, 0, false},
      {"size -1", skin, -1, false},
      {"size one short", skin, int(skin.size()) - 1, false},
      {"size one over", padded, int(skin.size()) + 1, false},
      {"size past the end of the buffer", skin, int(skin.size()) + 4096, false},
      {"size far beyond the buffer", skin, 0x7FFFFFFF, false},
      {"wrong magic", Reseal(badMagic), -2, false},
      {"version 2", Reseal(badVersion), -2, false},
      {"length field disagrees", Reseal(badLength), -2, false},
      {"colour byte changed, CRC not", flipped, -2, false},
      {"CRC changed", badCrc, -2, false},
      {"required frame colour missing", WithEntries(skin, Without(entries, {7})), -2, false},
      {"a key twice", WithEntries(skin, dup), -2, false},
      {"key 0", WithEntries(skin, zero), -2, false},
  };
  for (const Case& c : rejected) {
    bool balanced = false;
    // 0 and -1 are themselves sizes under test, which is why -2 stands for the natural size.
    const int size = c.size == -2 ? int(c.bytes.size()) : c.size;
    const int r = CallEntry(entry, c.null ? nullptr : Guarded(c.bytes), size, &balanced);
    char line[128];
    std::snprintf(line, sizeof line, "rejects: %s (result %d, stack balanced)", c.what, r);
    Check(r == 0 && balanced, line);
  }
  Check(ProcOf(main) == mainProc, "a rejected skin leaves the window alone");

  auto extra = entries;
  // 200 lies above the last key the kit knows, and Parse skips such entries.
  extra.insert(extra.end(), {200, 1, 2, 3});
  // The unmodified skin has to stay last. Each accepted call replaces the colours in use, and the
  // pixel checks below compare with that file.
  const struct {
    const char* what;
    Bytes bytes;
  } accepted[] = {
      {"accepts: skin without the optional colours", WithEntries(skin, Without(entries, {9, 10, 16}))},
      {"accepts: skin with an unknown key", WithEntries(skin, extra)},
      {"accepts: the skin file", skin},
  };
  for (const auto& c : accepted) {
    bool balanced = false;
    const int r = CallEntry(entry, Guarded(c.bytes), int(c.bytes.size()), &balanced);
    Check(r != 0 && balanced, c.what);
  }

  RECT wr, cr;
  GetWindowRect(main, &wr);
  GetClientRect(main, &cr);
  POINT origin = {0, 0};
  ClientToScreen(main, &origin);
  Check(ProcOf(main) != mainProc, "the captioned window is taken over");
  Check(ProcOf(button) == buttonProc && ProcOf(tip) == tipProc, "child control and tooltip are left alone");
  Check(EqualRect(&wr, &wrBefore) && wr.right - wr.left == 433 && wr.bottom - wr.top == 498, "outer size stays 433x498");
  Check(EqualRect(&cr, &crBefore) && origin.x == originBefore.x && origin.y == originBefore.y,
        "client area keeps its size and place");

  ShowWindow(main, SW_SHOW);
  SetForegroundWindow(main);
  Pump(400);
  const Frame f = Locate(main);
  Check(f.close.right > f.close.left && f.min.right > f.min.left, "hit-testing finds close and minimise");
  Shot s = Capture(main);
  const int W = s.w, H = s.h;
  // Keys 9 and 10 are optional in a skin, but the checks below need a fixture that has them:
  // without them the expected colour is CLR_INVALID and no pixel matches.
  const COLORREF frame = SkinColor(skin, 7), outline = SkinColor(skin, 9), highlight = SkinColor(skin, 10);
  const COLORREF capTop = SkinColor(skin, 1), capBottom = SkinColor(skin, 2);
  Check(s.At(0, H / 2) == outline && s.At(W - 1, H / 2) == outline && s.At(W / 2, H - 1) == outline,
        "outline colour round the frame");
  Check(s.At(1, H / 2) == frame && s.At(W - 2, H / 2) == frame && s.At(W / 2, H - 2) == frame &&
            s.At(W / 2, f.captionBottom - 1) == frame,
        "frame colour on all four sides");
  Check(s.At(f.border + 1, f.captionTop) == highlight, "highlight line on top of the caption");
  // The row at captionBottom - 1 is the separator in the frame colour, so the gradient ends one
  // row above it.
  Check(s.At(f.border + 1, f.captionBottom - 2) == capBottom, "caption bottom row in the caption's bottom colour");
  auto similar = [](COLORREF a, COLORREF b, int tol) {
    return abs(GetRValue(a) - GetRValue(b)) <= tol && abs(GetGValue(a) - GetGValue(b)) <= tol &&
           abs(GetBValue(a) - GetBValue(b)) <= tol;
  };
  // The highlight line covers the first gradient row. The row tested is already one step down the
  // gradient, hence the tolerance of 8 per channel.
  Check(similar(s.At(f.border + 1, f.captionTop + 1), capTop, 8), "caption starts near its top colour");
  Check(s.Commonest(f.close) == SkinColor(skin, 17), "close face where the close button is hit");
  Check(s.Commonest(f.min) == SkinColor(skin, 11), "minimise face where the minimise button is hit");
  // The window has a minimise box but no maximise box. The kit draws both slots if either style is
  // set, the missing one with the normal face and a disabled glyph.
  Check(s.Commonest(f.max) == SkinColor(skin, 11), "disabled maximise face in its slot");
  Check(s.Count(f.max, SkinColor(skin, 15)) > 0, "maximise glyph drawn disabled");
  // Starts to the right of a 16-pixel icon and ends before the minimise button, so only title
  // pixels can match.
  const RECT text = {f.border + 20, f.captionTop, f.min.left - 2, f.captionBottom - 1};
  Check(s.Count(text, SkinColor(skin, 5)) > 30, "title drawn in the caption text colour");

  SetWindowTextW(main, L"标题 changed");
  Pump(200);
  s = Capture(main);
  Check(s.At(f.border + 1, f.captionTop) == highlight && s.Commonest(f.close) == SkinColor(skin, 17),
        "caption still skinned after a new title");
  Check(s.Count(text, SkinColor(skin, 5)) > 10, "new title drawn in the caption text colour");

  const POINT close = Centre(f.close);
  MouseTo(main, close.x, close.y);
  Check(Capture(main).Commonest(f.close) == SkinColor(skin, 18), "close face under the pointer");
  // Injected input changes the real button state. The kit therefore sees the button as held and
  // takes its press-and-release path, not the one for a finished click.
  Button(true);
  Check(Capture(main).Commonest(f.close) == SkinColor(skin, 19), "close face while held");
  MouseTo(main, W / 2, H / 2);
  Check(Capture(main).Commonest(f.close) == SkinColor(skin, 18), "held close face lifts when the pointer leaves");
  Button(false);
  Check(IsWindow(main) && !g_closed && Capture(main).Commonest(f.close) == SkinColor(skin, 17),
        "releasing away from close does not close");

  const POINT min = Centre(f.min);
  MouseTo(main, min.x, min.y);
  Button(true);
  Button(false);
  Check(IsIconic(main) && g_lastSysCommand == SC_MINIMIZE, "minimise button minimises");
  ShowWindow(main, SW_RESTORE);
  SetForegroundWindow(main);
  Pump(300);
  Check(Capture(main).At(1, H / 2) == frame, "skinned again after restore");

  // WS_OVERLAPPED is 0, so no caption is asked for here; the system adds one. This covers the
  // hook's case for such windows.
  HWND later = MakeWindow(inst, L"later", WS_OVERLAPPED | WS_SYSMENU, 600, 100, 300, 200);
  HWND popup = CreateWindowExW(0, L"SkinKitDemo", nullptr, WS_POPUP | WS_BORDER, 600, 400, 100, 100, nullptr, nullptr,
                               inst, nullptr);
  // A new window starts out with its class procedure, so a different one means the creation hook
  // has replaced it.
  Check(ProcOf(later) != reinterpret_cast<WNDPROC>(GetClassLongPtrW(later, GCLP_WNDPROC)),
        "a captioned window made later is taken over");
  Check(ProcOf(popup) == reinterpret_cast<WNDPROC>(GetClassLongPtrW(popup, GCLP_WNDPROC)),
        "a popup without caption is left alone");
  ShowWindow(later, SW_SHOW);
  SetForegroundWindow(later);
  Pump(400);
  Check(Capture(later).At(1, 100) == frame, "the later window is skinned");
  s = Capture(main);
  // Main is inactive now but not covered: it ends at x = 100 + 433 = 533 and the later window
  // starts at 600.
  Check(s.At(1, H / 2) == SkinColor(skin, 8) && s.At(f.border + 1, f.captionBottom - 2) == SkinColor(skin, 4),
        "inactive frame and caption colours");
  DestroyWindow(popup);
  DestroyWindow(later);
  SetForegroundWindow(main);
  Pump(300);
  Check(Capture(main).At(1, H / 2) == frame, "active colours when active again");

  // Has to be started before MessageBoxW, which does not return until the box is dismissed.
  SetTimer(nullptr, 0, 500, DismissMessageBox);
  Check(MessageBoxW(main, L"消息", L"标题", MB_OK) == IDOK, "a message box works and returns");
  SetForegroundWindow(main);
  Pump(300);

  MouseTo(main, close.x, close.y);
  Button(true);
  Button(false);
  Check(g_lastSysCommand == SC_CLOSE && g_closed && !IsWindow(main), "close button closes the window");
  return g_failures;
}

}  // namespace

int WINAPI WinMain(HINSTANCE inst, HINSTANCE, LPSTR, int) {
  if (__argc < 3) {
    std::fprintf(stderr, "usage: SkinKitDemo DLL SKIN [--noskin|--msgbox|--check]\n");
    return 2;
  }
  const char* mode = __argc > 3 ? __argv[3] : "";
  // Registers the tooltip class among others, which RunChecks needs for its tooltip window.
  INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_WIN95_CLASSES};
  InitCommonControlsEx(&icc);
  WNDCLASSW wc = {};
  wc.lpfnWndProc = DemoProc;
  wc.hInstance = inst;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = L"SkinKitDemo";
  RegisterClassW(&wc);

  const Bytes skin = ReadFile(__argv[2]);
  HMODULE kit = LoadLibraryA(__argv[1]);
  void* entry = kit ? reinterpret_cast<void*>(GetProcAddress(kit, "SkinH_AttachRes")) : nullptr;
  // 16 bytes are the header plus the checksum, the least that Entries and WithEntries can slice.
  if (!entry || skin.size() < 16) {
    std::fprintf(stderr, "cannot load %s or its entry, or read %s\n", __argv[1], __argv[2]);
    return 2;
  }
  if (std::strcmp(mode, "--check") == 0) {
    const int failures = RunChecks(inst, entry, skin);
    std::printf("%d failure(s)\n", failures);
    return failures;
  }

  HWND main = MakeWindow(inst, kTitle, WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 100, 80, 433, 498);
  AddChildren(main, inst);
  // The window already exists at this point, so the kit finds it by enumeration. A message box
  // opened further down goes through the creation hook instead.
  if (std::strcmp(mode, "--noskin") != 0) {
    bool balanced = false;
    const int r = CallEntry(entry, skin.data(), int(skin.size()), &balanced);
    std::printf("SkinH_AttachRes returned %d, stack %s\n", r, balanced ? "balanced" : "NOT balanced");
    std::fflush(stdout);
  }
  ShowWindow(main, SW_SHOW);
  UpdateWindow(main);
  if (std::strcmp(mode, "--msgbox") == 0) MessageBoxW(main, L"消息框里的文字", L"标题", MB_OK | MB_ICONINFORMATION);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  FreeLibrary(kit);
  return 0;
}
