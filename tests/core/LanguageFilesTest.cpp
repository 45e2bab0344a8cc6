/*
 * Checks the language files, the choice of the file that speaks, the error texts built from it,
 * and the INI access beneath. Module_Geral::Ficheiro_Idioma is the shared state: languageText and
 * errorText read from the file it names, so each test that needs a text sets it first, directly or
 * through updateLanguageFile. The shipped files are read from the source tree, while the other
 * tests work in a TempProgramFolder.
 */
#include "core/Module_Geral.h"
#include "core/Module_INI.h"
#include "startup/Form_Preferencias.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSet>

#include "platform/profile/PrivateProfile.h"
#include "platform/text/Windows1252.h"

namespace {

// The keys of the Message section in the order of the shipped English file. The comparison is
// between lists, so order and repeats count: a new message needs its key at the same place here
// and an entry in both language files.
const QStringList kMessageKeys = {"Button_Close",
                                  "Label_Yes",
                                  "Label_No",
                                  "Label_Ok",
                                  "Check_Remove",
                                  "Error_Execution",
                                  "Label_Error",
                                  "Label_Description",
                                  "Error_Connect",
                                  "Error_Internet",
                                  "Error_DB_Server_Not_Found",
                                  "Error_File_Not_Found",
                                  "Error_Email_Invalid",
                                  "Error_Email_No_Exist",
                                  "Error_TextBox_Required",
                                  "Error_User_Already_Exists",
                                  "Error_Password_Characters",
                                  "Error_Current_Password",
                                  "Error_Confirm_Password",
                                  "Error_Send_Mail1",
                                  "Error_Send_Mail2",
                                  "Error_Register",
                                  "Error_Suggestion",
                                  "Info_Create_Account_Success",
                                  "Info_Profile_Update",
                                  "Info_Password_Changed",
                                  "Info_Posted",
                                  "Info_Request_Success1",
                                  "Info_Request_Success2",
                                  "Info_Invitation_Sent_Successfully",
                                  "Info_Profile_Private1",
                                  "Info_Profile_Private2",
                                  "Quest_Remove_File",
                                  "Quest_Remove_MyMusic",
                                  "Error_Settings_Not_Read",
                                  "Error_Settings_Kept",
                                  "Error_Settings_Not_Written",
                                  "Error_Settings_Not_Writable",
                                  "Error_Library_Not_Writable",
                                  "Error_Settings_Close"};

// The sections and keys of a shipped language file, in order.
QList<QPair<QString, QString>> keysOf(const QString &path) {
  // An EXPECT, because gtest's ASSERT cannot be used in a function that returns a value. A file
  // that does not open is reported and then gives an empty list.
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
  const QByteArray bytes = f.readAll();
  // Fails for a file with bare LF line ends. The split below looks for CR LF and would take such a
  // file as one long line.
  EXPECT_FALSE(bytes.contains("\n") && !bytes.contains("\r\n")) << "CR LF line ends";
  QList<QPair<QString, QString>> keys;
  QString section;
  // Decoded as Windows-1252 before splitting, so accented letters come out right whatever the
  // system's own encoding.
  for (const QString &line : Windows1252::decode(bytes).split("\r\n")) {
    if (line.startsWith('[')) {
      // For "[Message]" the closing bracket is at index 8, so 7 characters are taken from index 1:
      // "Message".
      section = line.mid(1, line.indexOf(']') - 1);
    } else if (line.contains('=')) {
      // Cuts at the first equals sign, so a text may contain further ones. Blank lines have none
      // and are skipped.
      keys.append({section, line.left(line.indexOf('='))});
    }
  }
  return keys;
}

TEST(LanguageFiles, BothShipTheSameSectionsAndKeysWithTextForEach) {
  const QString dir = QStringLiteral(CORVIDANE_SOURCE_DIR "/resources/program/Languages/");
  const auto english = keysOf(dir + "English.lng");
  const auto portuguese = keysOf(dir + QString::fromUtf8("Português.lng"));
  // Compared as sets: the two files may order their keys differently, but a key missing from
  // either one fails.
  EXPECT_EQ(QSet(english.begin(), english.end()), QSet(portuguese.begin(), portuguese.end()));
  for (const auto &[section, key] : english) {
    EXPECT_FALSE(PrivateProfile::getString(section, key, dir + "English.lng").isEmpty())
        << section.toStdString() << "/" << key.toStdString();
  }
  QStringList message;
  for (const auto &[section, key] : english) {
    if (section == "Message") {
      message << key;
    }
  }
  // Holds for both files in content, given the set comparison above, but fixes the order for the
  // English one only.
  EXPECT_EQ(message, kMessageKeys);
}

TEST(LanguageFiles, NamesAreFileNamesWithoutTheirEnding) {
  TempProgramFolder folder;
  folder.write("Languages/English.lng", "[Message]\r\nLabel_Ok=OK\r\n");
  // The dot inside the name is the point: only the final ending may be cut, or this language would
  // be listed as "pt".
  folder.write("Languages/pt.BR.lng", "[Message]\r\nLabel_Ok=Okay\r\n");
  folder.write("Languages/readme.txt", "");
  EXPECT_EQ(Module_Geral::availableLanguages(), (QStringList{"English", "pt.BR"}));
  // The name stands for its own file, so its texts read.
  Module_Geral::Ficheiro_Idioma = Module_Geral::languageFile("pt.BR");
  EXPECT_EQ(Module_Geral::languageText("Message", "Label_Ok"), "Okay");
}

TEST(LanguageFiles, ANameWithoutItsFileReadsTheShippedLanguage) {
  TempProgramFolder folder;
  folder.write("Languages/English.lng", "[Message]\r\nLabel_Ok=OK\r\n");
  folder.write("Languages/pt.BR.lng", "[Message]\r\nLabel_Ok=Okay\r\n");
  // A real file that "../Options/Stray" would reach if the name were simply joined to the
  // Languages folder. The fallback to English must therefore come from the name itself, not from a
  // missing file.
  folder.write("Options/Stray.lng", "[Message]\r\nLabel_Ok=Stray\r\n");
  // The shipped settings name English; they are compiled in, not read from the folder.
  folder.write("Options/Properties.ini", "[Settings]\r\nLanguage=pt.BR\r\n");
  // Each asked name with the language that must answer: one that has its file, one without, an
  // empty one, one that leaves the folder, and one that matches a directory.
  const struct {
    const char *name;
    const char *spoken;
  } casos[] = {{"pt.BR", "pt.BR"},
               {"Esperanto", "English"},
               {"", "English"},
               {"../Options/Stray", "English"},
               {"Languages", "English"}};
  // Makes a directory with a language file's name, so a check that the path merely exists would
  // wrongly accept "Languages".
  QDir().mkpath(folder.file("Languages/Languages.lng"));
  for (const auto &c : casos) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Module_Geral::spokenLanguage(c.name), c.spoken);
    EXPECT_EQ(Module_Geral::languageFile(c.name),
              folder.file(QStringLiteral("Languages/%1.lng").arg(c.spoken)));
  }
  // Follows the fallback through to a text: "OK" comes from English.lng, where pt.BR would give
  // "Okay" and the file in Options "Stray".
  Module_Geral::Ficheiro_Idioma = Module_Geral::languageFile("Esperanto");
  EXPECT_EQ(Module_Geral::languageText("Message", "Label_Ok"), "OK");
}

