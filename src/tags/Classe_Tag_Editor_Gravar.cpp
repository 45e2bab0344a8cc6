// Writing the tag values into the file, and removing every tag from it.
#include "tags/Classe_Tag_Editor.h"

#include "platform/text/Windows1252.h"
#include "tags/Frames_Tag.h"
#include "tags/Gravacao_Segura.h"
#include "tags/ID3v2.h"
#include "tags/Texto_Tag.h"

#include <QSet>
#include <QUrl>

#include <cmath>
#include <optional>

namespace {

using Campo = Classe_Tag_Editor::Campo;
using Frames_Tag::Tipo;

// Single-byte text is read as Windows-1252; ISO-8859-1 bytes mean the same characters
// outside 0x80 to 0x9F.
bool cabeEmLatin1(const QString &t) {
  for (const QChar c : t) {
    const char16_t u = c.unicode();
    if (u > 0xFF || (u >= 0x80 && u < 0xA0)) {
      return false;
    }
  }
  return true;
}

// Encoding byte and bytes of a text: ISO-8859-1 when it fits, else UTF-16 with a
// byte-order mark (2.2, 2.3) or UTF-8 (2.4).
std::pair<char, QByteArray> codificar(const QString &t, int revisao) {
  if (cabeEmLatin1(t)) {
    return {0, t.toLatin1()};
  }
  if (revisao >= 4) {
    return {3, t.toUtf8()};
  }
  QByteArray b("\xFF\xFE", 2);
  for (const QChar c : t) {
    b += char(c.unicode() & 0xFF);
    b += char(c.unicode() >> 8);
  }
  return {1, b};
}

QByteArray cabecalhoFrame(const QByteArray &id, qint64 tamanho, int revisao) {
  if (revisao <= 2) {
    return id + ID3v2::Escrever_Tamanho(quint64(tamanho), 3, false);
  }
  return id + ID3v2::Escrever_Tamanho(quint64(tamanho), 4, revisao >= 4) + QByteArray(2, '\0');
}

QString numeroBarraTotal(const QString &numero, const QString &total) {
  if (numero.isEmpty()) {
    return {};
  }
  return total.isEmpty() ? numero : numero + '/' + total;
}

// A frame kept as it is; a 2.4 frame loses its own unsynchronisation. It is undone where the
// reader undoes it, after the group byte and the data-length indicator, which stay as they are;
// a payload too short to hold them has no value, and is undone whole.
QByteArray Saltar_Frame(const QByteArray &cru, int revisao) {
  using ID3v2::FrameFlags::v24Unsynchronised;
  if (revisao < 4 || cru.size() < 10 || !(static_cast<quint8>(cru[9]) & v24Unsynchronised)) {
    return cru;
  }
  const quint8 formato = static_cast<quint8>(cru[9]);
  qint64 info = ID3v2::frameInfoBytes(revisao, formato);
  if (info > cru.size() - 10) {
    info = 0;
  }
  const QByteArray dados = cru.mid(10, info) + ID3v2::Remover_Dessincronizacao(cru.mid(10 + info));
  QByteArray f = cru.left(4) + ID3v2::Escrever_Tamanho(quint64(dados.size()), 4, true);
  f += cru[8];
  f += char(formato & ~v24Unsynchronised);
  return f + dados;
}

QByteArray campoID3v1(const QString &t, int largura) {
  QByteArray b = Windows1252::encode(t.left(largura));
  b.truncate(largura);
  return b + QByteArray(largura - b.size(), '\0');
}

QByteArray valorLyrics3(const QString &t) {
  QString v = t.left(250);
  v.replace(QLatin1String("\r\n"), QLatin1String("[CR][LF]"));
  v.replace(QLatin1String("\r"), QLatin1String("[CR]"));
  v.replace(QLatin1String("\n"), QLatin1String("[LF]"));
  return Windows1252::encode(v);
}

bool ehComentarioOuLetra(const QByteArray &id) {
  return id == "COM" || id == "COMM" || id == "ULT" || id == "USLT";
}

bool ehMantido(const QByteArray &id) {
  return id == "APIC" || id == "WCOM" || id == "WOAR" || id == "PIC" || id == "WCM" || id == "WAR";
}

} // namespace

