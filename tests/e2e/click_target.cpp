/*
 * Runs a topmost window on a thread of its own and records the button events that reach it, for a
 * test to compare with the clicks it expects. The constructor starts Run and waits for its signal;
 * Run then pumps messages until the destructor posts a quit and joins the thread. Proc appends to
 * events_ on the window's thread while the test reads from another, so both sides take mutex_.
 */
#include "click_target.h"

#include <windowsx.h>

namespace e2e {

namespace {
const wchar_t kClass[] = L"E2eClickTarget";
}

ClickTarget::ClickTarget(int left, int top, int width, int height)
    : left_(left), top_(top), width_(width), height_(height) {
  HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  // Started in the body, not the initializer list: thread_ is declared before wnd_, mutex_ and
  // events_, which Run and Proc use.
  thread_ = std::thread([this, ready] { Run(ready); });
  WaitForSingleObject(ready, 5000);
  CloseHandle(ready);
}

ClickTarget::~ClickTarget() {
  if (threadId_) PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
  if (wnd_) PostMessageW(wnd_, WM_CLOSE, 0, 0);
  if (thread_.joinable()) thread_.join();
}

void ClickTarget::Run(HANDLE ready) {
  threadId_ = GetCurrentThreadId();
  WNDCLASSW wc{};
  wc.lpfnWndProc = Proc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  wc.lpszClassName = kClass;
  RegisterClassW(&wc);  // fails harmlessly when an earlier target registered it
  HWND wnd = CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, kClass, L"click target",
                             WS_POPUP | WS_BORDER, left_, top_, width_, height_, nullptr, nullptr,
                             wc.hInstance, this);
  if (wnd) {
    SetWindowLongPtrW(wnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    ShowWindow(wnd, SW_SHOWNOACTIVATE);
    UpdateWindow(wnd);
  }
  // Set before the event is signalled, and also when creation failed, so Ready() answers at once
  // instead of after the full wait.
  wnd_ = wnd;
  SetEvent(ready);
  if (!wnd) return;
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  DestroyWindow(wnd);
}

LRESULT CALLBACK ClickTarget::Proc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
  auto* self = reinterpret_cast<ClickTarget*>(GetWindowLongPtrW(wnd, GWLP_USERDATA));
  switch (msg) {
    case WM_MOUSEACTIVATE:
      // Refuses activation but keeps the mouse message, so the press is still recorded.
      return MA_NOACTIVATE;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
      if (self) {
        ButtonEvent e;
        e.message = msg;
        e.screen = {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
        // The border shifts the client area, so the point is converted rather than added to left_
        // and top_.
        ClientToScreen(wnd, &e.screen);
        e.tick = GetTickCount();
        std::lock_guard<std::mutex> lock(self->mutex_);
        self->events_.push_back(e);
      }
      return 0;
    case WM_CONTEXTMENU:
      return 0;
    case WM_CLOSE:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(wnd, msg, wp, lp);
  }
}

std::vector<ButtonEvent> ClickTarget::Events() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return events_;
}

size_t ClickTarget::EventCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return events_.size();
}

void ClickTarget::Clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  events_.clear();
}

std::vector<SeenClick> ClickTarget::Clicks(std::string* malformed) const {
  std::vector<ButtonEvent> events = Events();
  std::vector<SeenClick> clicks;
  std::string problems;
  for (size_t i = 0; i < events.size(); ++i) {
    const ButtonEvent& e = events[i];
    bool down = e.message == WM_LBUTTONDOWN || e.message == WM_RBUTTONDOWN;
    bool right = e.message == WM_RBUTTONDOWN || e.message == WM_RBUTTONUP;
    if (!down) {
      problems += "release without press at " + std::to_string(e.tick) + "; ";
      continue;
    }
    UINT up = right ? WM_RBUTTONUP : WM_LBUTTONUP;
    // The release must be the very next event: left down, right down, left up, right up gives no
    // click and four problems.
    if (i + 1 >= events.size() || events[i + 1].message != up) {
      problems += "press without its release at " + std::to_string(e.tick) + "; ";
      continue;
    }
    clicks.push_back({right, e.screen, events[i + 1].screen, e.tick});
    ++i;
  }
  if (malformed) *malformed = problems;
  return clicks;
}

}  // namespace e2e
