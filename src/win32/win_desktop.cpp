// OS services of the Desktop: cursor, mouse, hotkeys, files, the skin
// kit's library, message boxes, tooltips and web links.
#include "win32/win_desktop.h"

#include <commctrl.h>

#include <vector>

#include "win32/text.h"
#include "win32/xplook.h"

#if defined(__i386__)
// C linkage carries no parameter types, so a signature that differs from the definition would
// still link. Change both together.
extern "C" int CallStdcall6Checked(std::uintptr_t fn, const std::uint32_t* args);
#endif

void WinDesktop::CursorPos(int32_t& x, int32_t& y) {
  POINT p{0, 0};
  GetCursorPos(&p);
  x = p.x;
  y = p.y;
}

void WinDesktop::MoveCursor(int32_t x, int32_t y) { SetCursorPos(x, y); }

// Negative moves survive the cast: -5 becomes 0xFFFFFFFB, which Windows reads back as -5. The data
// argument is fixed at 0, so a wheel event sent this way would turn by nothing.
void WinDesktop::SendMouseEvent(uint32_t flags, int32_t dx, int32_t dy) {
  mouse_event(flags, static_cast<DWORD>(dx), static_cast<DWORD>(dy), 0, 0);
}

// False also when another program already holds the combination. The owner and id together name
// the hotkey, so UnregisterHotkey needs the same pair.
bool WinDesktop::RegisterHotkey(Handle owner, int32_t id, uint32_t modFlags, uint32_t vk) {
  return RegisterHotKey(reinterpret_cast<HWND>(owner), id, modFlags, vk) != FALSE;
}

bool WinDesktop::UnregisterHotkey(Handle owner, int32_t id) {
  return UnregisterHotKey(reinterpret_cast<HWND>(owner), id) != FALSE;
}

// Profile items go through the W functions with the ANSI code page's
// conversion, which is what the A functions do too, so the file's bytes
// are the program's GBK bytes unchanged. The A functions themselves garble
// texts of 32,767 characters or more and still report success.
std::string WinDesktop::ReadProfileString(const std::string& path, const std::string& section,
                                          const std::string& key, const std::string& def, int bufferSize) {
  // bufferSize counts UTF-16 units including the terminator: 10 lets at most 9 units through. The
  // returned text may still be longer than 9 bytes, as one unit can take two bytes in the ANSI
  // code page.
  if (bufferSize <= 0) return std::string();
  std::optional<std::wstring> p = AnsiToWide(path), s = AnsiToWide(section), k = AnsiToWide(key),
                              d = AnsiToWide(def);
  // A failed conversion yields an empty string, not def. Empty arguments do convert and are passed
  // as empty strings; a null section or key would make Windows list names instead.
  if (!p || !s || !k || !d) return std::string();
  std::vector<wchar_t> buffer(static_cast<size_t>(bufferSize), L'\0');
  DWORD n = GetPrivateProfileStringW(s->c_str(), k->c_str(), d->c_str(), buffer.data(),
                                     static_cast<DWORD>(bufferSize), p->c_str());
  return WideToAnsi(std::wstring(buffer.data(), n));
}

bool WinDesktop::WriteProfileString(const std::string& path, const std::string& section, const std::string& key,
                                    const std::string& value) {
  std::optional<std::wstring> p = AnsiToWide(path), s = AnsiToWide(section), k = AnsiToWide(key),
                              v = AnsiToWide(value);
  // A text that can't be converted is not written at all: the item keeps
  // its old value.
  if (!p || !s || !k || !v) return false;
  // c_str() is never null, so an empty value is stored as an empty item. A null value would delete
  // the key.
  return WritePrivateProfileStringW(s->c_str(), k->c_str(), v->c_str(), p->c_str()) != FALSE;
}

bool WinDesktop::SetFileAttrs(const std::string& path, uint32_t attrs) {
  // No attribute at all is spelt "normal" to the platform.
  return SetFileAttributesA(path.c_str(), attrs == 0 ? FILE_ATTRIBUTE_NORMAL : attrs) != FALSE;
}

std::string WinDesktop::TempDirectory() {
  char buffer[MAX_PATH + 2] = {};
  DWORD n = GetTempPathA(sizeof buffer, buffer);
  // If the buffer is too small, the call returns the size it needs, not the length copied, so a
  // large n must not be used as a length.
  if (n == 0 || n >= sizeof buffer) return std::string();
  return std::string(buffer, n);
}

