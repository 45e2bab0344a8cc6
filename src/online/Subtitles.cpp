/*
 * Carries a movie from the title search to a subtitle file saved beside it. The text from
 * searchSubtitles goes to readSubtitleResults, which appends rows below the header set by
 * Formatar_Grelha_Legendas. A row's ficheiro and formato pass through subtitlePath to become the
 * target, and its localizacao is the address for downloadSubtitle. Names and addresses come from
 * the service, so unsuitable ones are refused, not repaired.
 */
#include "online/Subtitles.h"

#include "core/Module_Geral.h"
#include "online/Outcome.h"
#include "platform/forms/FlexGrid.h"
#include "platform/net/FileDownload.h"

#include <QUrl>

namespace Online {

namespace {

// A separator or a colon could turn the name into a path elsewhere, and "." and ".." name folders.
// Dots inside a name are allowed: "Film.en" passes, "Film: Part 2" does not.
bool validNamePart(const QString &Parte) {
  if (Parte.isEmpty() || Parte == QLatin1String(".") || Parte == QLatin1String("..")) {
    return false;
  }
  for (const QChar c : Parte) {
    if (c == '/' || c == '\\' || c == ':' || c.category() == QChar::Other_Control) {
      return false;
    }
  }
  return true;
}

// The formats a subtitle is saved in: a result of any other format could name a
// movie or a program of the user's folder.
bool subtitleFormat(const QString &Formato) {
  static const QStringList Formatos = {"srt", "sub", "idx",  "ssa", "ass",
                                       "vtt", "smi", "sami", "sup"};
  return Formatos.contains(Formato, Qt::CaseInsensitive);
}

} // namespace

std::optional<QString> searchSubtitles(const FlexGrid &Grelha_Filmes) {
  const int Linha = Grelha_Filmes.Row();
  // Row 0 is the header, so a title is read only when the current row is an existing data row.
  if (Grelha_Filmes.Rows() <= 1 || Linha < 1 || Linha >= Grelha_Filmes.Rows()) {
    return std::nullopt;
  }
  const auto R = Module_Online::Pedir(
      request("pesquisarlegenda.asp", {{"Recebe_Pesquisa", Grelha_Filmes.TextMatrix(Linha, 1)}}),
      false);
  if (!R.Aceite()) {
    return std::nullopt;
  }
  return R.Texto();
}

void Formatar_Grelha_Legendas(FlexGrid &Grelha_Legendas) {
  const int Larguras[] = {0, 3600, 1500, 1000, 1500};
  Grelha_Legendas.setAllowUserResizing(FlexGrid::flexResizeColumns);
  Grelha_Legendas.setCols(5);
  Grelha_Legendas.setRows(1);
  Grelha_Legendas.setTextMatrix(0, 0, QStringLiteral("Localização"));
  for (int c = 0; c < 5; ++c) {
    Grelha_Legendas.setColWidth(c, Larguras[c]);
    // Column 0 has a fixed header and no language text. For the others c is also the text number:
    // c = 2 takes Grid_Col_2 and width 1500, over idioma.
    if (c > 0) {
      Grelha_Legendas.setTextMatrix(
          0, c, Module_Geral::languageText("Subtitles", QStringLiteral("Grid_Col_%1").arg(c)));
      Grelha_Legendas.setColAlignment(c, FlexGrid::flexAlignLeftTop);
    }
  }
}

bool readSubtitleResults(const QString &Texto, FlexGrid &Grelha_Legendas) {
  static const Module_Online::Colunas Colunas = {
      {"localizacao", 0}, {"ficheiro", 1}, {"idioma", 2}, {"formato", 3}, {"titulo", 4}};
  return Module_Online::Ler_Lista_Para_Grelha(Texto, QStringLiteral("/pesquisa/resultado"),
                                              Grelha_Legendas, Colunas);
}

std::optional<QString> subtitleFileName(const QString &Ficheiro, const QString &Formato) {
  // The format's case is kept in the name: "Film" and "SRT" give "Film.SRT".
  if (!validNamePart(Ficheiro) || !validNamePart(Formato) || !subtitleFormat(Formato)) {
    return std::nullopt;
  }
  return Ficheiro + '.' + Formato;
}

QString movieFolder(const QString &Caminho) {
  // Only "/" separates folders here: "/films/Up.avi" gives "/films/", while a bare "Up.avi" gives
  // an empty text, which makes subtitlePath() refuse.
  const qsizetype Barra = Caminho.lastIndexOf('/');
  return Barra < 0 ? QString() : Caminho.left(Barra + 1);
}

std::optional<QString> subtitlePath(const QString &Caminho_Filme, const QString &Ficheiro,
                                    const QString &Formato) {
  // For "/films/Up.avi" with "Up" and "srt", the name "Up.srt" is compared with "Up.avi" and the
  // result is "/films/Up.srt". A result named like the movie would overwrite it.
  const QString Pasta = movieFolder(Caminho_Filme);
  const std::optional<QString> Nome = subtitleFileName(Ficheiro, Formato);
  // Compared without regard to case: on a disk that ignores it the two are one file.
  if (Pasta.isEmpty() || !Nome ||
      Nome->compare(Caminho_Filme.mid(Pasta.size()), Qt::CaseInsensitive) == 0) {
    return std::nullopt;
  }
  return Pasta + *Nome;
}

bool subtitleAddressAllowed(const QString &Endereco) {
  const QUrl Url(Endereco, QUrl::StrictMode);
  const QString Esquema = Url.scheme().toLower();
  return Url.isValid() && !Url.host().isEmpty() &&
         (Esquema == QLatin1String("http") || Esquema == QLatin1String("https"));
}

bool downloadSubtitle(const QString &Endereco, const QString &Destino,
                      const std::function<bool()> &cancelled) {
  // False covers both a refused address and a download that did not succeed; a refused address
  // starts no transfer.
  if (!subtitleAddressAllowed(Endereco)) {
    return false;
  }
  Module_Online::Aplicar_Tempo_Limite();
  return Net::URLDownloadToFile(Endereco, Destino, cancelled);
}

} // namespace Online
