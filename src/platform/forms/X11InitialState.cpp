#include "platform/forms/X11InitialState.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// WM_HINTS as nine 32-bit fields: flags, input, initial state, icon pixmap, icon window,
// icon x and y, icon mask, window group.
constexpr std::size_t HintFields = 9;
constexpr std::uint32_t StateHint = 1U << 1;
constexpr std::uint32_t NormalState = 1;

} // namespace

namespace X11InitialState {

void setNormal(const QWidget *window) {
  // The offscreen platform offers the X11 interface too, without a connection.
  auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (QGuiApplication::platformName() != QLatin1String("xcb") || x11 == nullptr ||
      x11->connection() == nullptr || !window->testAttribute(Qt::WA_WState_Created)) {
    return;
  }
  xcb_connection_t *c = x11->connection();
  const auto id = static_cast<xcb_window_t>(window->winId());
  std::array<std::uint32_t, HintFields> hints{};
  const xcb_get_property_cookie_t cookie =
      xcb_get_property(c, 0, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 0, HintFields);
  if (xcb_get_property_reply_t *reply = xcb_get_property_reply(c, cookie, nullptr)) {
    if (reply->format == 32) {
      const auto n = std::min<std::size_t>(xcb_get_property_value_length(reply) / 4, HintFields);
      std::memcpy(hints.data(), xcb_get_property_value(reply), n * 4);
    }
    std::free(reply);
  }
  if ((hints[0] & StateHint) != 0 && hints[2] == NormalState) {
    return;
  }
  hints[0] |= StateHint;
  hints[2] = NormalState;
  // On Qt's own connection, so the change reaches the server before Qt's map request.
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32,
                      HintFields, hints.data());
}

} // namespace X11InitialState