std::string WinDesktop::ProgramDirectory() {
  char buffer[MAX_PATH + 1] = {};
  DWORD n = GetModuleFileNameA(nullptr, buffer, MAX_PATH);
  std::string path(buffer, n);
  size_t slash = path.find_last_of("\\/");
  // Keeps the last separator so that a file name can be appended directly: C:\app\run.exe gives
  // C:\app\. A failed call leaves the path empty, finds no separator and ends as an empty string.
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool WinDesktop::WriteWholeFile(const std::string& path, const std::string& bytes) {
  if (path.empty()) return false;
  // CREATE_ALWAYS empties an existing file at once, so a write that fails later has already lost
  // the old content. Share mode 0 keeps others from opening the file until it is closed.
  HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (f == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  BOOL ok = WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  // CloseHandle stands first because && stops at a false left side: with ok in front, a failed
  // write would leak the handle.
  ok = CloseHandle(f) && ok;
  // A short write counts as failure, and so does a size beyond 32 bits, because the cast above
  // cuts it and written can't match.
  return ok && written == bytes.size();
}

// The length comes from the resource itself, so zero bytes inside the data are kept. A missing
// resource and an empty one both give an empty string.
std::string WinDesktop::CarriedData(const std::string& name) {
  HRSRC r = FindResourceA(instance_, name.c_str(), MAKEINTRESOURCEA(10) /* RT_RCDATA */);
  if (!r) return std::string();
  HGLOBAL g = LoadResource(instance_, r);
  const char* p = g ? static_cast<const char*>(LockResource(g)) : nullptr;
  return p ? std::string(p, SizeofResource(instance_, r)) : std::string();
}

std::string WinDesktop::SearchLibrary(const std::string& fileName) {
  char buffer[MAX_PATH + 1] = {};
  DWORD n = SearchPathA(nullptr, fileName.c_str(), nullptr, MAX_PATH, buffer, nullptr);
  // A result above MAX_PATH is the size needed, not a length, and the buffer then holds no usable
  // path.
  return n == 0 || n > MAX_PATH ? std::string() : std::string(buffer, n);
}

Handle WinDesktop::LoadLibraryIfIdentical(const std::string& path, const std::string& expected) {
  // A relative name would send LoadLibrary searching; pin it down first.
  char full[MAX_PATH + 1] = {};
  DWORD n = GetFullPathNameA(path.c_str(), MAX_PATH, full, nullptr);
  if (n == 0 || n > MAX_PATH) return 0;
  // Held against writers from the comparison until the library is mapped.
  HANDLE f = CreateFileA(full, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (f == INVALID_HANDLE_VALUE) return 0;
  Handle library = 0;
  LARGE_INTEGER size{};
  // Comparing sizes first avoids reading a file that can't match, and lets one buffer of the
  // expected size hold it all.
  if (GetFileSizeEx(f, &size) && size.QuadPart == static_cast<LONGLONG>(expected.size())) {
    std::string bytes(expected.size(), '\0');
    DWORD got = 0;
    if (ReadFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr) && got == bytes.size() &&
        bytes == expected)
      library = reinterpret_cast<Handle>(LoadLibraryA(full));
  }
  // Must stay after LoadLibraryA: read sharing lets the loader open the file, while writing,
  // deleting and renaming are refused as long as this handle is open.
  CloseHandle(f);
  return library;
}

// Returns 0 when the library doesn't export the name. CallSkinEntry jumps to the address untested,
// so check it first, and don't use it once the library is unloaded.
std::uintptr_t WinDesktop::LibraryEntry(Handle library, const std::string& name) {
  return reinterpret_cast<std::uintptr_t>(GetProcAddress(reinterpret_cast<HMODULE>(library), name.c_str()));
}

void WinDesktop::FreeLibraryHandle(Handle library) { FreeLibrary(reinterpret_cast<HMODULE>(library)); }

bool WinDesktop::CallSkinEntry(std::uintptr_t entry, const std::string& skin) {
  // The entry gets a pointer into this copy, not into the caller's string, so it stays valid after
  // the return. The next call overwrites the copy, and pointers from an earlier call may then
  // dangle.
  skin_ = skin;
  static const char kEmpty[1] = {0};
#if defined(__i386__)
  const std::uint32_t args[6] = {
      static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(skin_.data())),
      static_cast<std::uint32_t>(skin_.size()),
      static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(kEmpty)),
      0, 0, 0};
  // The result tells whether the stack balanced, not what the entry returned. Six arguments take
  // 24 bytes; an entry that removes only 20 leaves the stack pointer 4 too low and gives false.
  return CallStdcall6Checked(entry, args) != 0;
#else
  // x86_64 has one calling convention and the caller restores the stack, so the check always holds.
  using Entry = int (*)(const void*, INT_PTR, const char*, INT_PTR, INT_PTR, INT_PTR);
  reinterpret_cast<Entry>(entry)(skin_.data(), static_cast<INT_PTR>(skin_.size()), kEmpty, 0, 0, 0);
  return true;
#endif
}

// The leading :: picks the free function; without it the method would call itself without end.
void WinDesktop::ApplyXpLook(int style) { ::ApplyXpLook(style); }

void WinDesktop::ShowMessageBox(const std::string& text, const std::string& title, uint32_t style) {
  MessageBoxW(nullptr, Wide(text).c_str(), Wide(title).c_str(), style);
}

// The stack isn't unwound, so destructors of the callers' local objects don't run.
void WinDesktop::ExitProcessNow(int code) { ExitProcess(static_cast<UINT>(code)); }

