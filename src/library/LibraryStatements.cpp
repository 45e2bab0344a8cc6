#include "library/LibraryStatements.h"

#include "library/LibraryFile.h"
#include "platform/db/Collation.h"
#include "platform/db/PreparedStatement.h"
#include "platform/db/Recordset.h"

namespace LibraryStatements {

QString tableName(Table table) {
  return table == Table::Music ? QStringLiteral("Tabela_Musica") : QStringLiteral("Tabela_Filmes");
}

namespace {

// The filter condition on some fields for a LIKE pattern. SQLite cannot use an index
// for LIKE under a collation of its own, so each field is also bounded by the range
// its matches lie in, which the field's index serves. Parameters: ?1 the pattern,
// ?2 and ?3 the bounds.
QString filterWhere(const QStringList &fields, Db::Params &params, const QString &pattern) {
  const std::optional<Db::Collation::Range> range = Db::Collation::likeRange(pattern);
  params = {pattern};
  if (range) {
    params << QString::fromUtf8(range->low);
    if (range->high) {
      params << QString::fromUtf8(*range->high);
    }
  }
  QStringList terms;
  for (const QString &f : fields) {
    QString term = f + QStringLiteral(" LIKE ?1");
    if (range) {
      term.prepend(f + QStringLiteral(" >= ?2 AND "));
      if (range->high) {
        term.prepend(f + QStringLiteral(" < ?3 AND "));
      }
    }
    terms << '(' + term + ')';
  }
  return terms.join(QStringLiteral(" OR "));
}

qint64 countOf(Db::Connection &cn, const QString &sql, const Db::Params &params) {
  Db::Recordset rs;
  rs.Open(sql, cn, params);
  return rs.Fields(0).Value().toLongLong();
}

// Whether a filter matches so large a share of the table (a tenth or more) that one
// pass over the table, in parts side by side, reads its rows sooner than the indexes
// do, whose hits lie scattered through it. Counted on the indexes alone, over the range of the
// literal prefix (a wildcard inside the text only makes the count high), up to that share.
bool matchesMuchOfTable(Db::Connection &cn, const QString &table, const QStringList &fields,
                        const Db::Params &params) {
  if (params.size() < 2) {
    return false; // no literal prefix: no index serves the filter anyway
  }
  const qint64 total = countOf(cn, QStringLiteral("SELECT count(*) FROM ") + table, {});
  if (total < 4000) {
    return false; // the indexes serve a small table well whatever it matches
  }
  const qint64 share = (total + 9) / 10;
  Db::Params bounds = params.mid(1);
  bounds << share;
  qint64 found = 0;
  for (const QString &f : fields) {
    const QString range = bounds.size() > 2 ? QStringLiteral("%1 >= ?1 AND %1 < ?2 LIMIT ?3")
                                            : QStringLiteral("%1 >= ?1 LIMIT ?2");
    found += countOf(
        cn,
        QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM %1 WHERE %2)").arg(table, range.arg(f)),
        bounds);
    if (found >= share) {
      return true;
    }
  }
  return false;
}

// Statements that read the table in one pass (no index), in parts by row id, which a
// recordset reads side by side: condition may use the values in params, and the bounds
// between the parts are added to them. One part reads the table on the connection.
QStringList inParts(Db::Connection &cn, const QString &table, const QString &condition,
                    Db::Params &params, std::size_t parts) {
  QStringList bounds;
  if (parts > 1) {
    Db::Recordset ends;
    ends.Open(QStringLiteral("SELECT (SELECT min(rowid) FROM %1), (SELECT max(rowid) FROM %1)")
                  .arg(table),
              cn);
    const qint64 first = ends.Fields(0).Value().toLongLong();
    const qint64 last = ends.Fields(1).Value().toLongLong();
    for (std::size_t i = 1; i < parts; ++i) {
      params << first + (last - first + 1) * qint64(i) / qint64(parts);
      bounds << QStringLiteral("?") + QString::number(params.size());
    }
  }
  QStringList statements;
  for (qsizetype i = 0; i <= bounds.size(); ++i) {
    QStringList terms;
    if (!condition.isEmpty()) {
      terms << '(' + condition + ')';
    }
    if (i > 0) {
      terms << QStringLiteral("rowid >= ") + bounds[i - 1];
    }
    if (i < bounds.size()) {
      terms << QStringLiteral("rowid < ") + bounds[i];
    }
    statements << QStringLiteral("SELECT * FROM %1 NOT INDEXED").arg(table) +
                      (terms.isEmpty()
                           ? QString()
                           : QStringLiteral(" WHERE ") + terms.join(QStringLiteral(" AND ")));
  }
  return statements;
}

// The filter's statements: one through the indexes, or, when the filter matches much
// of the table, one pass over the table in parts.
QStringList filterStatements(Db::Connection &cn, const QString &table, const QStringList &fields,
                             Db::Params &params, const QString &pattern, std::size_t parts) {
  const QString where = filterWhere(fields, params, pattern);
  if (!matchesMuchOfTable(cn, table, fields, params)) {
    return {QStringLiteral("SELECT * FROM %1 WHERE %2").arg(table, where)};
  }
  QStringList terms;
  for (const QString &f : fields) {
    terms << f + QStringLiteral(" LIKE ?1");
  }
  params = {pattern};
  return inParts(cn, table, terms.join(QStringLiteral(" OR ")), params, parts);
}

// A whole table by title. Through the title index SQLite would fetch the rows scattered
// through the file; one pass, sorted once read, gives the same order sooner.
void openWholeByTitle(Db::Recordset &rs, Db::Connection &cn, const QString &table,
                      std::size_t parts) {
  Db::Params params;
  const QStringList sql = inParts(cn, table, {}, params, parts);
  rs.Open(sql, cn, params);
  rs.setSort(QStringLiteral("Titulo"));
}

} // namespace

