// Reading a rewritten file back before it takes the original's place.
#include "tags/Classe_Tag_Editor.h"

#include "tags/Ficheiro_Binario.h"
#include "tags/ID3v2.h"

namespace {

// The value a frame of the tag carries, as the reader takes it.
QByteArray valor(const Classe_Tag_Editor &tag, const Classe_Tag_Editor::Frame &f) {
  const int cabecalho = ID3v2::Tamanho_Cabecalho_Frame(tag.ID3RevisionV2());
  const QByteArray &corpo = tag.Corpo_ID3v2();
  return ID3v2::framePayload(tag.ID3RevisionV2(), f.formato,
                             corpo.constData() + f.posicao + cabecalho, f.tamanho);
}

} // namespace

// The tag of the new file (open at `fd`) that does not read as it was written: the ID3v2 tag
// when a frame is not read at the place and length it was written at, a frame kept does not
// carry its old value, or a field written reads otherwise; the ID3v1 tag when it is not found
// as written; Lyrics3 when the audio is not read to its end as written (a block found where
// none was written, or not found where one was). Empty when everything reads as written.
QString Classe_Tag_Editor::tagNotAsWritten(const Classe_Tag_Editor &lido, const QByteArray &corpo,
                                           const WrittenTag &escrito, int fd) const {
  const QString id3v2 = QStringLiteral("ID3v2");
  Ficheiro_Binario f;
  Classe_Tag_Editor lida;
  if (!f.abrir(fd) || !lida.Ler_Tags_Ficheiro(f, false) || !lida.id3v2Exists_ ||
      lida.id3RevisionV2_ != escrito.revision || lida.inicioDados_ != escrito.tagLength ||
      lida.frames_.size() != escrito.frames.size()) {
    return id3v2;
  }
  const int cabecalho = ID3v2::Tamanho_Cabecalho_Frame(escrito.revision);
  for (size_t k = 0; k < escrito.frames.size(); ++k) {
    const Frame &novo = lida.frames_[k];
    const WrittenTag::Piece &p = escrito.frames[k];
    if (novo.posicao != p.position || cabecalho + novo.tamanho != p.length) {
      return id3v2;
    }
    if (p.oldFrame >= 0) {
      const Frame &velho = lido.frames_[size_t(p.oldFrame)];
      if (novo.id != velho.id || valor(lida, novo) != valor(lido, velho)) {
        return id3v2;
      }
    } else if (lida.corpo_.mid(novo.posicao, p.length) != corpo.mid(p.position, p.length)) {
      return id3v2;
    }
  }
  for (const auto &[campo, texto] : escrito.values) {
    if (texto && lida.Texto(campo) != *texto) {
      return id3v2;
    }
  }
  if (lida.id3v1Exists_ != escrito.id3v1) {
    return QStringLiteral("ID3v1");
  }
  if (lida.Fim_Audio_Escrita() != escrito.tagLength + escrito.audioLength) {
    return QStringLiteral("Lyrics3");
  }
  return {};
}
