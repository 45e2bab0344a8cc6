// The browse view of the music page: the artist, album and genre grids fill the
// album frame down to its bottom line, with nothing of the album strip over them.
#include "shell/Form_Principal.h"

#include "core/Module_Geral.h"
#include "startup/Form_Preferencias.h"
#include "support/TempProgramFolder.h"
#include "support/WindowTestHelpers.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <memory>

namespace {

class BrowseView : public ::testing::Test {
protected:
  void SetUp() override {
    Module_Geral::Ficheiro_Propriedades = folder.settings();
    for (const char *album : {"A", "B", "C"}) {
      QDir(albums.path()).mkpath(QLatin1String(album));
    }
  }
  void TearDown() override { WindowTest::settle(); }

  // A window of that size on the music page, its album tiles built in the view given.
  std::unique_ptr<Form_Principal> window(QSize size, const char *builtIn) {
    auto w = std::make_unique<Form_Principal>();
    w->resize(size);
    w->Grelha_Visivel = w->Grelha_Musica;
    w->Text_Caminho->setText(albums.path() + '/');
    w->Text_Visualizacao->setText(QLatin1String(builtIn));
    w->Criar_Album_Musica();
    w->Desenhar_Formulario();
    w->Desenhar_Formulario();
    return w;
  }

  // The controls of the album frame stacked over the browse pane that show and
  // overlap one of its grids.
  static QStringList over(const Form_Principal &w) {
    QStringList found;
    const QObjectList siblings = w.Frame_Album->children();
    for (qsizetype i = siblings.indexOf(w.Frame_Grelhas_Pesquisa) + 1; i < siblings.size(); ++i) {
      const auto *c = qobject_cast<const QWidget *>(siblings[i]);
      if (c == nullptr || c->isHidden()) {
        continue;
      }
      for (const FlexGrid *g : {w.Grelha_Artista, w.Grelha_Album, w.Grelha_Genero}) {
        const QRect inFrame(g->mapTo(w.Frame_Album, QPoint(0, 0)), g->size());
        if (c->geometry().intersects(inFrame)) {
          found << c->objectName() + " over " + g->objectName();
        }
      }
    }
    return found;
  }

  TempProgramFolder folder;
  QTemporaryDir albums;
};

TEST_F(BrowseView, NoScrollBarOverTheGridsAtTheLayoutSizes) {
  for (const QSize size :
       {QSize(1370, 746), QSize(1143, 746), QSize(1142, 746), QSize(1920, 1080)}) {
    for (const char *builtIn : {"2", "1", "0"}) {
      SCOPED_TRACE(QStringLiteral("%1 x %2, tiles built in view %3")
                       .arg(size.width())
                       .arg(size.height())
                       .arg(QLatin1String(builtIn))
                       .toStdString());
      const auto w = window(size, builtIn);
      ASSERT_EQ(w->Image_Album.Count(), 3);

      // The album view shows the strip with its scroll bar ...
      w->Icon_Visao_Click(2);
      EXPECT_FALSE(w->Frame_Slide_Album->isHidden());
      EXPECT_FALSE(w->Barra_Slider_Album->isHidden());

      // ... the browse view neither.
      w->Icon_Visao_Click(1);
      EXPECT_FALSE(w->Frame_Album->isHidden());
      EXPECT_FALSE(w->Frame_Grelhas_Pesquisa->isHidden());
      EXPECT_TRUE(w->Frame_Slide_Album->isHidden());
      EXPECT_TRUE(w->Barra_Slider_Album->isHidden());
      EXPECT_EQ(over(*w), QStringList());

      // The grids reach the bottom of the pane, which reaches the frame's bottom line.
      const QWidget *pane = w->Frame_Grelhas_Pesquisa;
      for (const FlexGrid *g : {w->Grelha_Artista, w->Grelha_Album, w->Grelha_Genero}) {
        EXPECT_EQ(g->y() + g->height(), pane->height()) << g->objectName().toStdString();
      }
      EXPECT_EQ(pane->y() + pane->height(), w->Linha_Frame_Album->y());
      EXPECT_EQ(w->Linha_Frame_Album->y() + w->Linha_Frame_Album->height(),
                w->Frame_Album->height());

      // Back to the album view, the scroll bar with it.
      w->Icon_Visao_Click(2);
      EXPECT_FALSE(w->Barra_Slider_Album->isHidden());
    }
  }
}

// Without album folders the album view has no strip to scroll.
TEST_F(BrowseView, NoAlbumsNoScrollBarInTheAlbumView) {
  albums.remove();
  const auto w = window({1370, 746}, "2");
  w->Icon_Visao_Click(1);
  w->Icon_Visao_Click(2);
  EXPECT_TRUE(w->Barra_Slider_Album->isHidden());
  EXPECT_FALSE(w->Label_Nenhum_Album->isHidden());
}

} // namespace
