#!/bin/sh
# Rebuilds assets/default.skin (layout in FORMAT.md). The committed file is
# the one the build embeds; run this after changing a colour below.
# Usage: make_skin.sh [OUTPUT]
set -eu
out=${1:-"$(dirname "$0")/../assets/default.skin"}

# key red green blue
colors='
 1 146 179 210
 2  92 129 166
 3 214 223 232
 4 184 198 212
 5 255 255 255
 6  96 110 124
 7 123 158 189
 8 176 192 206
 9  62  94 125
10 196 216 236
11 168 196 222
12 200 220 240
13 104 138 172
14  30  56  86
15 128 146 164
16  62  94 125
17 196  92  80
18 226 118 102
19 156  60  52
20 255 255 255
'

le16() { echo "$(($1 & 255)) $(($1 >> 8 & 255))"; }
le32() { echo "$(le16 $(($1 & 65535))) $(le16 $(($1 >> 16 & 65535)))"; }

count=$(echo "$colors" | grep -c '[0-9]')
length=$((12 + 4 * count + 4))
bytes="69 76 83 75 $(le16 1) $(le16 "$count") $(le32 "$length") $(echo "$colors" | tr '\n' ' ')"

# CRC-32 (IEEE, reflected) of everything before the trailer.
crc=4294967295
for b in $bytes; do
  crc=$((crc ^ b))
  i=0
  while [ $i -lt 8 ]; do
    if [ $((crc & 1)) -eq 1 ]; then crc=$(((crc >> 1) ^ 3988292384)); else crc=$((crc >> 1)); fi
    i=$((i + 1))
  done
done
bytes="$bytes $(le32 $((crc ^ 4294967295)))"

for b in $bytes; do printf "\\$(printf %03o "$b")"; done >"$out"
