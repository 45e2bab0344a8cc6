#pragma once

#include <QRect>
#include <QString>

class Image;
class SkinnedWindow;

// What the two windows beside the compact player (the playlist and the video)
// share: their look, their size and load order, and their layout.
namespace SideWindow {

// The dark chrome, the size in twips, the title and the close button's tip;
// returns the background picture made under the content.
Image *setUp(SkinnedWindow *w, int widthTwips, int heightTwips, const QString &title);

// The compact player's size, then the window's load order and its corners.
template <class W> void load(W *w);

// The title and the close button's tip from the language file's section.
void loadLanguage(SkinnedWindow *w, const char *section);

// The chrome and the background laid out; returns the content's place.
QRect layOut(SkinnedWindow *w, Image *background);

// Helpers of load.
void matchCompactPlayer(SkinnedWindow *w);
void finishLoad(SkinnedWindow *w);

template <class W> void load(W *w) {
  matchCompactPlayer(w);
  w->Carregar_Idioma();
  w->Desenhar_Formulario();
  w->Carregar_Skin();
  finishLoad(w);
}

} // namespace SideWindow
