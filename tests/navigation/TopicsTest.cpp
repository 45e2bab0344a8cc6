// The sidebar topics: each switch of the central page as a table row, the early
// stops, a playlist topic loading its file, the library header's reset and the tab
// strip's home button.
#include "navigation/NavigationFixture.h"

#include "library/Form_Actualizar_Biblioteca.h"
#include "library/LibraryGrids.h"
#include "startup/Form_Preferencias.h"
#include "support/WindowTestHelpers.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTimer>

namespace {

// Which of the pages, action labels and tabs show now.
struct Shown {
  QStringList pages;
  QList<int> actions;
  QList<int> tabs;
};

Shown shown(Form_Principal &w) {
  Shown s;
  for (QWidget *p : std::initializer_list<QWidget *>{
           w.Grelha_Musica, w.Grelha_Filmes, w.Grelha_Radio, w.Grelha_Listas, w.Frame_Music_Link,
           w.Frame_My_Drive, w.Frame_Programas, w.Barra_Playlist, w.Frame_Album, w.Botao_Legendas,
           w.Barra_Drive, w.Barra_Botoes_Musica, w.Barra_Lateral}) {
    if (!p->isHidden()) {
      s.pages << p->objectName();
    }
  }
  if (!w.Estrela(0)->isHidden()) {
    s.pages << "Estrela";
  }
  if (!w.Icon_Visao(0)->isHidden()) {
    s.pages << "Icon_Visao";
  }
  for (int k = w.Label_Botao.LBound(); k <= w.Label_Botao.UBound(); ++k) {
    if (!w.Label_Botao(k)->isHidden()) {
      s.actions << k;
    }
  }
  for (int i = 0; i <= 14; ++i) {
    if (!w.Botao_Barra_Drive(i)->isHidden()) {
      s.tabs << i;
      if (i >= 3) {
        EXPECT_FALSE(w.Label_Barra_Drive(i)->isHidden()) << i;
      }
    }
  }
  return s;
}

// The highlighted fixed topic row, -1 when none.
int highlighted(Form_Principal &w) {
  int row = -1;
  for (int r = 0; r < 6; ++r) {
    if (!w.Shape_Topico(r)->isHidden()) {
      EXPECT_EQ(row, -1) << "two topics highlighted";
      row = r;
    }
  }
  return row;
}

} // namespace

