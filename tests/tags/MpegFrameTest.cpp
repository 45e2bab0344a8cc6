/*
 * Checks how the record finds the first MPEG audio frame in a byte buffer and what it derives from
 * that frame's header and from a Xing, Info or VBRI block inside it. Small helpers build headers
 * and frames byte by byte, so the expected offsets and sizes can be worked out by hand, and T
 * reaches values such as the audio start. The last test encodes real files and compares the
 * results with ffprobe.
 */
#include "tags/Auxiliares.h"
#include "tags/ID3v2.h"

#include <gtest/gtest.h>

#include <QJsonArray>

using T = Classe_Tag_Editor_Teste;

namespace {

QByteArray cabecalho(quint8 b2, quint8 b3, quint8 b4) {
  QByteArray h(4, '\0');
  h[0] = char(0xFF);
  h[1] = char(b2);
  h[2] = char(b3);
  h[3] = char(b4);
  return h;
}

// One frame of the given header, zero-filled to 417 bytes, with `extra` after the header.
QByteArray quadro(quint8 b2, quint8 b3, quint8 b4, const QByteArray &extra = {}) {
  QByteArray f = cabecalho(b2, b3, b4) + extra;
  return f + QByteArray(qMax<qsizetype>(0, 417 - f.size()), '\0');
}

// The false argument asks for plain big-endian bytes, not the synchsafe form with 7 bits to a
// byte.
QByteArray be32(quint32 v) {
  return ID3v2::Escrever_Tamanho(v, 4, false);
}
QByteArray be16(quint16 v) {
  return ID3v2::Escrever_Tamanho(v, 2, false);
}

} // namespace

// A start is the frame's offset + 4 header bytes + 1, so a frame at offset 0 gives 5. In the third
// check the candidate at offset 0 takes the real frame's second byte as its own third, whose high
// bits 1111 read as bit-rate index 15. The search then resumes at offset 4, past the frame at
// offset 1, and finds the next one at 1 + 417.
TEST(MpegSearch, WhereTheFirstFrameIsFound) {
  EXPECT_EQ(T::Inicio_Audio(Aux::lerBytes(Aux::audio())), 5);
  // 0xFF followed by a byte below 224 is passed over right away.
  EXPECT_EQ(T::Inicio_Audio(Aux::lerBytes(QByteArray("\xFF\x10", 2) + Aux::audio())), 7);
  // A rejected candidate that passed the sync test makes the search go on after its header,
  // so the frame that starts inside it is not seen.
  EXPECT_EQ(T::Inicio_Audio(Aux::lerBytes("\xFF" + Aux::audio(3))), 1 + 417 + 5);
  // No 0xFF at all: the zero header.
  const Classe_Tag_Editor nada = Aux::lerBytes(QByteArray(5000, '\x11'));
  EXPECT_EQ(T::Inicio_Audio(nada), 0);
  EXPECT_EQ(nada.Layer(), 0);
  EXPECT_EQ(nada.MPEGVersion(), 0);
  EXPECT_EQ(nada.BitRate(), 0);
  // After a tag, the search starts right after it.
  const QByteArray tag = Aux::tag(3, Aux::frame(3, "TIT2", Aux::texto(0, "x")), 100);
  EXPECT_EQ(T::Inicio_Audio(Aux::lerBytes(tag + Aux::audio())), tag.size() + 5);
}

TEST(MpegSearch, ValidityRule) {
  struct Caso {
    const char *nome;
    quint8 b2, b3, b4;
    bool aceite;
  };
  // b2 carries version and layer, b3 the bit-rate and sampling-rate indexes, b4 the channel mode,
  // its extension and the emphasis. With 0xFB (MPEG-1 Layer III), 0x90 is index 9, 128k. The later
  // rows pair rate with channels: 0x30 (48k) passes with 0xC0, single channel, but not with 0x00,
  // stereo.
  const Caso casos[] = {
      {"MPEG-1 L3 128k stereo", 0xFB, 0x90, 0x00, true},
      {"bit-rate index 0 (free)", 0xFB, 0x00, 0x00, false},
      {"bit-rate index 15", 0xFB, 0xF0, 0x00, false},
      {"reserved version", 0xEB, 0x90, 0x00, false},
      {"reserved layer", 0xF9, 0x90, 0x00, false},
      {"sampling-rate index 3", 0xFB, 0x9C, 0x00, false},
      {"emphasis 2", 0xFB, 0x90, 0x02, false},
      {"48k stereo", 0xFB, 0x30, 0x00, false},
      {"48k single channel", 0xFB, 0x30, 0xC0, true},
      {"256k single channel", 0xFB, 0xD0, 0xC0, false},
      {"56k joint stereo without intensity", 0xFB, 0x40, 0x60, true},
      {"56k joint stereo with intensity", 0xFB, 0x40, 0x50, false},
      {"Layer II 56k joint stereo (always intensity)", 0xFD, 0x30, 0x40, false},
      {"80k dual channel", 0xFB, 0x60, 0x80, false},
  };
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.nome);
    // Only zeros follow the header, so a refused one leaves no other 0xFF to try and the start
    // stays 0.
    const Classe_Tag_Editor t = Aux::lerBytes(quadro(c.b2, c.b3, c.b4) + QByteArray(300, '\0'));
    EXPECT_EQ(T::Inicio_Audio(t), c.aceite ? 5 : 0);
  }
}

