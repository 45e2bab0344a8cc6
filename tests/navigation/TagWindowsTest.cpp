// The tag editor opened from the Tools menu finds the main window's grid on show: it
// takes the title from the row when the file has none.
#include "navigation/NavigationFixture.h"

#include "core/Module_Geral.h"
#include "support/WindowTestHelpers.h"
#include "tags/Form_Tag.h"

#include <QFile>

TEST_F(NavigationTest, TheTagEditorFromToolsTakesTheTitleOfTheRowOnShow) {
  Form_Principal *main = Form_Principal::instance();
  // A file without tags: the editor shows the row's title.
  const QString file = folder.file("Music/untagged.mp3");
  QFile(file).open(QIODevice::WriteOnly);
  fillRows(main->Grelha_Listas, 2);
  main->Grelha_Listas->setRow(2);
  main->Grelha_Listas->setTextMatrix(2, 0, file);
  main->Grelha_Visivel = main->Grelha_Listas;
  main->Menu_Ferramentas_Click(1);
  ASSERT_TRUE(Form_Tag::exists());
  EXPECT_EQ(Form_Tag::instance()->Text_Ficheiro->Text(), file);
  EXPECT_EQ(Form_Tag::instance()->Text_Titulo->Text(), "r2c1");
  EXPECT_FALSE(Form_Tag::instance()->isHidden());
  Form_Tag::instance()->Unload();
  main->Unload();
  WindowTest::settle();
}
