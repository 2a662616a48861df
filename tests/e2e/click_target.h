// A window of the driver that the program's clicks can land on: it sits on
// its own thread and notes every press and release of the left and right
// buttons with the screen point and the time.
#pragma once
#include <windows.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace e2e {

struct ButtonEvent {
  UINT message = 0;  // WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN or WM_RBUTTONUP
  POINT screen{};
  DWORD tick = 0;  // GetTickCount at arrival
};

// One completed click: a press followed by the release of its button.
struct SeenClick {
  bool right = false;
  POINT screen{};  // of the press
  POINT release{};
  DWORD tick = 0;  // time of the press
  bool At(POINT pt) const {
    return screen.x == pt.x && screen.y == pt.y && release.x == pt.x && release.y == pt.y;
  }
};

class ClickTarget {
 public:
  // A topmost window of the given screen rectangle that never takes the
  // activation, so the program keeps the foreground while it is clicked.
  ClickTarget(int left, int top, int width, int height);
  ~ClickTarget();
  ClickTarget(const ClickTarget&) = delete;
  ClickTarget& operator=(const ClickTarget&) = delete;

  bool Ready() const { return wnd_ != nullptr; }
  // A screen point inside the window, given relative to its top left corner.
  POINT At(int dx, int dy) const { return {left_ + dx, top_ + dy}; }

  std::vector<ButtonEvent> Events() const;
  // Presses paired with the release that follows them; a press without its
  // release, or a release on its own, is malformed.
  std::vector<SeenClick> Clicks(std::string* malformed = nullptr) const;
  size_t EventCount() const;
  void Clear();

 private:
  static LRESULT CALLBACK Proc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
  void Run(HANDLE ready);

  int left_, top_, width_, height_;
  std::thread thread_;
  HWND wnd_ = nullptr;
  DWORD threadId_ = 0;
  mutable std::mutex mutex_;
  std::vector<ButtonEvent> events_;
};

}  // namespace e2e
