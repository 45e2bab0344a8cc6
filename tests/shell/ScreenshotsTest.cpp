// The screenshot program of the main window: every named state gives its picture,
// and the pictures show the skin (pixel probes of the sidebar and a grid header).
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

namespace {

QProcess *run(QProcess &p, const QStringList &args) {
  p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  p.start(QStringLiteral(CORVIDANE_MAIN_WINDOW_SHOTS), args);
  EXPECT_TRUE(p.waitForFinished(120000));
  return &p;
}

// The share of a rectangle's pixels that have exactly this colour.
double share(const QImage &shot, const QRect &r, const QColor &colour) {
  int same = 0;
  for (int y = r.top(); y <= r.bottom(); ++y) {
    for (int x = r.left(); x <= r.right(); ++x) {
      same += QColor(shot.pixel(x, y)) == colour ? 1 : 0;
    }
  }
  return double(same) / (r.width() * r.height());
}

TEST(Screenshots, EveryStateWritesItsPictureShowingTheSkin) {
  QProcess lista;
  run(lista, {"--list"});
  ASSERT_EQ(lista.exitCode(), 0);
  const QStringList states =
      QString::fromUtf8(lista.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
  for (const char *required :
       {"size_1370x746", "size_1143x746", "size_1142x746", "size_1920x1080", "update_bar",
        "view_mode_0", "view_mode_1", "view_mode_2", "playlist_panel_off", "cover_box_off"}) {
    EXPECT_TRUE(states.contains(QLatin1String(required))) << required;
  }

  QTemporaryDir out;
  QProcess shots;
  run(shots, {"--out", out.path()});
  ASSERT_EQ(shots.exitCode(), 0);
  for (const QString &state : states) {
    const QImage shot(QDir(out.path()).filePath(state + ".png"));
    EXPECT_FALSE(shot.isNull()) << state.toStdString();
  }

  const QImage shot(QDir(out.path()).filePath("size_1370x746.png"));
  ASSERT_EQ(shot.size(), QSize(1370, 746));
  // The sidebar (left 1, under the player bar at 94), clear of its captions.
  EXPECT_GT(share(shot, QRect(180, 300, 35, 150), QColor(218, 222, 231)), 0.95);
  // The music grid's header row, right of its first caption.
  EXPECT_GT(share(shot, QRect(300, 97, 400, 3), QColor(199, 199, 201)), 0.95);

  // The playback windows' states show those windows, at the sizes the built-in
  // skin gives them.
  const struct {
    const char *state;
    QSize size;
  } windows[] = {{"compact_player", {388, 243}},   {"playlist_window", {388, 243}},
                 {"video_window", {388, 243}},     {"tray_popup", {364, 66}},
                 {"tray_popup_large", {364, 161}}, {"video_pane", {1370, 746}}};
  for (const auto &w : windows) {
    EXPECT_EQ(QImage(QDir(out.path()).filePath(QLatin1String(w.state) + ".png")).size(), w.size)
        << w.state;
  }

  QProcess unknown;
  run(unknown, {"--out", out.path(), "no_such_state"});
  EXPECT_EQ(unknown.exitCode(), 1);
}

} // namespace