// How a field reads back once the frame of the identifier is written with the value, or
// removed (an empty value). A written track, disc or address frame is checked whole, and so is
// a frame whose value cannot be told beforehand.
void Classe_Tag_Editor::expectReadBack(WrittenTag &escrito, const QByteArray &id,
                                       const QString &texto) {
  const Frames_Tag::Alvo *alvo = Frames_Tag::Alvo_Frame(id);
  if (!alvo) {
    return;
  }
  std::optional<QString> valor;
  switch (alvo->tipo) {
  case Tipo::Texto:
  case Tipo::Comentario:
  case Tipo::Letra:
    valor = texto;
    break;
  case Tipo::Ano_Ate_Traco:
    // With nothing before the "-" the reader takes the ID3v1 tag's year: nothing to expect.
    if (!texto.startsWith('-')) {
      valor = texto.section('-', 0, 0);
    }
    break;
  case Tipo::Genero: {
    Classe_Tag_Editor genero;
    genero.Ler_Texto_Genero(texto);
    valor = genero.Genre();
    break;
  }
  case Tipo::Faixa:
  case Tipo::Disco:
  case Tipo::Endereco:
    if (!texto.isEmpty()) {
      return;
    }
    valor = texto;
    break;
  }
  escrito.values[alvo->campo] = valor;
}

qint64 Classe_Tag_Editor::Fim_Audio_Escrita() const {
  return inicioLyrics3v1_ >= 0 ? inicioLyrics3v1_ : fimDados_;
}

// The text of the frame that carries the record's value for the identifier; empty when there
// is no value.
QString Classe_Tag_Editor::Valor_Frame(const QByteArray &id) const {
  const Frames_Tag::Alvo *alvo = Frames_Tag::Alvo_Frame(id);
  if (!alvo) {
    return {};
  }
  QString valor;
  switch (alvo->tipo) {
  case Tipo::Genero: {
    const QString chave = Genre().trimmed().toLower();
    const QString referencia = genreID_ == -2   ? QStringLiteral("CR")
                               : genreID_ == -1 ? QStringLiteral("RX")
                                                : QString::number(genreID_);
    if (chave.isEmpty() && genreID_ == 255) {
      valor.clear(); // no genre: no frame
    } else if (!chave.isEmpty() && (genreID_ == 12 || genreID_ == 255)) {
      valor = Genre();
    } else if (!chave.isEmpty() && chave != GenreName(12).toLower() &&
               chave != GenreName(255).toLower()) {
      valor = '(' + referencia + ')' + Genre();
    } else {
      valor = '(' + referencia + ')';
    }
    break;
  }
  case Tipo::Faixa:
    valor = numeroBarraTotal(TrackNumber(), TracksTotal());
    break;
  case Tipo::Disco:
    valor = numeroBarraTotal(DiscNumber(), DiscsTotal());
    break;
  default:
    valor = Texto(alvo->campo);
  }
  return valor;
}

// The frame that carries the record's value for the identifier, in the revision's layout;
// empty when there is no value.
QByteArray Classe_Tag_Editor::Frame_Escrito(const QByteArray &id, int revisao) const {
  const Frames_Tag::Alvo *alvo = Frames_Tag::Alvo_Frame(id);
  const QString valor = Valor_Frame(id);
  if (!alvo || valor.isEmpty()) {
    return {};
  }
  QByteArray payload;
  if (alvo->tipo == Tipo::Endereco) {
    payload = cabeEmLatin1(valor) ? valor.toLatin1() : QUrl(valor).toEncoded();
  } else {
    const auto [e, bytes] = codificar(valor, revisao);
    payload = QByteArray(1, e);
    if (alvo->tipo == Tipo::Comentario || alvo->tipo == Tipo::Letra) {
      payload += "eng";
      payload += e == 1 ? QByteArray("\xFF\xFE\0\0", 4) : QByteArray(1, '\0');
    }
    payload += bytes;
  }
  return cabecalhoFrame(id, payload.size(), revisao) + payload;
}

