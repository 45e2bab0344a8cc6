/*
 * Connects mpv's OpenGL renderer to a Qt widget. Once Qt has a GL context, initializeGL creates
 * the render context and tells the player; from then on mpv's update callback queues a repaint,
 * and paintGL draws the current frame. render_ stays null until that setup succeeds, and the
 * painting and the destructor both check it.
 */
#include "platform/player/VideoSurface.h"

#include "platform/player/MediaPlayer.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>

#include <mpv/client.h>
#include <mpv/render_gl.h>

namespace {

void *procAddress(void *, const char *name) {
  QOpenGLContext *ctx = QOpenGLContext::currentContext();
  return ctx ? reinterpret_cast<void *>(ctx->getProcAddress(name)) : nullptr;
}

} // namespace

VideoSurface::VideoSurface(MediaPlayer *player, mpv_handle *mpv)
    : QOpenGLWidget(player), player_(player), mpv_(mpv) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
}

VideoSurface::~VideoSurface() {
  // Freeing the render context releases GL objects, so the widget's context must be current.
  if (render_) {
    makeCurrent();
    mpv_render_context_free(render_);
    render_ = nullptr;
    doneCurrent();
  }
}

void VideoSurface::initializeGL() {
  mpv_opengl_init_params gl{procAddress, nullptr};
  char api[] = MPV_RENDER_API_TYPE_OPENGL;
  mpv_render_param params[] = {{MPV_RENDER_PARAM_API_TYPE, api},
                               {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &gl},
                               {MPV_RENDER_PARAM_INVALID, nullptr}};
  // On failure videoReady is not called and paintGL only clears to black.
  if (mpv_render_context_create(&render_, mpv_, params) < 0) {
    render_ = nullptr;
    return;
  }
  mpv_render_context_set_update_callback(render_, &VideoSurface::onUpdate, this);
  player_->videoReady();
}

void VideoSurface::paintGL() {
  QOpenGLFunctions *f = context()->functions();
  f->glClearColor(0, 0, 0, 1);
  f->glClear(GL_COLOR_BUFFER_BIT);
  if (!render_) {
    return;
  }
  const qreal dpr = devicePixelRatioF();
  // mpv wants device pixels: a 640x360 widget at ratio 1.5 gives 960x540.
  mpv_opengl_fbo fbo{int(defaultFramebufferObject()), int(width() * dpr), int(height() * dpr), 0};
  int flip = 1;
  mpv_render_param params[] = {{MPV_RENDER_PARAM_OPENGL_FBO, &fbo},
                               {MPV_RENDER_PARAM_FLIP_Y, &flip},
                               {MPV_RENDER_PARAM_INVALID, nullptr}};
  mpv_render_context_render(render_, params);
}

void VideoSurface::onUpdate(void *self) {
  auto *surface = static_cast<VideoSurface *>(self);
  // mpv may call from any thread, while update() belongs to the GUI thread, so the call is queued.
  QMetaObject::invokeMethod(
      surface, [surface] { surface->update(); }, Qt::QueuedConnection);
}
