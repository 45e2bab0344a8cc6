// The screenshot program's menu and sidebar states: each writes its picture, and an
// open menu shows its panel and its highlighted row in the skin's menu colours.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

namespace {

int pixelsOf(const QImage &shot, const QColor &colour) {
  int n = 0;
  for (int y = 0; y < shot.height(); ++y) {
    for (int x = 0; x < shot.width(); ++x) {
      n += QColor(shot.pixel(x, y)) == colour ? 1 : 0;
    }
  }
  return n;
}

} // namespace

TEST(NavigationScreenshots, MenuAndSidebarStatesAreWritten) {
  const QStringList states = {"size_1370x746",
                              "menu_file",
                              "menu_edit",
                              "menu_view",
                              "menu_controls",
                              "menu_tools",
                              "menu_help",
                              "sidebar_sections_closed",
                              "sidebar_30_playlists_scrolled",
                              "sidebar_playlist_rename"};
  QTemporaryDir out;
  QProcess shots;
  shots.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  shots.start(QStringLiteral(CORVIDANE_MAIN_WINDOW_SHOTS),
              QStringList{"--out", out.path()} + states);
  ASSERT_TRUE(shots.waitForFinished(120000));
  ASSERT_EQ(shots.exitCode(), 0);
  QList<QImage> pictures;
  for (const QString &state : states) {
    pictures << QImage(QDir(out.path()).filePath(state + ".png"));
    EXPECT_EQ(pictures.last().size(), QSize(1370, 746)) << state.toStdString();
  }

  // The closed window against the File menu open on a row: the panel's colour
  // (224, 224, 224) over at least 150 x 100 pixels, the row's bar (128, 128, 128).
  const QImage &closed = pictures[0];
  const QImage &file = pictures[1];
  EXPECT_GT(pixelsOf(file, QColor(224, 224, 224)) - pixelsOf(closed, QColor(224, 224, 224)), 15000);
  EXPECT_GT(pixelsOf(file, QColor(128, 128, 128)) - pixelsOf(closed, QColor(128, 128, 128)), 2000);
}