// The Lyrics3 version 2 block for long texts, then the ID3v1 tag.
QByteArray Classe_Tag_Editor::Cauda_Escrita() const {
  QByteArray cauda;
  if (Title().size() > 30 || Artist().size() > 30 || album().size() > 30) {
    QByteArray bloco = "LYRICSBEGIN";
    bloco += "IND0000200";
    for (const auto &[id, texto] :
         {std::pair{"EAL", album()}, std::pair{"EAR", Artist()}, std::pair{"ETT", Title()}}) {
      if (texto.size() > 30) {
        const QByteArray v = valorLyrics3(texto);
        bloco += id + QByteArray::number(v.size()).rightJustified(5, '0') + v;
      }
    }
    cauda = bloco + QByteArray::number(bloco.size()).rightJustified(6, '0') + "LYRICS200";
  }

  int genero = genreID_;
  if (genero == 12 || genero == 255) {
    genero = ToGenreID(Genre());
  }
  if (genero == -1 || genero == -2) {
    genero = 12;
  }
  if (genero < 0 || genero > 255) {
    genero = 255;
  }
  int faixa = 0;
  if (Texto_Tag::Numerico(TrackNumber())) {
    const double v = std::nearbyint(TrackNumber().trimmed().toDouble());
    if (v >= 1 && v <= 255) {
      faixa = int(v);
    }
  }
  const bool algum = !Title().isEmpty() || !Artist().isEmpty() || !album().isEmpty() ||
                     !Year().isEmpty() || !Comments().isEmpty() || !TrackNumber().isEmpty() ||
                     (genero != 12 && genero != 255);
  if (algum) {
    QByteArray v1 = "TAG" + campoID3v1(Title(), 30) + campoID3v1(Artist(), 30) +
                    campoID3v1(album(), 30) + campoID3v1(Year(), 4);
    if (faixa > 0) {
      v1 += campoID3v1(Comments(), 28) + char(0) + char(faixa);
    } else {
      v1 += campoID3v1(Comments(), 30);
    }
    cauda += v1 + char(genero);
  }
  return cauda;
}

