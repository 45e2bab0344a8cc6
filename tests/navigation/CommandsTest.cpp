// The menu commands as one table: (menu, item, grid on show, its data rows) → what
// the command did, in the words of the effect log below. A command wired later adds
// its rows here.
//
// Pages and folders handed to the desktop: on X11 through a stub xdg-open first on
// PATH, which logs its arguments; on the offscreen platform (which hands nothing to
// the desktop) through url handlers that record the same.
#include "navigation/NavigationFixture.h"

#include "core/Form_Mensagem.h"
#include "core/Module_Geral.h"
#include "core/Module_INI.h"
#include "library/LibraryStatements.h"
#include "library/MediaFilesChooser.h"
#include "platform/forms/Form.h"
#include "support/MediaFiles.h"
#include "support/WindowTestHelpers.h"
#include "tags/MainWindowGrids.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <functional>

namespace {

enum class Grid { None, Music, Movies, Radio, Playlist, NowPlaying, Shop };

struct Case {
  const char *name;
  int menu;
  int item;
  Grid grid;
  int rows;
  // The path in column 0 of row 1 ("{f}" stands for a scratch folder); for Help 0
  // the web site setting.
  QString value;
  QStringList effects;
};

// What the desktop's opener was asked to open: a stub xdg-open first on PATH.
class DesktopLog {
public:
  // The stub and its log live for the whole run: the desktop layer finds its
  // opener once.
  static QString stubLog() {
    static QTemporaryDir dir;
    static const bool made = [] {
      QFile stub(dir.filePath("xdg-open"));
      stub.open(QIODevice::WriteOnly);
      stub.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> \"$0.log\"\n");
      stub.close();
      stub.setPermissions(stub.permissions() | QFileDevice::ExeOwner);
      qputenv("PATH", dir.path().toLocal8Bit() + ':' + qgetenv("PATH"));
      return true;
    }();
    Q_UNUSED(made);
    return dir.filePath("xdg-open.log");
  }

  void clear() {
    opened_.clear();
    QFile::remove(stubLog());
  }

  // "folder <path>" or "page <address>" for each thing opened. With the stub, waits
  // for as many as are expected (a started program logs a little later).
  QStringList take(int expected) {
    QElapsedTimer t;
    t.start();
    const int wait = expected > 0 ? 10000 : 300;
    while (t.elapsed() < wait) {
      if (expected > 0 && lines().size() >= expected) {
        break;
      }
      QThread::msleep(20);
    }
    for (const QString &line : lines()) {
      record(QUrl::fromEncoded(line.toUtf8()));
    }
    return opened_;
  }

private:
  QStringList lines() const {
    QFile f(stubLog());
    if (!f.open(QIODevice::ReadOnly)) {
      return {};
    }
    return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
  }
  void record(const QUrl &url) {
    opened_ << (url.isLocalFile() ? "folder " + url.toLocalFile() : "page " + url.toString());
  }

  QStringList opened_;
};

class Commands : public NavigationTest {
protected:
  static void SetUpTestSuite() { DesktopLog::stubLog(); }

  void SetUp() override {
    NavigationTest::SetUp();
    // The tag editor reads the grid on show of this window, the test's main window.
    MainWindowGrids::setProvider([this] { return w.get(); });
    // The add-media dialog answers with one file.
    MediaFilesChooser::setAnswer([this](Class_Dialog &) {
      return std::optional<QStringList>(QStringList{scratchDir.filePath("t.mp3")});
    });
    log = std::make_unique<DesktopLog>();
    Module_Geral::replaceMessageBox([this](const QString &kind, const QString &text) {
      QString line = "message " + kind + ": " + text;
      if (kind == QLatin1String("Hyperlink")) {
        line += " [" + Form_Mensagem::instance()->Text_Servidor->Text() + "]";
      }
      effects << line;
    });
    // One row in each table, which a reload brings into its grid.
    LibraryStatements::insertRow(
        w->Cnn_Biblioteca, LibraryStatements::Table::Music,
        {"/music/seed.mp3", "Seed song", "", "", "", "", "", "/music/", "0"}, 1);
    LibraryStatements::insertRow(w->Cnn_Biblioteca, LibraryStatements::Table::Movies,
                                 {"/movies/seed.avi", "Seed movie", "", "", "", "/movies/", "0"},
                                 1);
    w->Button_Mute_On = QStringLiteral("Mute");
    w->Button_Mute_Off = QStringLiteral("Sound on");
    Module_INI::Escrever_INI("Online", "Radio_Host", "http://radio.example.org",
                             Module_Geral::Ficheiro_Propriedades);
    Module_INI::Escrever_INI("Message", "Error_File_Not_Found", "File not found",
                             folder.file("Languages/English.lng"));
  }

