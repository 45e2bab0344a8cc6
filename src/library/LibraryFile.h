#pragma once

#include <QString>

namespace Db {
class Connection;
}

// The library database file Library/Library.db: two tables, Tabela_Musica and
// Tabela_Filmes, whose fields are all text but the 64-bit ID.
namespace LibraryFile {

// Library/Library.db in the program folder.
QString path();

// Opens the connection on the library file, creating the file, either table and the
// indexes when missing. A file that is not a library database (no database at all,
// or one whose tables are not the library's) raises Db::Error and is left untouched.
void open(Db::Connection &cn, const QString &file = path());

// The indexes of both tables, made when missing; and those of one table dropped (a
// table refilled whole inside a transaction is filled faster without them).
void createIndexes(Db::Connection &cn);
void dropIndexes(Db::Connection &cn, const QString &table);

} // namespace LibraryFile
