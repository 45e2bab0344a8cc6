// Reading the ID3v1 tag and the Lyrics3 block at the end of the file.
#include "tags/Classe_Tag_Editor.h"

#include "platform/text/Windows1252.h"
#include "tags/Ficheiro_Binario.h"
#include "tags/ID3v2.h"
#include "tags/Texto_Tag.h"

namespace {

QString umByte(const QByteArray &b) {
  return Windows1252::decode(b);
}

// A field of the ID3v1 tag: cut at its first NUL, without trailing blanks.
QString campoID3v1(const QByteArray &tag, int posicao, int comprimento) {
  // Cutting at the NUL comes before trimming blanks, so bytes left behind the NUL can't hide
  // trailing spaces: "Abc", two spaces, NUL, "xy" gives "Abc".
  QString t = ID3v2::Cortar_em_Nulo(umByte(tag.mid(posicao, comprimento)));
  qsizetype fim = t.size();
  while (fim > 0 && t[fim - 1] == ' ') {
    --fim;
  }
  t.truncate(fim);
  return t;
}

// The empty check makes "[:30]" or "[12:]" fail as a time stamp, so such text stays in the lyrics.
bool numeroInteiro(const QString &t) {
  return !t.isEmpty() && Texto_Tag::So_Digitos(t);
}

// Removes "[mm:ss]" time stamps; other bracketed texts stay.
QString Remover_Marcas_Tempo(QString texto) {
  qsizetype de = 0;
  for (;;) {
    const qsizetype abre = texto.indexOf('[', de);
    if (abre < 0) {
      break;
    }
    const qsizetype fecha = texto.indexOf(']', abre + 1);
    if (fecha < 0) {
      break;
    }
    const QString dentro = texto.mid(abre + 1, fecha - abre - 1);
    const qsizetype doisPontos = dentro.indexOf(':');
    if (doisPontos >= 0 && numeroInteiro(dentro.left(doisPontos)) &&
        numeroInteiro(dentro.mid(doisPontos + 1))) {
      texto.remove(abre, fecha - abre + 1);
      // The text after the stamp has moved down to `abre`, so the search resumes there;
      // "[00:01][00:02]Hi" loses both stamps.
      de = abre;
    } else {
      // Only the opening bracket is passed, so a stamp nested in other brackets is still found: in
      // "[x [01:02]" the second search starts at "x".
      de = abre + 1;
    }
  }
  return texto;
}

// The value of the Lyrics3 field at the position: five size digits after the id.
QString Valor_Campo_Lyrics3(const QByteArray &bloco, qint64 posicao) {
  // For "ETT00005Hello" the size is 5 and the value starts 8 bytes in, after the id and the
  // digits. A size running past the block yields just the bytes that are there.
  const qint64 tamanho = bloco.mid(posicao + 3, 5).toLongLong();
  QString v = umByte(bloco.mid(posicao + 8, tamanho));
  v.replace(QLatin1String("[CR][LF]"), QLatin1String("\r\n"));
  v.replace(QLatin1String("[CR]"), QLatin1String("\r"));
  v.replace(QLatin1String("[LF]"), QLatin1String("\n"));
  return v;
}

} // namespace

// Handles one field. Text fields are filled only while still empty, so a value read earlier wins
// over Lyrics3, and the first of two equal ids wins. A size that isn't numeric drops the field.
void Classe_Tag_Editor::Ler_Campo_Lyrics3(const QByteArray &bloco, qint64 posicao) {
  const QByteArray tamanho = bloco.mid(posicao + 3, 5);
  if (!Texto_Tag::Numerico(QString::fromLatin1(tamanho))) {
    return;
  }
  const QByteArray id = bloco.mid(posicao, 3);
  const auto preencher = [this](Campo campo, const QString &v) {
    if (Texto(campo).isEmpty()) {
      setTexto(campo, v);
    }
  };
  if (id == "IND") {
    // The second character of the value decides, so "01" turns stamp removal on. Fields are
    // handled in block order, so this affects only an LYR that comes later.
    marcasTempoLyrics3_ = Valor_Campo_Lyrics3(bloco, posicao).mid(1, 1) == QLatin1String("1");
  } else if (id == "LYR") {
    if (Lyrics().isEmpty()) {
      const QString v = Valor_Campo_Lyrics3(bloco, posicao);
      setLyrics(marcasTempoLyrics3_ ? Remover_Marcas_Tempo(v) : v);
    }
  } else if (id == "AUT") {
    preencher(Campo::Lyricist, Valor_Campo_Lyrics3(bloco, posicao));
  } else if (id == "EAL") {
    preencher(Campo::album, Valor_Campo_Lyrics3(bloco, posicao));
  } else if (id == "EAR") {
    preencher(Campo::Artist, Valor_Campo_Lyrics3(bloco, posicao));
  } else if (id == "ETT") {
    preencher(Campo::Title, Valor_Campo_Lyrics3(bloco, posicao));
  }
}

