/*
 * Drives the program from outside as a user would: starts it in a temporary directory, sends real
 * mouse and keyboard input, and reads its windows back through messages. Start finds the main
 * window and its thread, which the later input, focus and text calls rely on. Input goes through
 * Activate first where it needs the foreground, and results are polled with WaitFor because the
 * other process reacts in its own time. Messages pass through SendPlain, whose timeout keeps a
 * hung program from blocking the tests. Texts are handed to the tests as GBK bytes.
 */
#include "driver.h"

#include <shellapi.h>

#include <cwctype>

namespace e2e {

constexpr DWORD kSendTimeoutMs = 5000;

// A text shorter than the prefix fails at its terminator, so nothing past its end is read.
bool StartsWithNoCase(const wchar_t* text, const wchar_t* prefix) {
  for (; *prefix; ++text, ++prefix)
    if (std::towupper(*text) != std::towupper(*prefix)) return false;
  return true;
}

// The current environment with TMP and TEMP pointing at `dir`.
std::vector<wchar_t> EnvironmentWithTemp(const std::wstring& dir) {
  std::vector<wchar_t> block;
  wchar_t* env = GetEnvironmentStringsW();
  // The block is a run of null-terminated strings closed by an empty one, hence the step of length
  // plus one.
  for (const wchar_t* entry = env; *entry; entry += wcslen(entry) + 1) {
    // The old values are dropped here, so the new ones appended below have no rival entry.
    if (StartsWithNoCase(entry, L"TMP=") || StartsWithNoCase(entry, L"TEMP=")) continue;
    block.insert(block.end(), entry, entry + wcslen(entry) + 1);
  }
  FreeEnvironmentStringsW(env);
  for (const wchar_t* name : {L"TMP=", L"TEMP="}) {
    std::wstring entry = name + dir;
    block.insert(block.end(), entry.c_str(), entry.c_str() + entry.size() + 1);
  }
  // This extra null is the empty string that ends the block.
  block.push_back(L'\0');
  return block;
}

// Deletes depth first, since RemoveDirectoryW takes away nothing but an empty directory. A path
// that does not exist passes through quietly, which FreshTempDir relies on.
void RemoveTree(const std::wstring& dir) {
  WIN32_FIND_DATAW found;
  HANDLE find = FindFirstFileW((dir + L"\\*").c_str(), &found);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      std::wstring name = found.cFileName;
      if (name == L"." || name == L"..") continue;
      std::wstring path = dir + L"\\" + name;
      // A read-only file could not be deleted. The directory test below uses the attributes from
      // the search, which this reset leaves alone.
      SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(path);
      } else {
        // A library the program had loaded may take a moment to be released.
        WaitFor([&] { return DeleteFileW(path.c_str()) != 0; }, 2000);
      }
    } while (FindNextFileW(find, &found));
    // An open search handle would keep the directory in use and make its removal fail.
    FindClose(find);
  }
  RemoveDirectoryW(dir.c_str());
}

std::optional<std::string> ReadFileBytes(const std::wstring& path) {
  // Sharing read, write and delete lets the program save or replace the file while it is being
  // read here. A file that cannot be opened gives nullopt, an empty one an empty string.
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  std::string bytes;
  char buf[8192];
  DWORD got = 0;
  while (ReadFile(file, buf, sizeof buf, &got, nullptr) && got > 0) bytes.append(buf, got);
  CloseHandle(file);
  return bytes;
}

// A click-group section of config.ini: the given items in their order.
std::string GroupsIni(std::initializer_list<std::pair<const char*, std::string>> items) {
  std::string ini = "[坐标]\r\n";
  for (const auto& [key, value] : items) {
    ini += key;
    ini += '=';
    ini += value;
    ini += "\r\n";
  }
  return ini;
}

// Returns -1 when the message fails or times out. CB_ERR has the same value, so for combo messages
// the two cases look alike to the caller.
LRESULT SendPlain(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutW(wnd, msg, wp, lp, SMTO_ABORTIFHUNG, kSendTimeoutMs, &result)) return -1;
  return static_cast<LRESULT>(result);
}