  void TearDown() override {
    MainWindowGrids::setProvider([] { return Form_Principal::instance(); });
    MediaFilesChooser::setAnswer({});
    log.reset();
    NavigationTest::TearDown();
  }

  FlexGrid *grid(Grid g) const {
    switch (g) {
    case Grid::Music:
      return w->Grelha_Musica;
    case Grid::Movies:
      return w->Grelha_Filmes;
    case Grid::Radio:
      return w->Grelha_Radio;
    case Grid::Playlist:
      return w->Grelha_Listas;
    case Grid::NowPlaying:
      return w->Grelha_Lista_Em_Reproducao;
    case Grid::Shop:
      return w->Grelha_Loja;
    default:
      return nullptr;
    }
  }

  // Watches for windows shown while the command runs: a modal one is closed once
  // seen, so the command returns.
  void watchWindows() {
    watcher = std::make_unique<QTimer>();
    watcher->setInterval(20);
    QObject::connect(watcher.get(), &QTimer::timeout, [this] {
      for (Form *f : Form::loadedForms()) {
        if (f != w.get() && f->isVisible() && f->isModal() && !seen.contains(nameOf(f))) {
          seen << nameOf(f);
          effects << "modal " + nameOf(f) + describe(f);
          f->Hide();
        }
      }
    });
    watcher->start();
  }

  // States a command may change, each read before and after it: a change is an
  // effect "<name> <state after>".
  QList<std::pair<QString, std::function<QString()>>> probes() const {
    auto shown = [](QWidget *x) {
      return [x] { return QString::fromLatin1(x->isHidden() ? "hidden" : "shown"); };
    };
    Form_Principal *m = w.get();
    return {
        {"main window", [m] { return QString::fromLatin1(m->isVisible() ? "shown" : "hidden"); }},
        {"cover box", shown(m->Frame_Capa)},
        {"playing list panel", shown(m->Barra_Playlist)},
        {"video pane", shown(m->Frame_Wmp)},
        {"view mode", [m] { return m->Visualizacao_Actual; }},
        {"mute item", [m] { return m->Menu_Controlos(4)->Caption(); }},
        {"playlist entries", [m] { return QString::number(m->Label_Topico_Lista.Count()); }},
        {"rename box", shown(m->Text_Nome_Lista)},
        {"playlist files",
         [this] {
           return QString::number(
               QDir(folder.file("Library/Playlist")).entryList(QDir::Files).size());
         }},
        {"playing",
         [m] {
           return m->Faixa_em_Reproducao.isEmpty()
                      ? QStringLiteral("nothing")
                      : QStringLiteral("row %1").arg(m->Musica_Linha_Pressionada);
         }},
        {"pause button", shown(m->Botao_Pausa)},
    };
  }

  static QString nameOf(const Form *f) { return QString::fromLatin1(f->metaObject()->className()); }

  // A window's content the table checks.
  static QString describe(Form *f) {
    if (nameOf(f) == QLatin1String("Form_Atributos")) {
      if (auto *l = f->findChild<Label *>("Label2(1)")) {
        return " name " + l->Caption();
      }
    }
    return {};
  }