// The frames of the new tag: the old ones kept or rewritten in their order, then the values
// that had no frame. What goes where, and how each field written reads back, is noted in
// `escrito`.
QByteArray Classe_Tag_Editor::Corpo_Escrito(const Classe_Tag_Editor &lido,
                                            WrittenTag &escrito) const {
  const int revisao = escrito.revision;
  const auto mudou = [&](const Frames_Tag::Alvo &alvo) {
    switch (alvo.tipo) {
    case Tipo::Genero:
      return Genre() != lido.Genre() || genreID_ != lido.genreID_;
    case Tipo::Faixa:
      return TrackNumber() != lido.TrackNumber() || TracksTotal() != lido.TracksTotal();
    case Tipo::Disco:
      return DiscNumber() != lido.DiscNumber() || DiscsTotal() != lido.DiscsTotal();
    default:
      return Texto(alvo.campo) != lido.Texto(alvo.campo);
    }
  };

  // The identifiers of the revision, in list order; each leaves when its first frame is met.
  QList<QByteArray> lista;
  for (const QString &id : revisao <= 2 ? Frames_V22() : Frames_V23()) {
    QByteArray b = id.toLatin1();
    if (revisao >= 4 && b == "TORY") {
      b = "TDOR";
    } else if (revisao >= 4 && b == "TYER") {
      b = "TDRC";
    }
    lista << b;
  }
  QSet<QByteArray> pendentes(lista.cbegin(), lista.cend());

  QByteArray corpo;
  const auto manter = [&](qint64 antigo, const QByteArray &cru) {
    const QByteArray f = Saltar_Frame(cru, revisao);
    escrito.frames.push_back({corpo.size(), f.size(), antigo});
    corpo += f;
  };
  const auto escrever = [&](const QByteArray &id) {
    const QByteArray f = Frame_Escrito(id, revisao);
    if (!f.isEmpty()) {
      escrito.frames.push_back({corpo.size(), f.size(), -1});
      corpo += f;
      expectReadBack(escrito, id, Valor_Frame(id));
    }
  };
  // A comment or lyrics identifier whose new value goes after every frame kept.
  const auto acrescentar = [&](const QByteArray &id) {
    if (lista.contains(id)) {
      pendentes.insert(id);
    }
  };

  // What each old frame is to its field, by the reader's rule, and the comment and lyrics
  // identifiers that have a frame in an encoding the reader does not know.
  const int cabecalho = ID3v2::Tamanho_Cabecalho_Frame(revisao);
  std::vector<Frames_Tag::Role> papeis;
  QSet<QByteArray> desconhecidas;
  for (const Frame &f : lido.frames_) {
    const Frames_Tag::Alvo *alvo = Frames_Tag::Alvo_Frame(f.id);
    const char *payload = lido.corpo_.constData() + f.posicao + cabecalho;
    papeis.push_back(
        alvo ? Frames_Tag::frameValue(revisao, *alvo, f.formato, payload, f.tamanho).role
             : Frames_Tag::Role::None);
    if (papeis.back() == Frames_Tag::Role::FieldInUnknownEncoding) {
      desconhecidas.insert(f.id);
    }
  }

  for (qint64 i = 0; i < qint64(lido.frames_.size()); ++i) {
    const Frame &f = lido.frames_[size_t(i)];
    const QByteArray cru = lido.corpo_.mid(f.posicao, cabecalho + f.tamanho);
    const Frames_Tag::Alvo *alvo = Frames_Tag::Alvo_Frame(f.id);
    const bool primeiro = pendentes.remove(f.id);
    const bool mudado = alvo && mudou(*alvo);
    if (ehComentarioOuLetra(f.id)) {
      const Frames_Tag::Role papel = papeis[size_t(i)];
      const bool apagado = mudado && Valor_Frame(f.id).isEmpty();
      if (papel == Frames_Tag::Role::None) {
        // A described frame does not take the identifier's place.
        if (primeiro) {
          pendentes.insert(f.id);
        }
        manter(i, cru);
      } else if (!mudado) {
        manter(i, cru);
      } else if (papel == Frames_Tag::Role::FieldInUnknownEncoding && !apagado) {
        // Never overwritten: the new value follows it.
        acrescentar(f.id);
        manter(i, cru);
      } else if (primeiro && !desconhecidas.contains(f.id)) {
        escrever(f.id); // in place, or removed when emptied
      } else if (!apagado && desconhecidas.contains(f.id)) {
        acrescentar(f.id); // removed; the new value follows the frames kept
      }
      // Otherwise a further frame of a changed value goes: it would bring the old value back.
    } else if (ehMantido(f.id)) {
      manter(i, cru);
    } else if (primeiro && alvo) {
      // The first frame of a listed identifier: unchanged values stay byte for byte.
      if (mudado) {
        escrever(f.id);
      } else {
        manter(i, cru);
      }
    } else if (!mudado) {
      manter(i, cru);
    }
    // Otherwise another frame of a changed value (a repeated or other-version identifier) goes:
    // it would bring the old value back when the file is read.
  }
  for (const QByteArray &id : lista) {
    if (pendentes.contains(id) && !ehMantido(id)) {
      escrever(id);
    }
  }
  // Every field the save changed reads back as set, an emptied one too.
  for (const QByteArray &id : lista) {
    const Frames_Tag::Alvo *alvo = Frames_Tag::Alvo_Frame(id);
    if (alvo && !ehMantido(id) && mudou(*alvo)) {
      expectReadBack(escrito, id, Valor_Frame(id));
    }
  }
  return corpo;
}

Classe_Tag_Editor::Refusal Classe_Tag_Editor::unreadableTag(const Classe_Tag_Editor &lido) {
  using Reason = Refusal::Reason;
  if (lido.id3v2Ilegivel_) {
    return {Reason::TagUnreadable, QStringLiteral("ID3v2")};
  }
  // A tag at the end that reaches into the ID3v2 tag.
  if (lido.Fim_Audio_Escrita() < lido.inicioDados_) {
    const bool lyrics3 = lido.lyrics3v1Exists_ || lido.lyrics3v2Exists_;
    return {Reason::TagUnreadable, lyrics3 ? QStringLiteral("Lyrics3") : QStringLiteral("ID3v1")};
  }
  return {};
}

