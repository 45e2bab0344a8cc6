#pragma once

#include <QOpenGLWidget>

struct mpv_handle;
struct mpv_render_context;
class MediaPlayer;

// Draws the player's video with the engine's render interface. It lets every
// mouse event through to the player widget beneath it.
class VideoSurface : public QOpenGLWidget {
  Q_OBJECT
public:
  VideoSurface(MediaPlayer *player, mpv_handle *mpv);
  ~VideoSurface() override;

protected:
  void initializeGL() override;
  void paintGL() override;

private:
  static void onUpdate(void *self);

  MediaPlayer *player_;
  mpv_handle *mpv_;
  mpv_render_context *render_ = nullptr;
};
