// The embedded cover of the playing local track, in the sidebar's box and a
// surface's box.
#include "PlaybackFixture.h"
#include "PlayerTestSupport.h"

#include "core/Form_Skin.h"

#include <cstdlib>

using namespace playbacktest;

namespace {

class Cover : public PlaybackWindowTest {
protected:
  static bool painted(const PictureBox &box) {
    const QImage canvas = box.Image().toImage();
    for (int y = 0; y < canvas.height(); ++y) {
      for (int x = 0; x < canvas.width(); ++x) {
        if (qAlpha(canvas.pixel(x, y)) != 0) {
          return true;
        }
      }
    }
    return false;
  }
  static void paint(PictureBox &box) {
    QPixmap mark(8, 8);
    mark.fill(Qt::yellow);
    box.PaintPicture(mark, 0, 0);
  }
  // The colour ffmpeg painted, give or take its colour conversion.
  static bool near(const QColor &c, Qt::GlobalColor expected) {
    const QColor e(expected);
    return std::abs(c.red() - e.red()) < 8 && std::abs(c.green() - e.green()) < 8 &&
           std::abs(c.blue() - e.blue()) < 8;
  }
  bool noCoverPicture() const {
    return w->Pic_Capa_Album->Picture().toImage() ==
           Form_Skin::instance()->picture("Image_Sem_Capa").toImage();
  }
};

} // namespace

TEST_F(Cover, TheFirstEmbeddedPictureOrNone) {
  const Media &m = media();
  FlexGrid *g = w->Grelha_Musica;
  fill(g, {{m.red, "Red", "X", "1"},
           {m.blueThenGreen, "Blue", "X", "2"},
           {m.noPicture, "Plain", "X", "3"},
           {m.wav, "Wav", "X", "4"}});
  playRow(g, 1);
  EXPECT_EQ(w->Imagem_Capa.size(), QSize(64, 32));
  EXPECT_TRUE(near(w->Imagem_Capa.pixelColor(10, 10), Qt::red));
  EXPECT_TRUE(noCoverPicture());

  // Several pictures: the first, whatever its type (here a back cover).
  w->Parar_o_Player();
  playRow(g, 2);
  EXPECT_EQ(w->Imagem_Capa.size(), QSize(32, 64));
  EXPECT_TRUE(near(w->Imagem_Capa.pixelColor(10, 10), Qt::blue));

  // A tag without a picture, and a file without a tag: both boxes cleared, the
  // current cover left as it was.
  for (int row : {3, 4}) {
    SCOPED_TRACE(row);
    w->Parar_o_Player();
    paint(*w->Pic_Capa_Album);
    paint(surface->cover);
    playRow(g, row);
    EXPECT_FALSE(painted(*w->Pic_Capa_Album));
    EXPECT_FALSE(painted(surface->cover));
    EXPECT_TRUE(noCoverPicture());
    EXPECT_EQ(w->Imagem_Capa.size(), QSize(32, 64));
  }

  // Resuming a paused track reads the cover again.
  w->Parar_o_Player();
  playRow(g, 1);
  w->Botao_Pausa_Click();
  w->Imagem_Capa = QImage();
  w->Botao_Play_Click();
  EXPECT_EQ(w->Imagem_Capa.size(), QSize(64, 32));

  // A movie after the music leaves the surface's box alone.
  w->Parar_o_Player();
  fill(w->Grelha_Filmes, {{m.videoLower, "Clip", "2009", "5"}});
  paint(surface->cover);
  playRow(w->Grelha_Filmes, 1);
  EXPECT_TRUE(painted(surface->cover));
  EXPECT_EQ(w->Imagem_Capa.size(), QSize(64, 32));
  w->Parar_o_Player();
}
