// A tag write reads its new file back before it takes the original's place, and keeps the
// original when a tag does not read as it was written.
#include "support/StepSignals.h"
#include "tags/Auxiliares.h"
#include "tags/ID3v2.h"
#include "tags/SpoiledWrite.h"

#include <gtest/gtest.h>

#include <QDir>

TEST(ReadBack, ANewFileThatDoesNotReadAsWrittenIsRefusedAndTheFileKept) {
  const QString pasta = Aux::caminho("readback");
  ASSERT_TRUE(QDir().mkpath(pasta));
  const QString ficheiro = pasta + "/song.mp3";
  const QByteArray original =
      Aux::tag(3,
               Aux::frame(3, "TYER", Aux::texto(0, "2001")) +
                   Aux::frame(3, "TIT2", Aux::texto(0, "Old title")) +
                   Aux::frame(3, "COMM", QByteArray("\0eng\0Old note", 13)) +
                   Aux::frame(3, "TXXX", QByteArray("\0desc\0kept value", 16)),
               64) +
      Aux::audio(20) + Aux::id3v1("Old title", "", "", "2001", "Old note", 0, 255);
  // Longer than an ID3v1 field, so that a Lyrics3 block carries it too.
  const QByteArray titulo = "A typed title longer than thirty characters";
  const QByteArray tamanhoTitulo = "TIT2" + ID3v2::Escrever_Tamanho(titulo.size() + 1, 4, false);

  struct Caso {
    const char *nome;
    QByteArray de, para; // the first `de` of the new file becomes `para`
    QString tag;         // named by the refusal
  };
  const Caso casos[] = {
      {"the title typed", "A typed title", "A typed tiTle", "ID3v2"},
      {"a frame kept", "kept value", "kept valuE", "ID3v2"},
      {"a frame's size", tamanhoTitulo,
       "TIT2" + ID3v2::Escrever_Tamanho(titulo.size() + 2, 4, false), "ID3v2"},
      {"the ID3v1 tag", "TAGA typed", "XAGA typed", "ID3v1"},
      {"the Lyrics3 block", "LYRICSBEGIN", "LYRICSBEGXN", "Lyrics3"},
      // The comment emptied, whose frame is gone, reads back from the ID3v1 tag.
      {"the comment emptied", "2001" + QByteArray(30, '\0'), "2001Oops" + QByteArray(26, '\0'),
       "ID3v2"},
  };
  // The new file as saves make it (without a name), and under a name, as where the folder's file
  // system makes none without.
  const std::pair<SpoiledWrite::NewFile, int> novos[] = {{SpoiledWrite::NewFile::AsSavesMakeIt, 1},
                                                         {SpoiledWrite::NewFile::Named, 0}};
  for (const auto &[novo, semNome] : novos) {
    SCOPED_TRACE(semNome ? "unnamed new file" : "named new file");
    for (const Caso &c : casos) {
      SCOPED_TRACE(c.nome);
      Aux::escrever(ficheiro, original);
      const QStringList antes = StepSignals::entries(pasta);
      Classe_Tag_Editor t;
      t.setfilename(ficheiro);
      t.setTitle(QString::fromLatin1(titulo));
      t.setComments(QString());
      {
        const SpoiledWrite estragada(pasta, c.de, c.para, novo);
        EXPECT_FALSE(t.UpdateID3Tags());
        EXPECT_EQ(estragada.spoiled(), 1);
        EXPECT_EQ(estragada.spoiledUnnamed(), semNome);
      }
      EXPECT_EQ(t.refusal().reason, Classe_Tag_Editor::Refusal::Reason::TagNotReadBack);
      EXPECT_EQ(t.refusal().tag, c.tag);
      EXPECT_EQ(Aux::ler(ficheiro), original);
      EXPECT_EQ(StepSignals::entries(pasta), antes);

      // Unspoiled, the same write goes through.
      EXPECT_TRUE(t.UpdateID3Tags());
      EXPECT_EQ(t.refusal().reason, Classe_Tag_Editor::Refusal::Reason::None);
      Classe_Tag_Editor r;
      r.setfilename(ficheiro);
      EXPECT_EQ(r.Title(), QString::fromLatin1(titulo));
      EXPECT_EQ(r.Comments(), QString());
    }
  }
}
