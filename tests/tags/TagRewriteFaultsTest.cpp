// Rewrites that cannot be done leave the user's file exactly as it was and say so.
#include "tags/Auxiliares.h"
#include "tags/modAlbumArt.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Runs the work in a child process whose files may not grow beyond `limite` bytes (as a full
// disk would stop them); its result is the child's exit status.
bool comLimiteDeTamanho(qint64 limite, const std::function<bool()> &trabalho) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    const struct rlimit r { rlim_t(limite), rlim_t(limite) };
    ::setrlimit(RLIMIT_FSIZE, &r);
    ::signal(SIGXFSZ, SIG_IGN); // writes past the limit fail instead of ending the process
    ::_exit(trabalho() ? 0 : 1);
  }
  int estado = 0;
  ::waitpid(pid, &estado, 0);
  return WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
}

struct timespec mtime(const QString &c) {
  struct stat st {};
  ::stat(QFile::encodeName(c).constData(), &st);
  return st.st_mtim;
}

QStringList restos() {
  return QDir(Aux::pasta()).entryList(QStringList{".*.mp3.*"}, QDir::Files | QDir::Hidden);
}

} // namespace

TEST(TagRewriteFaults, OriginalStaysByteForByteAndTheCallFails) {
  const QByteArray original = Aux::tag(3, Aux::frame(3, "TIT2", Aux::texto(0, "Original")), 64) +
                              Aux::audio(200) + Aux::id3v1("Original", "", "", "", "", 0, 255);
  const QString c = Aux::caminho("fault.mp3");

  // Read-only file (the attribute: the write bit is clear), for writing and removal.
  Aux::escrever(c, original);
  QFile::setPermissions(c, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
  Classe_Tag_Editor t;
  t.setfilename(c);
  t.setTitle("Changed");
  EXPECT_FALSE(t.UpdateID3Tags());
  EXPECT_EQ(Aux::ler(c), original);
  t.setfilename(c);
  EXPECT_FALSE(t.DeleteID3Tags());
  EXPECT_EQ(t.Title(), ""); // the values are emptied all the same
  EXPECT_EQ(Aux::ler(c), original);
  QFile::setPermissions(c, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

  // The disk fills up half way through the new file.
  const qint64 limite = original.size() / 2;
  EXPECT_FALSE(comLimiteDeTamanho(limite, [&] {
    Classe_Tag_Editor u;
    u.setfilename(c);
    u.setTitle(QString(40, 'x'));
    return u.UpdateID3Tags();
  }));
  EXPECT_EQ(Aux::ler(c), original);
  EXPECT_FALSE(comLimiteDeTamanho(limite, [&] {
    Classe_Tag_Editor u;
    u.setfilename(c);
    return u.DeleteID3Tags();
  }));
  EXPECT_EQ(Aux::ler(c), original);
  EXPECT_FALSE(comLimiteDeTamanho(limite, [&] {
    QImage capa(200, 200, QImage::Format_RGB32);
    capa.fill(Qt::darkCyan);
    return modAlbumArt::Adicionar_Capa(c, 0, capa, 3, false);
  }));
  EXPECT_EQ(Aux::ler(c), original);
  // The same work passes with room enough, so the failures above came from the limit.
  EXPECT_TRUE(comLimiteDeTamanho(original.size() * 4, [&] {
    Classe_Tag_Editor u;
    u.setfilename(c);
    u.setTitle(QString(40, 'x'));
    return u.UpdateID3Tags();
  }));
  EXPECT_NE(Aux::ler(c), original);
  // A file that does not exist is a failure too.
  t.setfilename(Aux::caminho("missing-folder/none.mp3"));
  EXPECT_FALSE(t.UpdateID3Tags());

  // A tag the reader could not read safely is not rewritten.
  const QByteArray ilegivel =
      Aux::tag(3, Aux::frame(3, "TIT2", Aux::texto(0, "T")).replace(4, 4, "\x7F\xFF\xFF\xFF")) +
      Aux::audio();
  Aux::escrever(c, ilegivel);
  t.setfilename(c);
  t.setTitle("x");
  EXPECT_FALSE(t.UpdateID3Tags());
  EXPECT_FALSE(t.DeleteID3Tags());
  EXPECT_EQ(Aux::ler(c), ilegivel);

  EXPECT_TRUE(restos().isEmpty()) << restos().join(' ').toStdString();
}

TEST(TagRewriteFaults, SuccessfulRewriteKeepsPermissionsTimesAndLinks) {
  const QString c = Aux::caminho("keep.mp3");
  Aux::escrever(c, Aux::audio(20));
  const struct timespec antigo { 1000000000, 0 };
  const struct timespec tempos[2] = {antigo, antigo};
  ::utimensat(AT_FDCWD, QFile::encodeName(c).constData(), tempos, 0);
  QFile::setPermissions(c,
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
  const QString ligacao = Aux::caminho("link.mp3");
  QFile::remove(ligacao);
  ASSERT_TRUE(QFile::link(c, ligacao));

  Classe_Tag_Editor t;
  t.setfilename(ligacao);
  t.setTitle("Through the link");
  ASSERT_TRUE(t.UpdateID3Tags());
  EXPECT_TRUE(QFileInfo(ligacao).isSymLink());
  EXPECT_EQ(mtime(c).tv_sec, antigo.tv_sec);
  EXPECT_EQ(QFile::permissions(c), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                       QFileDevice::ReadUser | QFileDevice::WriteUser |
                                       QFileDevice::ReadOther);
  Classe_Tag_Editor r;
  r.setfilename(c);
  EXPECT_EQ(r.Title(), "Through the link");
  EXPECT_TRUE(restos().isEmpty());
}

TEST(TagRemoval, LeavesExactlyTheAudio) {
  const QByteArray audio = Aux::audio(12);
  const QByteArray apic = Aux::frame(3, "APIC", QByteArray("\0image/jpeg\0\3\0JPEGDATA", 21));
  struct Caso {
    const char *nome;
    QByteArray ficheiro;
    int revisao;
  };
  const Caso casos[] = {
      {"2.3 with pictures, Lyrics3 v2 and ID3v1",
       Aux::tag(3, apic + Aux::frame(3, "TIT2", Aux::texto(0, "x")), 30) + audio +
           Aux::dados("lyrics3v2.tail"),
       3},
      {"2.4 with a footer", Aux::dados("v24_ext_footer.tag") + audio, 4},
      {"Lyrics3 v1 before ID3v1", audio + Aux::dados("lyrics3v1.tail"), 0},
      {"2.2", Aux::dados("v22.tag") + audio + Aux::id3v1("a", "", "", "", "", 1, 2), 2},
  };
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.nome);
    const QString f = Aux::caminho("del.mp3");
    Aux::escrever(f, c.ficheiro);
    Classe_Tag_Editor t;
    t.setfilename(f);
    ASSERT_TRUE(t.DeleteID3Tags());
    EXPECT_EQ(Aux::ler(f), audio);
    EXPECT_EQ(t.ID3RevisionV2(), c.revisao);
    EXPECT_EQ(t.Title(), "");
    EXPECT_EQ(t.GenreID(), 255);
    EXPECT_FALSE(t.ID3v1Exists());
    // Written again, the file gets a new 2.3 tag.
    t.setTitle("again");
    ASSERT_TRUE(t.UpdateID3Tags());
    t.setfilename(f);
    EXPECT_EQ(t.ID3RevisionV2(), 3);
    EXPECT_EQ(t.Title(), "again");
  }

  // A file without tags is left as it was, times included.
  const QString f = Aux::caminho("plain.mp3");
  Aux::escrever(f, audio);
  const struct timespec antigo { 1200000000, 0 };
  const struct timespec tempos[2] = {antigo, antigo};
  ::utimensat(AT_FDCWD, QFile::encodeName(f).constData(), tempos, 0);
  Classe_Tag_Editor t;
  t.setfilename(f);
  EXPECT_TRUE(t.DeleteID3Tags());
  EXPECT_EQ(Aux::ler(f), audio);
  EXPECT_EQ(mtime(f).tv_sec, antigo.tv_sec);
}
