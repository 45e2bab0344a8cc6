// The main window's skin: the pictures and colours it starts with, the grid colours
// and the wallpaper rule of the Music link page.
#include "shell/Form_Principal.h"

#include "core/Form_Skin.h"
#include "core/Module_Geral.h"
#include "startup/Form_Preferencias.h"
#include "support/TempProgramFolder.h"
#include "support/WindowTestHelpers.h"
#include "tags/Module_Capa_Online.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

namespace {

// Runs Carregar_Skin or applyWallpaper on a main window and compares what its controls then hold
// with what the shared Form_Skin instance returns, or with fixed numbers. The tests build on one
// fixture, which points the settings at a temporary program folder and unloads the forms
// afterwards. The preferences form is a shared instance too: the wallpaper tests write the tick
// and the path into it first, then have the window read them.
Form_Skin *skin() {
  return Form_Skin::instance();
}

// Two null pixmaps give equal images, so without the null test a control with no picture would
// match a skin picture that is missing as well.
bool samePicture(const QPixmap &a, const QPixmap &b) {
  return !a.isNull() && a.toImage() == b.toImage();
}

// Packs a colour the way the grids hold it, red in the low byte and blue in the high one: RGB(218,
// 222, 231) gives 0xE7DEDA.
int gridColour(const char *swatch) {
  const QColor c = skin()->color(QLatin1String(swatch));
  return c.red() | c.green() << 8 | c.blue() << 16;
}

class Skin : public ::testing::Test {
protected:
  // The settings path must point into the temporary folder before the preferences form is first
  // touched.
  void SetUp() override {
    Module_Geral::Ficheiro_Propriedades = folder.settings();
    Form_Preferencias::instance()->Verificar_Opcoes_Programa();
  }
  // Members of a fixture are destroyed after TearDown, so the folder still exists while the forms
  // unload. A window made through instance() would otherwise stay loaded into the next test.
  void TearDown() override {
    for (Form *f : Form::loadedForms()) {
      f->Unload();
    }
    WindowTest::settle();
  }

