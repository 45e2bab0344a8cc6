// Reading the ID3v2 tag at the start of the file.
#include "tags/Classe_Tag_Editor.h"

#include "tags/Ficheiro_Binario.h"
#include "tags/Frames_Tag.h"
#include "tags/ID3v2.h"
#include "tags/Texto_Tag.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>
#include <unordered_set>

namespace {

using Frames_Tag::Alvo;
using Frames_Tag::Tipo;

} // namespace

void Classe_Tag_Editor::Ler_ID3v2(Ficheiro_Binario &f) {
  const char *d = nullptr;
  const qint64 n = f.ver(0, 10, &d, 4096);
  const ID3v2::Cabecalho c = ID3v2::Ler_Cabecalho(d, n);
  if (!c.valido) {
    return;
  }
  versaoCabecalho_ = c.versao;
  if (c.fim() > quint64(f.tamanho())) {
    id3v2Ilegivel_ = true;
    return;
  }
  inicioDados_ = qint64(c.fim());
  if (c.versao < 2 || c.versao > 4) {
    id3v2Ilegivel_ = true;
    return;
  }
  id3v2Exists_ = true;
  id3RevisionV2_ = c.versao;
  dessincronizacao_ = c.dessincronizacao();
  if (c.compressao()) {
    return;
  }
  corpo_ = f.ler(10, qint64(c.tamanho));
  if (c.dessincronizacao() && c.versao <= 3) {
    corpo_ = ID3v2::Remover_Dessincronizacao(corpo_);
  }
  bool legivel = true;
  if (c.cabecalhoExtendido()) {
    if (corpo_.size() < 4) {
      legivel = false;
    } else {
      const quint64 e = ID3v2::Ler_Tamanho(corpo_.constData(), 4, c.versao >= 4);
      const quint64 largar = c.versao == 3 ? e + 4 : e;
      if (largar > quint64(corpo_.size())) {
        legivel = false;
      } else {
        corpo_.remove(0, qsizetype(largar));
      }
    }
  }
  if (!legivel || !Percorrer_Frames(c.versao, f.tamanho() - qint64(10 + c.tamanho))) {
    id3v2Ilegivel_ = true;
    id3v2Exists_ = false;
    id3RevisionV2_ = 3;
    dessincronizacao_ = false;
    corpo_.clear();
    frames_.clear();
    padding_ = 0;
    return;
  }
  for (const Frame &frame : frames_) {
    Ler_Frame_ID3v2(c.versao, frame);
  }

  Ler_Texto_Genero(textoGenero_);
  if (temFaixa_) {
    setTrackNumber(Texto_Tag::Numero_ou_Zero(partesFaixa_.value(0)));
    if (partesFaixa_.size() == 2) {
      setTracksTotal(Texto_Tag::Numero_ou_Zero(partesFaixa_[1]));
    }
  }
  if (temDisco_) {
    setDiscNumber(Texto_Tag::Numero_ou_Zero(partesDisco_.value(0)));
    if (partesDisco_.size() == 2) {
      setDiscsTotal(Texto_Tag::Numero_ou_Zero(partesDisco_[1]));
    }
  }
}

