// The first MPEG audio frame, its Xing, Info or VBRI header, and the properties derived.
#include "tags/Classe_Tag_Editor.h"

#include "tags/Ficheiro_Binario.h"

#include <cstring>

namespace {

// kbit/s by bit-rate index: MPEG-1 layers I, II, III; MPEG-2/2.5 layer I; MPEG-2/2.5 II and III.
constexpr int kBitRates[5][16] = {
    {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, -1},
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, -1},
    {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, -1},
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, -1},
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, -1}};

constexpr qint64 kBloco = 20480;
// Enough for the longest Xing layout read below: with 32 bytes of side information and all four
// optional fields, the last one ends at offset 155.
constexpr qint64 kJanela = 156;

// Reads `n` bytes, most significant first. Four bytes with the top bit set come out negative; two
// bytes give 0 to 65535.
qint32 inteiro(const char *b, int n) {
  quint32 v = 0;
  for (int i = 0; i < n; ++i) {
    v = v << 8 | static_cast<unsigned char>(b[i]);
  }
  return static_cast<qint32>(v);
}

// A zero divisor gives 0, so the properties below return 0 instead of infinity when a count or
// rate is missing.
double dividir(double a, double b) {
  return b == 0 ? 0 : a / b;
}

} // namespace

// Returns the raw header bits, which run backwards: 3 is Layer I, 2 is Layer II, 1 is Layer III
// and 0 is reserved. The 0xFF isn't stored, so index 0 is the second header byte; 0xFB gives 1.
int Classe_Tag_Editor::Layer() const {
  return (cabecalhoMPEG_[0] >> 1) & 3;
}

// Returns 2 for MPEG-1, 3 for MPEG-2, 0 for MPEG-2.5 and 1 for the reserved bits. Tests against 2
// elsewhere therefore mean MPEG-1.
int Classe_Tag_Editor::MPEGVersion() const {
  static constexpr int versoes[4] = {0, 1, 3, 2};
  return versoes[(cabecalhoMPEG_[0] >> 3) & 3];
}

int Classe_Tag_Editor::ChannelMode() const {
  return cabecalhoMPEG_[2] >> 6;
}

int Classe_Tag_Editor::Padding() const {
  if (!(cabecalhoMPEG_[1] & 0x02)) {
    return 0;
  }
  return Layer() == 3 ? 4 : 1;
}

int Classe_Tag_Editor::Encoding() const {
  return vbr_ ? 1 : 0;
}

int Classe_Tag_Editor::SamplingRateFrequency() const {
  static constexpr int taxas[3][3] = {
      {44100, 48000, 32000}, {22050, 24000, 16000}, {11025, 12000, 8000}};
  const int indice = (cabecalhoMPEG_[1] >> 2) & 3;
  const int versao = MPEGVersion();
  if (indice == 3 || versao == 1) {
    // -1 marks a reserved rate index or version; the frame search rejects such a header.
    return -1;
  }
  return taxas[versao == 2 ? 0 : versao == 3 ? 1 : 2][indice];
}

int Classe_Tag_Editor::FrameSamples() const {
  switch (Layer()) {
  case 3:
    return 384;
  case 2:
    return 1152;
  case 1:
    return MPEGVersion() == 2 ? 1152 : 576;
  default:
    return 0;
  }
}

// In bits per second. The variable branch uses Framesize and Length, whose own variable branches
// don't call back here; the constant branch uses only the table. Keep it so, or the three methods
// recurse endlessly.
double Classe_Tag_Editor::BitRate() const {
  if (vbr_) {
    const double tamanho = Framesize();
    const double duracao = Length();
    if (tamanho != 0 || !(duracao > 0)) {
      // A mean frame of 576 bytes at 48000 Hz with 1152 samples gives 576 * 48000 / 144 = 192000.
      // Without a byte total the size is 0, and the audio size over the duration is used below.
      return dividir(tamanho * SamplingRateFrequency(), FrameSamples() / 8.0);
    }
    return dividir(double(tamanhoAudio_), duracao) * 8;
  }
  const int versao = MPEGVersion();
  const int layer = Layer();
  if (versao == 1 || layer == 0) {
    return 0;
  }
  // Turns the reversed layer bits into a table row: MPEG-1 Layer III is 3 - 1 = row 2, where index
  // 9 gives 128 kbit/s. Index 15 yields -1000 in the end, which the search tests for.
  const int tabela = versao == 2 ? 3 - layer : (layer == 3 ? 3 : 4);
  return 1000.0 * kBitRates[tabela][cabecalhoMPEG_[1] >> 4];
}

double Classe_Tag_Editor::Framesize() const {
  if (vbr_) {
    return dividir(totalBytes_, totalFrames_);
  }
  const double taxa = SamplingRateFrequency();
  if (taxa == 0) {
    return 0;
  }
  // The fraction is kept: 144 * 128000 / 44100 is about 417.96, plus 1 when padded.
  return FrameSamples() / 8.0 * BitRate() / taxa + Padding();
}

double Classe_Tag_Editor::Length() const {
  if (vbr_) {
    return dividir(double(totalFrames_) * FrameSamples(), SamplingRateFrequency());
  }
  // Bytes over bits per second, times 8: 1600000 bytes at 128000 last 100 seconds.
  return dividir(double(tamanhoAudio_), BitRate()) * 8;
}