  void run(const Case &c) {
    const QString scratch = scratchDir.path();
    effects.clear();
    seen.clear();
    w->show();
    log->clear();
    // Text in the search box, typed while no library grid showed (so nothing filtered).
    w->Grelha_Visivel = nullptr;
    w->Text_Pesquisar_Musica->setText(QStringLiteral("abc"));
    w->Grelha_Visivel = grid(c.grid);
    for (Grid g : {Grid::Music, Grid::Movies, Grid::Radio, Grid::Playlist, Grid::Shop}) {
      fillRows(grid(g), g == c.grid ? c.rows : 0);
    }
    fillRows(w->Grelha_Lista_Em_Reproducao, 1);
    if (c.grid != Grid::None) {
      QString v = c.value;
      v.replace("{f}", scratch).replace("{song}", Aux::mp3("menu-song.mp3", {}, 30));
      for (int r = 1; r <= c.rows; ++r) {
        grid(c.grid)->setTextMatrix(r, 0, v);
      }
    }
    if (c.menu == 5 && c.item == 0) {
      Module_INI::Escrever_INI("Online", "Web_Site", c.value, Module_Geral::Ficheiro_Propriedades);
    }
    const int before = w->Grelha_Lista_Em_Reproducao->Rows();
    // The view mode unset, the video pane and the rename box closed, the music grid
    // the playing one; the cover box and the panel stay as the rows before left them.
    w->Visualizacao_Actual.clear();
    w->Frame_Wmp->hide();
    w->Text_Nome_Lista->hide();
    w->Grelha_Reproduzida = w->Grelha_Musica;
    const auto states = probes();
    QStringList statesBefore;
    for (const auto &p : states) {
      statesBefore << p.second();
    }
    w->Label_Menu_Click(c.menu);
    watchWindows();
    using Click = void (Form_Principal::*)(int);
    const Click clicks[] = {
        &Form_Principal::Menu_Ficheiro_Click,    &Form_Principal::Menu_Editar_Click,
        &Form_Principal::Menu_Ver_Click,         &Form_Principal::Menu_Controlos_Click,
        &Form_Principal::Menu_Ferramentas_Click, &Form_Principal::Menu_Ajuda_Click};
    (w.get()->*clicks[c.menu])(c.item);
    WindowTest::settle();
    watcher.reset();

    EXPECT_FALSE(w->Menu_Aberto);
    EXPECT_TRUE(w->Frame_Menu(c.menu)->isHidden());
    int expectedOpens = 0;
    for (const QString &e : c.effects) {
      expectedOpens += e.startsWith("folder ") || e.startsWith("page ");
    }
    for (QString opened : log->take(expectedOpens)) {
      effects << opened.replace(scratch, "{f}");
    }
    if (w->Text_Pesquisar_Musica->Text().isEmpty()) {
      effects << "search box emptied";
    }
    if (w->Grelha_Musica->TextMatrix(1, 1) == QLatin1String("Seed song")) {
      effects << "music grid reloaded";
    }
    if (w->Grelha_Filmes->TextMatrix(1, 1) == QLatin1String("Seed movie")) {
      effects << "movie grid reloaded";
    }
    const int after = w->Grelha_Lista_Em_Reproducao->Rows();
    if (after != before) {
      effects << QStringLiteral("now playing %1 rows").arg(after - 1);
      if (after > before) {
        effects << "last row " + w->Grelha_Lista_Em_Reproducao->TextMatrix(after - 1, 0);
      }
    }
    for (int i = 0; i < states.size(); ++i) {
      if (const QString now = states[i].second(); now != statesBefore[i]) {
        effects << states[i].first + " " + now;
      }
    }
    for (Form *f : Form::loadedForms()) {
      if (f != w.get() && f->isVisible()) {
        effects << "shown " + nameOf(f);
        if (nameOf(f) == QLatin1String("Form_Tag")) {
          if (auto *t = f->findChild<TextBox *>("Text_Ficheiro")) {
            effects.last() += " " + QString(t->Text()).replace(scratch, "{f}");
          }
        }
        f->Unload();
      }
    }
    // The windows the modal rows opened go, but the live settings stay.
    for (Form *f : Form::loadedForms()) {
      if (seen.contains(nameOf(f)) && nameOf(f) != QLatin1String("Form_Preferencias")) {
        f->Unload();
      }
    }
    w->Parar_o_Player();
    w->Musica_Linha_Pressionada = 0;
    WindowTest::settle();
    // Each way the table speaks of an effect, in the order gathered.
    QStringList got = effects;
    for (QString &e : got) {
      e.replace(scratch, "{f}");
    }
    EXPECT_EQ(got, c.effects) << c.name;
  }

  QTemporaryDir scratchDir;
  std::unique_ptr<DesktopLog> log;
  std::unique_ptr<QTimer> watcher;
  QStringList effects;
  QStringList seen;
};

const QString Emptied = QStringLiteral("search box emptied");
const QString NotFound = QStringLiteral("message Error: File not found");

} // namespace