bool Classe_Tag_Editor::UpdateID3Tags() {
  refusal_ = {Refusal::Reason::NotRewritten, {}};
  Classe_Tag_Editor lido;
  lido.filename_ = filename_;
  if (!lido.Ler_Tags_Ficheiro(false)) {
    return false;
  }
  if (const Refusal r = unreadableTag(lido); r.reason != Refusal::Reason::None) {
    refusal_ = r;
    return false;
  }
  WrittenTag escrito;
  escrito.revision = lido.id3v2Exists_ ? lido.id3RevisionV2_ : 3;

  // A new genre text brings its number with it, unless the number was set as well.
  if (Genre() != lido.Genre() && genreID_ == lido.genreID_) {
    genreID_ = ToGenreID(Genre());
  }
  const QByteArray corpo = Corpo_Escrito(lido, escrito);
  const qint64 inicio = lido.inicioDados_;
  const qint64 fim = lido.Fim_Audio_Escrita();
  const qint64 padding = Gravacao_Segura::sharedBlockPadding(
      filename_, 10 + corpo.size(), lido.padding_ > 0 ? lido.padding_ : 2048, inicio, fim - inicio);
  QByteArray tag = "ID3";
  tag += char(escrito.revision);
  tag += char(0);
  tag += char(0);
  tag += ID3v2::Escrever_Tamanho(quint64(corpo.size() + padding), 4, true);
  tag += corpo;
  tag += QByteArray(padding, '\0');
  const QByteArray cauda = Cauda_Escrita();
  escrito.tagLength = tag.size();
  escrito.audioLength = fim - inicio;
  escrito.id3v1 = cauda.size() >= 128 && cauda.right(128).startsWith("TAG");

  // The new file is read back before it takes the original's place.
  QString naoRelida;
  const auto relida = [&](int fd) {
    naoRelida = tagNotAsWritten(lido, corpo, escrito, fd);
    return naoRelida.isEmpty();
  };
  if (!Gravacao_Segura::Reescrever(filename_,
                                   {Gravacao_Segura::Parte::Memoria(tag),
                                    Gravacao_Segura::Parte::Original(inicio, fim - inicio),
                                    Gravacao_Segura::Parte::Memoria(cauda)},
                                   relida)) {
    if (!naoRelida.isEmpty()) {
      refusal_ = {Refusal::Reason::TagNotReadBack, naoRelida};
    }
    return false;
  }
  id3RevisionV2_ = quint8(escrito.revision);
  dessincronizacao_ = false;
  refusal_ = {};
  return true;
}

bool Classe_Tag_Editor::DeleteID3Tags() {
  Classe_Tag_Editor lido;
  lido.filename_ = filename_;
  const bool aberto = lido.Ler_Tags_Ficheiro(false);

  for (QString &t : textos_) {
    t.clear();
  }
  genreID_ = 255;
  id3v1Exists_ = id3v2Exists_ = lyrics3v1Exists_ = lyrics3v2Exists_ = false;
  marcasTempoLyrics3_ = false;
  id3RevisionV2_ = quint8(lido.versaoCabecalho_);
  dessincronizacao_ = lido.dessincronizacao_;

  refusal_ = {Refusal::Reason::NotRewritten, {}};
  if (!aberto) {
    return false;
  }
  if (const Refusal r = unreadableTag(lido); r.reason != Refusal::Reason::None) {
    refusal_ = r;
    return false;
  }
  const qint64 inicio = lido.inicioDados_;
  const qint64 fim = lido.Fim_Audio_Escrita();
  if ((inicio == 0 && fim == lido.tamanhoFicheiro_) ||
      Gravacao_Segura::Reescrever(filename_,
                                  {Gravacao_Segura::Parte::Original(inicio, fim - inicio)})) {
    refusal_ = {};
    return true; // without a tag there is nothing to cut
  }
  return false;
}
