#pragma once

#include "ServicePeer.h"
#include "applibrary/ProgramRecord.h"
#include "support/TempProgramFolder.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

struct ShownMessage {
  QString kind, text;
};

// A program folder of its own, the local service as Service_Host, and the
// message boxes recorded instead of shown.
class AppLibrary : public ::testing::Test {
protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;

  // Every entry below Programs/, folders ending in "/", sorted.
  QStringList programsTree() const;
  QString programs(const QString &relative = QString()) const;
  // A catalogue record of the local service.
  static QJsonObject record(const QString &programa, const QString &titulo, const QString &id = "7",
                            const QString &downloads = "4");
  static ProgramRecord toRecord(const QJsonObject &o);
  // One archive entry as make_zip.py takes it.
  static QJsonObject entry(const QString &name, const QString &data = QString(),
                           const QString &kind = "file", const QString &mode = "100644");

  static std::unique_ptr<ServicePeer> peer;
  TempProgramFolder folder{true};
  std::vector<ShownMessage> messages;
};