// Genre: "(number)text", "(RX)", "(CR)" or plain text.
void Classe_Tag_Editor::Ler_Texto_Genero(const QString &texto) {
  if (texto.startsWith('(') && texto.indexOf(')') > 0) {
    const qsizetype fecho = texto.indexOf(')');
    const QString dentro = texto.mid(1, fecho - 1);
    setGenre(texto.mid(fecho + 1));
    if (Texto_Tag::Numerico(dentro)) {
      const double v = std::nearbyint(dentro.trimmed().toDouble());
      genreID_ = (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
                     ? int(v)
                     : 255;
    } else if (dentro == QLatin1String("CR")) {
      genreID_ = -2;
    } else if (dentro == QLatin1String("RX")) {
      genreID_ = -1;
    } else {
      genreID_ = 255;
    }
  } else {
    setGenre(texto);
  }
}

namespace {

// The frame names of versions 2.3 and 2.4, and those common taggers add.
bool nomeConhecido(const char *b) {
  static const std::unordered_set<std::string_view> nomes = {
      "AENC", "APIC", "ASPI", "CHAP", "COMM", "COMR", "CTOC", "ENCR", "EQU2", "EQUA", "ETCO",
      "GEOB", "GRID", "GRP1", "IPLS", "LINK", "MCDI", "MLLT", "MVIN", "MVNM", "OWNE", "PCNT",
      "PCST", "POPM", "POSS", "PRIV", "RBUF", "RVA2", "RVAD", "RVRB", "SEEK", "SIGN", "SYLT",
      "SYTC", "TALB", "TBPM", "TCAT", "TCMP", "TCOM", "TCON", "TCOP", "TDAT", "TDEN", "TDES",
      "TDLY", "TDOR", "TDRC", "TDRL", "TDTG", "TENC", "TEXT", "TFLT", "TGID", "TIME", "TIPL",
      "TIT1", "TIT2", "TIT3", "TKEY", "TKWD", "TLAN", "TLEN", "TMCL", "TMED", "TMOO", "TOAL",
      "TOFN", "TOLY", "TOPE", "TORY", "TOWN", "TPE1", "TPE2", "TPE3", "TPE4", "TPOS", "TPRO",
      "TPUB", "TRCK", "TRDA", "TRSN", "TRSO", "TSIZ", "TSO2", "TSOA", "TSOC", "TSOP", "TSOT",
      "TSRC", "TSSE", "TSST", "TXXX", "TYER", "UFID", "USER", "USLT", "WCOM", "WCOP", "WFED",
      "WOAF", "WOAR", "WOAS", "WORS", "WPAY", "WPUB", "WXXX"};
  return nomes.count(std::string_view(b, 4)) > 0;
}

// How a 2.4 tag's frames read with every size taken one way: the frame names known among them,
// and whether the last one ends the tag (at its end, or where only zero bytes or a tool's
// signature follow).
struct Leitura {
  int conhecidos = 0;
  bool acaba = false;
};

Leitura lerTamanhos(const char *b, qint64 total, bool synchsafe) {
  qint64 ultimoNaoNulo = total - 1;
  while (ultimoNaoNulo >= 0 && b[ultimoNaoNulo] == 0) {
    --ultimoNaoNulo;
  }
  Leitura l;
  qint64 pos = 0;
  while (pos < total) {
    if (pos > ultimoNaoNulo || ID3v2::Marca_MP3ext(b + pos, total - pos)) {
      l.acaba = true;
      return l;
    }
    if (total - pos < 10) {
      return l;
    }
    l.conhecidos += nomeConhecido(b + pos);
    pos += 10 + qint64(ID3v2::Ler_Tamanho(b + pos + 4, 4, synchsafe));
  }
  l.acaba = pos == total;
  return l;
}

// Some taggers long wrote 2.4 frame sizes as plain numbers. The sizes of a whole tag are read
// one way: as plain numbers when more known frame names are found that way, or as many and only
// that way ends the tag; else synchsafe, as the version says.
bool tamanhosSynchsafe(const QByteArray &corpo) {
  const Leitura synchsafe = lerTamanhos(corpo.constData(), corpo.size(), true);
  const Leitura simples = lerTamanhos(corpo.constData(), corpo.size(), false);
  if (simples.conhecidos != synchsafe.conhecidos) {
    return synchsafe.conhecidos > simples.conhecidos;
  }
  return synchsafe.acaba || !simples.acaba;
}

} // namespace

// Lists the frames of the body. A frame that runs past the body ends the list, holding the
// bytes the body has; a frame header cut by the body's end is left out. Sizes taken otherwise
// than as written are written back into the body, so that a frame copied from it reads the
// same. False when a frame claims more bytes than the file holds after the body (`depois`).
bool Classe_Tag_Editor::Percorrer_Frames(int versao, qint64 depois) {
  const int tamanhoId = ID3v2::Tamanho_ID_Frame(versao);
  const int cabecalho = ID3v2::Tamanho_Cabecalho_Frame(versao);
  const int largura = cabecalho - tamanhoId - (versao <= 2 ? 0 : 2);
  const bool synchsafe = versao >= 4 && tamanhosSynchsafe(corpo_);
  char *b = corpo_.data();
  const qint64 total = corpo_.size();
  qint64 pos = 0;
  while (pos < total) {
    const qint64 resta = total - pos;
    bool nulo = true;
    for (qint64 i = 0; i < qMin<qint64>(tamanhoId, resta); ++i) {
      nulo = nulo && b[pos + i] == 0;
    }
    if (nulo || ID3v2::Marca_MP3ext(b + pos, resta) || resta < cabecalho) {
      break;
    }
    Frame frame;
    frame.id = QByteArray(b + pos, tamanhoId);
    frame.posicao = pos;
    char *campo = b + pos + tamanhoId;
    quint64 tamanho = ID3v2::Ler_Tamanho(campo, largura, synchsafe);
    bool reescrever = false;
    if (versao >= 3) {
      frame.estado = static_cast<quint8>(b[pos + 8]);
      frame.formato = static_cast<quint8>(b[pos + 9]);
    }
    if (versao >= 4) {
      // A plain size, or a byte with its top bit set, which is no synchsafe digit: others
      // would read it otherwise.
      reescrever = !synchsafe;
      for (int i = 0; i < largura; ++i) {
        reescrever = reescrever || (static_cast<quint8>(campo[i]) & 0x80);
      }
    }
    if (tamanho > quint64(resta - cabecalho)) {
      if (tamanho - quint64(resta - cabecalho) > quint64(depois)) {
        return false;
      }
      tamanho = quint64(resta - cabecalho);
      reescrever = true;
    }
    if (reescrever) {
      if (versao <= 2 && tamanho >= (quint64(1) << 24)) {
        return false;
      }
      const QByteArray t = ID3v2::Escrever_Tamanho(tamanho, largura, versao >= 4);
      std::memcpy(campo, t.constData(), size_t(largura));
    }
    frame.tamanho = qint64(tamanho);
    frames_.push_back(frame);
    pos += cabecalho + frame.tamanho;
  }
  padding_ = total - pos;
  return true;
}

void Classe_Tag_Editor::Ler_Frame_ID3v2(int versao, const Frame &frame) {
  const Alvo *encontrado = Frames_Tag::Alvo_Frame(frame.id);
  if (!encontrado) {
    return;
  }
  const Alvo alvo = *encontrado;
  const char *inicio = corpo_.constData() + frame.posicao + ID3v2::Tamanho_Cabecalho_Frame(versao);
  const Frames_Tag::Value valor =
      Frames_Tag::frameValue(versao, alvo, frame.formato, inicio, frame.tamanho);
  if (valor.role == Frames_Tag::Role::None) {
    return;
  }
  const QString &texto = valor.text;

  switch (alvo.tipo) {
  case Tipo::Texto:
  case Tipo::Endereco:
    setTexto(alvo.campo, texto);
    break;
  case Tipo::Comentario:
  case Tipo::Letra:
    setTexto(alvo.campo, texto);
    break;
  case Tipo::Genero:
    textoGenero_ = texto;
    break;
  case Tipo::Faixa:
    if (!texto.isEmpty()) {
      partesFaixa_ = texto.split('/');
      temFaixa_ = true;
    }
    break;
  case Tipo::Disco:
    if (!texto.isEmpty()) {
      partesDisco_ = texto.split('/');
      temDisco_ = true;
    }
    break;
  case Tipo::Ano_Ate_Traco:
    setTexto(alvo.campo, texto.section('-', 0, 0));
    break;
  }
}
