// Reading the ID3v2 tag at the start of the file.
#include "tags/Classe_Tag_Editor.h"

#include "platform/text/Windows1252.h"
#include "tags/Ficheiro_Binario.h"
#include "tags/Frames_Tag.h"
#include "tags/ID3v2.h"
#include "tags/Texto_Tag.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <unordered_map>
#include <vector>

namespace {

using Frames_Tag::Alvo;
using Frames_Tag::Tipo;

QString umByte(const char *b, qint64 n) {
  return Windows1252::decode(QByteArray::fromRawData(b, n));
}

// Payload text of a frame whose first byte is no known encoding: all of it as single-byte
// text; with a language, its first three characters go and a leading NUL marks an empty
// description.
QString textoSemCodificacao(const char *p, qint64 n, bool idioma, bool *semDescricao) {
  QString t = umByte(p, n);
  if (idioma) {
    t.remove(0, 3);
  }
  *semDescricao = t.startsWith(QChar(0));
  if (*semDescricao) {
    t.remove(0, 1);
  }
  return ID3v2::Cortar_em_Nulo(t);
}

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

bool idFrame(const char *b, int n) {
  for (int i = 0; i < n; ++i) {
    if (!((b[i] >= 'A' && b[i] <= 'Z') || (b[i] >= '0' && b[i] <= '9'))) {
      return false;
    }
  }
  return true;
}

// Where a 2.4 frame may end: at the tag's end, padding, a tool's signature in the padding, the
// identifier of another frame, or a frame whose name is none but whose synchsafe size leads on to
// one of these. The writer keeps such frames and writes every size synchsafe, so a tag it wrote
// reads with the sizes it wrote. A run of such frames is followed once: the answer is kept for
// each frame of it.
class FimDeFrame {
public:
  FimDeFrame(const char *b, qint64 total, int tamanhoId)
      : b_(b), total_(total), tamanhoId_(tamanhoId) {}

  bool operator()(qint64 fim) {
    std::vector<qint64> semNome;
    bool acaba = false;
    while (fim <= total_) {
      if (fim == total_) {
        acaba = true;
        break;
      }
      if (const auto visto = vistos_.find(fim); visto != vistos_.end()) {
        acaba = visto->second;
        break;
      }
      const qint64 resta = total_ - fim;
      if (b_[fim] == 0 || ID3v2::Marca_MP3ext(b_ + fim, resta) ||
          (resta >= tamanhoId_ && idFrame(b_ + fim, tamanhoId_))) {
        acaba = true;
        break;
      }
      if (resta < 10) {
        break;
      }
      semNome.push_back(fim);
      fim += 10 + qint64(ID3v2::Ler_Tamanho(b_ + fim + tamanhoId_, 4, true));
    }
    for (const qint64 p : semNome) {
      vistos_[p] = acaba;
    }
    return acaba;
  }

private:
  const char *b_;
  qint64 total_;
  int tamanhoId_;
  std::unordered_map<qint64, bool> vistos_;
};

} // namespace

// Lists the frames of the body. A frame that runs past the body ends the list, holding the
// bytes the body has; a frame header cut by the body's end is left out. In 2.4 a size written
// as a plain number is taken as such when only that reading lands where a frame may end.
// Sizes taken otherwise than as written are written back into the body, so that a frame
// copied from it reads the same. False when a frame claims more bytes than the file holds
// after the body (`depois`).
bool Classe_Tag_Editor::Percorrer_Frames(int versao, qint64 depois) {
  const int tamanhoId = ID3v2::Tamanho_ID_Frame(versao);
  const int cabecalho = ID3v2::Tamanho_Cabecalho_Frame(versao);
  const int largura = cabecalho - tamanhoId - (versao <= 2 ? 0 : 2);
  char *b = corpo_.data();
  const qint64 total = corpo_.size();
  FimDeFrame fimDeFrame(b, total, tamanhoId);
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
    quint64 tamanho = ID3v2::Ler_Tamanho(campo, largura, versao >= 4);
    bool reescrever = false;
    if (versao >= 3) {
      frame.estado = static_cast<quint8>(b[pos + 8]);
      frame.formato = static_cast<quint8>(b[pos + 9]);
    }
    if (versao >= 4) {
      const quint64 simples = ID3v2::Ler_Tamanho(campo, largura, false);
      const auto acaba = [&](quint64 t) {
        return t <= quint64(resta - cabecalho) && fimDeFrame(pos + cabecalho + qint64(t));
      };
      if (simples != tamanho && !acaba(tamanho) && acaba(simples)) {
        tamanho = simples;
        reescrever = true;
      }
      // A byte with its top bit set is no synchsafe digit: others would read it otherwise.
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

  QString texto;
  bool semDescricao = true;
  const QByteArray payload = ID3v2::framePayload(versao, frame.formato, inicio, frame.tamanho);
  const char *p = payload.constData();
  const qint64 n = payload.size();
  if (n == 0) {
    return;
  }
  // A compressed or encrypted frame's value cannot be had: it reads as empty text.
  if (!ID3v2::frameSealed(versao, frame.formato)) {
    const int e = static_cast<unsigned char>(p[0]);
    const bool idioma = alvo.tipo == Tipo::Comentario || alvo.tipo == Tipo::Letra;
    if (alvo.tipo == Tipo::Endereco) {
      texto = ID3v2::Cortar_em_Nulo(p[0] == 0 ? umByte(p + 1, n - 1) : umByte(p, n));
    } else if (e > 3) {
      texto = textoSemCodificacao(p, n, idioma, &semDescricao);
    } else if (idioma) {
      const qint64 lingua = qMin<qint64>(3, n - 1);
      const char *q = p + 1 + lingua;
      const qint64 resta = n - 1 - lingua;
      int terminador = 0;
      const qint64 comp = ID3v2::Comprimento_Ate_Terminador(e, q, resta, &terminador);
      semDescricao = ID3v2::Descodificar(e, q, comp).isEmpty();
      texto = ID3v2::Cortar_em_Nulo(
          ID3v2::Descodificar(e, q + comp + terminador, resta - comp - terminador));
    } else {
      texto = ID3v2::Cortar_em_Nulo(ID3v2::Descodificar(e, p + 1, n - 1));
    }
  }

  switch (alvo.tipo) {
  case Tipo::Texto:
  case Tipo::Endereco:
    setTexto(alvo.campo, texto);
    break;
  case Tipo::Comentario:
  case Tipo::Letra:
    if (semDescricao) {
      setTexto(alvo.campo, texto);
    }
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