  TempProgramFolder folder{true};
};

TEST_F(Skin, NineColoursOnAllEighteenGrids) {
  Form_Principal w;
  const QList<FlexGrid *> grids = w.findChildren<FlexGrid *>();
  ASSERT_EQ(grids.size(), 18);
  for (FlexGrid *g : grids) {
    // Stale values in two of the colours, so that the checks show Carregar_Skin writing them:
    // 0x123456 must have become 0xC9C7C7.
    g->setBackColorFixed(0x123456);
    g->setGridColor(0x654321);
  }
  w.Carregar_Skin();
  for (FlexGrid *g : grids) {
    SCOPED_TRACE(g->objectName().toStdString());
    EXPECT_EQ(g->BackColor(), gridColour("Cor_Grid_BackColor"));
    EXPECT_EQ(g->BackColorBkg(), gridColour("Cor_Grid_BackColorBkg"));
    // A fixed number, unlike the rows read from the skin: it also pins the byte order, which
    // gridColour alone could get wrong on both sides.
    EXPECT_EQ(g->BackColorFixed(), 0xC9C7C7); // RGB(199, 199, 201)
    EXPECT_EQ(g->BackColorSel(), gridColour("Cor_Grid_BackColorSel"));
    EXPECT_EQ(g->ForeColor(), gridColour("Cor_Grid_ForeColor"));
    EXPECT_EQ(g->ForeColorFixed(), gridColour("Cor_Grid_ForeColorFixed"));
    EXPECT_EQ(g->ForeColorSel(), gridColour("Cor_Grid_ForeColorSel"));
    EXPECT_EQ(g->GridColor(), gridColour("Cor_Grid_Color"));
    EXPECT_EQ(g->GridColorFixed(), gridColour("Cor_Grid_ColorFixed"));
  }
  // A grid read from a grid file gets them again; no grid, nothing happens.
  w.Grelha_Listas->setBackColorFixed(0);
  w.Personalizar_Grid(w.Grelha_Listas);
  EXPECT_EQ(w.Grelha_Listas->BackColorFixed(), 0xC9C7C7);
  w.Personalizar_Grid(nullptr);
}

TEST_F(Skin, StartPicturesFollowTheWindowAsItStands) {
  // One flag sets the two panels to opposite states, so two rounds cover both states of each. The
  // picture names the opposite of the present state: a shown cover box has the Hide picture, a
  // hidden playlist bar the View picture.
  for (bool shown : {true, false}) {
    Form_Principal w;
    w.Frame_Capa->setVisible(shown);
    w.Barra_Playlist->setVisible(!shown);
    w.Carregar_Skin();
    EXPECT_TRUE(samePicture(
        w.Icon_Barra_Informacoes(3)->Picture(),
        skin()->picture(shown ? "Button_Cover_Hide_Normal" : "Button_Cover_View_Normal")));
    EXPECT_TRUE(samePicture(
        w.Icon_Barra_Informacoes(5)->Picture(),
        skin()->picture(shown ? "Button_Playlist_View_Normal" : "Button_Playlist_Hide_Normal")));
  }
  Form_Principal w;
  w.Carregar_Skin();
  const char *setas[] = {"Icon_Seta_Anterior_Normal", "Icon_Seta_Seguinte_Normal",
                         "Icon_Home_Normal"};
  for (int i = 0; i <= 14; ++i) {
    // Buttons 0 to 2 have pictures of their own and 3 to 14 share one; setas is read only below 3,
    // which keeps the index inside its three entries.
    EXPECT_TRUE(samePicture(w.Botao_Barra_Drive(i)->Picture(),
                            skin()->picture(i < 3 ? setas[i] : "Botao_Barra_Normal")))
        << i;
  }
  // Music is the selected topic; the window itself is white, the sidebar its colour.
  EXPECT_TRUE(samePicture(w.Icon_Topico(0)->Picture(), skin()->picture("Icon_Topico_Musica_Over")));
  EXPECT_EQ(w.Label_Topico_Musica->ForeColor(), QColor(255, 255, 255));
  EXPECT_EQ(w.Label_Topico_Filmes->ForeColor(), QColor(0, 0, 0));
  EXPECT_EQ(w.palette().color(QPalette::Window), QColor(Qt::white));
  EXPECT_EQ(w.Barra_Lateral->BackColor(), QColor(218, 222, 231));
  EXPECT_EQ(w.Frame_Album->BackColor(), QColor(Qt::black));
  EXPECT_EQ(w.Frame_Music_Link->BackColor(), QColor(52, 181, 203));
}

TEST_F(Skin, AnAssignmentThatFailsIsPassedOver) {
  Form_Principal w;
  // Elements the steps name but the window no longer holds.
  w.Estrela.Unload(2);
  w.Shape_Topico.Unload(4);
  w.Label_Topico_Barra_Lateral.Unload(1);
  WindowTest::settle();
  w.Carregar_Skin();
  // The stars on both sides of the unloaded 2 must have their picture: a failed assignment costs
  // only its own element.
  for (int k : {0, 1, 3, 4}) {
    EXPECT_TRUE(samePicture(w.Estrela(k)->Picture(), skin()->picture("Estrela_Normal"))) << k;
  }
  EXPECT_TRUE(samePicture(w.Shape_Topico(5)->Picture(), skin()->picture("Select_Topic_TaskBar")));
  EXPECT_EQ(w.Label_Topico_Barra_Lateral(2)->ForeColor(), QColor(121, 123, 148));
  // Steps after the failing ones ran too.
  EXPECT_TRUE(samePicture(w.Separador_Frame_Programas(3)->Picture(),
                          skin()->picture("Botao_Barra_Normal")));
}

// A picture file made by ImageMagick.
QString imagemagickPicture(const TempProgramFolder &folder, const QString &name) {
  const QString path = folder.file(name);
  // A convert that cannot be started gives a negative code, so a machine without ImageMagick fails
  // here and does not skip. The check is EXPECT because gtest's ASSERT cannot be used in a
  // function that returns a value.
  const int rc = QProcess::execute("convert", {"-size", "64x48", "xc:#3366cc", path});
  EXPECT_EQ(rc, 0) << "ImageMagick's convert";
  return path;
}

// Whether the background shows depends on the tick and on the path naming an existing file, not on
// the file being readable as a picture: notes.png exists, so the control shows while its picture
// stays null.
TEST_F(Skin, WallpaperRule) {
  const QString picture = imagemagickPicture(folder, "wall.png");
  folder.write("notes.png", "this is no picture");
  const struct {
    const char *name;
    int ticked;
    QString path;
    bool shown;
    QSize pictureSize; // 0 x 0: no picture
  } cases[] = {
      {"unticked, with a picture", 0, picture, false, QSize(0, 0)},
      {"ticked, empty path", 1, "", false, QSize(0, 0)},
      {"ticked, missing file", 1, folder.file("missing.png"), false, QSize(0, 0)},
      {"ticked, an address", 1, "http://127.0.0.1:9/wall.png", false, QSize(0, 0)},
      {"ticked, a picture", 1, picture, true, QSize(64, 48)},
      {"ticked, a file that is no picture", 1, folder.file("notes.png"), true, QSize(0, 0)},
  };
  auto *pref = Form_Preferencias::instance();
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    Form_Principal w;
    // Each row sets both values, since the preferences form is shared and would still hold those
    // of the row before.
    pref->Check_Wallpaper->setValue(c.ticked);
    pref->Text_Wallpaper->setText(c.path);
    w.Carregar_Skin();
    EXPECT_EQ(w.Fundo_Frame_Music_Link->Visible(), c.shown);
    // A null pixmap measures 0 x 0, while a default QSize() is -1 x -1, so the table has to spell
    // out QSize(0, 0).
    EXPECT_EQ(w.Fundo_Frame_Music_Link->Picture().size(), c.pictureSize);
  }
}

