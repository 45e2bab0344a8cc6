/*
 * Checks the window kit's functions: chrome layout, push buttons, text-box frames, dragging,
 * rounded corners, and helpers for paths and file dates. The layout functions find a window's
 * parts by object name, so the helper window names its children as the kit expects and can leave
 * some out to provoke failures. Expected places are written as sums of window size, bar heights
 * and gaps. In the drag test the kit keeps its progress in globals, which are set first and then
 * carried through start, move and end.
 */
#include "core/WindowKit.h"
#include "core/Form_Skin.h"
#include "core/Module_Cantos_Arredondados.h"
#include "core/Module_Geral.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Shape.h"
#include "platform/forms/TextBox.h"

#include "support/GlyphRows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <stdexcept>

using namespace Module_Geral;

namespace {

// A small skinned window with every part the chrome can ask for (some left out on request).
class TestWindow : public Form {
public:
  // sem lists the names to leave out. Some parts start with sizes or states the layout has to
  // change: the button bar is 280 by 30 rather than 298 by 41, and the centre shape is hidden. The
  // close button gets no size, so the 12 by 13 expected later is not set here.
  explicit TestWindow(const QStringList &sem = {}) {
    setObjectName("TestWindow");
    auto quer = [&](const char *n) { return !sem.contains(QLatin1String(n)); };
    resize(300, 200);
    if (quer("Shape_Contorno"))
      new Shape(this, "Shape_Contorno");
    Barra_ControlBox = new PictureBox(this, "Barra_ControlBox");
    auto *fundo = new Image(Barra_ControlBox, "Fundo_Barra_ControlBox");
    fundo->setPicture(Form_Skin::instance()->picture("Fundo_Barra_ControlBox"));
    Label_Titulo = new Label(Barra_ControlBox, "Label_Titulo");
    Label_Titulo->setAutoSize(true);
    Label_Titulo->setCaption("Teste");
    new Image(Barra_ControlBox, "Botao_Fechar");
    for (const char *n : {"Botao_Maximizar", "Botao_Restaurar", "Botao_Minimizar", "Botao_Tray"}) {
      auto *b = new Image(Barra_ControlBox, n);
      b->resize(12, 13);
    }
    if (quer("Frame_Botoes")) {
      auto *botoes = new PictureBox(this, "Frame_Botoes");
      botoes->resize(280, 30);
      new Image(botoes, "Fundo_Frame_Botoes");
    }
    if (quer("Frame_Centro")) {
      auto *centro = new PictureBox(this, "Frame_Centro");
      auto *forma = new Shape(centro, "Shape_Centro");
      forma->hide();
    }
  }
  QWidget *p(const char *n) const { return findChild<QWidget *>(QLatin1String(n)); }
  PictureBox *Barra_ControlBox;
  Label *Label_Titulo;
};

TEST(WindowKit, ChromeLayoutOfASmallWindow) {
  TestWindow w;
  // The flags after the window ask for room for an icon, the maximise and minimise buttons, the
  // centre panel and the button bar, in that order.
  Desenhar_Janela(&w, false, true, true, true);
  EXPECT_EQ(w.p("Shape_Contorno")->geometry(), QRect(0, 0, 300, 200));
  EXPECT_EQ(w.p("Barra_ControlBox")->geometry(), QRect(0, 0, 300, 24));
  EXPECT_EQ(w.p("Fundo_Barra_ControlBox")->geometry(), QRect(0, 0, 300, 24));
  EXPECT_EQ(w.Label_Titulo->x(), 10);
  EXPECT_EQ(w.Label_Titulo->y(), (24 - w.Label_Titulo->height()) / 2);
  // the close button ends 6 pixels from the right; maximise 8 left of it, minimise 8 more
  EXPECT_EQ(w.p("Botao_Fechar")->geometry(), QRect(300 - 12 - 6, 5, 12, 13));
  // The close button starts at 300 - 12 - 6 = 282, which puts maximise at 262 and minimise at 242;
  // restore shares the place of maximise.
  EXPECT_EQ(w.p("Botao_Maximizar")->geometry(), QRect(282 - 8 - 12, 5, 12, 13));
  EXPECT_EQ(w.p("Botao_Restaurar")->geometry(), w.p("Botao_Maximizar")->geometry());
  EXPECT_EQ(w.p("Botao_Minimizar")->geometry(), QRect(262 - 8 - 12, 5, 12, 13));
  // the button bar is 1 pixel in from the left, right and bottom edges
  EXPECT_EQ(w.p("Frame_Botoes")->geometry(), QRect(1, 200 - 41 - 1, 298, 41));
  EXPECT_EQ(w.p("Fundo_Frame_Botoes")->geometry().topLeft(), QPoint(0, 0));
  EXPECT_EQ(w.p("Fundo_Frame_Botoes")->width(), 298);
  // the centre panel starts under the title bar, 10 in from the sides, 1 above the bar
  const QRect centro = w.p("Frame_Centro")->geometry();
  // The height is 133, so the panel fills rows 24 to 156. QRect::bottom() is the last row inside,
  // hence 156 + 1 = 157, one above the bar at 158.
  EXPECT_EQ(centro, QRect(10, 24, 280, 200 - 24 - 41 - 2));
  EXPECT_EQ(centro.bottom() + 1, w.p("Frame_Botoes")->y() - 1);
  EXPECT_EQ(w.p("Shape_Centro")->geometry(), QRect(0, 0, 280, centro.height()));
  EXPECT_FALSE(w.p("Shape_Centro")->isHidden());
}

TEST(WindowKit, IconRoomAndMenuBarChrome) {
  TestWindow w;
  Desenhar_Janela_Com_Menu(&w, true, true, true, false);
  // Room for the icon moves the title 16 pixels, from 10 to 26.
  EXPECT_EQ(w.Label_Titulo->x(), 26);
  EXPECT_EQ(w.p("Botao_Tray")->x(), w.p("Botao_Minimizar")->x() - 12 - 8);
  EXPECT_EQ(w.p("Botao_Tray")->y(), w.p("Botao_Fechar")->y());
  // without the Com_Botoes layout the bar keeps its own height (30), still subtracted
  const int menu = Form_Skin::instance()->pictureSize("Bar_Menu").height();
  // The panel starts lower by the menu's height and is shorter by the same amount: 200 - 24 - 30 -
  // 2 = 144, less the menu.
  EXPECT_EQ(w.p("Frame_Centro")->geometry(), QRect(10, 24 + menu, 280, 200 - 24 - 30 - 2 - menu));
  EXPECT_TRUE(w.p("Shape_Centro")->isHidden());
}

TEST(WindowKit, TitleBarOnlyWindowNeedsNoOtherParts) {
  TestWindow w({"Frame_Botoes", "Frame_Centro"});
  EXPECT_NO_THROW(Desenhar_Janela(&w, false, false, false, false));
  EXPECT_EQ(w.p("Botao_Fechar")->geometry(), QRect(282, 5, 12, 13));
}

TEST(WindowKit, MissingPartFailsAfterPlacingTheEarlierOnes) {
  TestWindow w({"Frame_Centro"});
  // The button bar is placed before the centre panel is looked up, so a failure leaves the earlier
  // parts in position instead of undoing them.
  EXPECT_THROW(Desenhar_Janela(&w, false, false, true, true), std::logic_error);
  EXPECT_EQ(w.p("Barra_ControlBox")->geometry(), QRect(0, 0, 300, 24));
  EXPECT_EQ(w.p("Frame_Botoes")->geometry(), QRect(1, 158, 298, 41));
  TestWindow sem_borda({"Shape_Contorno"});
  // The outline is required even with all the flags off.
  EXPECT_THROW(Desenhar_Janela(&sem_borda, false, false, false, false), std::logic_error);
}

TEST(WindowKit, MinimisedWindowKeepsItsChrome) {
  TestWindow w;
  Desenhar_Janela(&w, false, false, true, true);
  const QRect antes = w.p("Frame_Centro")->geometry();
  w.setWindowState(Form::Minimized);
  // The size changes while minimised, but the layout call leaves the parts alone: the title bar
  // stays 300 wide, not 500.
  w.resize(500, 400);
  Desenhar_Janela(&w, false, false, true, true);
  EXPECT_EQ(w.p("Frame_Centro")->geometry(), antes);
  EXPECT_EQ(w.p("Barra_ControlBox")->width(), 300);
}

TEST(WindowKit, PushButtonTextBoxesAndMarks) {
  TestWindow w;
  Desenhar_Janela(&w, false, false, true, true);
  auto *botao = new PictureBox(w.p("Frame_Botoes"), "Botao_Ok");
  auto *legenda = new Label(botao, "Label_Ok");
  legenda->setAutoSize(true);
  legenda->setCaption("Ok");
  // Measured while the label still sizes itself; after the layout AutoSize is off and the label
  // spans the button's 96 pixels, keeping this height.
  const int hLegenda = legenda->height();
  auto *contorno = new Shape(botao, "Contorno_Ok");
  Desenhar_Botao(&w, botao, legenda, true, contorno);
  EXPECT_EQ(botao->size(), QSize(96, 26));
  EXPECT_EQ(botao->y(), (41 - 26) / 2);
  EXPECT_EQ(legenda->geometry(), QRect(0, (26 - hLegenda) / 2, 96, hLegenda));
  EXPECT_EQ(legenda->Alignment(), 2);
  EXPECT_FALSE(legenda->AutoSize());
  EXPECT_EQ(contorno->geometry(), QRect(0, 0, 96, 26));

  const struct {
    int tipo; // 0 single line, 1 multi-line, 2 mini, 3 intermediate
    QSize moldura;
  } casos[] = {{0, {365, 26}}, {1, {365, 127}}, {2, {61, 26}}, {3, {169, 26}}};
  for (const auto &c : casos) {
    // The frame is declared first and so destroyed last: its children leave it before it goes, and
    // it never tries to delete objects that live on the stack.
    PictureBox moldura;
    TextBox texto(&moldura, "Text_X", c.tipo == 1);
    Shape forma(&moldura);
    switch (c.tipo) {
    case 0:
    case 1:
      Desenhar_Caixa_de_Texto(&moldura, &texto, &forma, c.tipo == 1);
      break;
    case 2:
      Desenhar_Caixa_de_Texto_Mini(&moldura, &texto, &forma);
      break;
    default:
      Desenhar_Caixa_de_Texto_Intermedia(&moldura, &texto, &forma);
      break;
    }
    EXPECT_EQ(moldura.size(), c.moldura) << c.tipo;
    // inset 8 pixels on every side
    EXPECT_EQ(texto.geometry(), QRect(QPoint(8, 8), c.moldura - QSize(16, 16))) << c.tipo;
    EXPECT_EQ(forma.geometry(), QRect(QPoint(0, 0), c.moldura)) << c.tipo;
  }

  CheckBox caixa;
  caixa.resize(120, 13);
  PictureBox marca;
  Ajustar_Imagem_Check(&marca, &caixa);
  EXPECT_EQ(marca.size(), QSize(13, 13));
  Ajustar_Imagem_Opcao(&marca);
  EXPECT_EQ(marca.size(), QSize(12, 12));
}

// Every kind of text box the kit lays out shows "gqpy" whole in the fonts the windows
// use: the program's own face and the default one.
TEST(WindowKit, TextBoxesOfEveryKindShowTheirLettersWhole) {
  const QString texto = QStringLiteral("Engqpy");
  QFont verdana("Verdana");
  verdana.setPointSizeF(8.25);
  for (const QFont &letra : {verdana, QFont()}) {
    for (int tipo = 0; tipo < 4; ++tipo) { // single line, multi-line, mini, intermediate
      SCOPED_TRACE(testing::Message() << letra.toString().toStdString() << " kind " << tipo);
      PictureBox moldura;
      TextBox caixa(&moldura, "Text_X", tipo == 1);
      Shape forma(&moldura);
      caixa.setFont(letra);
      if (tipo == 2) {
        Desenhar_Caixa_de_Texto_Mini(&moldura, &caixa, &forma);
      } else if (tipo == 3) {
        Desenhar_Caixa_de_Texto_Intermedia(&moldura, &caixa, &forma);
      } else {
        Desenhar_Caixa_de_Texto(&moldura, &caixa, &forma, tipo == 1);
      }
      caixa.setText(texto);
      const GlyphRows::Rows linhas = GlyphRows::of(GlyphRows::render(&caixa), Qt::white);
      // The rows holding ink must number as many as the same text drawn whole in the editor's
      // font; a cut-off tail of g, q, p or y would give fewer.
      EXPECT_EQ(linhas.count(), GlyphRows::wholeHeight(texto, caixa.editor()->font()));
      EXPECT_GE(linhas.first, 0);
      EXPECT_LT(linhas.last, caixa.height());
    }
  }
}

TEST(WindowKit, TextBoxFrameIsPaintedInThreeSlices) {
  PictureBox moldura;
  moldura.resize(365, 26);
  paintTextBoxFrame(&moldura);
  EXPECT_EQ(moldura.BackColor(), QColor(255, 255, 255));
  QImage im(365, 26, QImage::Format_ARGB32);
  moldura.render(&im);
  const QColor borda(192, 192, 192);
  for (int y = 0; y < 26; ++y) {
    EXPECT_EQ(im.pixelColor(0, y), borda) << y;
    EXPECT_EQ(im.pixelColor(364, y), borda) << y;
  }
  // The columns lie on both sides of the seams: the end caps are 10 wide, so the slices run 0 to
  // 9, 10 to 354 and 355 to 364.
  for (int x : {0, 5, 9, 10, 100, 200, 354, 355, 364}) {
    EXPECT_EQ(im.pixelColor(x, 0), borda) << x;
    EXPECT_EQ(im.pixelColor(x, 25), borda) << x;
  }
  for (int x : {1, 10, 182, 355, 363}) {
    EXPECT_EQ(im.pixelColor(x, 12), QColor(255, 255, 255)) << x;
  }
  // the painting is kept: a repaint shows it again
  QImage again(365, 26, QImage::Format_ARGB32);
  // Filled with black first, so the border colour can come only from this second render.
  again.fill(Qt::black);
  moldura.render(&again);
  EXPECT_EQ(again.pixelColor(364, 12), borda);
}

TEST(WindowKit, DragMovesByTheCursorInTwips) {
  TestWindow w;
  w.move(200, 200);
  w.show();
  // A move converts the cursor's pixels to twips with these globals, so they and the drag flag are
  // fixed before the first call.
  Twips_Por_Pixel_X = 15;
  Twips_Por_Pixel_Y = 15;
  Arrastar_Janela = false;

  // a move without a preceding mouse-down does nothing
  QCursor::setPos(100, 100);
  Mover_Janela(&w);
  EXPECT_EQ(w.pos(), QPoint(200, 200));

  Iniciar_Mover_Janela(&w);
  EXPECT_TRUE(Arrastar_Janela);
  EXPECT_EQ(Cursor_X, 100);
  EXPECT_EQ(Cursor_Y, 100);
  QCursor::setPos(110, 95);
  const int left = w.Left(), top = w.Top();
  Mover_Janela(&w);
  // 10 pixels right and 5 up are 10 * 15 = 150 and 5 * 15 = 75 twips.
  EXPECT_EQ(w.Left(), left + 150);
  EXPECT_EQ(w.Top(), top - 75);
  // The stored cursor advances with each move, so the next step counts from here and not from the
  // start of the drag.
  EXPECT_EQ(Cursor_X, 110);
  EXPECT_EQ(Cursor_Y, 95);
  // the window follows the cursor off the screen too
  QCursor::setPos(-500, -400);
  Mover_Janela(&w);
  // From (110, 95) to (-500, -400) the cursor goes -610 and -495, taking the window from (210,
  // 195) to (-400, -300).
  EXPECT_EQ(w.pos(), QPoint(210 - 610, 195 - 495));

  Terminar_Mover_Janela(&w);
  EXPECT_FALSE(Arrastar_Janela);
  QCursor::setPos(0, 0);
  Mover_Janela(&w);
  EXPECT_EQ(w.pos(), QPoint(-400, -300));

  // a maximised window is not dragged
  w.setWindowState(Form::Maximized);
  const QPoint maxPos = w.pos();
  Iniciar_Mover_Janela(&w);
  QCursor::setPos(50, 50);
  Mover_Janela(&w);
  EXPECT_EQ(w.pos(), maxPos);
  Terminar_Mover_Janela(&w);
}

// Each corner loses three pixels, the corner itself and its neighbour along either edge: (0, 0),
// (1, 0) and (0, 1) at the top left.
TEST(WindowKit, RoundedRegionCutsAllFourCornersAlike) {
  QWidget w;
  w.resize(40, 30);
  Module_Cantos_Arredondados::Arredondar_Cantos(&w);
  const QRegion m = w.mask();
  // the corner pixels are out, the rest of the edges are in
  for (const QPoint &c : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(39, 0), QPoint(38, 0),
                          QPoint(39, 1), QPoint(0, 29), QPoint(1, 29), QPoint(0, 28),
                          QPoint(39, 29), QPoint(38, 29), QPoint(39, 28)}) {
    EXPECT_FALSE(m.contains(c)) << c.x() << "," << c.y();
  }
  for (const QPoint &c : {QPoint(2, 0), QPoint(1, 1), QPoint(0, 2), QPoint(37, 0), QPoint(38, 1),
                          QPoint(39, 2), QPoint(20, 0), QPoint(0, 15), QPoint(39, 15),
                          QPoint(20, 29), QPoint(2, 29), QPoint(39, 27)}) {
    EXPECT_TRUE(m.contains(c)) << c.x() << "," << c.y();
  }
  // symmetric: mirrored in both directions
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 40; ++x) {
      EXPECT_EQ(m.contains(QPoint(x, y)), m.contains(QPoint(39 - x, y)));
      EXPECT_EQ(m.contains(QPoint(x, y)), m.contains(QPoint(x, 29 - y)));
    }
  }
}