std::string WindowTextGbk(HWND wnd) {
  LRESULT len = SendPlain(wnd, WM_GETTEXTLENGTH);
  if (len < 0) return "<no answer>";
  // One more than the length, for the terminator. A length of 3 gives a buffer of 4; WM_GETTEXT
  // then reports 3 copied and the resize cuts the terminator off. Using the reported count also
  // covers a text that got shorter between the two messages.
  std::wstring buf(static_cast<size_t>(len) + 1, L'\0');
  LRESULT got = SendPlain(wnd, WM_GETTEXT, buf.size(), reinterpret_cast<LPARAM>(buf.data()));
  buf.resize(got < 0 ? 0 : static_cast<size_t>(got));
  return ToGbk(buf);
}

// The process id keeps parallel runs apart and the counter separates directories within one run:
// the second call in process 1234 gives ace2e-1234-2. RemoveTree clears what an earlier process
// with the same id may have left.
std::wstring FreshTempDir() {
  static int counter = 0;
  wchar_t base[MAX_PATH];
  GetTempPathW(MAX_PATH, base);
  std::wstring dir = std::wstring(base) + L"ace2e-" + std::to_wstring(GetCurrentProcessId()) +
                     L"-" + std::to_wstring(++counter);
  RemoveTree(dir);
  CreateDirectoryW(dir.c_str(), nullptr);
  return dir;
}

namespace {

constexpr UINT kGbk = 936;

struct FindMain {
  DWORD pid;
  HWND found;
};

// Returning FALSE ends the enumeration at the first match. The window must be visible, so one
// still hidden during startup is passed over and Start polls again.
BOOL CALLBACK FindMainProc(HWND wnd, LPARAM lp) {
  auto* find = reinterpret_cast<FindMain*>(lp);
  DWORD pid = 0;
  GetWindowThreadProcessId(wnd, &pid);
  wchar_t cls[64] = {};
  GetClassNameW(wnd, cls, 64);
  if (pid == find->pid && wcscmp(cls, L"AutoClickerMain") == 0 && IsWindowVisible(wnd)) {
    find->found = wnd;
    return FALSE;
  }
  return TRUE;
}

struct FindId {
  int id;
  std::vector<HWND> found;
};

// Goes on after a match, so windows sharing an id are collected in enumeration order.
BOOL CALLBACK FindIdProc(HWND wnd, LPARAM lp) {
  auto* find = reinterpret_cast<FindId*>(lp);
  if (GetDlgCtrlID(wnd) == find->id) find->found.push_back(wnd);
  return TRUE;
}

INPUT KeyInput(WORD vk, WORD scan, DWORD flags) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = vk;
  in.ki.wScan = scan;
  in.ki.dwFlags = flags;
  return in;
}

// These keys share scan codes with the numeric pad or the left-hand modifiers; without the flag
// VK_LEFT could be taken for the pad's 4.
DWORD ExtendedFlag(WORD vk) {
  switch (vk) {
    case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN: case VK_HOME: case VK_END:
    case VK_PRIOR: case VK_NEXT: case VK_INSERT: case VK_DELETE: case VK_RCONTROL: case VK_RMENU:
      return KEYEVENTF_EXTENDEDKEY;
    default:
      return 0;
  }
}

// One SendInput call keeps other input from slipping in between the events. A smaller count means
// that some were not inserted, which counts as failure.
bool SendAll(std::vector<INPUT>& inputs) {
  return SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)) == inputs.size();
}

}  // namespace

// The command line wins over the environment variable, and the last --exe= wins over earlier ones.
// An empty --exe= falls back to the variable.
std::wstring ProgramPath() {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  std::wstring path;
  for (int i = 1; i < argc && argv; ++i)
    if (wcsncmp(argv[i], L"--exe=", 6) == 0) path = argv[i] + 6;
  if (argv) LocalFree(argv);
  if (path.empty()) {
    wchar_t buf[MAX_PATH * 2];
    DWORD n = GetEnvironmentVariableW(L"AUTOCLICKER_EXE", buf, MAX_PATH * 2);
    // On a buffer that is too small the call returns the size it needs, so a count at or above the
    // capacity means no usable path.
    if (n > 0 && n < MAX_PATH * 2) path.assign(buf, n);
  }
  return path;
}