// The language comes from the text in the preferences form, and updateLanguageFile turns it into a
// file path. The test calls it after each change of that text, before reading anything.
TEST(LanguageFiles, CurrentFileFollowsTheLiveLanguage) {
  TempProgramFolder folder(true);
  Module_Geral::Ficheiro_Propriedades = folder.settings();
  auto *pref = Form_Preferencias::instance();
  pref->Text_Lingua->setText("English");
  Module_Geral::updateLanguageFile();
  EXPECT_EQ(Module_Geral::Ficheiro_Idioma, folder.file("Languages/English.lng"));
  EXPECT_EQ(Module_Geral::languageText("Message", "Label_Yes"), "Yes");

  pref->Text_Lingua->setText(QString::fromUtf8("Português"));
  Module_Geral::updateLanguageFile();
  // The accented letter also proves that the file is decoded properly on the way to the caller.
  EXPECT_EQ(Module_Geral::languageText("Message", "Label_No"), QString::fromUtf8("Não"));

  // No language named: the shipped one speaks.
  pref->Text_Lingua->setText("");
  Module_Geral::updateLanguageFile();
  EXPECT_EQ(Module_Geral::Ficheiro_Idioma, folder.file("Languages/English.lng"));
  EXPECT_EQ(Module_Geral::languageText("Message", "Label_Yes"), "Yes");
}

// The small file holds just the five texts that the two compositions use, so the expected strings
// can be checked against it by eye.
TEST(ErrorTexts, StandardAndNoConnectionCompositions) {
  TempProgramFolder folder;
  folder.write("Languages/T.lng", "[Message]\r\nError_Execution=Failed\r\nLabel_Error=Error:\r\n"
                                  "Label_Description=Description:\r\nError_Connect=No link\r\n"
                                  "Error_Internet=Check the net\r\n");
  Module_Geral::Ficheiro_Idioma = folder.file("Languages/T.lng");
  // The usual form has three lines: the general text, the label with the number, and the label
  // with the description.
  EXPECT_EQ(Module_Geral::errorText(53, "File not found"),
            "Failed\r\nError: 53\r\nDescription: File not found");
  // This one number selects the connection texts instead, and both the number and the given
  // description are left out.
  EXPECT_EQ(Module_Geral::errorText(-2146697211, "whatever"), "No link\r\nCheck the net");
  // A negative number alone does not select the connection texts. An empty description still
  // leaves its label and the space after it.
  EXPECT_EQ(Module_Geral::errorText(-5, ""), "Failed\r\nError: -5\r\nDescription: ");
}

TEST(SettingsAccess, WriteThenReadGoesToTheFileEachTime) {
  TempProgramFolder folder;
  const QString file = folder.file("Options/new.ini");
  // A missing file reads as an empty text, and reading must not create it.
  EXPECT_EQ(Module_INI::Ler_INI("Settings", "Language", file), "");
  EXPECT_FALSE(QFile::exists(file));
  Module_INI::Escrever_INI("Settings", "Language", "English", file);
  EXPECT_EQ(Module_INI::Ler_INI("Settings", "Language", file), "English");
  // Changes the file without going through Module_INI. A value remembered from the write above
  // would still answer "English".
  folder.write("Options/new.ini", "[Settings]\r\nLanguage=Changed\r\n");
  // Section and key are found whatever their case.
  EXPECT_EQ(Module_INI::Ler_INI("settings", "LANGUAGE", file), "Changed");
  // A refused write is lost without a word.
  Module_INI::Escrever_INI("Settings", "Language", "x", folder.file("missing/dir/a.ini"));
}

} // namespace
