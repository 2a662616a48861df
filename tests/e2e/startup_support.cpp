/*
 * Supports start-up tests by running the program as a raw child process, finding its windows from
 * outside, and probing hotkeys and files. Window searches hand a stack-held search record to an
 * enumeration callback through LPARAM and read the result once the enumeration returns. Tooltip
 * reading needs memory inside the process that owns the control: a block is allocated there,
 * prepared, filled by the control in answer to a message, then copied back. Failures come back as
 * null, false, an empty optional or an error text, so callers have to check before using a result.
 */
#include "startup_support.h"

#include <cwctype>

namespace e2e {
namespace {

// Lengths are compared first, so the loop can index both strings; "EDIT" and "Edit" match, "Edit"
// and "Edits" do not.
bool SameNoCase(const std::wstring& a, const std::wstring& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::towlower(a[i]) != std::towlower(b[i])) return false;
  return true;
}

// Search terms and results for CollectTopWindow. `cls` is borrowed, so the caller's string has to
// outlive the enumeration.
struct TopWindowSearch {
  DWORD pid;
  const std::wstring* cls;
  bool visibleOnly;
  std::vector<HWND> found;
};

BOOL CALLBACK CollectTopWindow(HWND wnd, LPARAM lp) {
  auto* search = reinterpret_cast<TopWindowSearch*>(lp);
  DWORD pid = 0;
  GetWindowThreadProcessId(wnd, &pid);
  // Returning TRUE skips this window and keeps the enumeration going.
  if (pid != search->pid) return TRUE;
  if (search->visibleOnly && !IsWindowVisible(wnd)) return TRUE;
  // Zero-filled, so a failed GetClassNameW leaves an empty name instead of stray characters.
  wchar_t cls[128] = {};
  GetClassNameW(wnd, cls, 128);
  if (SameNoCase(cls, *search->cls)) search->found.push_back(wnd);
  return TRUE;
}

std::vector<HWND> Collect(DWORD pid, const std::wstring& cls, bool visibleOnly) {
  TopWindowSearch search{pid, &cls, visibleOnly, {}};
  // EnumWindows calls back before it returns, which is why a local record can be passed by
  // address.
  EnumWindows(CollectTopWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

struct IdSearch {
  int id;
  HWND found;
};

BOOL CALLBACK FindById(HWND wnd, LPARAM lp) {
  auto* search = reinterpret_cast<IdSearch*>(lp);
  if (GetDlgCtrlID(wnd) != search->id) return TRUE;
  search->found = wnd;
  // FALSE ends the enumeration, so the first match is kept and later windows with the same id are
  // not looked at.
  return FALSE;
}

BOOL CALLBACK NoteId(HWND wnd, LPARAM lp) {
  (*reinterpret_cast<std::map<HWND, int>*>(lp))[wnd] = GetDlgCtrlID(wnd);
  return TRUE;
}

// A TTTOOLINFOW and a text buffer inside the process that owns a window.
class RemoteToolBuffer {
 public:
  // Counted in characters, not bytes. The allocation, Prepare and Read all have to use the same
  // size.
  static constexpr size_t kTextChars = 2048;

  explicit RemoteToolBuffer(HWND owner) {
    DWORD pid = 0;
    GetWindowThreadProcessId(owner, &pid);
    // Allocating and freeing need VM_OPERATION; the copies in each direction need VM_READ and
    // VM_WRITE.
    process_ = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
    // One block holds both parts: the info at offset 0 and the text right behind it, at
    // sizeof(TTTOOLINFOW).
    if (process_)
      base_ = static_cast<char*>(VirtualAllocEx(process_, nullptr, sizeof(TTTOOLINFOW) + kTextChars * sizeof(wchar_t),
                                                MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
  }
  ~RemoteToolBuffer() {
    // The memory goes before the handle, which the release still needs. MEM_RELEASE requires a
    // size of 0.
    if (base_) VirtualFreeEx(process_, base_, 0, MEM_RELEASE);
    if (process_) CloseHandle(process_);
  }
  // A copy would free the same block and close the same handle twice.
  RemoteToolBuffer(const RemoteToolBuffer&) = delete;
  RemoteToolBuffer& operator=(const RemoteToolBuffer&) = delete;

  bool Ok() const { return base_ != nullptr; }
  LPARAM Address() const { return reinterpret_cast<LPARAM>(base_); }

  // An empty info whose text pointer aims at the remote buffer.
  bool Prepare() {
    TTTOOLINFOW info{};
    // The V2 size leaves out the last, reserved member, which older versions of the common
    // controls do not accept.
    info.cbSize = TTTOOLINFOW_V2_SIZE;
    // An address in the other process: it may be compared or sent, but not dereferenced here.
    info.lpszText = reinterpret_cast<wchar_t*>(base_ + sizeof(TTTOOLINFOW));
    // Blanking the text keeps a previous tool's string from showing up as the next one's.
    std::vector<wchar_t> blank(kTextChars, L'\0');
    return WriteProcessMemory(process_, base_, &info, sizeof info, nullptr) &&
           WriteProcessMemory(process_, base_ + sizeof(TTTOOLINFOW), blank.data(), blank.size() * sizeof(wchar_t),
                              nullptr);
  }

  std::optional<RemoteTool> Read() const {
    TTTOOLINFOW info{};
    std::vector<wchar_t> text(kTextChars, L'\0');
    if (!ReadProcessMemory(process_, base_, &info, sizeof info, nullptr) ||
        !ReadProcessMemory(process_, base_ + sizeof(TTTOOLINFOW), text.data(), text.size() * sizeof(wchar_t),
                           nullptr))
      return std::nullopt;
    // Forces an end, so building the string from a pointer cannot run past the buffer.
    text.back() = L'\0';
    RemoteTool tool;
    tool.flags = info.uFlags;
    tool.id = info.uId;
    // The control copies the text into our buffer; it leaves the pointer
    // alone unless the tool has no text of its own.
    if (info.lpszText == reinterpret_cast<wchar_t*>(base_ + sizeof(TTTOOLINFOW))) tool.text = text.data();
    return tool;
  }

 private:
  HANDLE process_ = nullptr;
  char* base_ = nullptr;
};

}  // namespace

ScratchDir::ScratchDir() : path_(FreshTempDir()) {}

ScratchDir::~ScratchDir() { RemoveTree(path_); }

RawRun::RawRun(const std::wstring& tempDir) {
  std::wstring exe = ProgramPath();
  if (exe.empty()) {
    error_ = "no program path (--exe=PATH or AUTOCLICKER_EXE)";
    return;
  }
  std::vector<wchar_t> env = EnvironmentWithTemp(tempDir);
  // The quotes keep a path with spaces together as one argument. CreateProcessW may write to the
  // command line, so it is a mutable string.
  std::wstring cmd = L"\"" + exe + L"\"";
  STARTUPINFOW si{};
  si.cb = sizeof si;
  if (!CreateProcessW(exe.c_str(), cmd.data(), nullptr, nullptr, FALSE, CREATE_UNICODE_ENVIRONMENT, env.data(),
                      tempDir.c_str(), &si, &pi_)) {
    // A null process handle is the mark of "no process" that Running, WaitExit and the destructor
    // test for.
    pi_ = {};
    error_ = "CreateProcess failed, error " + std::to_string(GetLastError());
  }
}

RawRun::~RawRun() {
  if (!pi_.hProcess) return;
  if (Running()) {
    TerminateProcess(pi_.hProcess, 1);
    // TerminateProcess only begins the end; the wait gives the process up to 5 seconds to be gone
    // before the handles close.
    WaitForSingleObject(pi_.hProcess, 5000);
  }
  CloseHandle(pi_.hProcess);
  CloseHandle(pi_.hThread);
}

// A timeout of 0 polls: WAIT_TIMEOUT means the process has not ended yet.
bool RawRun::Running() const { return pi_.hProcess && WaitForSingleObject(pi_.hProcess, 0) == WAIT_TIMEOUT; }

std::optional<DWORD> RawRun::WaitExit(DWORD timeoutMs) const {
  // The exit code is read only after the handle is signalled, so a running process's STILL_ACTIVE
  // is not taken for a result.
  if (!pi_.hProcess || WaitForSingleObject(pi_.hProcess, timeoutMs) != WAIT_OBJECT_0) return std::nullopt;
  DWORD code = 0;
  GetExitCodeProcess(pi_.hProcess, &code);
  return code;
}

std::vector<HWND> TopWindowsOf(DWORD pid, const std::wstring& cls) { return Collect(pid, cls, true); }

std::vector<HWND> AllTopWindowsOf(DWORD pid, const std::wstring& cls) { return Collect(pid, cls, false); }

HWND WaitTopWindow(DWORD pid, const std::wstring& cls, DWORD timeoutMs) {
  HWND found = nullptr;
  WaitFor([&] {
    std::vector<HWND> all = TopWindowsOf(pid, cls);
    // Reassigned at each check, so a timeout returns null.
    found = all.empty() ? nullptr : all.front();
    return found != nullptr;
  }, timeoutMs);
  return found;
}

HWND DescendantWithId(HWND top, int id) {
  IdSearch search{id, nullptr};
  // EnumChildWindows also visits children of children, so units inside group boxes are found.
  EnumChildWindows(top, FindById, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::map<HWND, int> ControlIdsBelow(HWND top) {
  std::map<HWND, int> ids;
  EnumChildWindows(top, NoteId, reinterpret_cast<LPARAM>(&ids));
  return ids;
}

bool HotkeyIsFree(UINT modifiers, UINT vk) {
  constexpr int kProbeId = 0x7A00;
  // With no window the hotkey belongs to the calling thread, which must also release it. A failure
  // for another reason counts as "not free" too.
  if (!RegisterHotKey(nullptr, kProbeId, modifiers, vk)) return false;
  UnregisterHotKey(nullptr, kProbeId);
  return true;
}

bool WriteFileBytes(const std::wstring& path, const std::string& bytes) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  BOOL ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
  // A short write counts as failure, even when WriteFile itself succeeds.
  return ok && written == bytes.size();
}

bool FileExists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::optional<FILETIME> LastWriteTime(const std::wstring& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
  return data.ftLastWriteTime;
}

bool ReadOnlyFilesRefuseWriters() {
  ScratchDir dir;
  const std::wstring path = dir.Path() + L"\\probe.txt";
  // A failed setup also answers false, the same as a platform that lets writers in.
  if (!WriteFileBytes(path, "x") || !SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY)) return false;
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return true;
  CloseHandle(file);
  return false;
}

std::wstring DriverDirectory() {
  wchar_t path[MAX_PATH + 1] = {};
  DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring dir(path, n);
  size_t slash = dir.find_last_of(L"\\/");
  // Keeps the separator: "C:\t\a.exe" gives "C:\t\". Without one the result is empty.
  return slash == std::wstring::npos ? std::wstring() : dir.substr(0, slash + 1);
}

std::optional<std::vector<RemoteTool>> EnumRemoteTools(HWND tooltip) {
  RemoteToolBuffer remote(tooltip);
  if (!remote.Ok()) return std::nullopt;
  LRESULT count = SendPlain(tooltip, TTM_GETTOOLCOUNT);
  std::vector<RemoteTool> tools;
  for (LRESULT i = 0; i < count; ++i) {
    // The buffer is reused, so it is reset before each tool. One failure drops the whole list
    // instead of returning part of it.
    if (!remote.Prepare()) return std::nullopt;
    if (SendPlain(tooltip, TTM_ENUMTOOLSW, static_cast<WPARAM>(i), remote.Address()) <= 0) return std::nullopt;
    std::optional<RemoteTool> tool = remote.Read();
    if (!tool) return std::nullopt;
    tools.push_back(*tool);
  }
  return tools;
}

std::optional<RemoteTool> CurrentRemoteTool(HWND tooltip) {
  RemoteToolBuffer remote(tooltip);
  if (!remote.Ok() || !remote.Prepare()) return std::nullopt;
  // Zero means that no tool is current, which callers see as an empty optional.
  if (SendPlain(tooltip, TTM_GETCURRENTTOOLW, 0, remote.Address()) <= 0) return std::nullopt;
  return remote.Read();
}

POINT CentreOf(HWND wnd) {
  RECT r{};
  GetWindowRect(wnd, &r);
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

}  // namespace e2e