void Conectar_a_Base_de_Dados(Db::Connection &Cnn_Biblioteca, Db::Recordset &Rs_Musica,
                              Db::Recordset &Rs_Filmes, const MusicOpener &openMusic) {
  LibraryFile::open(Cnn_Biblioteca);
  try {
    Rs_Musica.Close();
    if (openMusic) {
      openMusic(Rs_Musica, Cnn_Biblioteca);
    } else {
      openWholeMusic(Rs_Musica, Cnn_Biblioteca);
    }
    Rs_Filmes.Close();
    openWholeMovies(Rs_Filmes, Cnn_Biblioteca);
  } catch (...) {
    // A file whose tables cannot be read whole (damaged pages) is not
    // used at all: nothing reads from it or writes to it afterwards.
    Rs_Musica.Close();
    Rs_Filmes.Close();
    Cnn_Biblioteca.Close();
    throw;
  }
}

void openWholeMusic(Db::Recordset &rs, Db::Connection &cn, std::size_t parts) {
  openWholeByTitle(rs, cn, QStringLiteral("Tabela_Musica"), parts);
}

void openWholeMovies(Db::Recordset &rs, Db::Connection &cn, std::size_t parts) {
  openWholeByTitle(rs, cn, QStringLiteral("Tabela_Filmes"), parts);
}

void openFavourites(Db::Recordset &rs, Db::Connection &cn, std::size_t parts) {
  // By artist, sorted once read, for the reason openWholeByTitle gives.
  Db::Params params;
  const QStringList sql = inParts(cn, QStringLiteral("Tabela_Musica"),
                                  QStringLiteral("Classificacao <> '0'"), params, parts);
  rs.Open(sql, cn, params);
  rs.setSort(QStringLiteral("Artista"));
}

QString browseField(Browse list) {
  switch (list) {
  case Browse::Artist:
    return QStringLiteral("Artista");
  case Browse::Genre:
    return QStringLiteral("Genero");
  case Browse::Album:
    break;
  }
  return QStringLiteral("Album");
}

void openDistinct(Db::Recordset &rs, Db::Connection &cn, Browse list) {
  const QString f = browseField(list);
  rs.Open(QStringLiteral("SELECT DISTINCT %1 FROM Tabela_Musica WHERE length(%1) > 0 "
                         "ORDER BY %1 ASC")
              .arg(f),
          cn);
}

