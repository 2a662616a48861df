#include "hotkeys/hotkey_service.h"

uint32_t HotkeyModifierFlags(int32_t code) {
  uint32_t flags = 0;
  if (code & 1) flags |= win::kModControl;
  if (code & 2) flags |= win::kModShift;
  if (code & 4) flags |= win::kModAlt;
  return flags;
}

int32_t HotkeyService::RegisterGlobalHotkey(Handle owner, Handle target, int32_t modifierCode, int32_t key) {
  target_ = target;
  if (watched_ == 0) watched_ = owner;
  ++outstanding_;
  // A failed call uses up its number too, so an id is never given twice.
  int32_t id = kFirstHotkeyId + calls_++;
  bool ok = d_.RegisterHotkey(owner, id, HotkeyModifierFlags(modifierCode), static_cast<uint32_t>(key));
  return ok ? id : 0;
}

bool HotkeyService::UnregisterGlobalHotkey(Handle owner, int32_t id) {
  bool released = id != 0 && d_.UnregisterHotkey(owner, id);
  --outstanding_;
  bool endedWatch = false;
  if (outstanding_ == 0 && watched_ != 0) {
    watched_ = 0;
    endedWatch = true;
  }
  return released || endedWatch;
}

void HotkeyService::OwnerHotkeyMessage(Handle owner, int32_t id) {
  if (watched_ == 0 || owner != watched_) return;
  // Only ids this service gave are passed on; the system's own are not.
  if (id < kFirstHotkeyId || id >= kFirstHotkeyId + calls_) return;
  d_.SendToWindow(target_, kHotkeyFeedbackMessage, id, 0);
}
