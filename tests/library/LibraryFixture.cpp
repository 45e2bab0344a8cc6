/*
 * Builds the small library that the derived tests query, using the program's own statements. SetUp
 * connects, inserts the rows, and leaves both tables open in their recordsets. Tests can then
 * check results through a recordset with ids, or through the sqlite3 program with cli.
 */
#include "LibraryFixture.h"

#include "library/LibraryFile.h"
#include "support/Sqlite3Cli.h"

using LibraryStatements::Table;

void LibraryFixture::SetUp() {
  LibraryStatements::Conectar_a_Base_de_Dados(Cnn_Biblioteca, Rs_Musica, Rs_Filmes);
  // ficheiro, Titulo, Artista, album, ano, Genero, Comentario, Directorio, Classificacao
  const QList<QStringList> music = {
      {"/m/a.mp3", "Dancing Queen", "ABBA", "Arrival", "1976", "Pop", "", "/m/", "5"},
      {"/m/b.mp3", "Waterloo", "Abba", "Waterloo", "1974", "Pop", "", "/m/", "0"},
      {"/m/c.mp3", "Été", "Édith", "Chansons", "1960", "Chanson", "", "/m/", "3"},
      {"/m/d.mp3", "été indien", "édith", "chansons", "1961", "Chanson", "", "/m/", "0"},
      {"/m/e.mp3", "Don't Stop", "Fleetwood Mac", "Rumours", "1977", "Rock 'n' Roll", "it's", "/m/",
       "1"},
      {"/m/f.mp3", "100% Pure", "  ", "", "", "", "", "/m/", "?"},
      {"/m/g.mp3", "a_b", "Underscore", "Signs", "2001", "", "", "/m/", "2"},
      {"/m/h.mp3", "?", "Edith", "", "", "", "", "/m/", "0"},
      {"/m/i.mp3", "Ebano", "Zé", "", "", "", "", "/m/", "4"},
  };
  Cnn_Biblioteca.BeginTrans();
  // The ID is the row's position in the list, so the updates below depend on the order: 5 is
  // /m/f.mp3 and 7 is /m/h.mp3, whose "?" values become null.
  for (int id = 0; id < music.size(); ++id) {
    LibraryStatements::insertRow(Cnn_Biblioteca, Table::Music, music[id], id);
  }
  Cnn_Biblioteca.Execute("UPDATE Tabela_Musica SET Classificacao = NULL WHERE ID = 5");
  Cnn_Biblioteca.Execute("UPDATE Tabela_Musica SET Titulo = NULL WHERE ID = 7");
  const QList<QStringList> movies = {
      {"/v/1.avi", "Amélie", "2001", "Drama", "", "/v/", "0"},
      {"/v/2.avi", "Árvore", "2010", "", "", "/v/", "2"},
      {"/v/3.avi", "matrix", "1999", "Sci-Fi", "", "/v/", "0"},
      {"/v/4.avi", "Matrix Reloaded", "2003", "Sci-Fi", "", "/v/", "0"},
  };
  for (int id = 0; id < movies.size(); ++id) {
    // Movie IDs start again at 0, so an ID is unique only within its table.
    LibraryStatements::insertRow(Cnn_Biblioteca, Table::Movies, movies[id], id);
  }
  Cnn_Biblioteca.CommitTrans();
  // Opened after the commit so that the recordsets hold the finished rows.
  LibraryStatements::openWholeMusic(Rs_Musica, Cnn_Biblioteca);
  LibraryStatements::openWholeMovies(Rs_Filmes, Cnn_Biblioteca);
}

QStringList LibraryFixture::ids(Db::Recordset &rs) {
  QStringList out;
  // Starts at the first row wherever the recordset stood; the caller's position is lost, as it
  // ends on the first row again.
  for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
    out << rs.Fields("ID").Value();
  }
  rs.MoveFirst();
  return out;
}

QStringList LibraryFixture::cli(const QString &sql) {
  return sqlite3Cli(LibraryFile::path(), sql);
}
