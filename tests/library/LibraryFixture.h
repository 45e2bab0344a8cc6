#pragma once

#include "library/LibraryStatements.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <QStringList>

// A program folder whose library holds one small set of music and movie rows:
// mixed case, accents, a null, a blank-only artist, "'", "%" and "_".
class LibraryFixture : public ::testing::Test {
protected:
  void SetUp() override;
  // The ids of the recordset's rows, in order.
  QStringList ids(Db::Recordset &rs);
  // A query through Debian's sqlite3 program.
  QStringList cli(const QString &sql);

  TempProgramFolder folder;
  Db::Connection Cnn_Biblioteca;
  Db::Recordset Rs_Musica;
  Db::Recordset Rs_Filmes;
};