void openMusicFilter(Db::Recordset &rs, Db::Connection &cn, const QString &text,
                     std::size_t parts) {
  Db::Params params;
  const QStringList sql = filterStatements(cn, QStringLiteral("Tabela_Musica"),
                                           {"Titulo", "Artista"}, params, text + '%', parts);
  // By title, sorted once read: SQLite would sort whole rows, calling the collation at
  // each comparison, which takes longer than the query itself.
  rs.Open(sql, cn, params);
  rs.setSort(QStringLiteral("Titulo"));
}

void openMovieFilter(Db::Recordset &rs, Db::Connection &cn, const QString &text) {
  Db::Params params;
  const QString where = filterWhere({"Titulo"}, params, text + '%');
  rs.Open(QStringLiteral("SELECT * FROM Tabela_Filmes WHERE %1 ORDER BY Titulo ASC").arg(where), cn,
          params);
}

void openBrowse(Db::Recordset &rs, Db::Connection &cn, Browse list, const QString &value) {
  const QString f = browseField(list);
  rs.Open(QStringLiteral("SELECT * FROM Tabela_Musica WHERE %1 = ? ORDER BY %1 ASC").arg(f), cn,
          {value});
}

qint64 emptyTable(Db::Connection &cn, Table table) {
  return cn.Execute(QStringLiteral("DELETE FROM ") + tableName(table));
}

namespace {

int textFields(Table table) {
  return table == Table::Music ? 9 : 7;
}

QString insertStatement(Table table) {
  const QString marks = QStringLiteral("?, ").repeated(textFields(table)) + '?';
  return QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(tableName(table), marks);
}

Db::Params insertParams(int fields, const QStringList &texts, qint64 id) {
  Db::Params params;
  params.reserve(fields + 1);
  for (int i = 0; i < fields; ++i) {
    params << texts.value(i, QStringLiteral(""));
  }
  params << id;
  return params;
}

} // namespace

void insertRow(Db::Connection &cn, Table table, const QStringList &texts, qint64 id) {
  cn.Execute(insertStatement(table), insertParams(textFields(table), texts, id));
}

QHash<QString, QString> ratingsByPath(Db::Connection &cn, Table table) {
  Db::Recordset rs;
  rs.Open(
      QStringLiteral("SELECT ficheiro, Classificacao FROM %1 ORDER BY rowid").arg(tableName(table)),
      cn);
  QHash<QString, QString> out;
  out.reserve(rs.RecordCount());
  for (; !rs.Eof(); rs.MoveNext()) {
    const Db::Field rating = rs.Fields(1);
    const QString path = rs.Fields(0).Value();
    if (!rating.IsNull() && !out.contains(path)) {
      out.insert(path, rating.Value());
    }
  }
  return out;
}

RowInserter::RowInserter(Db::Connection &cn, Table table)
    : fields_(textFields(table)),
      statement_(std::make_unique<Db::PreparedStatement>(cn, insertStatement(table))) {}

RowInserter::~RowInserter() = default;

void RowInserter::insert(const QStringList &texts, qint64 id) {
  statement_->Execute(insertParams(fields_, texts, id));
}

qint64 updateRating(Db::Connection &cn, Table table, const QString &rating, const QString &id) {
  return cn.Execute(
      QStringLiteral("UPDATE %1 SET Classificacao = ? WHERE ID = ?").arg(tableName(table)),
      {rating, id});
}

qint64 updateTags(Db::Connection &cn, const QStringList &sixTexts, const QString &id) {
  Db::Params params;
  for (int i = 0; i < 6; ++i) {
    params << sixTexts.value(i, QStringLiteral(""));
  }
  params << id;
  return cn.Execute(QStringLiteral("UPDATE Tabela_Musica SET Titulo = ?, Artista = ?, Album = ?, "
                                   "Ano = ?, Genero = ?, Comentario = ? WHERE ID = ?"),
                    params);
}

qint64 deleteById(Db::Connection &cn, Table table, const QString &id) {
  return cn.Execute(QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(tableName(table)), {id});
}

} // namespace LibraryStatements
