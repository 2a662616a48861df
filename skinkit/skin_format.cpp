/*
 * Checks a skin file held in memory and turns its four-byte entries into a colour table indexed by
 * key. Parse settles size, magic, version and length before Crc32 walks the bytes, and reads
 * entries only after the checksum matches. The table is built in a local and copied out at the
 * end, so a rejected file leaves the caller's copy untouched.
 */
#include "skin_format.h"

namespace skin {

namespace {

constexpr uint8_t kMagic[4] = {'E', 'L', 'S', 'K'};
constexpr uint16_t kVersion = 1;
constexpr uint32_t kHeaderSize = 12;
constexpr uint32_t kEntrySize = 4;
constexpr uint32_t kTrailerSize = 4;

bool IsOptional(unsigned key) {
  return key == FrameOutline || key == HighlightLine || key == ButtonBorder;
}

uint32_t Le16(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8; }
uint32_t Le32(const uint8_t* p) { return Le16(p) | Le16(p + 2) << 16; }

}  // namespace

uint32_t Crc32(const uint8_t* data, uint32_t size) {
  uint32_t crc = 0xFFFFFFFFu;
  for (uint32_t i = 0; i < size; ++i) {
    crc ^= data[i];
    // 0u - (crc & 1u) is all ones or zero, which applies the polynomial without a branch.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

bool Parse(const void* data, int32_t size, Skin* out) {
  if (data == nullptr || out == nullptr) return false;
  if (size < int32_t(kHeaderSize + kTrailerSize) || uint32_t(size) > kMaxFileSize) return false;
  const uint8_t* p = static_cast<const uint8_t*>(data);
  for (int i = 0; i < 4; ++i)
    if (p[i] != kMagic[i]) return false;
  if (Le16(p + 4) != kVersion) return false;
  const uint32_t count = Le16(p + 6);
  const uint32_t length = Le32(p + 8);
  if (length != uint32_t(size)) return false;
  // count has 16 bits, so this cannot wrap: 20 entries need 12 + 80 + 4 = 96.
  if (length != kHeaderSize + count * kEntrySize + kTrailerSize) return false;
  if (Crc32(p, length - kTrailerSize) != Le32(p + length - kTrailerSize)) return false;

  Skin skin = {};
  for (uint32_t i = 0; i < count; ++i) {
    const uint8_t* e = p + kHeaderSize + i * kEntrySize;
    const unsigned key = e[0];
    if (key == 0) return false;
    if (key >= KeyCount) continue;  // a later kind of colour this reader does not draw
    if (skin.has[key]) return false;
    skin.has[key] = true;
    skin.color[key] = uint32_t(e[1]) | uint32_t(e[2]) << 8 | uint32_t(e[3]) << 16;
  }
  for (unsigned key = 1; key < KeyCount; ++key)
    if (!skin.has[key] && !IsOptional(key)) return false;
  *out = skin;
  return true;
}

}  // namespace skin
