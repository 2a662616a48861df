// Reader for our skin files (layout in FORMAT.md).
#pragma once
#include <stdint.h>

namespace skin {

enum Key : uint8_t {
  CaptionActiveTop = 1,
  CaptionActiveBottom = 2,
  CaptionInactiveTop = 3,
  CaptionInactiveBottom = 4,
  CaptionTextActive = 5,
  CaptionTextInactive = 6,
  FrameActive = 7,
  FrameInactive = 8,
  FrameOutline = 9,     // optional
  HighlightLine = 10,   // optional
  ButtonFace = 11,
  ButtonFaceHot = 12,
  ButtonFacePressed = 13,
  ButtonGlyph = 14,
  ButtonGlyphDisabled = 15,
  ButtonBorder = 16,    // optional
  CloseFace = 17,
  CloseFaceHot = 18,
  CloseFacePressed = 19,
  CloseGlyph = 20,
  KeyCount = 21,        // one past the last key
};

constexpr uint32_t kMaxFileSize = 64 * 1024;

struct Skin {
  uint32_t color[KeyCount];  // 0x00BBGGRR, as a Windows COLORREF
  bool has[KeyCount];
};

uint32_t Crc32(const uint8_t* data, uint32_t size);

// Fills `out` from the `size` bytes at `data`. Reads nothing beyond the
// fixed header unless the header's own length agrees with `size`, so a
// length that overstates the buffer is turned away without touching it.
bool Parse(const void* data, int32_t size, Skin* out);

}  // namespace skin