TEST_F(Skin, WallpaperKeepsToTheCoversLoaderSizeLimit) {
  // A picture that the padding after it makes larger than the loader takes (a
  // sparse file: nothing is written to the disk).
  const QString picture = imagemagickPicture(folder, "wall.png");
  QFile file(picture);
  // One byte over the limit is the smallest size refused. The picture at the start of the file is
  // still whole, so only the size can keep it from loading.
  ASSERT_TRUE(file.resize(Module_Capa_Online::MaxPictureBytes + 1));
  auto *pref = Form_Preferencias::instance();
  pref->Check_Wallpaper->setValue(1);
  pref->Text_Wallpaper->setText(picture);
  Form_Principal w;
  w.applyWallpaper();
  EXPECT_TRUE(w.Fundo_Frame_Music_Link->Visible());
  EXPECT_TRUE(w.Fundo_Frame_Music_Link->Picture().isNull());
}

TEST_F(Skin, SavingThePreferencesAppliesTheWallpaperAgain) {
  const QString picture = imagemagickPicture(folder, "wall.png");
  auto *pref = Form_Preferencias::instance();
  pref->Check_Wallpaper->setValue(0);
  // The shared window, not a local one as in the other tests: Salvar_Valores is passed no window
  // and has to reach this one by itself.
  Form_Principal *w = Form_Principal::instance();
  w->Carregar_Skin();
  EXPECT_FALSE(w->Fundo_Frame_Music_Link->Visible());

  pref->Check_Wallpaper->setValue(1);
  pref->Text_Wallpaper->setText(picture);
  // No Carregar_Skin call follows the new tick and path, so the wallpaper can only come from the
  // save.
  pref->Salvar_Valores();
  EXPECT_TRUE(w->Fundo_Frame_Music_Link->Visible());
  EXPECT_EQ(w->Fundo_Frame_Music_Link->Picture().size(), QSize(64, 48));

  // Unticked: hidden again, the picture kept.
  pref->Check_Wallpaper->setValue(0);
  pref->Salvar_Valores();
  EXPECT_FALSE(w->Fundo_Frame_Music_Link->Visible());
  EXPECT_EQ(w->Fundo_Frame_Music_Link->Picture().size(), QSize(64, 48));
}

} // namespace