TEST_F(Commands, EachItemActsOrOnlyClosesTheMenus) {
  // Folders the open-location rows use.
  const QString f = scratchDir.path();
  for (const char *dir : {"/song.mp3", "/a;b", "/-x", "/$(x)", "/with blank"}) {
    QDir().mkpath(f + dir);
  }
  for (const char *file : {"/m.avi", "/t.mp3"}) {
    QFile(f + file).open(QIODevice::WriteOnly);
  }

  const QList<Case> cases = {
      // File 1: the visible library grid reloads, the search box empties.
      {"File 1 on music", 0, 1, Grid::Music, 2, {}, {Emptied, "music grid reloaded"}},
      {"File 1 on movies", 0, 1, Grid::Movies, 0, {}, {Emptied, "movie grid reloaded"}},
      {"File 1 on a playlist reloads no grid", 0, 1, Grid::Playlist, 2, {}, {Emptied}},
      // File 7: the folder of the row's file, never the file, whatever its name.
      {"File 7, folder named like the file",
       0,
       7,
       Grid::Music,
       1,
       "{f}/song.mp3/song.mp3",
       {"folder {f}/song.mp3"}},
      {"File 7, \";\" in the folder", 0, 7, Grid::Movies, 1, "{f}/a;b/x.avi", {"folder {f}/a;b"}},
      {"File 7, a leading \"-\"", 0, 7, Grid::Playlist, 1, "{f}/-x/-y.mp3", {"folder {f}/-x"}},
      {"File 7, \"$(x)\"", 0, 7, Grid::Music, 1, "{f}/$(x)/$(y).mp3", {"folder {f}/$(x)"}},
      {"File 7, a blank",
       0,
       7,
       Grid::Music,
       1,
       "{f}/with blank/a b.mp3",
       {"folder {f}/with blank"}},
      {"File 7, a file that is gone", 0, 7, Grid::Music, 1, "{f}/a;b/gone.mp3", {"folder {f}/a;b"}},
      {"File 7, an empty path", 0, 7, Grid::Music, 1, "", {NotFound}},
      {"File 7, a missing folder", 0, 7, Grid::Music, 1, "{f}/missing/x.mp3", {NotFound}},
      {"File 7, header only", 0, 7, Grid::Music, 0, {}, {}},
      {"File 7 on the now-playing list", 0, 7, Grid::NowPlaying, 1, "{f}/a;b/x.mp3", {}},
      {"File 7 on an online grid", 0, 7, Grid::Shop, 1, "{f}/a;b/x.mp3", {}},
      // Edit 0: a library row onto the now-playing list.
      {"Edit 0 on music",
       1,
       0,
       Grid::Music,
       2,
       "{f}/a.mp3",
       {"now playing 2 rows", "last row {f}/a.mp3"}},
      {"Edit 0 on a playlist",
       1,
       0,
       Grid::Playlist,
       1,
       "{f}/b.mp3",
       {"now playing 2 rows", "last row {f}/b.mp3"}},
      {"Edit 0 on movies", 1, 0, Grid::Movies, 1, "{f}/c.avi", {}},
      {"Edit 0, header only", 1, 0, Grid::Music, 0, {}, {}},
      // Edit 3: the address of an online or radio row.
      {"Edit 3 on radio",
       1,
       3,
       Grid::Radio,
       1,
       "42",
       {"message Hyperlink: r1c1 [http://radio.example.org/player/launch.asp?refer=web&id=42]"}},
      {"Edit 3 on search results",
       1,
       3,
       Grid::Shop,
       1,
       "http://music.example.org/1.mp3",
       {"message Hyperlink: r1c1 [http://music.example.org/1.mp3]"}},
      {"Edit 3 on music", 1, 3, Grid::Music, 1, "x", {}},
      {"Edit 3, header only", 1, 3, Grid::Radio, 0, {}, {}},
      // Edit 5: the now-playing list empties; playback is not touched.
      {"Edit 5", 1, 5, Grid::Music, 1, {}, {"now playing 0 rows"}},
      // Tools: file properties (music, movies, playlist), tag editor (music, playlist).
      {"Tools 0 on movies", 4, 0, Grid::Movies, 1, "{f}/m.avi", {"modal Form_Atributos name r1c1"}},
      {"Tools 0, header only", 4, 0, Grid::Music, 0, {}, {}},
      {"Tools 1 on music", 4, 1, Grid::Music, 1, "{f}/t.mp3", {"shown Form_Tag {f}/t.mp3"}},
      {"Tools 1 on movies", 4, 1, Grid::Movies, 1, "{f}/t.avi", {}},
      {"Tools 1, header only", 4, 1, Grid::Playlist, 0, {}, {}},
      {"Tools 2", 4, 2, Grid::Music, 1, {}, {}},
      {"Tools 4", 4, 4, Grid::Music, 1, {}, {"modal Form_Preferencias"}},
      // Help: the web site only when it is a web address; support; About.
      {"Help 0, http",
       5,
       0,
       Grid::Music,
       0,
       "http://www.example.org/",
       {"page http://www.example.org/"}},
      {"Help 0, https",
       5,
       0,
       Grid::Music,
       0,
       "https://www.example.org/a?b=c",
       {"page https://www.example.org/a?b=c"}},
      {"Help 0, a file address", 5, 0, Grid::Music, 0, "file:///bin/sh", {}},
      {"Help 0, empty", 5, 0, Grid::Music, 0, "", {}},
      {"Help 1", 5, 1, Grid::Music, 0, {}, {"modal Form_Reportar_Erro"}},
      {"Help 5", 5, 5, Grid::Music, 0, {}, {"modal Form_Sobre"}},
      // File 3 and View 2, 3: the status-bar icons' add files, cover box and panel.
      {"View 2 hides the cover box", 2, 2, Grid::Music, 1, {}, {"cover box hidden"}},
      {"View 2 shows it again", 2, 2, Grid::Movies, 1, {}, {"cover box shown"}},
      {"File 3 adds to the playing list",
       0,
       3,
       Grid::Music,
       1,
       {},
       {"now playing 2 rows", "last row {f}/t.mp3"}},
      {"View 3 hides the playing list panel",
       2,
       3,
       Grid::Music,
       1,
       {},
       {"playing list panel hidden"}},
      {"File 3 with the panel hidden", 0, 3, Grid::Music, 1, {}, {}},
      {"View 3 shows it again", 2, 3, Grid::Music, 1, {}, {"playing list panel shown"}},
      // View 5, 6, 7: the view modes, on the music page only.
      {"View 6", 2, 6, Grid::Music, 1, {}, {"view mode 1"}},
      {"View 7", 2, 7, Grid::Music, 1, {}, {"view mode 2"}},
      {"View 5 on movies", 2, 5, Grid::Movies, 1, {}, {}},
      {"View 5", 2, 5, Grid::Music, 1, {}, {"view mode 0"}},
      // The windows and operations of other parts the menus hand over to.
      {"File 0, the new-library window",
       0,
       0,
       Grid::Music,
       1,
       {},
       {"modal Form_Actualizar_Biblioteca"}},
      {"File 4, a new playlist named at once",
       0,
       4,
       Grid::Music,
       1,
       {},
       {"rename box shown", "playlist files 1"}},
      {"Edit 1, the removal asks first",
       1,
       1,
       Grid::Music,
       1,
       {},
       {"message Question: Do you want to remove this item?\r\nr1c1 ?"}},
      {"View 0, the compact player in place of the main window",
       2,
       0,
       Grid::Music,
       1,
       {},
       {"main window hidden", "shown Form_Mini_Player"}},
      {"View 9, the video pane", 2, 9, Grid::Music, 1, {}, {"video pane shown"}},
      {"Controls 0, play", 3, 0, Grid::Music, 2, "{song}", {"playing row 1", "pause button shown"}},
      {"Controls 4, mute", 3, 4, Grid::Music, 1, {}, {"mute item       Sound on"}},
      {"Controls 4, sound on", 3, 4, Grid::Music, 1, {}, {"mute item       Mute"}},
      // No command: the menus close, nothing else.
      {"a separator position", 0, 2, Grid::Music, 1, {}, {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    run(c);
  }
}

TEST_F(Commands, PlayNextAndPreviousMoveThePlayingRow) {
  fillRows(w->Grelha_Musica, 3);
  for (int r = 1; r <= 3; ++r) {
    w->Grelha_Musica->setTextMatrix(r, 0, Aux::mp3("menu-song.mp3", {}, 30));
  }
  w->Grelha_Visivel = w->Grelha_Reproduzida = w->Grelha_Musica;
  const struct {
    int item;
    qsizetype row;
  } steps[] = {{0, 1}, {2, 2}, {2, 3}, {1, 2}, {1, 1}};
  for (const auto &s : steps) {
    w->Label_Menu_Click(3);
    w->Menu_Controlos_Click(s.item);
    EXPECT_TRUE(w->Frame_Menu(3)->isHidden());
    EXPECT_EQ(w->Musica_Linha_Pressionada, s.row) << "item " << s.item;
    EXPECT_FALSE(w->Botao_Pausa->isHidden());
  }
  w->Parar_o_Player();
  WindowTest::settle();
}
