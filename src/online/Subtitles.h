#pragma once

#include <QString>

#include <functional>
#include <optional>

class FlexGrid;

// Subtitles for a movie of the library: the search by the movie's title, the
// results grid, and saving the chosen file beside the movie.
namespace Online {

// pesquisarlegenda.asp with the title of the current row of the movie grid (column
// 1). The body of an accepted answer; nothing when the grid holds only its header
// row, for "false" (the database message was shown), a refused answer or a failure
// (no message).
std::optional<QString> searchSubtitles(const FlexGrid &Grelha_Filmes);

// The results grid: five columns, one row; "Localização" over the hidden address
// column, then the [Subtitles] texts Grid_Col_1..4.
void Formatar_Grelha_Legendas(FlexGrid &Grelha_Legendas);
// Appends the subtitle results: localizacao 0, ficheiro 1, idioma 2, formato 3,
// titulo 4. False when the text is not well-formed XML.
bool readSubtitleResults(const QString &Texto, FlexGrid &Grelha_Legendas);

// The file name ficheiro + "." + formato, or nothing when either part is empty,
// "." or "..", or holds "/", "\", ":" or a control character, or when formato is no
// subtitle format players read (srt, sub, idx, ssa, ass, vtt, smi, sami, sup; any case).
std::optional<QString> subtitleFileName(const QString &Ficheiro, const QString &Formato);
// The folder of a movie's file: its path up to and including the last "/"; empty
// when the path names no folder.
QString movieFolder(const QString &Caminho);
// Where the subtitle of a result is saved: the movie's folder and subtitleFileName;
// nothing when either is refused, or when the name is the movie's own, in any case.
std::optional<QString> subtitlePath(const QString &Caminho_Filme, const QString &Ficheiro,
                                    const QString &Formato);
// Subtitle files come only from http and https addresses.
bool subtitleAddressAllowed(const QString &Endereco);

// Downloads the file at the address to the path within the settings' time-out; the
// file at the path is replaced only when the download is complete. The windows
// answer meanwhile; the download gives up when cancelled() answers true.
bool downloadSubtitle(const QString &Endereco, const QString &Destino,
                      const std::function<bool()> &cancelled = {});

} // namespace Online
