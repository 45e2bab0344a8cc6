// The tag windows opened from the Tools menu find the main window's grid on show:
// the tag editor takes the title from the row when the file has none.
#include "navigation/NavigationFixture.h"

#include "core/Module_Geral.h"
#include "support/WindowTestHelpers.h"
#include "tags/Form_Tag.h"

#include <QFile>

TEST_F(NavigationTest, TheTagWindowsSeeTheMainWindowsGridOnShow) {
  EXPECT_EQ(MainWindowGrids::current(), nullptr); // no main window loaded
  Form_Principal *main = Form_Principal::instance();
  MainWindowGrids *grids = MainWindowGrids::current();
  ASSERT_NE(grids, nullptr);
  const std::pair<FlexGrid *, MainWindowGrids::Kind> kinds[] = {
      {main->Grelha_Musica, MainWindowGrids::Kind::Music},
      {main->Grelha_Filmes, MainWindowGrids::Kind::Movies},
      {main->Grelha_Listas, MainWindowGrids::Kind::Playlist},
      {main->Grelha_Lista_Em_Reproducao, MainWindowGrids::Kind::NowPlaying},
      {main->Grelha_Loja, MainWindowGrids::Kind::Other}};
  for (const auto &[grid, kind] : kinds) {
    EXPECT_EQ(grids->kindOf(grid), kind) << grid->objectName().toStdString();
  }
  EXPECT_EQ(&grids->musicRecordset(), &main->Rs_Musica);
  EXPECT_EQ(&grids->libraryConnection(), &main->Cnn_Biblioteca);

  // A file without tags: the editor shows the row's title.
  const QString file = folder.file("Music/untagged.mp3");
  QFile(file).open(QIODevice::WriteOnly);
  fillRows(main->Grelha_Listas, 2);
  main->Grelha_Listas->setRow(2);
  main->Grelha_Listas->setTextMatrix(2, 0, file);
  main->Grelha_Visivel = main->Grelha_Listas;
  EXPECT_EQ(grids->visibleGrid(), main->Grelha_Listas);
  main->Menu_Ferramentas_Click(1);
  ASSERT_TRUE(Form_Tag::exists());
  EXPECT_EQ(Form_Tag::instance()->Text_Titulo->Text(), "r2c1");
  EXPECT_FALSE(Form_Tag::instance()->isHidden());
  Form_Tag::instance()->Unload();
  main->Unload();
  WindowTest::settle();
  EXPECT_EQ(MainWindowGrids::current(), nullptr);
}