TEST_F(NavigationTest, EachTopicSwitchesTheCentralPage) {
  using Topic = void (Form_Principal::*)();
  struct Case {
    const char *name;
    Topic topic;
    int row;
    FlexGrid *Form_Principal::*grid; // Grelha_Visivel afterwards; null: unchanged
    const char *service;             // Servico_Actual afterwards
    Shown expected;
    bool counterEmptied;
    const char *overIcon;
  };
  const QStringList bars = {"Barra_Botoes_Musica", "Barra_Lateral"};
  const Case cases[] = {
      {"music",
       &Form_Principal::Label_Topico_Musica_Click,
       0,
       &Form_Principal::Grelha_Musica,
       "",
       {QStringList{"Grelha_Musica", "Barra_Playlist"} + bars +
            QStringList{"Estrela", "Icon_Visao"},
        {0, 4},
        {}},
       false,
       "Icon_Topico_Musica_Over"},
      {"films",
       &Form_Principal::Label_Topico_Filmes_Click,
       1,
       &Form_Principal::Grelha_Filmes,
       "",
       {QStringList{"Grelha_Filmes", "Barra_Playlist", "Botao_Legendas"} + bars +
            QStringList{"Estrela"},
        {0, 4},
        {}},
       false,
       "Icon_Topico_Filmes_Over"},
      {"radio",
       &Form_Principal::Label_Topico_Radio_Click,
       2,
       &Form_Principal::Grelha_Radio,
       "",
       {QStringList{"Grelha_Radio"} + bars, {}, {}},
       false,
       "Icon_Topico_radio_Over"},
      {"Music link",
       &Form_Principal::Label_Topico_MusicLink_Click,
       3,
       nullptr,
       "Music link",
       {QStringList{"Frame_Music_Link", "Barra_Drive"} + bars,
        {3, 5, 6},
        {2, 7, 8, 9, 10, 11, 12, 13}},
       true,
       "Icon_Topico_MusicLink_Over"},
      {"My other drive",
       &Form_Principal::Label_Topico_Drive_Click,
       4,
       nullptr,
       "My other drive",
       {QStringList{"Frame_My_Drive", "Barra_Drive"} + bars, {3, 6}, {2, 3, 4, 5}},
       true,
       "Icon_Topico_Drive_Over"},
      {"App library",
       &Form_Principal::Label_Topico_Programas_Click,
       5,
       nullptr,
       "App library",
       {QStringList{"Frame_Programas"} + bars, {}, {}},
       true,
       "Icon_Topico_Programas_Over"},
  };
  Form_Preferencias::instance()->Check_Ver_Playlist->setValue(1);
  w->Text_Search_Music = QStringLiteral("Search music");
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    clearCentre();
    fillRows(w->Grelha_Musica, 2);
    fillRows(w->Grelha_Filmes, 2);
    fillRows(w->Grelha_Radio, 2);
    w->Grelha_Visivel = w->Grelha_Lista_Em_Reproducao;
    w->Servico_Actual = QStringLiteral("before");
    w->Label_Contador->setCaption(QStringLiteral("12 things"));
    w->Text_Pesquisar_Musica->setText(QStringLiteral("filter"));
    w->Label_Menu_Click(0);

    (w.get()->*c.topic)();

    EXPECT_FALSE(w->Menu_Aberto);
    EXPECT_EQ(highlighted(*w), c.row);
    EXPECT_EQ(w->Icon_Topico(c.row)->Picture().toImage(), skinImage(c.overIcon));
    EXPECT_EQ(w->Grelha_Visivel,
              c.grid == nullptr ? w->Grelha_Lista_Em_Reproducao : w.get()->*c.grid);
    EXPECT_EQ(w->Servico_Actual, QString(*c.service ? c.service : "before"));
    const Shown s = shown(*w);
    EXPECT_EQ(s.pages, c.expected.pages);
    EXPECT_EQ(s.actions, c.expected.actions);
    EXPECT_EQ(s.tabs, c.expected.tabs);
    if (c.counterEmptied) {
      EXPECT_EQ(w->Label_Contador->Caption(), "");
    }
    EXPECT_EQ(w->Text_Pesquisar_Musica->Text(), "");
    if (c.row == 3) {
      EXPECT_EQ(w->Text_Pesquisar->Text(), "Search music");
    }
  }
}

TEST_F(NavigationTest, TopicsStopEarlyOnTheirOwnPage) {
  // The music topic on its own page only highlights itself again.
  clearCentre();
  fillRows(w->Grelha_Musica, 2);
  w->Grelha_Musica->show();
  w->Repor_a_Cor_Dos_Topicos();
  w->Label_Topico_Musica_Click();
  EXPECT_EQ(highlighted(*w), 0);
  EXPECT_TRUE(w->Label_Botao(0)->isHidden());
  EXPECT_TRUE(w->Barra_Lateral->isHidden());

  // A service topic on its own page does nothing at all, not even the highlight.
  for (auto [page, topic] :
       {std::pair{w->Frame_Music_Link, &Form_Principal::Label_Topico_MusicLink_Click},
        std::pair{w->Frame_My_Drive, &Form_Principal::Label_Topico_Drive_Click},
        std::pair{w->Frame_Programas, &Form_Principal::Label_Topico_Programas_Click}}) {
    SCOPED_TRACE(page->objectName().toStdString());
    clearCentre();
    page->show();
    w->Servico_Actual = QStringLiteral("kept");
    w->Text_Nome_Lista->show();
    (w.get()->*topic)();
    EXPECT_EQ(highlighted(*w), 0);
    EXPECT_EQ(w->Servico_Actual, "kept");
    EXPECT_TRUE(w->Barra_Lateral->isHidden());
    // The menus (and the rename box) close all the same.
    EXPECT_TRUE(w->Text_Nome_Lista->isHidden());
  }
}