Handle WinDesktop::CreateTooltipWindow(bool balloon) {
  // Registers the tooltip class, which must exist before CreateWindowExW names it.
  InitCommonControls();
  DWORD style = WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX | (balloon ? TTS_BALLOON : 0);
  // The window has no owner, so it isn't destroyed along with any other window.
  HWND tip = CreateWindowExW(0, L"Tooltips_class32", nullptr, style, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, nullptr, nullptr, instance_, nullptr);
  return reinterpret_cast<Handle>(tip);
}

void WinDesktop::AddTool(Handle tooltip, Handle tool, const std::string& text, bool centred) {
  // lpszText needs a writable pointer that stays valid during the send, hence a named string and
  // not a temporary.
  std::wstring wide = Wide(text);
  TTTOOLINFOW info{};
  // The size without the structure's newest field; older common controls reject the larger one.
  info.cbSize = TTTOOLINFOW_V2_SIZE;
  // TTF_IDISHWND makes uId a window handle, and TTF_SUBCLASS lets the tooltip watch that window's
  // mouse messages itself, so nobody has to relay them.
  info.uFlags = TTF_IDISHWND | TTF_SUBCLASS | (centred ? TTF_CENTERTIP : 0);
  info.hwnd = GetParent(reinterpret_cast<HWND>(tool));
  info.uId = static_cast<UINT_PTR>(tool);
  info.hinst = instance_;
  info.lpszText = wide.data();
  SendMessageW(reinterpret_cast<HWND>(tooltip), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
}

// Setting a width also lets the tooltip break its text into several lines.
void WinDesktop::SetMaxTipWidth(Handle tooltip, int32_t width) {
  SendMessageW(reinterpret_cast<HWND>(tooltip), TTM_SETMAXTIPWIDTH, 0, width);
}

// The caller owns the font. SetFontOf doesn't hand it over, so it must outlive its use by the
// window.
Handle WinDesktop::MakeFont(const FontRequest& font, int32_t heightPixels) {
  // A negative height asks for the character height itself.
  HFONT f = CreateFontW(-heightPixels, 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, font.italic, font.underline,
                        font.strikeOut, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                        DEFAULT_PITCH | FF_DONTCARE, Wide(font.face).c_str());
  return reinterpret_cast<Handle>(f);
}

void WinDesktop::SetFontOf(Handle window, Handle font) {
  SendMessageW(reinterpret_cast<HWND>(window), WM_SETFONT, static_cast<WPARAM>(font), TRUE);
}

void WinDesktop::SetTooltipColor(Handle tooltip, int32_t colorRef) {
  SendMessageW(reinterpret_cast<HWND>(tooltip), TTM_SETTIPTEXTCOLOR, static_cast<WPARAM>(colorRef), 0);
}

// Window 0 measures the screen. At 96 dpi a 9-point font is 9 * 96 / 72 = 12 pixels, the unit
// MakeFont takes.
int32_t WinDesktop::VerticalDpi(Handle window) {
  HWND w = reinterpret_cast<HWND>(window);
  HDC dc = GetDC(w);
  int dpi = GetDeviceCaps(dc, LOGPIXELSY);
  ReleaseDC(w, dc);
  return dpi;
}

int32_t WinDesktop::SystemInfoTextColor() { return static_cast<int32_t>(GetSysColor(COLOR_INFOTEXT)); }

bool WinDesktop::ShellOpen(const std::string& address) {
  // The shell is loaded only when a link is pressed: it weighs on start-up.
  using ShellExecuteFn = HINSTANCE(WINAPI*)(HWND, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, INT);
  HMODULE shell = LoadLibraryW(L"shell32.dll");
  auto execute = shell ? reinterpret_cast<ShellExecuteFn>(reinterpret_cast<void*>(GetProcAddress(shell, "ShellExecuteW"))) : nullptr;
  if (!execute) return false;
  auto r = reinterpret_cast<INT_PTR>(execute(nullptr, L"open", Wide(address).c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  // The HINSTANCE is really a status number: values up to 32 are errors.
  return r > 32;
}

static std::wstring RegistryDefault(HKEY root, const std::wstring& subKey) {
  wchar_t buffer[2048] = {};
  // The size is in bytes: 4094 of 4096, so the last character stays zero and ends the string in
  // any case.
  DWORD size = sizeof buffer - sizeof(wchar_t);
  if (RegGetValueW(root, subKey.c_str(), nullptr, RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ, nullptr, buffer, &size) !=
      ERROR_SUCCESS)
    return std::wstring();
  return buffer;
}

std::string WinDesktop::HtmOpenCommand() {
  std::wstring progId = RegistryDefault(HKEY_CLASSES_ROOT, L".htm");
  // Without this test a failed lookup would go on to query \shell\open\command with no class name
  // in front.
  if (progId.empty()) return std::string();
  return Gbk(RegistryDefault(HKEY_CLASSES_ROOT, progId + L"\\shell\\open\\command"));
}

bool WinDesktop::StartCommandLine(const std::string& commandLine) {
  // CreateProcessW may write into the command line, so it needs a modifiable buffer of its own.
  std::wstring line = Wide(commandLine);
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return false;
  // Closing the handles doesn't end the new process; it only gives up our hold on it. True means
  // it was started, not that it succeeded.
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return true;
}
