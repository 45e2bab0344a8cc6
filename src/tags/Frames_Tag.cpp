/*
 * Maps a frame id from an ID3v2 tag to the editor field it fills, and turns the raw bytes of such
 * a frame into that field's text. Alvo_Frame looks the id up in a table and gives an Alvo, a field
 * plus a kind of content. frameValue then takes that Alvo, since the kind decides how the payload
 * is split into encoding byte, language, description and text. The table is the only shared state
 * and does not change once built.
 */
#include "tags/Frames_Tag.h"

#include "platform/text/Windows1252.h"
#include "tags/ID3v2.h"

#include <cstring>
#include <unordered_map>

namespace Frames_Tag {

namespace {

using Campo = Classe_Tag_Editor::Campo;

// Packs the length into the high 32 bits and the characters below it from the top byte down, so
// "TT2" gives 0x354543200. The cast stops bytes above 0x7F from sign-extending over the rest. n
// must not exceed 4, or the shift count turns negative.
quint64 chave(const char *id, int n) {
  quint64 k = quint64(n) << 32;
  for (int i = 0; i < n; ++i) {
    k |= quint64(static_cast<unsigned char>(id[i])) << (8 * (3 - i));
  }
  return k;
}

// Built on the first call and constant afterwards, so pointers to its entries stay valid. emplace
// keeps the first entry if an id is listed twice.
const std::unordered_map<quint64, Alvo> &tabelaFrames() {
  static const std::unordered_map<quint64, Alvo> tabela = [] {
    std::unordered_map<quint64, Alvo> t;
    const auto add = [&t](std::initializer_list<const char *> ids, Tipo tipo, Campo campo) {
      for (const char *id : ids) {
        t.emplace(chave(id, int(std::strlen(id))), Alvo{tipo, campo});
      }
    };
    add({"COM", "COMM"}, Tipo::Comentario, Campo::Comments);
    add({"TAL", "TALB"}, Tipo::Texto, Campo::album);
    add({"TBP", "TBPM"}, Tipo::Texto, Campo::BeatsPerMinute);
    add({"TCM", "TCOM"}, Tipo::Texto, Campo::Composer);
    add({"TCO", "TCON"}, Tipo::Genero, Campo::Genre);
    add({"TCR", "TCOP"}, Tipo::Texto, Campo::Copyright);
    add({"TEN", "TENC"}, Tipo::Texto, Campo::EncodedBy);
    add({"TXT", "TEXT"}, Tipo::Texto, Campo::Lyricist);
    add({"TT2", "TIT2"}, Tipo::Texto, Campo::Title);
    add({"TKE", "TKEY"}, Tipo::Texto, Campo::InitialKey);
    add({"TLA", "TLAN"}, Tipo::Texto, Campo::Languages);
    add({"TOT", "TOAL"}, Tipo::Texto, Campo::OriginalAlbum);
    add({"TOF", "TOFN"}, Tipo::Texto, Campo::OriginalFileName);
    add({"TOL", "TOLY"}, Tipo::Texto, Campo::OriginalLyricist);
    add({"TOA", "TOPE"}, Tipo::Texto, Campo::OriginalArtist);
    add({"TOR", "TORY"}, Tipo::Texto, Campo::OriginalReleaseYear);
    add({"TDOR"}, Tipo::Ano_Ate_Traco, Campo::OriginalReleaseYear);
    add({"TOWN"}, Tipo::Texto, Campo::FileOwner);
    add({"TP1", "TPE1"}, Tipo::Texto, Campo::Artist);
    add({"TP2", "TPE2"}, Tipo::Texto, Campo::Band);
    add({"TP3", "TPE3"}, Tipo::Texto, Campo::Conductor);
    add({"TP4", "TPE4"}, Tipo::Texto, Campo::InterpretedBy);
    add({"TPA", "TPOS"}, Tipo::Disco, Campo::DiscNumber);
    add({"TPB", "TPUB"}, Tipo::Texto, Campo::Publisher);
    add({"TRK", "TRCK"}, Tipo::Faixa, Campo::TrackNumber);
    add({"TRSN"}, Tipo::Texto, Campo::InternetRadioStationName);
    add({"TRSO"}, Tipo::Texto, Campo::InternetRadioStationOwner);
    add({"TRC", "TSRC"}, Tipo::Texto, Campo::ISRC);
    add({"TYE", "TYER"}, Tipo::Texto, Campo::Year);
    add({"TDRC"}, Tipo::Ano_Ate_Traco, Campo::Year);
    add({"ULT", "USLT"}, Tipo::Letra, Campo::Lyrics);
    add({"WCP", "WCOP"}, Tipo::Endereco, Campo::CopyrightInfo);
    add({"WAF", "WOAF"}, Tipo::Endereco, Campo::AudioURL);
    add({"WAS", "WOAS"}, Tipo::Endereco, Campo::AudioSourceURL);
    add({"WORS"}, Tipo::Endereco, Campo::InternetRadioURL);
    add({"WPAY"}, Tipo::Endereco, Campo::PaymentURL);
    add({"WPB", "WPUB"}, Tipo::Endereco, Campo::PublisherURL);
    return t;
  }();
  return tabela;
}

} // namespace

const Alvo *Alvo_Frame(const QByteArray &id) {
  // Keeps chave within its four-character limit.
  if (id.size() < 3 || id.size() > 4) {
    return nullptr;
  }
  const auto &tabela = tabelaFrames();
  const auto it = tabela.find(chave(id.constData(), int(id.size())));
  return it == tabela.end() ? nullptr : &it->second;
}

namespace {

// fromRawData does not copy, so b must stay alive until decode returns.
QString umByte(const char *b, qint64 n) {
  return Windows1252::decode(QByteArray::fromRawData(b, n));
}

} // namespace

Value frameValue(int versao, const Alvo &alvo, quint8 formato, const char *cru, qint64 tamanho) {
  const QByteArray payload = ID3v2::framePayload(versao, formato, cru, tamanho);
  const char *p = payload.constData();
  const qint64 n = payload.size();
  const bool idioma = alvo.tipo == Tipo::Comentario || alvo.tipo == Tipo::Letra;
  if (n == 0) {
    return {};
  }
  // Tested before any content byte is interpreted; the text stays empty and only the role tells
  // the caller which kind of frame it was.
  if (ID3v2::frameSealed(versao, formato)) {
    return {{}, idioma ? Role::None : Role::Field};
  }
  const int e = static_cast<unsigned char>(p[0]);
  if (alvo.tipo == Tipo::Endereco) {
    // A leading zero is skipped as an encoding byte; any other first byte already belongs to the
    // address.
    return {ID3v2::Cortar_em_Nulo(p[0] == 0 ? umByte(p + 1, n - 1) : umByte(p, n)), Role::Field};
  }
  if (e > 3) {
    // No known encoding: all of it single-byte text; with a language, its first three
    // characters go and a leading NUL marks an empty description.
    QString t = umByte(p, n);
    if (!idioma) {
      return {ID3v2::Cortar_em_Nulo(t), Role::Field};
    }
    t.remove(0, 3);
    if (!t.startsWith(QChar(0))) {
      // Also taken when three characters or fewer were present, as t is then empty.
      return {};
    }
    return {ID3v2::Cortar_em_Nulo(t.mid(1)), Role::FieldInUnknownEncoding};
  }
  if (!idioma) {
    return {ID3v2::Cortar_em_Nulo(ID3v2::Descodificar(e, p + 1, n - 1)), Role::Field};
  }
  // The qMin keeps q inside a short payload: n = 2 gives lingua 1 and resta 0.
  const qint64 lingua = qMin<qint64>(3, n - 1);
  const char *q = p + 1 + lingua;
  const qint64 resta = n - 1 - lingua;
  int terminador = 0;
  const qint64 comp = ID3v2::Comprimento_Ate_Terminador(e, q, resta, &terminador);
  // Only a frame with an empty description fills the field. With bytes 0, "eng", 0, "Hi", resta is
  // 3 and comp 0, so the text starts after the terminator.
  if (!ID3v2::Descodificar(e, q, comp).isEmpty()) {
    return {};
  }
  return {ID3v2::Cortar_em_Nulo(
              ID3v2::Descodificar(e, q + comp + terminador, resta - comp - terminador)),
          Role::Field};
}

} // namespace Frames_Tag
