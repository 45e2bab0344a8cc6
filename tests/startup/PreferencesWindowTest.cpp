/*
 * Tests the preferences window as a user meets it: layout, skin, texts, options, pages, buttons,
 * language list, keyboard and file choosers. The fixture unloads any earlier window and writes a
 * new settings file, and the window reads that file when instance() first creates it, so a test's
 * own files must be in place before then. Control changes are live at once, while the file changes
 * on Ok, or on Apply from the language and skin pages. Tests that loop over cases call SetUp()
 * again to start afresh. Modal dialogs are answered by timers set before the dialog opens.
 */
#include "core/Form_Skin.h"
#include "core/Module_Geral.h"
#include "core/Module_INI.h"
#include "core/QtLanguage.h"
#include "shell/Form_Principal.h"
#include "startup/Form_Preferencias.h"
#include "support/GlyphRows.h"
#include "support/TempProgramFolder.h"
#include "support/WindowTestHelpers.h"

#include "platform/forms/LineFit.h"
#include "platform/text/Windows1252.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

#include <functional>

namespace {

using WindowTest::click;
using WindowTest::hover;
using WindowTest::key;

// Pixmaps have no comparison of their own, so both are turned into images and compared by content
// with the skin's picture of that name.
bool mostra(PictureBox *p, const char *imagem) {
  return p->Picture().toImage() == Form_Skin::instance()->picture(imagem).toImage();
}

// A fresh run: no preferences window yet, the shipped language files and a
// settings file of the test's own.
class Preferences : public ::testing::Test {
protected:
  // Written so that it can run more than once in a test: it removes the window of the round
  // before, then puts the English settings back.
  void SetUp() override {
    if (Form_Preferencias::exists()) {
      Form_Preferencias::instance()->Unload();
      // Unload() leaves the object for a later deletion; without this the old window and its
      // values could still be there at the next instance().
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Comes before any instance(), which loads from this path.
    Module_Geral::Ficheiro_Propriedades = folder.settings();
    settings("[Settings]\r\nLanguage=English\r\n");
  }
  void TearDown() override {
    if (Form_Preferencias::exists()) {
      // Hidden, not unloaded: the SetUp() of the next test takes care of that.
      Form_Preferencias::instance()->Hide();
    }
    // The translation of Qt's texts is held by the whole process, and some tests leave it in
    // Portuguese.
    Module_Geral::loadQtLanguage("English");
  }
  // Replaces the whole file. A window that already exists does not see it, so this has to precede
  // instance().
  void settings(const QString &text) {
    folder.write("Options/Properties.ini", Windows1252::encode(text));
  }
  // Looks at the file and not at the window; an absent key gives "".
  QString read(const char *section, const char *key) {
    return Module_INI::Ler_INI(section, key, folder.settings());
  }
  // Shows the window as the active one, without a modal loop.
  Form_Preferencias *mostrar() {
    auto *p = Form_Preferencias::instance();
    p->Show();
    // Focus and outlines need an active window, and the events have to run before a test asks for
    // them. May be called again to show the same window.
    QApplication::setActiveWindow(p);
    QApplication::processEvents();
    return p;
  }
  // Setting the row from code is followed by the handler itself, which switches the page as a
  // click on the row would.
  void pagina(Form_Preferencias *p, int linha) {
    p->Lista_Opcoes->setRow(linha);
    p->Lista_Opcoes_Click();
  }

  // This folder comes with the shipped language files, which the tests with literal captions rely
  // on.
  TempProgramFolder folder{true};
};

// ---- Skin and layout ----

TEST_F(Preferences, LayoutAtTheDesignedSizeAndStable) {
  auto *p = Form_Preferencias::instance();
  // Run twice, before the window is ever shown and after it has been shown again and laid out by
  // hand, so that an offset that adds up with each layout is caught.
  auto medidas = [p] {
    EXPECT_EQ(p->size(), QSize(546, 572));
    EXPECT_EQ(p->Frame_Centro->geometry(), QRect(1, 24, 543, 505));
    // The centre ends at 24 + 505 = 529 and the button bar begins at 530; the bar's 41 end at 571,
    // one short of the height of 572.
    EXPECT_EQ(p->Frame_Botoes->geometry(), QRect(1, 530, 544, 41));
    EXPECT_EQ(p->Shape_Contorno->geometry(), QRect(0, 0, 546, 572));
    EXPECT_EQ(p->Barra_ControlBox->geometry(), QRect(0, 0, 546, 24));
    // Its right edge stays 6 from the window's: 546 - 12 - 6 = 528.
    EXPECT_EQ(p->Botao_Fechar->geometry(), QRect(546 - 12 - 6, 5, 12, 13));
    EXPECT_EQ(p->Label_Titulo->x(), 10);
    EXPECT_TRUE(p->Shape_Centro->isHidden());
    // buttons 96 x 26, right-aligned in a 544-wide bar, each its top offset apart
    EXPECT_EQ(p->Botao_Cancelar->geometry(), QRect(544 - 96 - 7, 7, 96, 26));
    // Each button is placed from the left edge of the one to its right: 544 - 96 - 7 = 441, then
    // 338, then 235.
    EXPECT_EQ(p->Botao_Ok->geometry(), QRect(441 - 96 - 7, 7, 96, 26));
    EXPECT_EQ(p->Botao_Actualizar->geometry(), QRect(338 - 96 - 7, 7, 96, 26));
    EXPECT_EQ(p->Lista_Opcoes->geometry(), QRect(0, 0, 145, 505));
    // The dividing line stands at the right edge of the list, which is 145 wide, and the pages
    // start 16 beyond it, at 161.
    EXPECT_EQ(p->Linha_Vertical->X1(), 145);
    EXPECT_EQ(p->Linha_Vertical->Y2(), 505);
    EXPECT_EQ(p->Label_Topico_Selecionado->pos(), QPoint(161, 16));
    // The height of the heading depends on the font, so it is measured and the places below it are
    // counted from it.
    const int h = p->Label_Topico_Selecionado->height();
    EXPECT_EQ(p->Linha_Horizontal->Y1(), 16 + h + 3);
    EXPECT_EQ(p->Linha_Horizontal->X2() - p->Linha_Horizontal->X1(), 365);
    // The information bar has the same top as the pages, which is why they move down when it
    // appears.
    EXPECT_EQ(p->Shape_Info->geometry(), QRect(161, 16 + h + 26, 365, 21));
    // The four pages lie on one another in the same rectangle; which of them shows is a matter of
    // visibility alone.
    for (PictureBox *pg : {p->Frame_Geral, p->Frame_Visualizacao, p->Frame_Idioma, p->Frame_Skin}) {
      EXPECT_EQ(pg->geometry(), QRect(161, 16 + h + 26, 511, 257))
          << pg->objectName().toStdString();
    }
    // browse buttons and the arrow: equal top and right margins in their frames
    EXPECT_EQ(p->Botao_Selecionar_Pasta->geometry(), QRect(346, 6, 13, 13));
    EXPECT_EQ(p->Botao_Pesquisar->geometry(), QRect(346, 6, 13, 13));
    EXPECT_EQ(p->Seta_Lingua->geometry(), QRect(344, 2, 19, 21));
    EXPECT_EQ(p->Text_Downloads->geometry(), QRect(8, 8, 328, 10));
    EXPECT_EQ(p->Text_Wallpaper->width(), 328);
    EXPECT_EQ(p->Text_Lingua->width(), 349);
    EXPECT_EQ(p->Lista_Linguas->geometry(), QRect(0, 42, 365, 97));
    EXPECT_EQ(p->Check_Downloads->pos(), QPoint(0, 48));
    for (PictureBox *pic : {p->Pic_Downloads, p->Pic_Guardar_Lista, p->Pic_Actualizacoes,
                            p->Pic_Tray, p->Pic_Ver_Playlist, p->Pic_Ver_Capa, p->Pic_Wallpaper}) {
      EXPECT_EQ(pic->size(), QSize(13, 13));
    }
    EXPECT_EQ(p->Pic_Tray->pos(), QPoint(0, 152));
  };
  medidas();
  p->Show();
  QApplication::processEvents();
  p->Hide();
  p->Show();
  QApplication::processEvents();
  // Two layouts in a row with nothing changed between them must come to the same places.
  p->Desenhar_Formulario();
  p->Desenhar_Formulario();
  medidas();
}

TEST_F(Preferences, OpensInTheMiddleOfTheWorkAreaAndStaysWhereMoved) {
  auto *p = mostrar();
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  // The sum of both distances may be 2, which leaves room for halves lost when odd sizes are
  // centred.
  EXPECT_LE((p->geometry().center() - area.center()).manhattanLength(), 2);
  p->Hide();
  // Moved while hidden: showing the window again must keep this place and not centre it anew.
  p->move(area.topLeft() + QPoint(30, 40));
  mostrar();
  EXPECT_EQ(p->pos(), area.topLeft() + QPoint(30, 40));
}

TEST_F(Preferences, MinimisedWindowIsNotLaidOut) {
  auto *p = mostrar();
  p->setWindowState(Form::Minimized);
  QApplication::processEvents();
  // Not each platform carries out the request, and without a minimised window there is nothing to
  // test.
  if (p->WindowState() != Form::Minimized) {
    GTEST_SKIP() << "the platform does not minimise";
  }
  const QRect centro = p->Frame_Centro->geometry();
  // A size the layout would never give. If it is still there afterwards, the layout left the
  // minimised window alone.
  p->Frame_Centro->resize(500, 400);
  p->Desenhar_Formulario();
  EXPECT_EQ(p->Frame_Centro->size(), QSize(500, 400));
  p->setWindowState(Form::Normal);
  // The size is put back by hand, as no layout has done it.
  p->Frame_Centro->resize(centro.size());
}

TEST_F(Preferences, SkinColoursAndPictures) {
  auto *p = Form_Preferencias::instance();
  Form_Skin *s = Form_Skin::instance();
  EXPECT_EQ(p->Frame_Geral->BackColor(), s->color("Cor_do_Fundo_dos_Formularios"));
  EXPECT_EQ(p->Shape_Contorno->BorderColor(), s->color("Cor_Form_BorderColor"));
  EXPECT_EQ(p->Label_Titulo->ForeColor(), s->color("Cor_Label_Barra_Titulo"));
  EXPECT_TRUE(mostra(p->Botao_Ok, "Pic_Button"));
  EXPECT_EQ(p->Label_Ok->ForeColor(), s->color("Cor_da_Letra_do_Botao"));
  EXPECT_EQ(p->Contorno_Lingua->BorderColor(), s->color("Cor_Contorno_Caixas"));
  EXPECT_TRUE(mostra(p->Botao_Pesquisar, "Botao_Pesquisar"));
  EXPECT_EQ(p->Seta_Lingua->Picture().toImage(), s->picture("Seta_Combo").toImage());
  // The grid's colour is turned into a screen colour before it is compared with the skin's.
  EXPECT_EQ(p->Label_Topico_Selecionado->ForeColor(), s->color("Cor_Line_Border_Frames"));
  EXPECT_EQ(p->Lista_Opcoes->screenColor(p->Lista_Opcoes->BackColorSel()),
            s->color("Cor_Grid_BackColorSel"));
  // the information bar keeps colours of its own
  EXPECT_EQ(p->Shape_Info->FillColor(), QColor(215, 231, 240));
  EXPECT_EQ(p->Shape_Info->BorderColor(), QColor(38, 123, 182));
  // the options list's header row and column take no room
  EXPECT_EQ(p->Lista_Opcoes->RowHeight(0), 0);
  EXPECT_EQ(p->Lista_Opcoes->ColWidth(0), 0);
  // The header row and one row for each of the four pages, which is why the pages count from 1.
  EXPECT_EQ(p->Lista_Opcoes->Rows(), 5);
}

// ---- Texts ----

TEST_F(Preferences, TextsComeFromThePreferencesSection) {
  // Each key gets its own name in angle brackets as its text, so a control that reads the wrong
  // key shows which one it took.
  QString lng = "[Preferences]\r\n";
  const char *chaves[] = {"Title",
                          "Button_Close",
                          "Button_Update",
                          "Button_Ok",
                          "Button_Cancel",
                          "Label_Main",
                          "Label_Preview",
                          "Label_Language",
                          "Label_Skin",
                          "Label_Downloads",
                          "Check_Save_Playlist",
                          "Check_View_Playlist",
                          "Check_View_Cover",
                          "Check_Language_Program",
                          "Label_Info",
                          "Label_Close",
                          "Check_Updated",
                          "Check_Tray",
                          "Label_Wallpaper",
                          "Check_Wallpaper",
                          "Button_Find",
                          "Button_Select_Folder"};
  for (const char *k : chaves) {
    lng += QString(k) + "=<" + k + ">\r\n";
  }
  // Both files must be written before instance(), or the window would load in English.
  folder.write("Languages/Teste.lng", Windows1252::encode(lng));
  settings("[Settings]\r\nLanguage=Teste\r\n");
  auto *p = Form_Preferencias::instance();
  EXPECT_EQ(Module_Geral::Ficheiro_Idioma, folder.file("Languages/Teste.lng"));
  auto t = [](const char *k) { return QString("<%1>").arg(k); };
  // What each control shows against the key it must come from. The last two are fixed texts that
  // the language file does not change.
  const QList<QPair<QString, QString>> casos = {
      {p->Label_Titulo->Caption(), t("Title")},
      {p->Botao_Fechar->ToolTipText(), t("Button_Close")},
      {p->Label_Actualizar->Caption(), t("Button_Update")},
      {p->Label_Ok->Caption(), t("Button_Ok")},
      {p->Label_Cancelar->Caption(), t("Button_Cancel")},
      {p->Lista_Opcoes->TextMatrix(1, 1), t("Label_Main")},
      {p->Lista_Opcoes->TextMatrix(2, 1), t("Label_Preview")},
      {p->Lista_Opcoes->TextMatrix(3, 1), t("Label_Language")},
      {p->Lista_Opcoes->TextMatrix(4, 1), t("Label_Skin")},
      {p->Label_Downloads->Caption(), t("Label_Downloads")},
      {p->Check_Guardar_Lista->Caption(), t("Check_Save_Playlist")},
      {p->Check_Ver_Playlist->Caption(), t("Check_View_Playlist")},
      {p->Check_Ver_Capa->Caption(), t("Check_View_Cover")},
      {p->Label_Idioma_Programa->Caption(), t("Check_Language_Program")},
      {p->Label_Info->Caption(), t("Label_Info")},
      {p->Label_Close->ToolTipText(), t("Label_Close")},
      {p->Check_Actualizacoes->Caption(), t("Check_Updated")},
      {p->Check_Tray->Caption(), t("Check_Tray")},
      {p->Label_Wallpaper->Caption(), t("Label_Wallpaper")},
      {p->Check_Wallpaper->Caption(), t("Check_Wallpaper")},
      {p->Botao_Pesquisar->ToolTipText(), t("Button_Find")},
      {p->Botao_Selecionar_Pasta->ToolTipText(), t("Button_Select_Folder")},
      {p->Label_Topico_Selecionado->Caption(), t("Label_Main")},
      {p->Check_Downloads->Caption(), "Pasta predefinida pelo programa"},
      {p->Label_Close->Caption(), "x"},
  };
  for (const auto &[got, want] : casos) {
    EXPECT_EQ(got, want);
  }
  // The heading follows the selected row, so it has to change from the first page's name to the
  // fourth's.
  pagina(p, 4);
  EXPECT_EQ(p->Label_Topico_Selecionado->Caption(), t("Label_Skin"));
}

TEST_F(Preferences, ShippedLanguagesBothFillTheWindow) {
  for (const QString &lingua : {QString("English"), QString::fromUtf8("Português")}) {
    // The window of the round before must go. SetUp() also writes the English settings, so the
    // file of this language comes after it.
    SetUp();
    settings("[Settings]\r\nLanguage=" + lingua + "\r\n");
    auto *p = Form_Preferencias::instance();
    EXPECT_EQ(p->Text_Lingua->Text(), lingua);
    EXPECT_FALSE(p->Label_Titulo->Caption().isEmpty());
    EXPECT_FALSE(p->Check_Tray->Caption().isEmpty());
    // The same Portuguese caption in both languages, since no key is read for it.
    EXPECT_EQ(p->Check_Downloads->Caption(), "Pasta predefinida pelo programa");
  }
}

// ---- Options ----

struct Opcao {
  // Becomes the last part of the test's name, so it must be unique and made of letters, digits and
  // underscores.
  const char *nome;
  const char *seccao;
  // The key in the file, which often differs from the name of the box: Check_Ver_Capa is kept as
  // Frame_Cover.
  const char *chave;
  // Pointers to members, not to controls: the table is built before any window exists and serves
  // each new one.
  CheckBox *Form_Preferencias::*caixa;
  PictureBox *Form_Preferencias::*imagem;
};

// One entry for each option with a box and a picture. An option added to the window gets the whole
// round trip tested by adding it here.
const Opcao Opcoes[] = {
    {"Downloads", "Preferences", "Check_Downloads", &Form_Preferencias::Check_Downloads,
     &Form_Preferencias::Pic_Downloads},
    {"GuardarLista", "Preferences", "Check_Save_Playlist", &Form_Preferencias::Check_Guardar_Lista,
     &Form_Preferencias::Pic_Guardar_Lista},
    {"Actualizacoes", "Preferences", "Check_Updates", &Form_Preferencias::Check_Actualizacoes,
     &Form_Preferencias::Pic_Actualizacoes},
    {"Tray", "Preferences", "Check_Tray", &Form_Preferencias::Check_Tray,
     &Form_Preferencias::Pic_Tray},
    {"VerPlaylist", "Visualization", "Frame_Playlist", &Form_Preferencias::Check_Ver_Playlist,
     &Form_Preferencias::Pic_Ver_Playlist},
    {"VerCapa", "Visualization", "Frame_Cover", &Form_Preferencias::Check_Ver_Capa,
     &Form_Preferencias::Pic_Ver_Capa},
    {"Wallpaper", "Preferences", "Check_Wallpaper", &Form_Preferencias::Check_Wallpaper,
     &Form_Preferencias::Pic_Wallpaper},
};

// Takes the settings folder and helpers from Preferences and the option under test from the table.
class Options : public Preferences, public ::testing::WithParamInterface<Opcao> {};

// Follows one option all the way round: from the file to the box and its picture, then from a
// click or another window back to the file.
TEST_P(Options, KeyCheckboxPictureAndBack) {
  const Opcao &o = GetParam();
  // Just the one option is set, in its own section, so a box wired to another key would stay at 0.
  settings(QString("[Settings]\r\nLanguage=English\r\n[%1]\r\n%2=1\r\n").arg(o.seccao, o.chave));
  auto *p = Form_Preferencias::instance();
  CheckBox *caixa = p->*o.caixa;
  PictureBox *imagem = p->*o.imagem;
  EXPECT_EQ(caixa->Value(), 1);
  EXPECT_TRUE(mostra(imagem, "Check_Over"));

  // a click on the picture toggles the box; the settings file waits for Salvar_Valores
  click(imagem);
  EXPECT_EQ(caixa->Value(), 0);
  EXPECT_TRUE(mostra(imagem, "Check_Normal"));
  // The box is already 0 here while the file still has the old 1.
  EXPECT_EQ(read(o.seccao, o.chave), "1");
  p->Salvar_Valores();
  EXPECT_EQ(read(o.seccao, o.chave), "0");

  // another window setting the box: the picture follows
  caixa->setValue(1);
  EXPECT_TRUE(mostra(imagem, "Check_Over"));
  p->Salvar_Valores();
  EXPECT_EQ(read(o.seccao, o.chave), "1");
}

// Names the cases after the options, as in EachOption/Options.KeyCheckboxPictureAndBack/Tray,
// where plain numbers would stand otherwise.
INSTANTIATE_TEST_SUITE_P(EachOption, Options, ::testing::ValuesIn(Opcoes),
                         [](const auto &info) { return std::string(info.param.nome); });

TEST_F(Preferences, OptionsSwitchTheirFields) {
  auto *p = Form_Preferencias::instance();
  EXPECT_TRUE(p->Text_Downloads->isEnabled());
  // Ticking the default folder locks the path box, while the browse button beside it stays usable.
  p->Check_Downloads->setValue(1);
  EXPECT_FALSE(p->Text_Downloads->isEnabled());
  EXPECT_TRUE(p->Botao_Selecionar_Pasta->isEnabled());
  p->Check_Downloads->setValue(0);
  EXPECT_TRUE(p->Text_Downloads->isEnabled());

  // The other way round from downloads: here the tick unlocks both the path and its browse button.
  EXPECT_FALSE(p->Text_Wallpaper->isEnabled());
  EXPECT_FALSE(p->Botao_Pesquisar->isEnabled());
  click(p->Pic_Wallpaper);
  EXPECT_TRUE(p->Text_Wallpaper->isEnabled());
  EXPECT_TRUE(p->Botao_Pesquisar->isEnabled());
}

// ---- Pages, Apply, Ok, Cancel ----

TEST_F(Preferences, PagesFollowTheOptionsList) {
  auto *p = mostrar();
  EXPECT_EQ(p->Lista_Opcoes->Row(), 1);
  EXPECT_TRUE(p->Frame_Geral->isVisible());
  // Page 1 is shown on opening, so it comes last; otherwise its click would change nothing and
  // prove nothing.
  const QList<QPair<int, PictureBox *>> paginas = {
      {2, p->Frame_Visualizacao}, {3, p->Frame_Idioma}, {4, p->Frame_Skin}, {1, p->Frame_Geral}};
  for (const auto &[linha, frame] : paginas) {
    // A real click in the middle of the cell. The grid receives its mouse events on the viewport,
    // and cellRect() is in the viewport's coordinates.
    click(p->Lista_Opcoes->viewport(), p->Lista_Opcoes->cellRect(linha, 1).center() - QPoint(0, 0));
    EXPECT_EQ(p->Lista_Opcoes->Row(), linha);
    for (PictureBox *f : {p->Frame_Geral, p->Frame_Visualizacao, p->Frame_Idioma, p->Frame_Skin}) {
      // Exactly one page may show; a page left visible would lie over or under the new one.
      EXPECT_EQ(f->isVisible(), f == frame) << f->objectName().toStdString();
    }
    EXPECT_EQ(p->Label_Topico_Selecionado->Caption(), p->Lista_Opcoes->TextMatrix(linha, 1));
  }
  // changing the page closes the language list
  pagina(p, 3);
  p->Seta_Lingua_Click();
  EXPECT_TRUE(p->Lista_Linguas->isVisible());
  pagina(p, 2);
  EXPECT_TRUE(p->Lista_Linguas->isHidden());
}

TEST_F(Preferences, ApplyOnGeneralAndViewShowsTheBarOnceAndWritesNothing) {
  for (int linha : {1, 2}) {
    SetUp();
    auto *p = mostrar();
    pagina(p, linha);
    // A change that is not yet saved, so that an Apply which wrote the options would alter the
    // file.
    p->Check_Tray->setValue(1);
    const QByteArray antes = folder.read("Options/Properties.ini");
    const QRect pagina0 = p->Frame_Geral->geometry();

    p->Botao_Actualizar_Click();
    EXPECT_TRUE(p->infoBarVisible());
    EXPECT_TRUE(p->Label_Info->isVisible());
    EXPECT_TRUE(p->Label_Close->isVisible());
    // The top goes down by the bar's 21 and a gap of 16, and the bottom stays: the pages shrink
    // from 257 to 220 high.
    const QRect abaixo = pagina0.adjusted(0, 21 + 16, 0, 0);
    EXPECT_EQ(p->Frame_Geral->geometry(), abaixo);
    EXPECT_EQ(p->Frame_Visualizacao->geometry(), abaixo);
    EXPECT_EQ(p->Frame_Skin->geometry(), abaixo);
    // The caption works like the button under it. The bar is already open, so the pages must not
    // go down by another 37.
    click(p->Label_Actualizar);
    EXPECT_EQ(p->Frame_Geral->geometry(), abaixo) << "a second Apply moves nothing";
    p->Desenhar_Formulario();
    EXPECT_EQ(p->Frame_Idioma->geometry(), abaixo) << "the layout keeps the pages under the bar";
    EXPECT_EQ(folder.read("Options/Properties.ini"), antes);

    // the bar's close mark puts the pages back, once
    click(p->Label_Close);
    EXPECT_FALSE(p->infoBarVisible());
    EXPECT_EQ(p->Frame_Geral->geometry(), pagina0);
    // A second close finds no bar, and must not lift the pages above their first place.
    p->Label_Close_Click();
    EXPECT_EQ(p->Frame_Visualizacao->geometry(), pagina0);
  }
}

TEST_F(Preferences, OkKeepsTheOptionsCancelAndCloseDoNot) {
  struct Saida {
    const char *nome;
    // What the user does to leave; it gets the window of its own round, which does not exist when
    // the table is built.
    std::function<void(Form_Preferencias *)> sair;
    // Whether this way out saves the options.
    bool grava;
  };
  const Saida saidas[] = {
      {"Ok button", [](Form_Preferencias *p) { click(p->Botao_Ok); }, true},
      {"Ok caption", [](Form_Preferencias *p) { click(p->Label_Ok); }, true},
      {"Cancel button", [](Form_Preferencias *p) { click(p->Botao_Cancelar); }, false},
      {"Cancel caption", [](Form_Preferencias *p) { click(p->Label_Cancelar); }, false},
      {"close image", [](Form_Preferencias *p) { click(p->Botao_Fechar); }, false},
      {"Esc", [](Form_Preferencias *p) { key(p->Check_Tray, Qt::Key_Escape); }, false},
      {"Esc in a text box",
       [](Form_Preferencias *p) { key(p->Text_Downloads->editor(), Qt::Key_Escape); }, false},
  };
  for (const Saida &s : saidas) {
    SCOPED_TRACE(s.nome);
    SetUp();
    auto *p = mostrar();
    const QRect pagina0 = p->Frame_Geral->geometry();
    // Opens the bar, so that each way out is also seen to close it. Apply on this page writes
    // nothing, so a saved value can come from the way out alone.
    p->Botao_Actualizar_Click();
    p->Check_Guardar_Lista->setValue(1);
    p->Text_Downloads->setText("/music/in/");
    s.sair(p);
    EXPECT_FALSE(p->isVisible());
    EXPECT_FALSE(p->infoBarVisible());
    EXPECT_EQ(p->Frame_Geral->geometry(), pagina0);
    // The new settings file has no such key, so a way out that saves nothing leaves it empty and
    // not "0".
    EXPECT_EQ(read("Preferences", "Check_Save_Playlist"), s.grava ? "1" : "");
    EXPECT_EQ(read("Preferences", "Path_Downloads"), s.grava ? "/music/in/" : "");
    // nothing is undone: the option stays live, in the same window
    EXPECT_EQ(Form_Preferencias::instance(), p);
    EXPECT_EQ(p->Check_Guardar_Lista->Value(), 1);
  }
}

TEST_F(Preferences, ModalShowReturnsWhenOkHidesTheWindow) {
  auto *p = Form_Preferencias::instance();
  // Set before the modal Show(), which does not return until the window is hidden; the click
  // arrives through the event loop that runs inside it.
  QTimer::singleShot(20, p, [p] { click(p->Botao_Ok); });
  p->Show(Form::Modal);
  EXPECT_FALSE(p->isVisible());
  // The key was absent at the start, so "0" shows that Ok saved before it hid the window.
  EXPECT_EQ(read("Preferences", "Check_Tray"), "0");
}

TEST_F(Preferences, ApplyOnTheSkinPageWritesAndShowsTheWallpaper) {
  // An unusual size to recognise the picture by. JPEG does not keep the exact colours, so the
  // tests compare the size.
  QImage img(8, 6, QImage::Format_RGB32);
  img.fill(Qt::red);
  const QString ficheiro = folder.file("wall.jpg");
  ASSERT_TRUE(img.save(ficheiro, "JPG"));
  // The main window has to exist before Apply, since its background is what Apply changes.
  auto *principal = Form_Principal::instance();
  Image *fundo = principal->Fundo_Frame_Music_Link;
  auto *p = mostrar();
  pagina(p, 4);

  p->Check_Wallpaper->setValue(1);
  p->Text_Wallpaper->setText(ficheiro);
  p->Botao_Actualizar_Click();
  // Unlike on the first two pages, Apply here writes at once.
  EXPECT_EQ(read("Preferences", "Text_Wallpaper"), ficheiro);
  EXPECT_EQ(read("Preferences", "Check_Wallpaper"), "1");
  EXPECT_FALSE(fundo->isHidden());
  EXPECT_EQ(fundo->Picture().size(), QSize(8, 6));

  // unchecked: hidden, the picture kept; an empty path is written as empty
  p->Check_Wallpaper->setValue(0);
  p->Text_Wallpaper->setText("");
  // Apply stores the empty path over the old one, whereas Salvar_Valores() leaves a stored path
  // alone when its box is empty.
  p->Botao_Actualizar_Click();
  EXPECT_EQ(read("Preferences", "Text_Wallpaper"), "");
  EXPECT_EQ(read("Preferences", "Check_Wallpaper"), "0");
  EXPECT_TRUE(fundo->isHidden());
  EXPECT_EQ(fundo->Picture().size(), QSize(8, 6));

  // a path that names no file hides it
  p->Check_Wallpaper->setValue(1);
  p->Text_Wallpaper->setText(folder.file("missing.jpg"));
  p->Botao_Actualizar_Click();
  // The box is ticked, yet with no file to show the background is hidden, as if it were not.
  EXPECT_TRUE(fundo->isHidden());
  // a file that is no picture shows the wallpaper without a picture
  folder.write("not-a-picture.jpg", "text");
  p->Text_Wallpaper->setText(folder.file("not-a-picture.jpg"));
  p->Botao_Actualizar_Click();
  // Here the file exists, and that decides whether the background shows; the failed read just
  // leaves it with a null picture.
  EXPECT_FALSE(fundo->isHidden());
  EXPECT_TRUE(fundo->Picture().isNull());
  // The main window is shared as well, and would otherwise take its wallpaper into the next test.
  principal->Unload();
}

TEST_F(Preferences, ApplyOnTheLanguagePageWritesAndRefreshes) {
  auto *p = mostrar();
  EXPECT_EQ(p->Label_Titulo->Caption(), "Options");
  pagina(p, 3);
  const QString pt = QString::fromUtf8("Português");
  // Set straight into the box; choosing from the list is tested separately.
  p->Text_Lingua->setText(pt);
  p->Botao_Actualizar_Click();
  EXPECT_EQ(read("Settings", "Language"), pt);
  EXPECT_EQ(Module_Geral::Ficheiro_Idioma, folder.file("Languages/" + pt + ".lng"));
  EXPECT_EQ(p->Label_Titulo->Caption(), QString::fromUtf8("Opções"));
  // The heading and the bar are translated along with the title, although both were filled before
  // the language changed.
  EXPECT_EQ(p->Label_Topico_Selecionado->Caption(), "Idioma");
  EXPECT_EQ(p->Label_Info->Caption(), QString::fromUtf8("As alterações foram aplicadas."));
  EXPECT_TRUE(p->infoBarVisible());
  // No waiting cursor may be left behind once the refresh is done.
  EXPECT_EQ(p->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(Preferences, ChosenLanguageIsLiveButOnlyApplyWritesIt) {
  auto *p = mostrar();
  pagina(p, 3);
  p->Seta_Lingua_Click();
  const QString pt = QString::fromUtf8("Português");
  // The row is looked up by its caption, so the test does not depend on how many languages come
  // before it. Not found stays -1 and stops at the assertion.
  int indice = -1;
  for (int i = 0; i < p->Label_Lingua.Count(); ++i) {
    if (p->Label_Lingua(i)->Caption() == pt) {
      indice = i;
    }
  }
  ASSERT_GE(indice, 0);
  click(p->Label_Lingua(indice));
  EXPECT_EQ(p->Text_Lingua->Text(), pt);
  EXPECT_TRUE(p->Lista_Linguas->isHidden());
  click(p->Botao_Cancelar);
  EXPECT_EQ(read("Settings", "Language"), "English");
  // Takes the language from the window and not from the file: the file still says English, yet the
  // texts that follow are Portuguese.
  Module_Geral::updateLanguageFile();
  EXPECT_EQ(Module_Geral::languageText("Preferences", "Title"), QString::fromUtf8("Opções"));
}

// Ok keeps the language chosen in the list as Apply does, from any page: the
// setting, this window and the main window all speak it at once, and back again.
TEST_F(Preferences, OkAppliesAndWritesTheChosenLanguage) {
  auto *principal = Form_Principal::instance();
  auto *p = mostrar();
  const QString pt = QString::fromUtf8("Português");
  const struct {
    QString language;
    // The expected title of this window and the main window's menu caption in that language.
    const char *title, *help;
  } steps[] = {{pt, "Opções", "Ajuda"}, {QStringLiteral("English"), "Options", "Help"}};
  for (const auto &step : steps) {
    SCOPED_TRACE(step.language.toStdString());
    pagina(p, 3);
    p->Seta_Lingua_Click();
    int indice = -1;
    for (int i = 0; i < p->Label_Lingua.Count(); ++i) {
      if (p->Label_Lingua(i)->Caption() == step.language) {
        indice = i;
      }
    }
    ASSERT_GE(indice, 0);
    click(p->Label_Lingua(indice));
    // Leaves the language page first, so Ok is seen to apply the choice whichever page is showing.
    pagina(p, 1);
    click(p->Botao_Ok);
    EXPECT_FALSE(p->isVisible());
    EXPECT_EQ(read("Settings", "Language"), step.language);
    EXPECT_EQ(Module_Geral::Ficheiro_Idioma, folder.file("Languages/" + step.language + ".lng"));
    EXPECT_EQ(p->Label_Titulo->Caption(), QString::fromUtf8(step.title));
    // The main window was built in the old language and has to change without being created again.
    EXPECT_EQ(principal->Label_Menu(5)->Caption(), QString::fromUtf8(step.help));
    // Ok hid the window, and the second round clicks in it again, going back to English.
    p->Show();
  }
  principal->Unload();
}

// ---- Language list ----

TEST_F(Preferences, LanguageListNamesSortedAndChosen) {
  // These are the Windows-1252 bytes of the accented letters, written directly. The e is an escape
  // too, because a plain e after \xf5 would be read as one more hex digit.
  folder.write("Languages/pt.BR.lng", "[Preferences]\r\nTitle=Op\xe7\xf5\x65s BR\r\n");
  // A file in the same folder without the .lng suffix, which must not turn up in the list.
  folder.write("Languages/readme.txt", "");
  auto *p = mostrar();
  const QStringList esperado = {"English", QString::fromUtf8("Português"), "pt.BR"};
  ASSERT_EQ(p->Label_Lingua.Count(), esperado.size());
  for (int i = 0; i < esperado.size(); ++i) {
    EXPECT_EQ(p->Label_Lingua(i)->Caption(), esperado[i]);
    // Rows are 16 high. The shade fills the width of 365, and the text starts 8 in, with 8 + 357 =
    // 365.
    EXPECT_EQ(p->Shape_Sombra_Lingua(i)->geometry(), QRect(0, i * 16, 365, 16));
    EXPECT_EQ(p->Label_Lingua(i)->geometry(), QRect(8, i * 16, 357, 16));
  }
  // entry 0 highlighted after load
  EXPECT_EQ(p->Lingua_Realcada, 0);
  EXPECT_FALSE(p->Shape_Sombra_Lingua(0)->isHidden());
  EXPECT_TRUE(p->Shape_Sombra_Lingua(1)->isHidden());

  pagina(p, 3);
  click(p->Seta_Lingua);
  EXPECT_TRUE(p->Lista_Linguas->isVisible());
  hover(p->Label_Lingua(2));
  Form_Skin *s = Form_Skin::instance();
  EXPECT_EQ(p->Lingua_Realcada, 2);
  // The row left behind loses its shade and gets its normal letters back; the highlighted one
  // takes the box's background colour for its letters.
  EXPECT_TRUE(p->Shape_Sombra_Lingua(0)->isHidden());
  EXPECT_EQ(p->Label_Lingua(0)->ForeColor(), s->color("Cor_Letra_Textbox"));
  EXPECT_TRUE(p->Shape_Sombra_Lingua(2)->isVisible());
  EXPECT_EQ(p->Label_Lingua(2)->ForeColor(), s->color("Cor_Fundo_Textbox"));

  // the margin left of a text belongs to its entry too
  const QPointF margem(2, 16 + 8);
  hover(p->Lista_Linguas, margem);
  EXPECT_EQ(p->Lingua_Realcada, 1);
  EXPECT_TRUE(p->Shape_Sombra_Lingua(2)->isHidden());
  // a name with a further dot chooses its own file
  click(p->Lista_Linguas, QPointF(2, 2 * 16 + 8));
  EXPECT_EQ(p->Text_Lingua->Text(), "pt.BR");
  p->Botao_Actualizar_Click();
  EXPECT_EQ(p->Label_Titulo->Caption(), QString::fromUtf8("Opções BR"));

  // the arrow opens and closes; a click on the text box closes
  click(p->Seta_Lingua);
  click(p->Seta_Lingua);
  EXPECT_TRUE(p->Lista_Linguas->isHidden());
  click(p->Seta_Lingua);
  click(p->Text_Lingua->editor());
  EXPECT_TRUE(p->Lista_Linguas->isHidden());
}

// Marks of an unfinished look: letters cut at the bottom, an open list without a
// border, a window border one pixel in from the right edge.
TEST_F(Preferences, LettersShowWholeAndTheListAndTheWindowHaveTheirBorders) {
  auto *p = mostrar();
  const QString texto = QString::fromUtf8("Engqpy Português");
  // The three boxes differ in width and in the page they are on, and each has to give its letters
  // the full height.
  for (TextBox *t : {p->Text_Downloads, p->Text_Lingua, p->Text_Wallpaper}) {
    SCOPED_TRACE(t->objectName().toStdString());
    t->setText(texto);
    // Counts the rows of pixels that differ from the box's own background, then compares with the
    // height the text has when nothing is cut off.
    const GlyphRows::Rows caixa =
        GlyphRows::of(GlyphRows::render(t), t->editor()->palette().color(QPalette::Base));
    EXPECT_EQ(caixa.count(), GlyphRows::wholeHeight(texto, t->editor()->font()));
  }
  for (int i = 0; i < p->Label_Lingua.Count(); ++i) {
    SCOPED_TRACE(i);
    Label *linha = p->Label_Lingua(i);
    // The skin's letters could be close to the ground; black on white makes the ink certain.
    linha->setForeColor(Qt::black);
    linha->setCaption(texto);
    // The row may use a smaller font to fit its height, so the expected count is taken with the
    // font that fitLine() returns.
    const GlyphRows::Rows tinta = GlyphRows::of(GlyphRows::render(linha, Qt::white), Qt::white);
    EXPECT_EQ(tinta.count(),
              GlyphRows::wholeHeight(texto, fitLine(linha->font(), linha->height()).font));
  }

  // The open list: a border all round, over the highlighted entry too.
  pagina(p, 3);
  // The border is painted on the open list, so the list must be on its page and open before it is
  // rendered.
  click(p->Seta_Lingua);
  ASSERT_TRUE(p->Lista_Linguas->isVisible());
  const QImage lista = GlyphRows::render(p->Lista_Linguas);
  const QColor borda = Form_Skin::instance()->color("Cor_Form_BorderColor");
  // The indices of the last column and row, not the sizes.
  const int w = lista.width() - 1, h = lista.height() - 1;
  for (int y = 0; y <= h; y += 4) {
    EXPECT_EQ(lista.pixelColor(0, y), borda) << y;
    EXPECT_EQ(lista.pixelColor(w, y), borda) << y;
  }
  for (int x = 0; x <= w; x += 4) {
    EXPECT_EQ(lista.pixelColor(x, 0), borda) << x;
    EXPECT_EQ(lista.pixelColor(x, h), borda) << x;
  }
  // Row 0 is highlighted, and 8 is halfway down it. If this had the border's colour, the checks
  // above would also pass on a list filled with it.
  EXPECT_NE(lista.pixelColor(w / 2, 8), borda) << "the highlighted entry shows inside it";

  // The window's border on both edges.
  const QImage janela = GlyphRows::render(p);
  // Begins below the title bar, which is 24 high, and stops short of the bottom.
  for (int y = 30; y < janela.height() - 10; y += 7) {
    EXPECT_EQ(janela.pixelColor(0, y), borda) << y;
    EXPECT_EQ(janela.pixelColor(janela.width() - 1, y), borda) << y;
  }
}

TEST_F(Preferences, LongLanguageListScrolls) {
  // Ten files and the two shipped languages make 12 rows; the names begin with Z so that the last
  // of them ends the list.
  for (int i = 0; i < 10; ++i) {
    folder.write(QString("Languages/Z%1.lng").arg(i), "[Preferences]\r\n");
  }
  auto *p = mostrar();
  pagina(p, 3);
  p->Seta_Lingua_Click();
  ASSERT_EQ(p->Label_Lingua.Count(), 12);
  Label *ultima = p->Label_Lingua(11);
  EXPECT_EQ(ultima->Caption(), "Z9");
  // Row 11 starts at 11 * 16 = 176, while the panel is 97 high.
  EXPECT_GT(ultima->y(), p->Lista_Linguas->height()) << "below the panel at first";
  QScrollBar *barra = p->Lista_Linguas->findChild<QScrollBar *>();
  ASSERT_NE(barra, nullptr);
  EXPECT_TRUE(barra->isVisible());
  EXPECT_LT(ultima->width(), 365) << "entries leave room for the scroll bar";

  // A wheel notch is 120 and negative turns down, so this is ten notches at once, enough to reach
  // the end.
  QWheelEvent roda(QPointF(5, 5), p->Lista_Linguas->mapToGlobal(QPointF(5, 5)), QPoint(),
                   QPoint(0, -120 * 10), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  // Sent to a label, where the pointer would be. The labels cover the list, so the turn has to get
  // from there to the scroll bar.
  QCoreApplication::sendEvent(p->Label_Lingua(0), &roda);
  EXPECT_EQ(barra->value(), barra->maximum());
  // Scrolling moves the labels themselves: the last one ends exactly at the panel's lower edge, 81
  // + 16 = 97.
  EXPECT_EQ(ultima->y() + ultima->height(), p->Lista_Linguas->height());
  click(ultima);
  EXPECT_EQ(p->Text_Lingua->Text(), "Z9");
}

TEST_F(Preferences, NoLanguageFilesLoadsWithAnEmptyList) {
  // Before mostrar(), so the window loads with no folder to list and no file to take its texts
  // from.
  QDir(folder.file("Languages")).removeRecursively();
  auto *p = mostrar();
  EXPECT_EQ(p->Label_Titulo->Caption(), "");
  pagina(p, 3);
  p->Seta_Lingua_Click();
  EXPECT_TRUE(p->Lista_Linguas->isVisible());
  // With no languages the first label is still there to ask for, but hidden, so the open list is
  // blank.
  EXPECT_TRUE(p->Label_Lingua(0)->isHidden());
  // The name comes from the settings file and stays although its language file is gone.
  EXPECT_EQ(p->Text_Lingua->Text(), "English");
}

// ---- Keyboard and focus ----

TEST_F(Preferences, ArrowsMoveBetweenButtonsWithoutWrapping) {
  auto *p = mostrar();
  p->Botao_Actualizar->setFocus();
  QApplication::processEvents();
  if (!p->Botao_Actualizar->hasFocus()) {
    // Focus depends on the platform granting it; the steps below would all fail for that reason
    // alone.
    GTEST_SKIP() << "the platform gives no focus";
  }
  EXPECT_TRUE(p->Contorno_Actualizar->isVisible());
  struct Passo {
    int tecla;
    // Where the focus must be after the key, as a member so that the table can name the button.
    PictureBox *Form_Preferencias::*destino;
  };
  // Left on the first button and Right on the last stay put, which tells stopping at the ends from
  // wrapping round.
  const Passo passos[] = {{Qt::Key_Left, &Form_Preferencias::Botao_Actualizar},
                          {Qt::Key_Right, &Form_Preferencias::Botao_Ok},
                          {Qt::Key_Right, &Form_Preferencias::Botao_Cancelar},
                          {Qt::Key_Right, &Form_Preferencias::Botao_Cancelar},
                          {Qt::Key_Left, &Form_Preferencias::Botao_Ok},
                          {Qt::Key_Left, &Form_Preferencias::Botao_Actualizar}};
  for (const Passo &passo : passos) {
    // Goes to whatever has the focus now, so each step starts from where the one before it ended.
    key(QApplication::focusWidget(), passo.tecla);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), p->*passo.destino);
  }
  EXPECT_TRUE(p->Contorno_Actualizar->isVisible());
  EXPECT_TRUE(p->Contorno_Ok->isHidden());
  EXPECT_TRUE(p->Contorno_Cancelar->isHidden());

  // the text boxes show their outlines while focused
  pagina(p, 1);
  // The outline belongs to the focus: it has to appear here and leave the button that had it.
  p->Text_Downloads->SetFocus();
  QApplication::processEvents();
  EXPECT_TRUE(p->Contorno_Downloads->isVisible());
  EXPECT_TRUE(p->Contorno_Actualizar->isHidden());

  // Enter presses the focused button
  p->Botao_Ok->setFocus();
  QApplication::processEvents();
  key(p->Botao_Ok, Qt::Key_Return);
  EXPECT_FALSE(p->isVisible());
  // Enter did what Ok does: "0" is written where the file had no key.
  EXPECT_EQ(read("Preferences", "Check_Tray"), "0");
}

TEST_F(Preferences, TitleBarAndTitleDragTheWindow) {
  auto *p = mostrar();
  for (QWidget *parte :
       {static_cast<QWidget *>(p->Barra_ControlBox), static_cast<QWidget *>(p->Label_Titulo)}) {
    // Press and release must go to the same part; the shared flag is set between them and clear
    // after.
    WindowTest::mouseDown(parte, QPointF(2, 2));
    EXPECT_TRUE(Module_Geral::Arrastar_Janela);
    WindowTest::mouseUp(parte, QPointF(2, 2));
    EXPECT_FALSE(Module_Geral::Arrastar_Janela);
  }
}

// ---- Choosers ----

// Answers the next modal file dialog: notes where it opened and its title, then
// chooses the path given (a folder dialog: the folder), or cancels when it is empty.
struct Dialogo {
  // Filled in while the dialog is open, because it is gone once the chooser returns.
  QString pasta, titulo, ficheiro_seleccionado, cancelar;
  // Tells a dialog that was answered from one that never came; the empty strings above would look
  // the same in both cases.
  bool visto = false;
};

// Returns at once and answers later, so it is called before the chooser, which blocks until the
// dialog closes. The Dialogo must live until then, as the timer keeps just its address.
void responder(Dialogo *d, const QString &escolha, int tentativas = 300) {
  QTimer::singleShot(10, [=] {
    auto *dlg = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
    if (!dlg) {
      if (tentativas > 0) {
        // The dialog may not be up yet, so it looks again every 10 ms, 300 times more, about three
        // seconds in all. After that it gives up and visto stays false.
        responder(d, escolha, tentativas - 1);
      }
      return;
    }
    d->visto = true;
    d->pasta = dlg->directory().absolutePath();
    d->titulo = dlg->windowTitle();
    // Empty when nothing is selected, where taking the first element directly would fail.
    d->ficheiro_seleccionado = dlg->selectedFiles().value(0);
    if (auto *botoes = dlg->findChild<QDialogButtonBox *>()) {
      d->cancelar = botoes->button(QDialogButtonBox::Cancel)->text();
    }
    if (escolha.isEmpty()) {
      dlg->reject();
    } else if (dlg->fileMode() == QFileDialog::Directory) {
      // the folder itself, with no name typed under it
      dlg->setDirectory(escolha);
      // The name by which Qt's own file dialog calls its edit box. Text left in it would be taken
      // as a name below the folder.
      if (auto *nome = dlg->findChild<QLineEdit *>("fileNameEdit")) {
        nome->clear();
      }
      // accept() is protected in QFileDialog but public in QDialog; the call is virtual, so the
      // file dialog's own version still runs.
      static_cast<QDialog *>(dlg)->accept();
    } else if (auto *nome = dlg->findChild<QLineEdit *>("fileNameEdit")) {
      // Typed, with the list's own selection cleared: a pick through the file model
      // races the dialog's first selection, which it makes once the folder is listed.
      dlg->setDirectory(QFileInfo(escolha).absolutePath());
      for (auto *vista : dlg->findChildren<QAbstractItemView *>()) {
        vista->clearSelection();
      }
      // The folder was set above, so the bare name is enough.
      nome->setText(QFileInfo(escolha).fileName());
      static_cast<QDialog *>(dlg)->accept();
    }
  });
}

// A chooser starts in the folder of its value, else the nearest folder above it that
// exists, else the home folder.
TEST_F(Preferences, WallpaperChooser) {
  // The contents do not matter here: the chooser hands over a path and opens no picture.
  folder.write("pics/a.jpg", "x");
  folder.write("pics/b.bmp", "x");
  const QString pics = folder.file("pics");
  auto *p = mostrar();
  pagina(p, 4);
  p->Check_Wallpaper->setValue(1);

  // an existing file: the dialog opens on it
  p->Text_Wallpaper->setText(folder.file("pics/a.jpg"));
  Dialogo d;
  // Set up first, since the next call does not return until the dialog has been answered.
  responder(&d, folder.file("pics/b.bmp"));
  p->Botao_Pesquisar_Click();
  ASSERT_TRUE(d.visto);
  EXPECT_EQ(d.pasta, pics);
  EXPECT_EQ(d.ficheiro_seleccionado, folder.file("pics/a.jpg"));
  EXPECT_EQ(p->Text_Wallpaper->Text(), folder.file("pics/b.bmp"));
  EXPECT_EQ(read("Preferences", "Text_Wallpaper"), "") << "the file waits for Apply";

  // other values, each cancelled: a cancel changes nothing
  const struct {
    // With pics/old/older missing, the search climbs to pics. For the path under the missing top
    // folder just the root is left, and the dialog then opens in the home folder instead.
    QString valor;
    QString pasta;
  } casos[] = {
      {folder.file("pics/gone.jpg"), pics},
      {folder.file("pics/old/older/gone.jpg"), pics},
      {"/corvidane-missing-folder/gone.jpg", QDir::homePath()},
      {"", QDir::homePath()},
  };
  for (const auto &c : casos) {
    SCOPED_TRACE(c.valor.toStdString());
    p->Text_Wallpaper->setText(c.valor);
    Dialogo e;
    responder(&e, "");
    p->Botao_Pesquisar_Click();
    // Checked first: without a dialog the folder would be empty and the text unchanged for the
    // wrong reason.
    ASSERT_TRUE(e.visto);
    EXPECT_EQ(e.pasta, c.pasta);
    EXPECT_EQ(p->Text_Wallpaper->Text(), c.valor);
  }
}

TEST_F(Preferences, DownloadFolderChooser) {
  QDir().mkpath(folder.file("music/dl"));
  const QString dl = folder.file("music/dl");
  auto *p = mostrar();
  const struct {
    // The values end in a slash, as the box keeps them, while the folder the dialog reports has
    // none.
    QString valor;
    QString pasta;
  } casos[] = {
      {dl + "/", dl},
      {dl + "/gone/", dl},
      {"/corvidane-missing-folder/", QDir::homePath()},
      {"", QDir::homePath()},
  };
  for (const auto &c : casos) {
    SCOPED_TRACE(c.valor.toStdString());
    p->Text_Downloads->setText(c.valor);
    Dialogo e;
    responder(&e, "");
    p->Botao_Selecionar_Pasta_Click();
    ASSERT_TRUE(e.visto);
    EXPECT_EQ(e.pasta, c.pasta);
    // The folder dialog takes its title from the same text as the wallpaper button's tool tip.
    EXPECT_EQ(e.titulo, p->Botao_Pesquisar->ToolTipText());
    EXPECT_EQ(p->Text_Downloads->Text(), c.valor) << "a cancel changes nothing";
  }

  p->Text_Downloads->setText("/old/");
  Dialogo d;
  responder(&d, dl);
  p->Botao_Selecionar_Pasta_Click();
  ASSERT_TRUE(d.visto);
  // The dialog returns the folder without a slash, and one is added before it goes into the box.
  EXPECT_EQ(p->Text_Downloads->Text(), dl + "/");
}

// Qt's own texts follow the language applied: the folder chooser's Cancel button.
TEST_F(Preferences, TheCommonDialogsSpeakTheAppliedLanguage) {
  auto *p = mostrar();
  pagina(p, 3);
  const struct {
    // Portuguese first and English second, so the test also shows the translation being taken away
    // again.
    QString lingua;
    QString cancelar;
  } casos[] = {
      {QString::fromUtf8("Português"), "Cancelar"},
      {"English", "Cancel"},
  };
  for (const auto &c : casos) {
    SCOPED_TRACE(c.lingua.toStdString());
    p->Text_Lingua->setText(c.lingua);
    // Apply on the language page is what loads Qt's translation; the dialog opened next is built
    // with it.
    p->Botao_Actualizar_Click();
    Dialogo d;
    responder(&d, "");
    p->Botao_Selecionar_Pasta_Click();
    ASSERT_TRUE(d.visto);
    // Qt may mark a shortcut letter with an ampersand, which is not part of the word.
    EXPECT_EQ(d.cancelar.remove('&'), c.cancelar);
  }
}

} // namespace
