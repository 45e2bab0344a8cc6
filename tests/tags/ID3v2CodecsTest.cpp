/*
 * Pins the byte-level helpers of ID3v2 to exact bytes: sizes at eight or seven bits per byte, the
 * removal of unsynchronisation and the MP3ext mark.
 */
#include "tags/ID3v2.h"

#include <gtest/gtest.h>

TEST(ID3v2Codecs, SizesAndUnsynchronisation) {
  EXPECT_EQ(ID3v2::Escrever_Tamanho(257, 4, false), QByteArray("\0\0\1\1", 4));
  EXPECT_EQ(ID3v2::Escrever_Tamanho(257, 4, true), QByteArray("\0\0\2\1", 4));
  // 200 is 1 * 128 + 72, and 72 is 0x48.
  EXPECT_EQ(ID3v2::Escrever_Tamanho(200, 4, true), QByteArray("\0\0\1\x48", 4));
  EXPECT_EQ(ID3v2::Escrever_Tamanho(0x1000000, 3, false), QByteArray(3, '\0')); // cut high bytes
  EXPECT_EQ(ID3v2::Ler_Tamanho("\0\0\2\1", 4, true), 257u);
  EXPECT_EQ(ID3v2::Ler_Tamanho("\xFF\xFF\xFF\xFF", 4, false), 0xFFFFFFFFu);
  // One zero goes after each 0xFF, so FF 00 00 keeps its second zero, and a final FF stays.
  EXPECT_EQ(ID3v2::Remover_Dessincronizacao(QByteArray("\xFF\0\0\xFF\0\xE0\xFF", 7)),
            QByteArray("\xFF\0\xFF\xE0\xFF", 5));
}

TEST(ID3v2Codecs, PaddingSignatureOfAnOutsideTool) {
  // A tail of the signature counts, even a lone bracket, but not its beginning alone.
  const std::pair<QByteArray, bool> casos[] = {
      {QByteArray("\0\0\0MP3ext V3.3.19(unicode)", 26), true},
      {"MP3ext V3.3.19(unicode)", true},
      {"ext V3.3.19(unicode)", true},
      {"(unicode)", true},
      {"code)", true},
      {")", true},
      {"TIT2", false},
      {"MP3ext V3.3.19", false},
  };
  for (const auto &[bytes, esperado] : casos) {
    EXPECT_EQ(ID3v2::Marca_MP3ext(bytes.constData(), bytes.size()), esperado) << bytes.data();
  }
}
