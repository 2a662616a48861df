// Global hotkeys: registration with ids that never repeat within a run, and
// delivery of presses to one target window.
#pragma once
#include <cstdint>

#include "core/desktop.h"

// Message by which a press reaches the target window (id, 0).
constexpr uint32_t kHotkeyFeedbackMessage = 0x8075;
constexpr int32_t kFirstHotkeyId = 33001;

// Modifier codes: 0 none, 1 Ctrl, 2 Shift, 4 Alt, and their sums.
uint32_t HotkeyModifierFlags(int32_t code);

class HotkeyService {
 public:
  explicit HotkeyService(Desktop& desktop) : d_(desktop) {}

  int32_t RegisterGlobalHotkey(Handle owner, Handle target, int32_t modifierCode, int32_t key);
  bool UnregisterGlobalHotkey(Handle owner, int32_t id);
  // The owner window received WM_HOTKEY with this id.
  void OwnerHotkeyMessage(Handle owner, int32_t id);

  bool Watching() const { return watched_ != 0; }
  int32_t Outstanding() const { return outstanding_; }

 private:
  Desktop& d_;
  Handle target_ = 0;
  Handle watched_ = 0;
  int32_t calls_ = 0;
  int32_t outstanding_ = 0;
};
