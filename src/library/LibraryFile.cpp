#include "library/LibraryFile.h"

#include "platform/db/Collation.h"
#include "platform/db/Recordset.h"
#include "platform/system/ProgramFolder.h"

#include <QStringList>

namespace LibraryFile {

namespace {

const QStringList kMusicFields = {"ficheiro", "Titulo",     "Artista",    "album",         "ano",
                                  "Genero",   "Comentario", "Directorio", "Classificacao", "ID"};
const QStringList kMovieFields = {"ficheiro",   "Titulo",     "ano",           "Genero",
                                  "Comentario", "Directorio", "Classificacao", "ID"};

// Tag texts compare with the library collation; paths and ratings exactly.
QString fieldType(const QString &field) {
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

const QStringList kIndexes = {
    "CREATE INDEX IF NOT EXISTS Musica_Titulo ON Tabela_Musica (Titulo)",
    "CREATE INDEX IF NOT EXISTS Musica_Artista ON Tabela_Musica (Artista)",
    "CREATE INDEX IF NOT EXISTS Musica_Album ON Tabela_Musica (album)",
    "CREATE INDEX IF NOT EXISTS Musica_Genero ON Tabela_Musica (Genero)",
    "CREATE INDEX IF NOT EXISTS Musica_Ficheiro ON Tabela_Musica (ficheiro)",
    "CREATE INDEX IF NOT EXISTS Musica_ID ON Tabela_Musica (ID)",
    "CREATE INDEX IF NOT EXISTS Filmes_Titulo ON Tabela_Filmes (Titulo)",
    "CREATE INDEX IF NOT EXISTS Filmes_Ficheiro ON Tabela_Filmes (ficheiro)",
    "CREATE INDEX IF NOT EXISTS Filmes_ID ON Tabela_Filmes (ID)",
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
    if ((e.Number() & 0xFF) == Db::errNotALibrary) {
      throw notALibrary(file);
    }
    throw;
  }
  try {
    cn.BeginTrans();
    cn.Execute(createTable(QStringLiteral("Tabela_Musica"), kMusicFields));
    cn.Execute(createTable(QStringLiteral("Tabela_Filmes"), kMovieFields));
    for (const QString &index : kIndexes) {
      cn.Execute(index);
    }
    cn.CommitTrans();
  } catch (...) {
    cn.Close();
    throw;
  }
}

} // namespace LibraryFile
