#include "TagWindowFixture.h"

#include "core/Module_Geral.h"
#include "library/LibraryFile.h"
#include "library/LibraryGrids.h"
#include "library/LibraryStatements.h"
#include "startup/Form_Preferencias.h"
#include "support/Sqlite3Cli.h"
#include "support/WindowTestHelpers.h"
#include "tags/Auxiliares.h"
#include "tags/Form_Atributos.h"
#include "tags/Form_Tag.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>

#include <sys/stat.h>

// Compares addresses, so a null pointer or a grid outside this object gives Other.
MainWindowGrids::Kind FakeMainWindow::kindOf(const FlexGrid *grid) {
  if (grid == &Grelha_Musica) {
    return Kind::Music;
  }
  if (grid == &Grelha_Listas) {
    return Kind::Playlist;
  }
  return grid == &Lista_Reproducao ? Kind::NowPlaying : Kind::Other;
}

// Counts the call before saving, so playlistSaves also rises when the save fails.
void FakeMainWindow::saveOpenPlaylist() {
  ++playlistSaves;
  LibraryGrids::savePlaylist(Grelha_Listas, playlistCaption);
}

namespace {

// Title, artist, album, year, genre, comment of the three songs.
const QList<QStringList> kSongs = {
    {"Alpha", "Ann", "First", "2001", "Pop", "one"},
    {"Beta", "Bob", "Second", "2002", "Rock", "two"},
    {"Gamma", "Cid", "Third", "2003", "Jazz", "three"},
};

// Expects six values in the order of kSongs; the comment's text is a plain string, the others are
// one-element arrays.
QJsonArray frames(const QStringList &t) {
  auto texto = [](const QString &v) {
    return QJsonObject{{"encoding", 3}, {"text", QJsonArray{v}}};
  };
  return {QJsonArray{"TIT2", texto(t[0])},
          QJsonArray{"TPE1", texto(t[1])},
          QJsonArray{"TALB", texto(t[2])},
          QJsonArray{"TDRC", texto(t[3])},
          QJsonArray{"TCON", texto(t[4])},
          QJsonArray{"COMM",
                     QJsonObject{{"encoding", 3}, {"lang", "eng"}, {"desc", ""}, {"text", t[5]}}}};
}

} // namespace

void TagWindowTest::SetUp() {
  Module_Geral::Ficheiro_Propriedades = folder.settings();
  Form_Preferencias::instance()->Text_Lingua->setText("English");
  // Reads answer when the box appears, so a test can change it after SetUp.
  Module_Geral::replaceMessageBox([this](const QString &tipo, const QString &texto) {
    messages << tipo + ": " + texto;
    if (tipo == QLatin1String("Question")) {
      Module_Geral::Resposta_Mensagem = answer;
    }
  });

  const QString base = Aux::mp3("tag_window_base.mp3", {"-b:a", "32k"}, 0.3);
  QDir().mkpath(folder.file("Music"));
  LibraryStatements::Conectar_a_Base_de_Dados(main.Cnn_Biblioteca, main.Rs_Musica, main.Rs_Filmes);
  for (int i = 0; i < kSongs.size(); ++i) {
    QFile::copy(base, song(i));
    // Mode 0644 is set outright, so the umask and the base file's mode don't matter.
    QFile::setPermissions(song(i), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                       QFile::ReadOther);
    Aux::mutagenEscrever(song(i), 3, frames(kSongs[i]));
    // Song 1 goes in with id 11: its path, its six tags, its folder and "0".
    LibraryStatements::insertRow(main.Cnn_Biblioteca, LibraryStatements::Table::Music,
                                 QStringList{song(i)} + kSongs[i] +
                                     QStringList{folder.file("Music") + "/", "0"},
                                 id(i).toLongLong());
  }
  // Opened after the inserts, so the recordset holds the three songs.
  LibraryStatements::openWholeMusic(main.Rs_Musica, main.Cnn_Biblioteca);
  LibraryGrids::fillMusicGrid(main.Grelha_Musica, main.Rs_Musica, {});
  main.Rs_Musica.MoveFirst();
  // The playlist and the now-playing list hold the same rows.
  for (FlexGrid *g : {&main.Grelha_Listas, &main.Lista_Reproducao}) {
    g->setRows(main.Grelha_Musica.Rows());
    LibraryGrids::applyMusicLayout(*g, {});
    for (int r = 0; r < g->Rows(); ++r) {
      for (int c = 0; c < LibraryGrids::kMusicColumns; ++c) {
        g->setTextMatrix(r, c, main.Grelha_Musica.TextMatrix(r, c));
      }
    }
  }
  main.playlistCaption = LibraryGrids::topicPrefix() + "Mix";
  // A failed save leaves SetUp here, before the provider is set.
  ASSERT_TRUE(LibraryGrids::savePlaylist(main.Grelha_Listas, main.playlistCaption));
  MainWindowGrids::setProvider([this] { return &main; });
}

// The windows unload while the provider still answers; then both callbacks that hold this fixture
// are dropped.
void TagWindowTest::TearDown() {
  for (Form *f : Form::loadedForms()) {
    if (qobject_cast<Form_Tag *>(f) || qobject_cast<Form_Atributos *>(f)) {
      f->Unload();
    }
  }
  WindowTest::settle();
  MainWindowGrids::setProvider({});
  Module_Geral::replaceMessageBox({});
}

QString TagWindowTest::song(int i) const {
  return folder.file(QStringLiteral("Music/song%1.mp3").arg(i));
}

// Starts at row 1 to pass the header. A missing song fails the test and gives -1.
int TagWindowTest::rowOf(const FlexGrid &grid, int i) const {
  for (int r = 1; r < grid.Rows(); ++r) {
    if (grid.TextMatrix(r, 0) == song(i)) {
      return r;
    }
  }
  ADD_FAILURE() << "no row of song " << i;
  return -1;
}

// Works on main.visible, so a test picks the grid first. The path must be in Text_Ficheiro before
// Ler_Tags runs.
Form_Tag *TagWindowTest::openEditor(int i) {
  FlexGrid *g = main.visible;
  g->setRow(rowOf(*g, i));
  Form_Tag *f = Form_Tag::instance();
  f->Text_Ficheiro->setText(g->TextMatrix(g->Row(), 0));
  f->Ler_Tags();
  f->Show();
  return f;
}

QString TagWindowTest::libraryRow(int i) const {
  return sqlite3Cli(LibraryFile::path(),
                    "SELECT Titulo, Artista, Album, Ano, Genero, Comentario FROM Tabela_Musica "
                    "WHERE ID = " +
                        id(i))
      .join('\n');
}

QJsonObject TagWindowTest::mutagen(const QString &path) {
  return Aux::mutagenLer(path).value("frames").toObject();
}

// Takes the first frame of that id, its text being an array or a string. A missing frame gives an
// empty string, the same as an empty text.
QString TagWindowTest::frameText(const QJsonObject &tags, const char *frame) {
  const QJsonObject f = tags.value(QLatin1String(frame)).toArray().first().toObject();
  const QJsonValue t = f.value("text");
  return t.isArray() ? t.toArray().first().toString() : t.toString();
}

// The mask drops the file type: 0100644 gives 0644. A failed stat gives 0.
unsigned TagWindowTest::mode(const QString &path) {
  struct stat st {};
  return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}
