#pragma once

#include <QtGlobal>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Ascii {

// How many of the n bytes at from are ASCII before the first byte above 0x7F; long
// runs go sixteen bytes at a time.
inline qsizetype prefix(const char *from, qsizetype n) {
  qsizetype i = 0;
#if defined(__SSE2__)
  for (; i + 16 <= n; i += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(from + i));
    if (const int high = _mm_movemask_epi8(bytes); high != 0) {
      return i + __builtin_ctz(unsigned(high));
    }
  }
#endif
  while (i < n && static_cast<unsigned char>(from[i]) < 0x80) {
    ++i;
  }
  return i;
}

// Widens the ASCII bytes at the start of from (n bytes) into to, one unit per byte,
// up to the first byte above 0x7F; returns how many it widened. Long runs go sixteen
// or eight bytes at a time.
inline qsizetype widen(char16_t *to, const char *from, qsizetype n) {
  qsizetype i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  for (; i + 16 <= n; i += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(from + i));
    if (_mm_movemask_epi8(bytes) != 0) {
      break;
    }
    _mm_storeu_si128(reinterpret_cast<__m128i *>(to + i), _mm_unpacklo_epi8(bytes, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(to + i + 8), _mm_unpackhi_epi8(bytes, zero));
  }
  if (i + 8 <= n) {
    const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(from + i));
    if (_mm_movemask_epi8(bytes) == 0) {
      _mm_storeu_si128(reinterpret_cast<__m128i *>(to + i), _mm_unpacklo_epi8(bytes, zero));
      i += 8;
    }
  }
#endif
  for (; i < n && static_cast<unsigned char>(from[i]) < 0x80; ++i) {
    to[i] = char16_t(from[i]);
  }
  return i;
}

} // namespace Ascii
