#pragma once

#include "platform/system/SideBySide.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace Db {
class Connection;
class PreparedStatement;
class Recordset;
} // namespace Db

// Every statement the program runs on the library database. Outside values (typed
// text, grid cells, tag texts, ids, ratings) are always bound, never pasted; an id
// is passed as the text the grids hold and compares with ID as a number. Every
// function throws Db::Error on a failure.
namespace LibraryStatements {

enum class Table { Music, Movies };
// The browse lists and the field each one lists and compares.
enum class Browse { Artist, Genre, Album };

// Tabela_Musica or Tabela_Filmes.
QString tableName(Table table);

// Opens Cnn_Biblioteca on Library/Library.db (LibraryFile::open), then Rs_Musica
// with the whole music table (through openMusic when given, else openWholeMusic) and
// Rs_Filmes with the whole movie table. On a failure the connection and both
// recordsets are left closed.
using MusicOpener = std::function<void(Db::Recordset &, Db::Connection &)>;
void Conectar_a_Base_de_Dados(Db::Connection &Cnn_Biblioteca, Db::Recordset &Rs_Musica,
                              Db::Recordset &Rs_Filmes, const MusicOpener &openMusic = {});

// Reading statements; each (re)opens the recordset, which then holds its result.
// A whole table, the favourites and a filter matching much of the table are read in
// one pass over the table, in parts side by side (one part: on cn alone).
void openWholeMusic(Db::Recordset &rs, Db::Connection &cn, std::size_t parts = sideBySideParts());
void openWholeMovies(Db::Recordset &rs, Db::Connection &cn, std::size_t parts = sideBySideParts());
// Music rows rated "1" to "5", by artist.
void openFavourites(Db::Recordset &rs, Db::Connection &cn, std::size_t parts = sideBySideParts());
// The distinct non-empty artists, genres or albums, ascending, in the field
// Artista, Genero or Album.
void openDistinct(Db::Recordset &rs, Db::Connection &cn, Browse list);
// Music rows whose title or artist is like the text followed by "%" ("%" and "_"
// inside the text are wildcards too), by title.
void openMusicFilter(Db::Recordset &rs, Db::Connection &cn, const QString &text,
                     std::size_t parts = sideBySideParts());
// Movie rows whose title is like the text followed by "%", by title.
void openMovieFilter(Db::Recordset &rs, Db::Connection &cn, const QString &text);
// Music rows whose artist, genre or album equals the value, ordered by that field.
void openBrowse(Db::Recordset &rs, Db::Connection &cn, Browse list, const QString &value);
// The field name a browse list reads (Artista, Genero, Album).
QString browseField(Browse list);

// Writing statements; each returns the number of rows changed.
qint64 emptyTable(Db::Connection &cn, Table table);
// Adds a row: texts holds every field but ID, in the table's order (nine music
// fields or seven movie fields).
void insertRow(Db::Connection &cn, Table table, const QStringList &texts, qint64 id);
// The rating of every row of the table by its exact path (the first row of a path
// when it has several; a row without a rating gives none).
QHash<QString, QString> ratingsByPath(Db::Connection &cn, Table table);

// Adds many rows through one prepared statement (as insertRow does, row by row).
class RowInserter {
public:
  RowInserter(Db::Connection &cn, Table table);
  ~RowInserter();
  void insert(const QStringList &texts, qint64 id);

private:
  int fields_;
  std::unique_ptr<Db::PreparedStatement> statement_;
};

qint64 updateRating(Db::Connection &cn, Table table, const QString &rating, const QString &id);
// Sets Titulo, Artista, Album, Ano, Genero and Comentario of a music row.
qint64 updateTags(Db::Connection &cn, const QStringList &sixTexts, const QString &id);
qint64 deleteById(Db::Connection &cn, Table table, const QString &id);

} // namespace LibraryStatements