TEST(WindowKit, PathTests) {
  QTemporaryDir dir;
  const QString ficheiro = dir.filePath("a.txt");
  QFile f(ficheiro);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("x");
  f.close();
  // With pasta set only a folder counts; without it a file or a folder does. An empty text and a
  // name holding a null character exist as neither.
  const struct {
    QString caminho;
    bool pasta;
    bool existe;
  } casos[] = {
      {dir.path(), true, true},
      {dir.path(), false, true},
      {ficheiro, false, true},
      {ficheiro, true, false},
      {dir.filePath("nada"), false, false},
      {dir.filePath("nada"), true, false},
      {QString(), false, false},
      {QString(), true, false},
      {QStringLiteral("bad\u0000name"), false, false},
  };
  for (const auto &c : casos) {
    EXPECT_EQ(Existe_Caminho(c.caminho, c.pasta), c.existe) << c.caminho.toStdString() << c.pasta;
  }
}

TEST(WindowKit, FileDateOfOrdinaryFilesOnly) {
  QTemporaryDir dir;
  auto criar = [&](const QString &nome, const QDateTime &quando) {
    QFile f(dir.filePath(nome));
    // EXPECT rather than ASSERT, because ASSERT returns without a value and so cannot be used in a
    // lambda that returns a path.
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    // Flushed before the time is set, because data written later would renew the modification
    // time.
    f.flush();
    EXPECT_TRUE(f.setFileTime(quando, QFileDevice::FileModificationTime));
    f.close();
    return dir.filePath(nome);
  };
  const QDateTime tarde(QDate(2024, 3, 9), QTime(14, 5, 7));
  const QDateTime meia_noite(QDate(2024, 3, 9), QTime(0, 0));
  const QString comHora = Data_do_Ficheiro(criar("tarde.bin", tarde));
  const QString semHora = Data_do_Ficheiro(criar("noite.bin", meia_noite));
  // Built with the same locale, so the comparison holds whatever the machine's date format is.
  const QString data = QLocale().toString(QDate(2024, 3, 9), QLocale::ShortFormat);
  // Midnight drops the time and leaves the date alone.
  EXPECT_EQ(semHora, data);
  EXPECT_TRUE(comHora.startsWith(data + ' ')) << comHora.toStdString();
  // Minutes and seconds alone are looked for, since the hour 14 may be shown as 2 on a 12-hour
  // clock.
  EXPECT_TRUE(comHora.contains("05")) << comHora.toStdString();
  EXPECT_TRUE(comHora.contains("07")) << comHora.toStdString();

  // A hidden file gives the error word just as a folder, a missing file or an empty path does.
  EXPECT_EQ(Data_do_Ficheiro(criar(".oculto", tarde)), "ERRO");
  EXPECT_EQ(Data_do_Ficheiro(dir.path()), "ERRO");
  EXPECT_EQ(Data_do_Ficheiro(dir.filePath("nada.bin")), "ERRO");
  EXPECT_EQ(Data_do_Ficheiro(QString()), "ERRO");
}

} // namespace
