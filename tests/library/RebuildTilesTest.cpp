// What a music rebuild leaves on the main window beyond its grid: the album tiles
// of the new root, built again, and titles cut at the last dot of a file name.
#include "ScanTrees.h"
#include "ScanWindows.h"

#include "library/Form_Actualizar_Biblioteca.h"
#include "shell/Form_Principal.h"

#include <QDir>

namespace {

using RebuildTiles = ScanWindows;

TEST_F(RebuildTiles, TheTilesOfTheNewRootReplaceTheOldOnes) {
  QTemporaryDir trees;
  const QString before = trees.filePath("before");
  for (const char *album : {"W", "X", "Y", "Z"}) {
    ScanTrees::mkdir(before + '/' + album);
  }
  const QString root = trees.filePath("music");
  ScanTrees::make(
      root,
      {{"Rock/one.mp3", {}, true}, {"Jazz/Live.At.Home.mp3", {}, true}, {"Jazz/v1.2.final.mp3"}});

  Form_Principal *principal = Form_Principal::instance();
  principal->Text_Caminho->setText(before + '/');
  principal->Criar_Album_Musica();
  ASSERT_EQ(principal->Image_Album.Count(), 4);

  Form_Actualizar_Biblioteca *w = Form_Actualizar_Biblioteca::prepare(true);
  w->Show();
  QCoreApplication::processEvents();
  w->Text_Pesquisar_Musica->setText(root + '/');
  w->Label_Iniciar_Pesquisa_Click();
  WindowTest::settle();
  ASSERT_FALSE(Form_Actualizar_Biblioteca::exists());

  // One tile per folder of the new root, in the strip's order, no tile left over.
  EXPECT_EQ(principal->Text_Caminho->Text(), root + '/');
  ASSERT_EQ(principal->Lista_Pastas->ListCount(), 2);
  ASSERT_EQ(principal->Image_Album.Count(), 2);
  const QStringList names = {"Jazz", "Rock"};
  for (int k = 0; k < 2; ++k) {
    EXPECT_EQ(principal->Lista_Pastas->List(k), root + '/' + names[k]) << k;
    EXPECT_EQ(principal->Label_Directorio_Album(k)->Caption(), root + '/' + names[k]) << k;
    EXPECT_EQ(principal->Label_Nome_Album(k)->Text(), names[k]) << k;
    EXPECT_FALSE(principal->Image_Album(k)->isHidden()) << k;
  }
  EXPECT_EQ(principal->Label_Nome_Album.Count(), 2);
  EXPECT_EQ(principal->Album_Selecionado, 0);

  // Files without a title tag take their name up to its last dot.
  QStringList titles;
  for (int r = 1; r < principal->Grelha_Musica->Rows(); ++r) {
    titles << principal->Grelha_Musica->TextMatrix(r, 1);
  }
  titles.sort();
  EXPECT_EQ(titles, (QStringList{"Live.At.Home", "one", "v1.2.final"}));
}

} // namespace
