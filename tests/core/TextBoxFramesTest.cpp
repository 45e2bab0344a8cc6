#include "account/Form_Criar.h"
#include "account/Form_Login.h"
#include "account/Form_Perfil.h"
#include "account/Form_Recuperar_Conta.h"
#include "account/Form_Reportar_Erro.h"
#include "applibrary/Form_Download.h"
#include "core/Form_Mensagem.h"
#include "core/Form_Skin.h"
#include "core/Module_Geral.h"
#include "library/Form_Actualizar_Biblioteca.h"
#include "library/Form_Importar.h"
#include "online/Form_Adicionar.h"
#include "startup/Form_Preferencias.h"
#include "startup/Form_Setup.h"
#include "support/TempProgramFolder.h"
#include "support/WindowTestHelpers.h"
#include "tags/Form_Atributos.h"
#include "tags/Form_Tag.h"

#include <gtest/gtest.h>

#include <QTimer>

#include <algorithm>
#include <functional>

namespace {

// How a frame is cut from the skin's text-box picture: three slices along a line
// box, or eight pieces round a framed area.
enum class Cut { Slices, Pieces };

struct Frame {
  const char *name;
  Cut cut;
};

// Counts the pixels of the frame's painting, in the rectangle at (x, y), that differ
// from the skin picture's pixels at (px, py) and on; a source of one pixel in width or
// height is the same column or row all along.
int differences(const QImage &painted, int x, int y, int width, int height, const QImage &picture,
                int px, int py, bool stretched = false) {
  int n = 0;
  for (int i = 0; i < width; ++i) {
    for (int j = 0; j < height; ++j) {
      const QPoint from = stretched ? QPoint(px, py) : QPoint(px + i, py + j);
      if (painted.pixelColor(x + i, y + j) != picture.pixelColor(from)) {
        ++n;
      }
    }
  }
  return n;
}

// The frame's kept painting shows the right-hand and bottom parts of the skin picture
// where the frame's size puts them.
void expectPaintedToItsEdges(const PictureBox *f, Cut cut) {
  SCOPED_TRACE(testing::Message() << f->objectName().toStdString() << " " << f->width() << " x "
                                  << f->height());
  const QImage picture = Form_Skin::instance()->picture("Pic_TextBox").toImage();
  const QImage painted = f->Image().toImage();
  const int W = f->width();
  const int H = f->height();
  ASSERT_GE(painted.width(), W) << "painted narrower than the frame";
  ASSERT_GE(painted.height(), std::min(H, picture.height())) << "painted shorter than the frame";
  if (cut == Cut::Slices) {
    EXPECT_EQ(H, picture.height());
    EXPECT_EQ(differences(painted, W - 10, 0, 10, H, picture, 51, 0), 0) << "right cap";
    EXPECT_EQ(differences(painted, 10, H - 1, W - 20, 1, picture, 30, H - 1, true), 0)
        << "bottom line up to the right cap";
    return;
  }
  // The bottom pieces take the picture's rows from 17, as many as it has.
  const int rows = std::min(10, picture.height() - 17);
  EXPECT_EQ(differences(painted, 0, H - 10, 10, rows, picture, 0, 17), 0) << "bottom-left corner";
  EXPECT_EQ(differences(painted, W - 10, H - 10, 10, rows, picture, 51, 17), 0)
      << "bottom-right corner";
  // Inside the edges nothing is painted, not even the edges of an earlier size.
  int inside = 0;
  for (int x = 10; x < W - 10; ++x) {
    for (int y = 10; y < H - 10; ++y) {
      inside += painted.pixelColor(x, y).alpha() != 0 ? 1 : 0;
    }
  }
  EXPECT_EQ(inside, 0) << "pixels painted inside the edges";
  EXPECT_EQ(differences(painted, W - 1, 10, 1, H - 20, picture, 60, 15, true), 0)
      << "right edge down to the corner";
  for (int r = 0; r < rows; ++r) {
    EXPECT_EQ(differences(painted, 10, H - 10 + r, W - 20, 1, picture, 30, 17 + r, true), 0)
        << "bottom edge up to the corner, row " << r;
  }
}

// Opens a window as the program does and runs the check on it while it is shown.
using Opening = std::function<void(const std::function<void(Form *)> &check)>;

template <class W> Opening shown() {
  return [](const std::function<void(Form *)> &check) {
    W *w = W::instance();
    w->Show();
    WindowTest::settle();
    check(w);
    w->Unload();
    WindowTest::settle();
  };
}

// The message box's link box shows with a message of kind "Hyperlink", from inside
// the box's modal loop.
void linkBox(const std::function<void(Form *)> &check) {
  QTimer::singleShot(0, [check] {
    Form_Mensagem *box = Form_Mensagem::instance();
    EXPECT_TRUE(box->isVisible());
    check(box);
    WindowTest::key(box, Qt::Key_Escape);
  });
  Module_Geral::Mostrar_Mensagem("Hyperlink", "Address:");
}

class TextBoxFrames : public ::testing::Test {
protected:
  void SetUp() override {
    Module_Geral::replaceMessageBox({});
    Module_Geral::Ficheiro_Propriedades = folder.settings();
    Form_Preferencias::instance()->Text_Lingua->setText("English");
  }
  void TearDown() override { WindowTest::settle(); }

