/*
 * Checks how the mail server's settings are read from the [Mail] section of an ini file: first
 * from the shipped Properties.ini, whose empty values must leave mail not set up, then from small
 * files written for each case. Mail counts as set up once server and account are given; the
 * password may be empty.
 */
#include "platform/mail/MailSettings.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(MailSettings, ShipEmptySoMailIsNotSetUp) {
  const Mail::Server s =
      Mail::readServerSettings(CORVIDANE_SOURCE_DIR "/resources/program/Options/Properties.ini");
  EXPECT_TRUE(s.host.isEmpty());
  EXPECT_TRUE(s.account.isEmpty());
  EXPECT_TRUE(s.password.isEmpty());
  EXPECT_EQ(s.port, 465);
  EXPECT_FALSE(s.isSetUp());
  QFile shipped(CORVIDANE_SOURCE_DIR "/resources/program/Options/Properties.ini");
  ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
  // Compared as bytes, so the order of the keys and the CR LF line ends count too.
  EXPECT_TRUE(
      shipped.readAll().contains("[Mail]\r\nServer=\r\nPort=\r\nAccount=\r\nPassword=\r\n"));
}

TEST(MailSettings, ReadFromTheMailSection) {
  struct Case {
    const char *name;
    QByteArray section;
    QString host, account, password;
    int port;
    bool setUp;
  };
  // A port that is empty, no number or past 65535, such as 70000, falls back to 465. Only the
  // first equals sign splits a line, so "p a=ss" stays whole.
  const Case cases[] = {
      {"all four",
       "Server = smtp.example.org\r\nPort=2525\r\nAccount=me@example.org\r\n"
       "Password=p a=ss\r\n",
       "smtp.example.org", "me@example.org", "p a=ss", 2525, true},
      {"empty port", "Server=smtp.example.org\r\nPort=\r\nAccount=me@example.org\r\n",
       "smtp.example.org", "me@example.org", "", 465, true},
      {"port not a number", "Server=h\r\nPort=smtps\r\nAccount=a@b\r\n", "h", "a@b", "", 465, true},
      {"port out of range", "Server=h\r\nPort=70000\r\nAccount=a@b\r\n", "h", "a@b", "", 465, true},
      {"no server", "Port=465\r\nAccount=a@b\r\nPassword=x\r\n", "", "a@b", "x", 465, false},
      {"no account", "Server=h\r\nPassword=x\r\n", "h", "", "x", 465, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    const QString path = dir.filePath("Properties.ini");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Online]\r\nTimeout=60\r\n[Mail]\r\n" + c.section + "[Login]\r\nUser=Ana\r\n");
    // Closing writes out what is still buffered, so the reader finds the whole file.
    f.close();
    const Mail::Server s = Mail::readServerSettings(path);
    EXPECT_EQ(s.host, c.host);
    EXPECT_EQ(s.port, c.port);
    EXPECT_EQ(s.account, c.account);
    EXPECT_EQ(s.password, c.password);
    EXPECT_EQ(s.isSetUp(), c.setUp);
  }
}

} // namespace