TEST_F(NavigationTest, APlaylistTopicOpensItsFile) {
  addPlaylists({"Road", "Night"});
  w->Ajustar_Separadores_Barra_Lateral();
  clearCentre();
  fillRows(w->Grelha_Listas, 5);
  WindowTest::click(w->Label_Topico_Lista(1));
  EXPECT_EQ(w->Lista_Actual, 1);
  EXPECT_EQ(w->Grelha_Visivel, w->Grelha_Listas);
  ASSERT_EQ(w->Grelha_Listas->Rows(), 2);
  EXPECT_EQ(w->Grelha_Listas->TextMatrix(1, 1), "Night");
  // The load leaves the header current: no rating is read from it.
  EXPECT_EQ(w->Grelha_Listas->Row(), 0);
  EXPECT_EQ(w->Text_Classificacao->Text(), "");
  EXPECT_FALSE(w->Shape_Topico_Lista(1)->isHidden());
  EXPECT_TRUE(w->Shape_Topico_Lista(0)->isHidden());
  EXPECT_EQ(w->Label_Topico_Lista(1)->ForeColor(), skinColour("Cor_Letra_Topico_Over"));
  EXPECT_EQ(w->Icon_Topico_Lista(1)->Picture().toImage(), skinImage("Icon_Topico_Lista_Over"));
  EXPECT_EQ(highlighted(*w), -1);
  const Shown s = shown(*w);
  EXPECT_EQ(s.pages, (QStringList{"Grelha_Listas", "Barra_Botoes_Musica", "Barra_Lateral",
                                  "Estrela", "Icon_Visao"}));
  EXPECT_EQ(s.actions, (QList<int>{4, 7, 8}));

  // A missing file opens an empty playlist; the name goes through the caption rule,
  // so blanks inside it are kept.
  const QString odd = LibraryGrids::topicPrefix() + LibraryGrids::topicPrefix() + "x";
  w->Label_Topico_Lista(0)->setCaption(odd);
  WindowTest::click(w->Label_Topico_Lista(0));
  EXPECT_EQ(w->Grelha_Listas->Rows(), 1);
  writePlaylistFile(LibraryGrids::topicPrefix() + "x");
  WindowTest::click(w->Label_Topico_Lista(0));
  ASSERT_EQ(w->Grelha_Listas->Rows(), 2);
  EXPECT_EQ(w->Grelha_Listas->TextMatrix(1, 1), LibraryGrids::topicPrefix() + "x");
}

TEST_F(NavigationTest, TheLibraryHeaderResetsTheLibraryView) {
  w->Lista_Pastas->AddItem("/music/a/");
  w->Lista_Pastas->AddItem("/music/b/");
  w->Label_Album->setCaption("An album");
  w->Label_Topico_Barra_Lateral(0)->setCaption("Library");
  fillRows(w->Grelha_Musica, 3);
  w->Musica_Linha_Pressionada = 3;
  w->Musica_Linha_Selecionada = 2;
  w->Grelha_Visivel = w->Grelha_Listas;
  w->Text_Pesquisar_Musica->setText("filter");
  w->Label_Menu_Click(1);

  WindowTest::click(w->Separador_Barra_Lateral(0), {3, 3});
  EXPECT_FALSE(w->Menu_Aberto);
  EXPECT_EQ(w->Label_Album->Caption(), "Library");
  EXPECT_EQ(w->Musica_Linha_Pressionada, 1);
  EXPECT_EQ(w->Musica_Linha_Selecionada, 1);
  EXPECT_EQ(w->Text_Pesquisar_Musica->Text(), "");

  // With no data row both go to 0; the other headers only close the menus.
  fillRows(w->Grelha_Musica, 0);
  w->Label_Topico_Barra_Lateral_Click(0);
  EXPECT_EQ(w->Musica_Linha_Pressionada, 0);
  EXPECT_EQ(w->Musica_Linha_Selecionada, 0);
  w->Musica_Linha_Pressionada = 5;
  w->Label_Menu_Click(1);
  for (int k = 1; k <= 3; ++k) {
    WindowTest::click(w->Separador_Barra_Lateral(k), {3, 3});
    WindowTest::click(w->Label_Topico_Barra_Lateral(k));
  }
  EXPECT_FALSE(w->Menu_Aberto);
  EXPECT_EQ(w->Musica_Linha_Pressionada, 5);
}

