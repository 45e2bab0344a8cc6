#pragma once

#include "platform/forms/ControlArray.h"

#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QString>

class Image;
class Label;
class PictureBox;
class TextBox;
class QWidget;

// Small makers for the main window's designed controls.
namespace MainWindowBuild {

// The pixel size of a skin picture: the designed size of a control that shows it.
QSize skinSize(const QString &picture, int index = -1);
// A skin picture: the picture a designed control shows of its own.
QPixmap skinPicture(const QString &picture);

PictureBox *box(QWidget *parent, const QString &name, const QRect &geometry = {});
// A label at its designed place; auto-sized labels take the size of their caption,
// the others are 13 pixels high unless a size is given.
Label *label(QWidget *parent, const QString &name, const QString &caption = {},
             bool autoSize = true, const QRect &geometry = {});
Image *image(QWidget *parent, const QString &name, const QRect &geometry);
// A hidden text box holding data for the code.
TextBox *holder(QWidget *parent, const QString &name);
// A 1-pixel line drawn as a label.
Label *lineLabel(QWidget *parent, const QString &name, const QRect &geometry);

// Element k of a designed array, made in the given container and shown unless
// the design hides it.
template <class T>
T *element(ControlArray<T> &array, int index, QWidget *parent, bool visible = true) {
  T *c = array.Load(index, parent);
  c->setVisible(visible);
  return c;
}

} // namespace MainWindowBuild