  TempProgramFolder folder{true};
};

// Every frame is painted across the whole of the size it shows with: at first show (a
// frame on a page not open shows with its page), and again when it is given a new size.
TEST_F(TextBoxFrames, EveryFrameIsPaintedToItsRightAndBottomEdges) {
  const struct {
    const char *window;
    Opening open;
    std::vector<Frame> frames;
  } windows[] = {
      {"Form_Reportar_Erro",
       shown<Form_Reportar_Erro>(),
       {{"Barra_Text_Email", Cut::Slices},
        {"Barra_Text_Assunto", Cut::Slices},
        {"Barra_Text_Mensagem", Cut::Pieces}}},
      {"Form_Login",
       shown<Form_Login>(),
       {{"Barra_Text_Utilizador", Cut::Slices}, {"Barra_Text_Senha", Cut::Slices}}},
      {"Form_Criar",
       shown<Form_Criar>(),
       {{"Barra_Text_Utilizador", Cut::Slices},
        {"Barra_Text_Email", Cut::Slices},
        {"Barra_Text_Senha", Cut::Slices},
        {"Barra_Text_Confirmar", Cut::Slices}}},
      {"Form_Recuperar_Conta", shown<Form_Recuperar_Conta>(), {{"Barra_Text_Email", Cut::Slices}}},
      {"Form_Perfil",
       shown<Form_Perfil>(),
       {{"Barra_Text_Nome", Cut::Slices},
        {"Barra_Text_Email", Cut::Slices},
        {"Barra_Text_Dia", Cut::Slices},
        {"Barra_Text_Mes", Cut::Slices},
        {"Barra_Text_Ano", Cut::Slices},
        {"Barra_Text_Pais", Cut::Slices},
        {"Barra_Text_Senha_Actual", Cut::Slices},
        {"Barra_Text_Nova_Senha", Cut::Slices},
        {"Barra_Text_Confirmar", Cut::Slices},
        {"Moldura_Foto", Cut::Pieces}}},
      {"Form_Preferencias",
       shown<Form_Preferencias>(),
       {{"Barra_Text_Downloads", Cut::Slices},
        {"Barra_Text_Lingua", Cut::Slices},
        {"Barra_Text_Wallpaper", Cut::Slices}}},
      {"Form_Setup", shown<Form_Setup>(), {{"Barra_Text_Lingua", Cut::Slices}}},
      {"Form_Importar", shown<Form_Importar>(), {{"Barra_Text_Pesquisar_Musica", Cut::Slices}}},
      {"Form_Actualizar_Biblioteca",
       shown<Form_Actualizar_Biblioteca>(),
       {{"Barra_Text_Pesquisar_Musica", Cut::Slices}}},
      {"Form_Adicionar",
       shown<Form_Adicionar>(),
       {{"Barra_Text_Servidor", Cut::Slices},
        {"Barra_Text_Titulo", Cut::Slices},
        {"Barra_Text_Artista", Cut::Slices},
        {"Barra_Text_Data", Cut::Slices}}},
      {"Form_Mensagem", linkBox, {{"Barra_Text_Servidor", Cut::Slices}}},
      {"Form_Tag",
       shown<Form_Tag>(),
       {{"Barra_Text_Titulo", Cut::Slices},
        {"Barra_Text_Artista", Cut::Slices},
        {"Barra_Text_Album", Cut::Slices},
        {"Barra_Text_Ano", Cut::Slices},
        {"Barra_Text_Genero", Cut::Slices},
        {"Barra_Text_Comentario", Cut::Slices},
        {"Image_Moldura", Cut::Pieces}}},
      {"Form_Atributos", shown<Form_Atributos>(), {{"Barra_Text_Ficheiro", Cut::Slices}}},
      {"Form_Download",
       shown<Form_Download>(),
       {{"Barra_Text_Servidor", Cut::Slices}, {"Barra_Text_Pasta_Destino", Cut::Slices}}},
  };
  for (const auto &c : windows) {
    SCOPED_TRACE(c.window);
    bool checked = false;
    c.open([&](Form *w) {
      checked = true;
      for (const Frame &frame : c.frames) {
        auto *f = w->findChild<PictureBox *>(QLatin1String(frame.name));
        ASSERT_NE(f, nullptr) << frame.name;
        for (QWidget *p = f; p != w; p = p->parentWidget()) {
          p->show();
        }
        QCoreApplication::processEvents();
        expectPaintedToItsEdges(f, frame.cut);
        f->resize(f->width() + 37, frame.cut == Cut::Slices ? f->height() : f->height() + 23);
        expectPaintedToItsEdges(f, frame.cut);
      }
    });
    EXPECT_TRUE(checked);
  }
}

} // namespace