TEST_F(NavigationTest, TheHomeButtonBringsBackTheServicePage) {
  struct Case {
    const char *service;
    PictureBox *Form_Principal::*page;
  };
  for (const Case &c : {Case{"Music link", &Form_Principal::Frame_Music_Link},
                        Case{"My other drive", &Form_Principal::Frame_My_Drive}}) {
    SCOPED_TRACE(c.service);
    clearCentre();
    w->Servico_Actual = QString::fromLatin1(c.service);
    w->Grelha_Loja->show();
    w->Label_Barra_Drive(9)->setForeColor(Qt::red);
    WindowTest::click(w->Botao_Barra_Drive(2));
    EXPECT_FALSE(w->Barra_Botoes_Musica->isHidden());
    EXPECT_FALSE(w->Barra_Lateral->isHidden());
    EXPECT_FALSE((w.get()->*c.page)->isHidden());
    for (QWidget *other :
         {static_cast<QWidget *>(w->Frame_Music_Link), static_cast<QWidget *>(w->Frame_My_Drive),
          static_cast<QWidget *>(w->Frame_Programas)}) {
      EXPECT_EQ(other->isHidden(), other != w.get()->*c.page);
    }
    EXPECT_EQ(shown(*w).actions, (QList<int>{3, 5, 6}));

    // Shown already: nothing changes on the page.
    w->Label_Botao(5)->hide();
    WindowTest::click(w->Botao_Barra_Drive(2));
    EXPECT_TRUE(w->Label_Botao(5)->isHidden());
  }
  // The arrows show the bars and nothing else.
  clearCentre();
  WindowTest::click(w->Botao_Barra_Drive(0));
  EXPECT_EQ(shown(*w).pages, (QStringList{"Barra_Botoes_Musica", "Barra_Lateral"}));
}

// The windows the action labels a topic shows lead to, logged off.
TEST_F(NavigationTest, TheActionsATopicShowsOpenTheirWindows) {
  const struct {
    void (Form_Principal::*topic)();
    int action;
    QString window;
  } cases[] = {
      {&Form_Principal::Label_Topico_Musica_Click, 0, "Form_Actualizar_Biblioteca Musica"},
      {&Form_Principal::Label_Topico_Filmes_Click, 0, "Form_Actualizar_Biblioteca Filmes"},
      {&Form_Principal::Label_Topico_MusicLink_Click, 3, "Form_Criar"},
      {&Form_Principal::Label_Topico_MusicLink_Click, 5, "Form_Login"},
      {&Form_Principal::Label_Topico_MusicLink_Click, 6, "Form_Login"},
      {&Form_Principal::Label_Topico_Drive_Click, 6, "Form_Login"},
  };
  // A window shown, by its class, and the library the new-library window was opened for.
  auto describe = [](Form *f) {
    QString name = QString::fromLatin1(f->metaObject()->className());
    if (auto *nova = qobject_cast<Form_Actualizar_Biblioteca *>(f)) {
      name += " " + nova->Biblioteca_Selecionada;
    }
    return name;
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.window.toStdString() + " from action " + std::to_string(c.action));
    clearCentre();
    (w.get()->*c.topic)();
    ASSERT_FALSE(w->Label_Botao(c.action)->isHidden());
    // A modal window is seen, then closed, from the event loop it runs.
    QStringList seen;
    auto look = [&] {
      for (Form *f : Form::loadedForms()) {
        if (f != w.get() && f->isVisible()) {
          seen << describe(f);
          f->Hide();
        }
      }
    };
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, look);
    watch.start();
    WindowTest::click(w->Label_Botao(c.action));
    watch.stop();
    look();
    EXPECT_EQ(seen, QStringList{c.window});
    for (Form *f : Form::loadedForms()) {
      if (f != w.get() &&
          QString::fromLatin1(f->metaObject()->className()) != "Form_Preferencias") {
        f->Unload();
      }
    }
    WindowTest::settle();
  }
}

