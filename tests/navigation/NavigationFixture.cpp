/*
 * Builds a skinned, laid-out main window before a test and takes it down afterwards, with helpers
 * that put menu items, grid rows and playlists in place. SetUp routes message boxes into the
 * messages list, which TearDown expects to find empty, so a test that provokes a box has to clear
 * the list itself. addPlaylists writes one file per name through writePlaylistFile, which fills
 * its grid with fillRows. Some tests also call SetUp and TearDown themselves once per case, so
 * both have to work repeatedly on one fixture object.
 */
#include "navigation/NavigationFixture.h"

#include "core/Form_Skin.h"
#include "core/Module_Geral.h"
#include "core/clsFlexSettings.h"
#include "library/LibraryFile.h"
#include "library/LibraryGrids.h"
#include "support/WindowTestHelpers.h"

void NavigationTest::SetUp() {
  Module_Geral::Ficheiro_Propriedades = folder.settings();
  // Messages are kept, not shown: a test reads them in messages.
  messages.clear();
  // The handler captures this fixture, so it must not outlive it; TearDown replaces it with an
  // empty one.
  Module_Geral::replaceMessageBox(
      [this](const QString &kind, const QString &text) { messages << kind + ": " + text; });
  // On a second SetUp without a TearDown between, the new window is built before the assignment
  // destroys the old one, so both exist for a moment.
  w = std::make_unique<Form_Principal>();
  // The library of the program folder, as the start-up opens it.
  LibraryFile::open(w->Cnn_Biblioteca);
  w->resize(1370, 746);
  w->Prefixo_Topico = LibraryGrids::topicPrefix();
  w->Desenhar_Formulario();

  // The skin step colours the first element of every menu array.
  w->Carregar_Skin();

  // The start-up's menu steps.
  fillMenuLists(menuLists());
  w->Carregar_Menu_Ficheiro();
  w->Carregar_Menu_Editar();
  w->Carregar_Menu_Ver();
  w->Carregar_Menu_Controlos();
  w->Carregar_Menu_Ferramentas();
  w->Carregar_Menu_Ajuda();
  w->Ajustar_Menus();
}

void NavigationTest::TearDown() {
  // No step failed with an error box the test did not look for.
  EXPECT_EQ(messages, QStringList());
  messages.clear();
  // The handler is still in place here, so a box shown while the window is destroyed lands in
  // messages, not on screen. When a test has already run TearDown itself, w is empty and reset
  // does nothing.
  w.reset();
  Module_Geral::replaceMessageBox({});
  WindowTest::settle();
}

QList<QStringList> NavigationTest::menuLists(const QString &suffix) {
  const QString b(6, u' ');
  auto items = [&](std::initializer_list<const char *> texts) {
    QStringList l;
    for (const char *t : texts) {
      // Separators stay a bare "-" with neither blanks nor suffix; with the suffix "X", "Play"
      // becomes six blanks and "PlayX".
      l << (QLatin1String(t) == QLatin1String("-") ? QStringLiteral("-")
                                                   : b + QLatin1String(t) + suffix);
    }
    return l;
  };
  return {
      items({"New library", "Update library", "-", "Add media", "New playlist", "Save playlist",
             "-", "Open file location", "-", "Close"}),
      items({"Add to playlist", "Remove from library", "-", "Copy address", "-", "Clear playlist"}),
      items({"Compact mode", "-", "Cover", "Playlist", "-", "Simple", "Advanced search",
             "Album art", "-", "Video screen"}),
      items({"Play", "Previous track", "Next track", "-", "Mute"}),
      items({"Properties", "Tag editor", "Media manager", "-", "Options"}),
      items({"Official website", "Technical support", "-", "Check for updates", "-", "About"}),
  };
}

void NavigationTest::fillMenuLists(const QList<QStringList> &lists) {
  // The list must hold at least six entries, one per menu, as lists[k] is read without a size
  // check.
  for (int k = 0; k < 6; ++k) {
    ListBox *l = w->List_Menu(k);
    l->Clear();
    for (const QString &entry : lists[k]) {
      l->AddItem(entry);
    }
  }
}

void NavigationTest::fillRows(FlexGrid *grid, int rows, int columns) {
  grid->setCols(columns);
  // One row more than asked for, as row 0 is the header, whose texts are left alone: 2 rows and 3
  // columns give three grid rows, with texts from r1c0 to r2c2.
  grid->setRows(rows + 1);
  for (int r = 1; r <= rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      grid->setTextMatrix(r, c, QStringLiteral("r%1c%2").arg(r).arg(c));
    }
  }
  // With no data rows the header, row 0, becomes the current row.
  grid->setRow(rows >= 1 ? 1 : 0);
}