TEST(MpegSearch, XingInfoAndVbriHeaders) {
  // The fields take 4 + 4 + 100 + 4 = 112 bytes; the marker and the flags add 8, which makes the
  // 120 subtracted below.
  const QByteArray campos = be32(1000) + be32(400000) + QByteArray(100, '\x07') + be32(57);
  const auto xing = [&](const QByteArray &marca, quint8 flags, quint8 b4) {
    // The marker follows the side information, which in MPEG-1 Layer III takes 17 bytes for a
    // single channel and 32 otherwise.
    const int lateral = b4 == 0xC0 ? 17 : 32;
    return quadro(0xFB, 0x90, b4,
                  QByteArray(lateral, '\0') + marca + QByteArray(3, '\0') + char(flags) + campos) +
           Aux::audio(4);
  };
  const qsizetype tamanho = xing("Xing", 0x0F, 0).size();

  const Classe_Tag_Editor x = Aux::lerBytes(xing("Xing", 0x0F, 0x00));
  EXPECT_TRUE(T::VBR(x));
  EXPECT_EQ(x.Encoding(), 1);
  EXPECT_EQ(T::Tamanho_Audio(x), tamanho - 5 - 120);
  EXPECT_EQ(T::Total_Frames(x), 1000);
  EXPECT_EQ(T::Total_Bytes(x), 400000);
  EXPECT_EQ(T::TOC(x), QByteArray(100, '\x07'));
  EXPECT_EQ(T::Qualidade(x), 57);
  // 400000 bytes over 1000 frames give 400 a frame, hence 400 * 44100 / 144 = 122500 bit/s instead
  // of the header's 128000.
  EXPECT_DOUBLE_EQ(x.Framesize(), 400.0);
  EXPECT_DOUBLE_EQ(x.Length(), 1000.0 * 1152 / 44100);
  EXPECT_DOUBLE_EQ(x.BitRate(), 400.0 * 44100 / 144);

  const Classe_Tag_Editor info = Aux::lerBytes(xing("Info", 0x0F, 0x00));
  EXPECT_FALSE(T::VBR(info));
  EXPECT_EQ(T::Tamanho_Audio(info), tamanho - 5 - 120);
  // Info marks a constant rate: the header's rate stands and the length comes from the audio size,
  // 2085 - 5 - 120 = 1960 bytes or 0.1225 s, not from the 1000 frames.
  EXPECT_DOUBLE_EQ(info.BitRate(), 128000);
  EXPECT_DOUBLE_EQ(info.Length(), (tamanho - 5 - 120) / 128000.0 * 8);

  const Classe_Tag_Editor maiusculas = Aux::lerBytes(xing("XING", 0x0F, 0xC0));
  EXPECT_TRUE(T::VBR(maiusculas));
  EXPECT_EQ(maiusculas.ChannelMode(), 3);

  // Flag 0x02 announces the byte count alone. Without a frame count there is nothing to derive a
  // length or a frame size from, so both are 0.
  const Classe_Tag_Editor semFrames = Aux::lerBytes(xing("Xing", 0x02, 0x00));
  EXPECT_EQ(T::Total_Frames(semFrames), 0);
  EXPECT_EQ(T::Total_Bytes(semFrames), 1000); // the first field is the byte count now
  EXPECT_EQ(semFrames.Length(), 0);
  EXPECT_EQ(semFrames.Framesize(), 0);

  const QByteArray vbri = "VBRI" + be16(1) + be16(0) + be16(75) + be32(300000) + be32(800) +
                          be16(100) + be16(1) + be16(2) + be16(8);
  const QByteArray f = quadro(0xFB, 0x90, 0x00, QByteArray(32, '\0') + vbri) + Aux::audio(4);
  const Classe_Tag_Editor v = Aux::lerBytes(f);
  EXPECT_TRUE(T::VBR(v));
  // 226 is 26 bytes of fixed VBRI fields plus 100 table entries of 2 bytes.
  EXPECT_EQ(T::Tamanho_Audio(v), f.size() - 5 - 226);
  EXPECT_EQ(T::Total_Frames(v), 800);
  EXPECT_EQ(T::Total_Bytes(v), 300000);
  EXPECT_EQ(T::Qualidade(v), 75);
  EXPECT_EQ(T::Entradas_TOC_VBRI(v), 100);
}

