// A tag write whose process dies part-way leaves the file whole and, once another write ran in
// its folder, no file of its own behind.
#include "support/StepSignals.h"
#include "tags/Auxiliares.h"
#include "tags/Gravacao_Segura.h"

#include <gtest/gtest.h>

#include <QDir>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using Gravacao_Segura::Step;

namespace {

// Writes a new title into the file in a child process, which the observer may end or stop.
pid_t escreverNumFilho(const QString &ficheiro, bool semNome, void (*observador)(Step)) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    Gravacao_Segura::setUnnamedTemporaries(semNome);
    Gravacao_Segura::setStepObserver(observador);
    Classe_Tag_Editor t;
    t.setfilename(ficheiro);
    t.setTitle("Written by the child");
    ::_exit(t.UpdateID3Tags() ? 0 : 1);
  }
  return pid;
}

bool escrever(const QString &ficheiro, const QString &titulo) {
  Classe_Tag_Editor t;
  t.setfilename(ficheiro);
  t.setTitle(titulo);
  return t.UpdateID3Tags();
}

QByteArray original(const QString &titulo) {
  return Aux::tag(3, Aux::frame(3, "TIT2", Aux::texto(0, titulo)), 64) + Aux::audio(200) +
         Aux::id3v1(titulo.toLatin1(), "", "", "", "", 0, 255);
}

} // namespace

TEST(InterruptedWrite, KilledAtEveryStepLeavesTheFileWholeAndNothingBehind) {
  struct Caso {
    const char *nome;
    bool semNome; // the new file is made unnamed (else the named, locked fallback is forced)
    Step passo;
    bool resto;       // a temporary is left until the next write in the folder
    bool substituido; // the new file had already taken the original's place
  };
  const Caso casos[] = {
      {"unnamed, just made", true, Step::Created, false, false},
      {"unnamed, written", true, Step::Written, false, false},
      {"unnamed, flushed", true, Step::Flushed, false, false},
      {"unnamed, given its name", true, Step::Named, true, false},
      {"unnamed, renamed", true, Step::Replaced, false, true},
      {"named, just made", false, Step::Created, true, false},
      {"named, written", false, Step::Written, true, false},
      {"named, flushed", false, Step::Flushed, true, false},
      {"named, renamed", false, Step::Replaced, false, true},
  };
  int n = 0;
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.nome);
    const QString pasta = Aux::caminho(QString("killed-%1").arg(n++));
    ASSERT_TRUE(QDir().mkpath(pasta));
    const QString ficheiro = pasta + "/song.mp3", outro = pasta + "/other.mp3";
    Aux::escrever(ficheiro, original("Original"));
    Aux::escrever(outro, original("Other"));
    const QStringList antes = StepSignals::entries(pasta);

    StepSignals::at = c.passo;
    const pid_t pid = escreverNumFilho(ficheiro, c.semNome, StepSignals::killAt);
    int estado = 0;
    ASSERT_EQ(::waitpid(pid, &estado, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(estado) && WTERMSIG(estado) == SIGKILL) << estado;

    Classe_Tag_Editor lido;
    lido.setfilename(ficheiro);
    if (c.substituido) {
      EXPECT_EQ(lido.Title(), "Written by the child");
      EXPECT_EQ(Aux::ler(ficheiro).mid(lido.Inicio_Dados(), Aux::audio(200).size()),
                Aux::audio(200));
    } else {
      EXPECT_EQ(Aux::ler(ficheiro), original("Original"));
    }
    EXPECT_EQ(StepSignals::entries(pasta) != antes, c.resto)
        << StepSignals::entries(pasta).join(' ').toStdString();

    // The next write in the folder, of another file, removes what the dead writer left.
    ASSERT_TRUE(escrever(outro, "Later"));
    EXPECT_EQ(StepSignals::entries(pasta), antes);
  }
}

TEST(InterruptedWrite, AWriterAtWorkAndOtherProgramsFilesAreLeftAlone) {
  for (const bool semNome : {false, true}) {
    SCOPED_TRACE(semNome ? "unnamed" : "named");
    const QString pasta = Aux::caminho(semNome ? "busy-unnamed" : "busy-named");
    ASSERT_TRUE(QDir().mkpath(pasta));
    const QString ficheiro = pasta + "/song.mp3", outro = pasta + "/other.mp3";
    Aux::escrever(ficheiro, original("Original"));
    Aux::escrever(outro, original("Other"));
    // Temporaries of other programs beside the file.
    Aux::escrever(pasta + "/.song.mp3.Xa91Qz", "rsync");
    Aux::escrever(pasta + "/.song.mp3.swp", "editor");
    const QStringList antes = StepSignals::entries(pasta);

    // A writer stopped while its temporary has a name (and its lock).
    StepSignals::at = semNome ? Step::Named : Step::Written;
    const pid_t pid = escreverNumFilho(ficheiro, semNome, StepSignals::stopAt);
    int estado = 0;
    ASSERT_EQ(::waitpid(pid, &estado, WUNTRACED), pid);
    ASSERT_TRUE(WIFSTOPPED(estado));
    const QStringList durante = StepSignals::entries(pasta);
    EXPECT_EQ(durante.size(), antes.size() + 1);

    EXPECT_TRUE(escrever(outro, "While the other works"));
    EXPECT_EQ(StepSignals::entries(pasta), durante);
    // Let it go on: its write completes.
    ::kill(pid, SIGCONT);
    ASSERT_EQ(::waitpid(pid, &estado, 0), pid);
    EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
    Classe_Tag_Editor lido;
    lido.setfilename(ficheiro);
    EXPECT_EQ(lido.Title(), "Written by the child");
    EXPECT_TRUE(escrever(outro, "After"));
    EXPECT_EQ(StepSignals::entries(pasta), antes);
  }
}