// Back on the music page from another page, the album frame shows in the browse
// and album views only, and the view icons only where the player bar has room
// for them beside the track bar with its time display; a playlist page shows the
// icons by the same rule and never the album frame.
TEST_F(NavigationTest, TheMusicPageShowsTheAlbumFrameAndViewIconsAsItsViewAndWidthAllow) {
  using Topic = void (Form_Principal::*)();
  addPlaylists({"Road"});
  fillRows(w->Grelha_Musica, 3);
  fillRows(w->Grelha_Filmes, 2);
  const struct {
    const char *name;
    Topic topic;
  } from[] = {{"from Movies", &Form_Principal::Label_Topico_Filmes_Click},
              {"from Radio", &Form_Principal::Label_Topico_Radio_Click}};
  const struct {
    int width;
    bool iconsFit;
  } widths[] = {{880, false}, {1280, true}};
  auto windowRect = [this](QWidget *c) {
    return QRect(c->mapTo(w.get(), QPoint(0, 0)), c->size());
  };
  for (const auto &size : widths) {
    w->resize(size.width, 746);
    w->Desenhar_Formulario();
    for (int mode = 0; mode <= 2; ++mode) {
      for (const auto &f : from) {
        SCOPED_TRACE(QStringLiteral("%1 px, view %2, %3")
                         .arg(size.width)
                         .arg(mode)
                         .arg(QLatin1String(f.name))
                         .toStdString());
        w->Label_Topico_Musica_Click();
        w->Icon_Visao_Click(mode);
        (w.get()->*f.topic)();
        w->Label_Topico_Musica_Click();

        ASSERT_FALSE(w->Grelha_Musica->isHidden());
        EXPECT_EQ(!w->Frame_Album->isHidden(), mode != 0);
        const QRect grid = windowRect(w->Grelha_Musica);
        if (mode == 0) {
          // Nothing lies over the grid's header.
          EXPECT_EQ(grid.top(), windowRect(w->Barra_Lateral).top());
        } else {
          EXPECT_LE(windowRect(w->Frame_Album).bottom(), grid.top());
        }
        for (int k = 0; k < 3; ++k) {
          EXPECT_EQ(!w->Icon_Visao(k)->isHidden(), size.iconsFit) << "icon " << k;
          if (!w->Icon_Visao(k)->isHidden()) {
            EXPECT_FALSE(windowRect(w->Icon_Visao(k)).intersects(windowRect(w->Barra_Faixa)))
                << "icon " << k << " over the track bar";
          }
        }

        WindowTest::click(w->Label_Topico_Lista(0));
        ASSERT_EQ(w->Grelha_Visivel, w->Grelha_Listas);
        EXPECT_TRUE(w->Frame_Album->isHidden());
        for (int k = 0; k < 3; ++k) {
          EXPECT_EQ(!w->Icon_Visao(k)->isHidden(), size.iconsFit) << "playlist, icon " << k;
        }
      }
    }
  }
}

// File, Save playlist saves the playlist opened last and nothing when none was
// opened: no hidden ".ini", and no saved playlist overwritten by the empty grid.
TEST_F(NavigationTest, SavePlaylistWritesOnlyAPlaylistThatWasOpened) {
  const QDir lists(folder.file("Library/Playlist"));
  // Each file's name and a digest of its bytes.
  auto files = [&lists] {
    QStringList all;
    for (const QFileInfo &f :
         lists.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot)) {
      QFile file(f.filePath());
      EXPECT_TRUE(file.open(QIODevice::ReadOnly));
      all << f.fileName() + ' ' +
                 QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex();
    }
    return all;
  };
  for (const QStringList &entries : {QStringList(), QStringList{"Road", "Night"}}) {
    SCOPED_TRACE(entries.isEmpty() ? "no playlist entry" : "entries, none opened");
    if (!entries.isEmpty()) {
      addPlaylists(entries);
      w->Ajustar_Separadores_Barra_Lateral();
    }
    const auto before = files();
    w->Menu_Ficheiro_Click(5);
    EXPECT_EQ(files(), before);
  }

  // Opened, the playlist is saved with what its grid holds now.
  WindowTest::click(w->Label_Topico_Lista(1));
  w->Grelha_Listas->setRows(3);
  w->Grelha_Listas->setTextMatrix(2, 1, QStringLiteral("Added"));
  w->Menu_Ficheiro_Click(5);
  EXPECT_TRUE(folder.read("Library/Playlist/Night.ini").contains("Added"));
  EXPECT_FALSE(folder.read("Library/Playlist/Road.ini").contains("Added"));
}