// Works backwards from the end of the file, pulling `fimDados_` in front of each tag it accepts;
// Procurar_Frame_MPEG later takes that as the end of the audio. Lyrics3 is read before the ID3v1
// fields are applied, so its longer texts win over the 30-byte ones.
void Classe_Tag_Editor::Ler_ID3v1_Lyrics3(Ficheiro_Binario &f) {
  const qint64 tamanho = f.tamanho();
  // Set before the early return below, so the audio end is defined even when the read fails.
  fimDados_ = tamanho;
  QByteArray tag;
  // One read for the ID3v1 tag and the Lyrics3 size and end marker before it.
  const qint64 cauda = qMin<qint64>(tamanho, 128 + 15);
  const QByteArray fim = f.ler(tamanho - cauda, cauda);
  if (fim.size() != cauda) {
    return;
  }
  if (tamanho >= 128 && fim.mid(cauda - 128, 3) == "TAG") {
    id3v1Exists_ = true;
    tag = fim.right(128);
    fimDados_ -= 128;
  }
  if (fimDados_ >= 9) {
    // In a 1000-byte file with an ID3v1 tag, `fim` starts at 857 and `fimDados_` is 872, so
    // `antes` is 15: the size digits lie at 0 and the marker at 6.
    const qint64 antes = fimDados_ - (tamanho - cauda); // bytes of `fim` before the audio end
    const QByteArray marca = antes >= 9 ? fim.mid(antes - 9, 9) : f.ler(fimDados_ - 9, 9);
    if (marca == "LYRICS200") {
      lyrics3v2Exists_ = true;
      const QByteArray campoTamanho =
          fimDados_ >= 15 ? (antes >= 15 ? fim.mid(antes - 15, 6) : f.ler(fimDados_ - 15, 6))
                          : QByteArray();
      const bool digitos =
          campoTamanho.size() == 6 && Texto_Tag::So_Digitos(QString::fromLatin1(campoTamanho));
      const qint64 tamanhoBloco = digitos ? campoTamanho.toLongLong() : -1;
      // The stored size counts from LYRICSBEGIN up to the size digits, without the 15 bytes of
      // digits and marker. With `fimDados_` 872 and size 100, the block starts at 757.
      const qint64 inicioBloco = fimDados_ - 15 - tamanhoBloco;
      if (digitos && inicioBloco >= 0) {
        const QByteArray bloco = f.ler(inicioBloco, tamanhoBloco);
        if (bloco.size() == tamanhoBloco && bloco.startsWith("LYRICSBEGIN")) {
          // Moved only once the block is read whole and starts with its marker; otherwise its
          // bytes stay within the audio range.
          fimDados_ = inicioBloco;
          // Skips the 11 letters of LYRICSBEGIN.
          qint64 pos = 11;
          while (pos < bloco.size()) {
            Ler_Campo_Lyrics3(bloco, pos);
            const QByteArray tam = bloco.mid(pos + 3, 5);
            if (tam.size() < 5 || !Texto_Tag::So_Digitos(QString::fromLatin1(tam))) {
              break;
            }
            // Eight bytes of id and size plus the value: a 5-byte field at 11 leads to 24. The
            // step is at least 8, so the loop ends.
            pos += 8 + tam.toLongLong();
          }
        }
      }
    } else if (marca == "LYRICSEND") {
      lyrics3v1Exists_ = true;
      const qint64 fimTexto = fimDados_ - 9;
      // Version 1 stores no size, so the start marker is searched in at most 5111 bytes before the
      // end marker: 11 for LYRICSBEGIN and 5100 for text.
      const qint64 inicio = qMax<qint64>(0, fimTexto - 5111);
      const QByteArray janela = f.ler(inicio, fimTexto - inicio);
      const qsizetype comeco = janela.lastIndexOf("LYRICSBEGIN");
      if (comeco >= 0) {
        // `comeco` is relative to the window; adding `inicio` makes it a file position.
        inicioLyrics3v1_ = inicio + comeco;
      }
      if (comeco >= 0 && Lyrics().isEmpty()) {
        setLyrics(umByte(janela.mid(comeco + 11)));
      }
    }
  }
  if (id3v1Exists_) {
    const auto preencher = [this](Campo campo, const QString &v) {
      if (!v.isEmpty() && Texto(campo).isEmpty()) {
        setTexto(campo, v);
      }
    };
    preencher(Campo::Title, campoID3v1(tag, 3, 30));
    preencher(Campo::Artist, campoID3v1(tag, 33, 30));
    preencher(Campo::album, campoID3v1(tag, 63, 30));
    preencher(Campo::Year, campoID3v1(tag, 93, 4));
    const auto byte = [&tag](int i) { return static_cast<unsigned char>(tag[i]); };
    // A zero at 125 followed by a nonzero byte marks ID3v1.1: byte 126 is the track number and the
    // comment shrinks from 30 to 28 bytes.
    if (byte(125) == 0 && byte(126) != 0) {
      if (TrackNumber().isEmpty()) {
        setTrackNumber(QString::number(byte(126)));
      }
      preencher(Campo::Comments, campoID3v1(tag, 97, 28));
    } else {
      preencher(Campo::Comments, campoID3v1(tag, 97, 30));
    }
    // A genre already set by ID3v2 is kept unless it is 255 or 12; only then does the ID3v1 byte
    // replace it.
    if (genreID_ == 255 || genreID_ == 12) {
      genreID_ = byte(127);
    }
  }
}