// The first conversion call measures and the second fills. Passing the length keeps the terminator
// out of the count, and empty text returns early because the API treats a zero length as an error.
std::string ToGbk(const std::wstring& text) {
  if (text.empty()) return {};
  int n = WideCharToMultiByte(kGbk, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string out(n, '\0');
  WideCharToMultiByte(kGbk, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
  return out;
}

std::wstring FromGbk(const std::string& text) {
  if (text.empty()) return {};
  int n = MultiByteToWideChar(kGbk, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring out(n, L'\0');
  MultiByteToWideChar(kGbk, 0, text.data(), static_cast<int>(text.size()), out.data(), n);
  return out;
}

// Makes just the directory; the process waits for Start, which leaves room for SeedConfig in
// between.
Program::Program() : tempDir_(FreshTempDir()) {}

Program::~Program() {
  if (pi_.hProcess) {
    if (Running()) {
      // Termination is asynchronous. The wait lets the process release its files and working
      // directory before RemoveTree runs.
      TerminateProcess(pi_.hProcess, 1);
      WaitForSingleObject(pi_.hProcess, 5000);
    }
    CloseHandle(pi_.hProcess);
    CloseHandle(pi_.hThread);
  }
  RemoveTree(tempDir_);
}

// Writes the bytes as given, so the caller chooses the encoding. An existing file is replaced.
void Program::SeedConfig(const std::string& configIni) {
  HANDLE file = CreateFileW(ConfigPath().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(file, configIni.data(), static_cast<DWORD>(configIni.size()), &written, nullptr);
  CloseHandle(file);
}

// Returns an empty string on success, otherwise the reason as text for the test's message.
std::string Program::Start() {
  std::wstring exe = ProgramPath();
  if (exe.empty()) return "no program path (--exe=PATH or AUTOCLICKER_EXE)";
  std::vector<wchar_t> env = EnvironmentWithTemp(tempDir_);
  // Quoted so a path with spaces stays one argument, and held in a string of our own because
  // CreateProcessW may write to the command line buffer.
  std::wstring cmd = L"\"" + exe + L"\"";
  STARTUPINFOW si{};
  si.cb = sizeof si;
  if (!CreateProcessW(exe.c_str(), cmd.data(), nullptr, nullptr, FALSE, CREATE_UNICODE_ENVIRONMENT,
                      env.data(), tempDir_.c_str(), &si, &pi_)) {
    pi_ = {};
    return "CreateProcess failed for " + ToGbk(exe) + ", error " + std::to_string(GetLastError());
  }
  WaitForInputIdle(pi_.hProcess, 10000);
  FindMain find{pi_.dwProcessId, nullptr};
  WaitFor([&] {
    EnumWindows(FindMainProc, reinterpret_cast<LPARAM>(&find));
    // Also stops when the process has ended, so a crash at startup is reported without waiting out
    // the 10 seconds.
    return find.found != nullptr || !Running();
  }, 10000);
  if (!find.found) {
    if (auto code = WaitExit(0)) return "the program ended with exit code " + std::to_string(static_cast<int>(*code));
    return "no visible AutoClickerMain window within 10 s";
  }
  main_ = find.found;
  guiThread_ = GetWindowThreadProcessId(main_, nullptr);
  WaitForInputIdle(pi_.hProcess, 5000);
  if (!Activate()) return "the main window does not come to the foreground";
  // Activation reaches the program's thread after a while and may move the
  // focus; input sent before that would race with it.
  HWND lastFocus = nullptr;
  DWORD stableSince = GetTickCount();
  WaitFor([&] {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    // GetFocus would see just the calling thread's focus, so the program's GUI thread is asked. No
    // focus counts while another window is active.
    HWND focus = GetGUIThreadInfo(guiThread_, &info) && info.hwndActive == main_ ? info.hwndFocus : nullptr;
    if (focus != lastFocus || !focus) {
      lastFocus = focus;
      stableSince = GetTickCount();
    }
    // The focus must hold for 200 ms: a change at 120 ms puts the earliest end at 320 ms. After 3
    // s Start goes on regardless, as the result of the wait is not used.
    return focus && GetTickCount() - stableSince >= 200;
  }, 3000);
  return {};
}

std::vector<HWND> Program::UnitsWithId(int id) const {
  FindId find{id, {}};
  // The check on main_ matters: with a null parent EnumChildWindows walks the top-level windows of
  // the desktop instead.
  if (main_) EnumChildWindows(main_, FindIdProc, reinterpret_cast<LPARAM>(&find));
  return find.found;
}

// When several windows share the id, the first in enumeration order is taken; nullptr means there
// is none.
HWND Program::Unit(int id) const {
  if (id == 0) return main_;  // the window itself, as unit 0
  std::vector<HWND> found = UnitsWithId(id);
  return found.empty() ? nullptr : found.front();
}

std::string Program::Text(HWND wnd) const { return wnd ? WindowTextGbk(wnd) : "<no such window>"; }

void Program::SetText(int id, const std::string& gbk) const {
  std::wstring text = FromGbk(gbk);
  SendPlain(Unit(id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

std::wstring Program::ClassOf(HWND wnd) const {
  wchar_t cls[128] = {};
  if (wnd) GetClassNameW(wnd, cls, 128);
  return cls;
}

int Program::CheckState(int id) const { return static_cast<int>(SendPlain(Unit(id), BM_GETCHECK)); }

int Program::ComboCount(int id) const { return static_cast<int>(SendPlain(Unit(id), CB_GETCOUNT)); }

// -1 stands for no selection as well as for no answer.
int Program::ComboSelection(int id) const { return static_cast<int>(SendPlain(Unit(id), CB_GETCURSEL)); }

std::string Program::ComboItemText(int id, int index) const {
  HWND combo = Unit(id);
  LRESULT len = SendPlain(combo, CB_GETLBTEXTLEN, index);
  // A negative length is CB_ERR, as for an index out of range, or a timeout.
  if (len < 0) return "<no item>";
  std::wstring buf(static_cast<size_t>(len) + 1, L'\0');
  LRESULT got = SendPlain(combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(buf.data()));
  buf.resize(got < 0 ? 0 : static_cast<size_t>(got));
  return ToGbk(buf);
}

LRESULT Program::ComboItemData(int id, int index) const { return SendPlain(Unit(id), CB_GETITEMDATA, index); }

Box Program::WindowRect() const {
  RECT r{};
  GetWindowRect(main_, &r);
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

Box Program::RectIn(HWND wnd, HWND relativeTo) const {
  RECT r{};
  if (!wnd || !GetWindowRect(wnd, &r)) return {-9999, -9999, 0, 0};
  // Maps the rectangle as two points. With the reference client area at screen (100, 50), a window
  // from (150, 80) to (250, 100) becomes left 50, top 30, width 100, height 20.
  MapWindowPoints(HWND_DESKTOP, relativeTo ? relativeTo : main_, reinterpret_cast<POINT*>(&r), 2);
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

POINT Program::ClientToScreenPoint(int x, int y) const {
  POINT pt{x, y};
  ClientToScreen(main_, &pt);
  return pt;
}

bool Program::Activate() const {
  if (GetForegroundWindow() == main_) return true;
  SetForegroundWindow(main_);
  // The switch of foreground window may take effect later than the call, so the outcome is polled
  // and the call's own result is not used.
  return WaitFor([&] { return GetForegroundWindow() == main_; }, 2000);
}

bool Program::Click(int id) const {
  HWND unit = Unit(id);
  if (!unit) return false;
  RECT r{};
  GetWindowRect(unit, &r);
  POINT centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  // ClickAt takes client coordinates and turns them back into screen ones after activation, so the
  // point follows the window if that moves it.
  ScreenToClient(main_, &centre);
  return ClickAt(centre.x, centre.y);
}

bool Program::ClickIn(int id, int x, int y) const {
  HWND unit = Unit(id);
  if (!unit) return false;
  POINT pt{x, y};
  MapWindowPoints(unit, main_, &pt, 1);
  return ClickAt(pt.x, pt.y);
}

bool Program::DropComboList(int id) const {
  Box r = RectIn(id, Unit(id));
  // Aims 6 pixels in from the right edge, at the drop button: a box 80 wide and 20 high is clicked
  // at (74, 10).
  if (!ClickIn(id, r.width - 6, r.height / 2)) return false;
  return WaitFor([&] { return SendPlain(Unit(id), CB_GETDROPPEDSTATE) == TRUE; }, 2000);
}

namespace {

// For a screen 1920 wide and x = 100, (6553600 + 1919) / 1920 gives 3414, which scales back to
// 100.02 and so to pixel 100. Rounding down would give 3413, which scales back to 99.99 and pixel
// 99.
INPUT MouseMove(POINT screen) {
  int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
  INPUT in{};
  in.type = INPUT_MOUSE;
  // Absolute input runs 0..65535 over the screen; rounding up lands on the pixel.
  in.mi.dx = (screen.x * 65536 + w - 1) / w;
  in.mi.dy = (screen.y * 65536 + h - 1) / h;
  in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  return in;
}

INPUT MouseButton(DWORD flag) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dwFlags = flag;
  return in;
}

// Under Wine a move comes back from the X server a moment later, first with
// the pointer's old position. Moving once more after that echo (now with
// the new position) leaves the pointer where it was sent.
bool MoveAndSettle(POINT screen) {
  std::vector<INPUT> move{MouseMove(screen)};
  if (!SendAll(move)) return false;
  // The move comes back from the X server a moment later; on a busy machine
  // that moment is longer, so wait for the pointer to be seen there.
  WaitFor([&] {
    POINT now{};
    GetCursorPos(&now);
    return now.x == screen.x && now.y == screen.y;
  }, 1000);
  // Runs even if the pointer was not seen at the point within the second; a refused input is what
  // makes this function fail.
  Sleep(80);
  return true;
}

}  // namespace

// Takes screen coordinates and does not activate the program, unlike ClickAt.
bool Program::MoveMouseTo(int screenX, int screenY) const {
  POINT pt{screenX, screenY};
  std::vector<INPUT> again{MouseMove(pt)};
  return MoveAndSettle(pt) && SendAll(again);
}

bool Program::ClickAt(int clientX, int clientY) const {
  if (!Activate()) return false;
  POINT pt = ClientToScreenPoint(clientX, clientY);
  if (!MoveAndSettle(pt)) return false;
  // Repeats the move in the same batch as the press and release, so the click starts from the
  // intended point.
  std::vector<INPUT> click{MouseMove(pt), MouseButton(MOUSEEVENTF_LEFTDOWN), MouseButton(MOUSEEVENTF_LEFTUP)};
  return SendAll(click);
}

bool Program::Type(const std::wstring& text) const {
  if (!Activate()) return false;
  for (wchar_t ch : text) {
    if (ch == L'\b') {
      if (!Press(VK_BACK)) return false;
      continue;
    }
    // KEYEVENTF_UNICODE carries the character in the scan field with no virtual key, which makes
    // typing independent of the keyboard layout. Backspace goes through Press as a real key.
    std::vector<INPUT> inputs{KeyInput(0, ch, KEYEVENTF_UNICODE),
                              KeyInput(0, ch, KEYEVENTF_UNICODE | KEYEVENTF_KEYUP)};
    if (!SendAll(inputs)) return false;
  }
  return true;
}

bool Program::Press(WORD vk, std::initializer_list<WORD> modifiers) const {
  if (!Activate()) return false;
  std::vector<INPUT> inputs;
  auto key = [&](WORD k, DWORD up) {
    WORD scan = static_cast<WORD>(MapVirtualKeyW(k, MAPVK_VK_TO_VSC));
    inputs.push_back(KeyInput(k, scan, ExtendedFlag(k) | up));
  };
  for (WORD m : modifiers) key(m, 0);
  key(vk, 0);
  key(vk, KEYEVENTF_KEYUP);
  // Modifiers are released in reverse. Tab with {VK_CONTROL, VK_SHIFT} sends Ctrl down, Shift
  // down, Tab down, Tab up, Shift up, Ctrl up.
  for (auto it = std::rbegin(modifiers); it != std::rend(modifiers); ++it) key(*it, KEYEVENTF_KEYUP);
  return SendAll(inputs);
}

HWND Program::FocusWindow() const {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(guiThread_, &info)) return nullptr;
  return info.hwndFocus;
}

// 0 means the main window itself, -1 no focus or a focus outside the program's units.
int Program::FocusedId() const {
  HWND wnd = FocusWindow();
  if (!wnd) return -1;
  if (wnd == main_) return 0;
  if (!IsChild(main_, wnd)) return -1;
  // Climb from inner parts (a combo box's edit) to the unit itself.
  for (; wnd && wnd != main_; wnd = GetParent(wnd)) {
    int id = GetDlgCtrlID(wnd);
    // Ids outside 1 to 199 are passed over: focus in a part with id 1001 inside unit 12 gives 12.
    if (id >= 1 && id < 200) return id;
  }
  return -1;
}

// Returns the last id seen, which equals `from` if nothing changed in time.
int Program::WaitFocusChange(int from, DWORD timeoutMs) const {
  int now = from;
  WaitFor([&] { return (now = FocusedId()) != from; }, timeoutMs);
  return now;
}

bool Program::WaitFocus(int id, DWORD timeoutMs) const {
  return WaitFor([&] { return FocusedId() == id; }, timeoutMs);
}

// Returns the last text read, matching or not, so a failed comparison shows what the window really
// said.
std::string Program::WaitText(int id, const std::string& expected, DWORD timeoutMs) const {
  std::string now;
  WaitFor([&] { return (now = Text(id)) == expected; }, timeoutMs);
  return now;
}

// Posted rather than sent, so a message box opened by the close handler does not hold up the
// driver.
void Program::Close() const { PostMessageW(main_, WM_CLOSE, 0, 0); }

// nullopt means not started or still running; a timeout of 0 just polls.
std::optional<DWORD> Program::WaitExit(DWORD timeoutMs) const {
  if (!pi_.hProcess || WaitForSingleObject(pi_.hProcess, timeoutMs) != WAIT_OBJECT_0) return std::nullopt;
  DWORD code = 0;
  GetExitCodeProcess(pi_.hProcess, &code);
  return code;
}

bool Program::Running() const {
  // Asks the process handle rather than the exit code, since a process may also exit with the
  // value of STILL_ACTIVE.
  return pi_.hProcess && WaitForSingleObject(pi_.hProcess, 0) == WAIT_TIMEOUT;
}

std::wstring Program::ConfigPath() const { return tempDir_ + L"\\config.ini"; }

std::optional<std::string> Program::ReadConfig() const { return ReadFileBytes(ConfigPath()); }

std::optional<std::string> Program::WaitConfig(const std::string& expected, DWORD timeoutMs) const {
  std::optional<std::string> file;
  // A missing file is nullopt and does not equal `expected`, even when that is empty.
  WaitFor([&] { return (file = ReadConfig()) == expected; }, timeoutMs);
  // The save's last step follows its last item; a message sent now is
  // handled only after the handler has run to its end.
  SendPlain(main_, WM_NULL);
  return file;
}

DWORD Program::ConfigAttributes() const { return GetFileAttributesW(ConfigPath().c_str()); }

// Copies from the screen, so a window covering the box is captured too. Pixel (x, y) is at index y
// * width + x.
std::vector<uint32_t> Program::Capture(const Box& screenBox) const {
  std::vector<uint32_t> pixels(static_cast<size_t>(screenBox.width) * screenBox.height);
  if (pixels.empty()) return pixels;
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = screenBox.width;
  bi.bmiHeader.biHeight = -screenBox.height;  // top-down rows
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(mem, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(mem, dib);
  BitBlt(mem, 0, 0, screenBox.width, screenBox.height, screen, screenBox.left, screenBox.top, SRCCOPY);
  // GDI may batch the copy; it must be finished before the bits are read directly.
  GdiFlush();
  const auto* src = static_cast<const uint32_t*>(bits);
  // Clears the unused top byte. The result is 0xRRGGBB, the reverse of a COLORREF: RGB(123, 158,
  // 189) reads as 0x7B9EBD here, but is 0xBD9E7B as a COLORREF.
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = src[i] & 0x00FFFFFF;
  // A bitmap still selected into a DC cannot be deleted, so the old one goes back first.
  SelectObject(mem, old);
  DeleteObject(dib);
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
  return pixels;
}

}  // namespace e2e