void NavigationTest::writePlaylistFile(const QString &name) {
  FlexGrid grid;
  fillRows(&grid, 1);
  grid.setTextMatrix(1, 0, folder.file("Music/" + name + ".mp3"));
  grid.setTextMatrix(1, 1, name);
  // Column 8 exists because fillRows makes ten columns by default.
  grid.setTextMatrix(0, 8, QStringLiteral("Rating"));
  clsFlexSettings file;
  file.setFlexGrid(&grid);
  // A failed assertion returns from this function only; addPlaylists still goes on to add the
  // sidebar entry.
  ASSERT_TRUE(
      file.SaveSettings(folder.file("Library/Playlist/" + name + ".ini"), true, true, true, true));
}

void NavigationTest::addPlaylists(const QStringList &names, int first) {
  const int h = Form_Skin::instance()->pictureSize("Bar_View_Cover").height();
  QWidget *body = w->Frame_Separador_Barra_Lateral(2);
  // i is the entry's index in the control arrays and i - first its place in names: with first 29,
  // the first name goes to entry 29.
  for (int i = first; i < first + names.size(); ++i) {
    const QString &name = names[i - first];
    writePlaylistFile(name);
    Image *shape = w->Shape_Topico_Lista.Load(i, body);
    Image *icon = w->Icon_Topico_Lista.Load(i, body);
    Label *caption = w->Label_Topico_Lista.Load(i, body);
    shape->setGeometry(0, i * h, w->Shape_Topico_Lista(0)->width(), h);
    shape->hide();
    icon->setGeometry(16, i * h + 2, w->Icon_Topico_Lista(0)->width(),
                      w->Icon_Topico_Lista(0)->height());
    icon->show();
    caption->setGeometry(0, i * h + 3, body->width(), w->Label_Topico_Lista(0)->height());
    caption->setCaption(LibraryGrids::playlistCaption(name + ".ini"));
    caption->show();
    // The caption spans the full width from x 0, so it overlaps the icon and has to be on top of
    // it.
    caption->raise();
  }
  if (!names.isEmpty()) {
    // Leaves one spare row below the last entry: two names from 0 give 3 * h, one name added at 29
    // gives 31 * h.
    body->resize(body->width(), (first + names.size() + 1) * h);
  }
}

void NavigationTest::clearCentre() {
  for (FlexGrid *g :
       {w->Grelha_Musica, w->Grelha_Filmes, w->Grelha_Radio, w->Grelha_Listas, w->Grelha_Loja,
        w->Grelha_Minha_Musica, w->Grelha_Recentes, w->Grelha_Favoritos, w->Grelha_Contactos,
        w->Grelha_Comunidade, w->Grelha_Amigos, w->Grelha_Mensagens, w->Grelha_Eventos,
        w->Grelha_Ficheiros}) {
    g->hide();
  }
  for (QWidget *p : std::initializer_list<QWidget *>{
           w->Frame_Programas, w->Frame_Perfil, w->Frame_My_Drive, w->Frame_Music_Link,
           w->Barra_Drive, w->Botao_Legendas, w->Barra_Botoes_Musica, w->Barra_Lateral,
           w->Frame_Album, w->Barra_Playlist, w->Frame_Wmp}) {
    p->hide();
  }
  for (int k = w->Label_Botao.LBound(); k <= w->Label_Botao.UBound(); ++k) {
    w->Label_Botao(k)->hide();
  }
  for (int i = 0; i <= 14; ++i) {
    w->Botao_Barra_Drive(i)->hide();
    // An index without a label gives null and is skipped.
    if (Label *l = w->Label_Barra_Drive(i)) {
      l->hide();
    }
  }
  for (int k = 0; k < 5; ++k) {
    w->Estrela(k)->hide();
  }
  for (int k = 0; k < 3; ++k) {
    w->Icon_Visao(k)->hide();
  }
}

QColor NavigationTest::skinColour(const char *name) {
  return Form_Skin::instance()->color(QLatin1String(name));
}

QImage NavigationTest::skinImage(const char *name) {
  return Form_Skin::instance()->picture(QLatin1String(name)).toImage();
}
