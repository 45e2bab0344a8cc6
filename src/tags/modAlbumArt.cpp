/*
 * Counts, reads, adds and removes the pictures in a file's ID3v2 tag. A call that needs the frames
 * parses the tag afresh, and capas lists the picture frames, which callers number from 1. That
 * list points into the tag object, which must outlive it. A change is made on a copy of the frame
 * area, at positions from that parse, and the file is then rewritten through Gravacao_Segura with
 * the audio taken from the original.
 */
#include "tags/modAlbumArt.h"

#include "platform/system/FileAttributes.h"
#include "tags/Classe_Tag_Editor.h"
#include "tags/Ficheiro_Binario.h"
#include "tags/Gravacao_Segura.h"
#include "tags/ID3v2.h"

#include <QBuffer>
#include <QImageWriter>

#include <vector>

namespace modAlbumArt {

namespace {

bool ehCapa(const QByteArray &id) {
  return id == "APIC" || id == "PIC";
}

// The picture frames of the tag, in file order.
std::vector<const Classe_Tag_Editor::Frame *> capas(const Classe_Tag_Editor &tag) {
  std::vector<const Classe_Tag_Editor::Frame *> l;
  for (const auto &f : tag.Frames()) {
    if (ehCapa(f.id)) {
      l.push_back(&f);
    }
  }
  return l;
}

bool ler(const QString &ficheiro, Classe_Tag_Editor &tag) {
  tag.readTagsOnly(ficheiro);
  return tag.ID3v2Exists();
}

// The new header of a rewritten tag: same version and revision, no unsynchronisation,
// extended header or footer (the body is written without them).
QByteArray cabecalho(const QString &ficheiro, qint64 tamanho) {
  Ficheiro_Binario f;
  QByteArray h = f.abrir(ficheiro) ? f.ler(0, 10) : QByteArray();
  if (h.size() != 10) {
    return {};
  }
  using namespace ID3v2::HeaderFlags;
  // The other flag bits are kept: E0 becomes 20. In a 2.2 tag the bit 0x40 means compression, and
  // it is cleared as well.
  h[5] = char(static_cast<quint8>(h[5]) & ~(unsynchronised | extendedHeader | footer));
  h.replace(6, 4, ID3v2::Escrever_Tamanho(quint64(tamanho), 4, true));
  return h;
}

// Replaces the tag by one whose frame area is `frames` and whose padding stays as it was (but
// for the move that lets the file system share the audio's blocks); the rest of the file follows
// unchanged.
bool reescreverTag(const QString &ficheiro, const Classe_Tag_Editor &tag,
                   const QByteArray &frames) {
  Ficheiro_Binario f;
  if (!f.abrir(ficheiro)) {
    return false;
  }
  const qint64 resto = f.tamanho() - tag.Inicio_Dados();
  f.fechar();
  // The tag length given here is the 10 header bytes plus the frames, without padding.
  const qint64 padding = Gravacao_Segura::sharedBlockPadding(
      ficheiro, 10 + frames.size(), tag.Padding_ID3v2(), tag.Inicio_Dados(), resto);
  // The size in the header counts the padding but not the header itself: 2000 bytes of frames and
  // 48 of padding give 2048, and the audio starts at 2058.
  const QByteArray h = cabecalho(ficheiro, frames.size() + padding);
  if (h.isEmpty()) {
    return false;
  }
  return Gravacao_Segura::Reescrever(
      ficheiro, {Gravacao_Segura::Parte::Memoria(h + frames + QByteArray(padding, '\0')),
                 Gravacao_Segura::Parte::Original(tag.Inicio_Dados(), resto)});
}

// The frame area of the tag as read (frames only, padding excluded).
QByteArray areaFrames(const Classe_Tag_Editor &tag) {
  return tag.Corpo_ID3v2().left(tag.Corpo_ID3v2().size() - tag.Padding_ID3v2());
}

// Offset just past a frame, counted from the start of the tag body like posicao, so it also serves
// as an index into areaFrames. A 2.3 frame at 100 with a payload of 500 ends at 610, a 2.2 one at
// 606.
qint64 fimFrame(const Classe_Tag_Editor &tag, const Classe_Tag_Editor::Frame &f) {
  return f.posicao + ID3v2::Tamanho_Cabecalho_Frame(tag.ID3RevisionV2()) + f.tamanho;
}

// JPEG and PNG files keep their own bytes; any other picture is stored as JPEG.
bool bytesDaImagem(const QByteArray &bytes, QByteArray &dados, QByteArray &mime) {
  // The leading bytes decide the format, not a file name or a declared type.
  if (bytes.startsWith("\xFF\xD8\xFF")) {
    dados = bytes;
    mime = "image/jpeg";
    return true;
  }
  if (bytes.startsWith("\x89PNG\r\n\x1A\n")) {
    dados = bytes;
    mime = "image/png";
    return true;
  }
  // Fails for data that Qt cannot decode, before the file is touched.
  const QImage imagem = QImage::fromData(bytes);
  if (imagem.isNull()) {
    return false;
  }
  QBuffer buffer(&dados);
  buffer.open(QIODevice::WriteOnly);
  mime = "image/jpeg";
  return imagem.save(&buffer, "JPEG", 90);
}

bool adicionar(const QString &ficheiro, int numero, const QByteArray &dados, const QByteArray &mime,
               int tipo, bool limparAtributos) {
  // Must come before the rewrite, because Reescrever refuses a file without write permission.
  if (limparAtributos && !FileAttributes::setReadOnly(ficheiro, false)) {
    return false;
  }
  const quint8 tipoEscrito = tipo >= 0 && tipo <= 20 ? quint8(tipo) : 3;
  Classe_Tag_Editor tag;
  const bool temTag = ler(ficheiro, tag);
  if (tag.ID3v2_Ilegivel()) {
    return false;
  }
  const int versao = temTag ? tag.ID3RevisionV2() : 3;

  QByteArray payload;
  if (versao <= 2) {
    // Text encoding 0, three letters for the format, the type, an empty description and the
    // picture. The type falls at byte 4 and the description at 5, where Ler_Capa looks for them.
    payload = QByteArray(1, '\0') + (mime == "image/png" ? "PNG" : "JPG") + char(tipoEscrito) +
              QByteArray(1, '\0') + dados;
  } else {
    // From 2.3 on the format is a MIME type ended by a zero, so the place of the type depends on
    // its length.
    payload = QByteArray(1, '\0') + mime + QByteArray(1, '\0') + char(tipoEscrito) +
              QByteArray(1, '\0') + dados;
  }
  QByteArray frame;
  if (versao <= 2) {
    frame = "PIC" + ID3v2::Escrever_Tamanho(quint64(payload.size()), 3, false) + payload;
  } else {
    // Only 2.4 writes frame sizes synchsafe: a payload of 300 bytes is 00 00 02 2C there and 00 00
    // 01 2C in 2.3. The two zero bytes are the frame's flags.
    frame = "APIC" + ID3v2::Escrever_Tamanho(quint64(payload.size()), 4, versao >= 4) +
            QByteArray(2, '\0') + payload;
  }

  // Without a tag, a 2.3 one holding just this frame and no padding goes before the whole file;
  // versao was set to 3 above to match this header.
  if (!temTag) {
    Ficheiro_Binario f;
    if (!f.abrir(ficheiro)) {
      return false;
    }
    const qint64 tamanho = f.tamanho();
    f.fechar();
    const QByteArray h =
        QByteArray("ID3\3\0\0", 6) + ID3v2::Escrever_Tamanho(quint64(frame.size()), 4, true);
    return Gravacao_Segura::Reescrever(ficheiro, {Gravacao_Segura::Parte::Memoria(h + frame),
                                                  Gravacao_Segura::Parte::Original(0, tamanho)});
  }
  const auto lista = capas(tag);
  // With two pictures in the tag, numero 1 puts the new one right after the first, while 0 or 5
  // puts it ahead of all frames, making it picture 1.
  const qint64 posicao =
      numero >= 1 && numero <= int(lista.size()) ? fimFrame(tag, *lista[size_t(numero - 1)]) : 0;
  QByteArray frames = areaFrames(tag);
  frames.insert(posicao, frame);
  return reescreverTag(ficheiro, tag, frames);
}

} // namespace

bool Tem_Tag_ID3v2(const QString &Ficheiro) {
  Ficheiro_Binario f;
  // Looks at the three letters only, so it can be true for a header that Ler_Cabecalho rejects.
  return f.abrir(Ficheiro) && f.ler(0, 3) == "ID3";
}

int Contar_Capas(const QString &Ficheiro) {
  Classe_Tag_Editor tag;
  return ler(Ficheiro, tag) ? int(capas(tag).size()) : 0;
}

// False means there is no such picture or it is empty, and Imagem and Tipo are then left as they
// were. True means the frame exists, but Imagem is null when its data cannot be decoded.
bool Ler_Capa(const QString &Ficheiro, int Numero, QImage &Imagem, int &Tipo) {
  Classe_Tag_Editor tag;
  if (!ler(Ficheiro, tag)) {
    return false;
  }
  const auto lista = capas(tag);
  if (Numero < 1 || Numero > int(lista.size()) || lista[size_t(Numero - 1)]->tamanho == 0) {
    return false;
  }
  const Classe_Tag_Editor::Frame &f = *lista[size_t(Numero - 1)];
  const int versao = tag.ID3RevisionV2();
  // The payload may point into the tag's body, so tag has to stay alive while p is used.
  const QByteArray p = ID3v2::framePayload(versao, f.formato,
                                           tag.Corpo_ID3v2().constData() + f.posicao +
                                               ID3v2::Tamanho_Cabecalho_Frame(versao),
                                           f.tamanho);
  if (p.isEmpty()) {
    return false;
  }
  const int codificacao = static_cast<unsigned char>(p[0]);
  qint64 descricao;
  if (versao <= 2) {
    Tipo = p.size() > 4 ? static_cast<unsigned char>(p[4]) : 0;
    descricao = 5;
  } else {
    // For "image/png" the zero is at byte 10, the type at 11 and the description at 12. Without a
    // zero, t is the payload size, so the type reads as 0 and no picture is looked for.
    const qsizetype fimMime = p.indexOf('\0', 1);
    const qint64 t = fimMime < 0 ? p.size() : fimMime + 1;
    Tipo = t < p.size() ? static_cast<unsigned char>(p[t]) : 0;
    descricao = t + 1;
  }
  if (ID3v2::frameSealed(versao, f.formato) || descricao >= p.size()) {
    Imagem = QImage();
    return true;
  }
  int terminador = 0;
  // The encoding matters even though the description is discarded, since UTF-16 ends it with two
  // zeros. If no terminator is found, n covers all that is left and the image comes out null.
  const qint64 n = ID3v2::Comprimento_Ate_Terminador(codificacao, p.constData() + descricao,
                                                     p.size() - descricao, &terminador);
  Imagem = QImage::fromData(p.mid(descricao + n + terminador));
  return true;
}

// The picture is encoded anew as JPEG, which has no transparency; the overload taking bytes keeps
// JPEG and PNG data as given.
bool Adicionar_Capa(const QString &Ficheiro, int Numero, const QImage &Imagem, int Tipo,
                    bool Limpar_Atributos) {
  if (Imagem.isNull()) {
    return false;
  }
  QByteArray dados;
  QBuffer buffer(&dados);
  buffer.open(QIODevice::WriteOnly);
  if (!Imagem.save(&buffer, "JPEG", 90)) {
    return false;
  }
  return adicionar(Ficheiro, Numero, dados, "image/jpeg", Tipo, Limpar_Atributos);
}

bool Adicionar_Capa(const QString &Ficheiro, int Numero, const QByteArray &Bytes_Imagem, int Tipo,
                    bool Limpar_Atributos) {
  QByteArray dados, mime;
  if (!bytesDaImagem(Bytes_Imagem, dados, mime)) {
    return false;
  }
  return adicionar(Ficheiro, Numero, dados, mime, Tipo, Limpar_Atributos);
}

bool Remover_Capa(const QString &Ficheiro, int Numero, bool Limpar_Atributos) {
  if (Limpar_Atributos && !FileAttributes::setReadOnly(Ficheiro, false)) {
    return false;
  }
  Classe_Tag_Editor tag;
  if (!ler(Ficheiro, tag)) {
    return false;
  }
  const auto lista = capas(tag);
  if (Numero < 1 || Numero > int(lista.size())) {
    return false;
  }
  const Classe_Tag_Editor::Frame &f = *lista[size_t(Numero - 1)];
  QByteArray frames = areaFrames(tag);
  // Takes out header and payload together. The freed bytes are not added to the padding, so the
  // file gets shorter.
  frames.remove(f.posicao, fimFrame(tag, f) - f.posicao);
  return reescreverTag(Ficheiro, tag, frames);
}

} // namespace modAlbumArt