// Needs the tags read first, as they set `inicioDados_` and `fimDados_`, and `inicioAudio_` still
// 0, which stands for "not found".
void Classe_Tag_Editor::Procurar_Frame_MPEG(Ficheiro_Binario &f) {
  const qint64 inicio = inicioDados_;
  const qint64 fim = fimDados_; // the byte after the last byte of audio
  QByteArray janela;            // the bytes after the 0xFF of the last candidate examined
  bool examinado = false;

  for (qint64 bloco = inicio; bloco < fim && inicioAudio_ == 0; bloco += kBloco) {
    const qint64 fimBloco = qMin(bloco + kBloco, fim);
    qint64 p = bloco;
    while (p < fimBloco) {
      const char *dados = nullptr;
      // The first reads are small: most files start their audio right after the tag.
      const qint64 pedido = qMin(fimBloco - p, p == inicio ? qint64(4096) : kBloco);
      const qint64 disponivel = f.ver(p, pedido, &dados, pedido);
      if (disponivel <= 0) {
        p = fimBloco;
        break;
      }
      const void *ff = std::memchr(dados, 0xFF, size_t(disponivel));
      if (!ff) {
        p += disponivel;
        continue;
      }
      p += static_cast<const char *>(ff) - dados;

      // The window is read apart from the block, so a header that straddles two blocks is still
      // seen whole.
      const qint64 n = qMin(kJanela, fim - (p + 1));
      janela = f.ler(p + 1, n);
      examinado = true;
      for (int i = 0; i < 3; ++i) {
        // Bytes missing at the end of the audio count as 0, which fails the sync test below.
        cabecalhoMPEG_[i] = i < janela.size() ? static_cast<quint8>(janela[i]) : 0;
      }
      // 224 is 0xE0: the top three bits complete the 11-bit sync. Only one byte is passed, since
      // the next may itself be 0xFF.
      if (cabecalhoMPEG_[0] < 224) {
        ++p;
        continue;
      }
      const int k = int(BitRate() / 1000);
      const int modo = ChannelMode();
      const bool intensidade =
          modo == 1 && (Layer() == 2 || Layer() == 3 || (cabecalhoMPEG_[2] & 0x10));
      // Besides reserved values, some rate and mode pairs are refused: 56 kbit/s in plain stereo
      // or 320 in mono fails, while 64 in stereo passes.
      const bool rejeitado =
          MPEGVersion() == 1 || Layer() == 0 || SamplingRateFrequency() == -1 || BitRate() == 0 ||
          BitRate() == -1000 || (cabecalhoMPEG_[2] & 3) == 2 ||
          (((k >= 32 && k <= 56) || k == 80) && !(modo == 3 || (modo == 1 && !intensidade))) ||
          (k >= 224 && k <= 384 && modo == 3);
      if (!rejeitado) {
        inicioAudio_ = p + 5;
        break;
      }
      p += 4;
    }
  }
  tamanhoAudio_ = fim - inicioAudio_;
  if (!examinado) {
    return;
  }

  // Gives null when the range leaves the window. The reader then leaves that member as it was but
  // still advances, so later offsets hold.
  const auto w = [&janela](qint64 i, int n) -> const char * {
    return i >= 0 && i + n <= janela.size() ? janela.constData() + i : nullptr;
  };
  const bool mpeg1 = MPEGVersion() == 2;
  const bool mono = ChannelMode() == 3;
  // Size of the side information, which the Xing tag follows. The window lacks the 0xFF, so 3
  // header bytes come first: in MPEG-1 stereo the tag is at 35, the flags at 39 and the fields
  // from 43.
  const int lateral = mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17);
  if (const char *t = w(lateral + 3, 4)) {
    const QByteArray tag = QByteArray(t, 4).toLower();
    if (tag == "xing" || tag == "info") {
      qint64 tamanho = 8;
      const char *flagsPtr = w(lateral + 7, 4);
      const int flags = flagsPtr ? static_cast<unsigned char>(flagsPtr[3]) : 0;
      qint64 q = lateral + 11;
      if (flags & 1) {
        if (const char *v = w(q, 4)) {
          totalFrames_ = inteiro(v, 4);
        }
        q += 4, tamanho += 4;
      }
      if (flags & 2) {
        if (const char *v = w(q, 4)) {
          totalBytes_ = inteiro(v, 4);
        }
        q += 4, tamanho += 4;
      }
      if (flags & 4) {
        if (const char *v = w(q, 100)) {
          toc_ = QByteArray(v, 100);
        }
        q += 100, tamanho += 100;
      }
      if (flags & 8) {
        if (const char *v = w(q, 4)) {
          qualidade_ = inteiro(v, 4);
        }
        q += 4, tamanho += 4;
      }
      // "Info" leaves `vbr_` alone, so the rate still comes from the table.
      if (tag == "xing") {
        vbr_ = true;
      }
      // The header isn't sound: with all four fields it takes 8 + 4 + 4 + 100 + 4 = 120 bytes off.
      tamanhoAudio_ -= tamanho;
    }
  }
  // Unlike Xing, VBRI sits at a fixed place, 32 bytes after the frame header, whatever the version
  // or channel mode.
  if (const char *t = w(35, 4); t && QByteArray(t, 4).toLower() == "vbri") {
    vbr_ = true;
    const qint64 T = 35;
    if (const char *v = w(T + 8, 2)) {
      qualidade_ = inteiro(v, 2);
    }
    if (const char *v = w(T + 10, 4)) {
      totalBytes_ = inteiro(v, 4);
    }
    if (const char *v = w(T + 14, 4)) {
      totalFrames_ = inteiro(v, 4);
    }
    if (const char *v = w(T + 18, 2)) {
      entradasTocVBRI_ = inteiro(v, 2);
    }
    if (const char *v = w(T + 22, 2)) {
      tamanhoEntradaVBRI_ = inteiro(v, 2);
    }
    // The fixed part is 26 bytes and the table follows: 100 entries of 2 bytes take 226 off.
    tamanhoAudio_ -= 26 + qint64(entradasTocVBRI_) * tamanhoEntradaVBRI_;
  }
}