TEST(MpegProperties, HeaderCodesAndConstantBitRate) {
  const Classe_Tag_Editor t = Aux::lerBytes(Aux::audio(10));
  EXPECT_EQ(t.Layer(), 1);
  EXPECT_EQ(t.MPEGVersion(), 2);
  EXPECT_EQ(t.ChannelMode(), 0);
  EXPECT_EQ(t.SamplingRateFrequency(), 44100);
  EXPECT_EQ(t.FrameSamples(), 1152);
  EXPECT_EQ(t.Padding(), 0);
  EXPECT_EQ(t.Encoding(), 0);
  EXPECT_DOUBLE_EQ(t.BitRate(), 128000);
  EXPECT_DOUBLE_EQ(t.Framesize(), 144.0 * 128000 / 44100);
  EXPECT_DOUBLE_EQ(t.Length(), (4170 - 5) / 128000.0 * 8);

  // Layer I with padding: 4 bytes; MPEG-2.5 rates.
  const Classe_Tag_Editor l1 = Aux::lerBytes(quadro(0xFF, 0x92, 0xC0));
  EXPECT_EQ(l1.Layer(), 3);
  EXPECT_EQ(l1.Padding(), 4);
  EXPECT_EQ(l1.FrameSamples(), 384);
  const Classe_Tag_Editor v25 = Aux::lerBytes(quadro(0xE3, 0x84, 0xC0));
  EXPECT_EQ(v25.MPEGVersion(), 0);
  EXPECT_EQ(v25.SamplingRateFrequency(), 12000);
  EXPECT_EQ(v25.FrameSamples(), 576);
  EXPECT_DOUBLE_EQ(v25.BitRate(), 64000);
}

TEST(MpegProperties, AgreeWithFfprobeOnEncodedFiles) {
  struct Caso {
    const char *nome;
    QStringList args;
    int taxa, canais;
    int versao; // 2 = MPEG-1, 3 = MPEG-2, 0 = MPEG-2.5
    bool vbr;
  };
  const Caso casos[] = {
      {"mpeg1_cbr_stereo.mp3", {"-b:a", "128k"}, 44100, 2, 2, false},
      {"mpeg1_vbr_stereo.mp3", {"-q:a", "4"}, 48000, 2, 2, true},
      {"mpeg1_cbr_mono.mp3", {"-b:a", "64k"}, 32000, 1, 2, false},
      {"mpeg2_cbr_mono.mp3", {"-b:a", "64k"}, 22050, 1, 3, false},
      {"mpeg2_vbr_stereo.mp3", {"-q:a", "2"}, 24000, 2, 3, true},
      {"mpeg25_cbr_mono.mp3", {"-b:a", "32k"}, 11025, 1, 0, false},
  };
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.nome);
    const QString ficheiro = Aux::mp3(c.nome, c.args, 3.0, c.taxa, c.canais);
    Classe_Tag_Editor t;
    t.setfilename(ficheiro);
    const QJsonObject probe = Aux::ffprobe(ficheiro);
    const QJsonObject stream = probe["streams"].toArray()[0].toObject();
    const double duracao = probe["format"].toObject()["duration"].toString().toDouble();

    EXPECT_EQ(stream["codec_name"].toString(), "mp3");
    EXPECT_EQ(t.Layer(), 1); // Layer III
    EXPECT_EQ(t.MPEGVersion(), c.versao);
    EXPECT_EQ(t.SamplingRateFrequency(), stream["sample_rate"].toString().toInt());
    EXPECT_EQ(t.FrameSamples(), c.versao == 2 ? 1152 : 576);
    // Comparing two booleans lets plain and joint stereo both count as two channels.
    EXPECT_EQ(t.ChannelMode() == 3, stream["channels"].toInt() == 1);
    EXPECT_EQ(T::VBR(t), c.vbr);
    EXPECT_NEAR(t.Length(), duracao, 0.08);
    // A variable rate is an average, so it is held against the whole file's rate within 5%; a
    // constant one must match the stream's rate within 0.1%.
    const double taxaBits = c.vbr ? probe["format"].toObject()["bit_rate"].toString().toDouble()
                                  : stream["bit_rate"].toString().toDouble();
    EXPECT_NEAR(t.BitRate(), taxaBits, taxaBits * (c.vbr ? 0.05 : 0.001));
  }
}
