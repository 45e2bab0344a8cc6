/*
 * Opens the SQLite library database and brings its schema up to what the program needs. open has
 * the connection run check, which turns away a file whose tables differ from the field lists here,
 * and then makes missing tables and indexes in one transaction. The same lists drive the check and
 * the CREATE TABLE statements, so changing one also changes which existing files are accepted.
 * createIndexes and dropIndexes both work from kIndexes, so a caller can drop a table's indexes,
 * refill it and make them again.
 */
#include "library/LibraryFile.h"

#include "platform/db/Collation.h"
#include "platform/db/Recordset.h"
#include "platform/system/ProgramFolder.h"

#include <QStringList>

namespace LibraryFile {

namespace {

// The order counts: sameFields compares by position, and the library grids use the same positions,
// with the rating at 8 and the ID at 9 (6 and 7 for movies).
const QStringList kMusicFields = {"ficheiro", "Titulo",     "Artista",    "album",         "ano",
                                  "Genero",   "Comentario", "Directorio", "Classificacao", "ID"};
const QStringList kMovieFields = {"ficheiro",   "Titulo",     "ano",           "Genero",
                                  "Comentario", "Directorio", "Classificacao", "ID"};

// Tag texts compare with the library collation; paths and ratings exactly.
QString fieldType(const QString &field) {
  // Without PRIMARY KEY this is an ordinary column to SQLite, which does not enforce unique values
  // in it.
  if (field == "ID") {
    return QStringLiteral("INTEGER");
  }
  if (field == "ficheiro" || field == "Directorio" || field == "Classificacao") {
    return QStringLiteral("TEXT");
  }
  return QStringLiteral("TEXT COLLATE ") + QLatin1String(Db::Collation::kName);
}

QString createTable(const QString &table, const QStringList &fields) {
  QStringList defs;
  for (const QString &f : fields) {
    defs << f + ' ' + fieldType(f);
  }
  return QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)").arg(table, defs.join(", "));
}

// The indexes: name, table and field.
struct Index {
  const char *name;
  const char *table;
  const char *field;
};
constexpr Index kIndexes[] = {
    {"Musica_Titulo", "Tabela_Musica", "Titulo"},
    {"Musica_Artista", "Tabela_Musica", "Artista"},
    {"Musica_Album", "Tabela_Musica", "album"},
    {"Musica_Genero", "Tabela_Musica", "Genero"},
    {"Musica_Ficheiro", "Tabela_Musica", "ficheiro"},
    {"Musica_ID", "Tabela_Musica", "ID"},
    {"Filmes_Titulo", "Tabela_Filmes", "Titulo"},
    {"Filmes_Ficheiro", "Tabela_Filmes", "ficheiro"},
    {"Filmes_ID", "Tabela_Filmes", "ID"},
};

Db::Error notALibrary(const QString &file) {
  return Db::Error(Db::errNotALibrary,
                   QStringLiteral("The file is not a library database: %1").arg(file));
}

// The fields of a table, or an empty list when the file has no such table.
QStringList fieldsOf(Db::Connection &cn, const QString &table) {
  Db::Recordset rs;
  rs.Open(QStringLiteral("SELECT name FROM pragma_table_info(?)"), cn, {table});
  QStringList names;
  for (; !rs.Eof(); rs.MoveNext()) {
    names << rs.Fields(0).Value();
  }
  return names;
}

bool sameFields(const QStringList &a, const QStringList &b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (int i = 0; i < a.size(); ++i) {
    // SQLite ignores case in column names, so a difference in case does not make a file foreign.
    if (a[i].compare(b[i], Qt::CaseInsensitive) != 0) {
      return false;
    }
  }
  return true;
}

// A file is the library's when each of its library tables has the library's fields,
// and it has one of them unless it holds no table at all.
void check(Db::Connection &cn, const QString &file) {
  const QStringList music = fieldsOf(cn, "Tabela_Musica");
  const QStringList movies = fieldsOf(cn, "Tabela_Filmes");
  if ((!music.isEmpty() && !sameFields(music, kMusicFields)) ||
      (!movies.isEmpty() && !sameFields(movies, kMovieFields))) {
    throw notALibrary(file);
  }
  if (music.isEmpty() && movies.isEmpty()) {
    Db::Recordset rs;
    // A database with an empty schema, such as a new file, passes and is filled by open; one with
    // other objects but neither library table is refused.
    rs.Open(QStringLiteral("SELECT count(*) FROM sqlite_master"), cn);
    if (rs.Fields(0).Value() != "0") {
      throw notALibrary(file);
    }
  }
}

} // namespace

QString path() {
  return ProgramFolder::file(QStringLiteral("Library/Library.db"));
}

void open(Db::Connection &cn, const QString &file) {
  try {
    cn.Open(file, [&](Db::Connection &c) { check(c, file); });
  } catch (const Db::Error &e) {
    // The low byte of an extended SQLite error code is its primary code, so variants of the error
    // get the same message with the file's name.
    if ((e.Number() & 0xFF) == Db::errNotALibrary) {
      throw notALibrary(file);
    }
    throw;
  }
  try {
    cn.BeginTrans();
    cn.Execute(createTable(QStringLiteral("Tabela_Musica"), kMusicFields));
    cn.Execute(createTable(QStringLiteral("Tabela_Filmes"), kMovieFields));
    createIndexes(cn);
    cn.CommitTrans();
  } catch (...) {
    // Closing gives up the uncommitted changes, so a failure leaves neither half a schema nor an
    // open connection.
    cn.Close();
    throw;
  }
}

void createIndexes(Db::Connection &cn) {
  for (const Index &i : kIndexes) {
    cn.Execute(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                   .arg(QLatin1String(i.name), QLatin1String(i.table), QLatin1String(i.field)));
  }
}

void dropIndexes(Db::Connection &cn, const QString &table) {
  for (const Index &i : kIndexes) {
    if (table == QLatin1String(i.table)) {
      cn.Execute(QStringLiteral("DROP INDEX IF EXISTS ") + QLatin1String(i.name));
    }
  }
}

} // namespace LibraryFile
