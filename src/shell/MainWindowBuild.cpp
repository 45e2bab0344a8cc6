/*
 * Makes the main window's controls from a parent, a name and a rectangle, and reads sizes and
 * pictures from the current skin. Each control is made with its parent, and the returned pointer
 * is there for further setup.
 */
#include "shell/MainWindowBuild.h"

#include "core/Form_Skin.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/TextBox.h"

namespace MainWindowBuild {

QSize skinSize(const QString &picture, int index) {
  return Form_Skin::instance()->pictureSize(picture, index);
}

QPixmap skinPicture(const QString &picture) {
  return Form_Skin::instance()->picture(picture);
}

PictureBox *box(QWidget *parent, const QString &name, const QRect &geometry) {
  auto *b = new PictureBox(parent, name);
  // A null rectangle (0 by 0, the default argument) keeps the size the control was made with.
  if (!geometry.isNull()) {
    b->setGeometry(geometry);
  }
  return b;
}

Label *label(QWidget *parent, const QString &name, const QString &caption, bool autoSize,
             const QRect &geometry) {
  auto *l = new Label(parent, name);
  if (geometry.isNull()) {
    // Without a rectangle only the height changes, to 13; the width stays as constructed until the
    // auto-size and caption calls below.
    l->resize(l->width(), 13);
  } else {
    l->setGeometry(geometry);
  }
  l->setAutoSize(autoSize);
  l->setCaption(caption);
  return l;
}

Image *image(QWidget *parent, const QString &name, const QRect &geometry) {
  auto *i = new Image(parent, name);
  i->setGeometry(geometry);
  return i;
}

TextBox *holder(QWidget *parent, const QString &name) {
  auto *t = new TextBox(parent, name);
  t->hide();
  return t;
}

Label *lineLabel(QWidget *parent, const QString &name, const QRect &geometry) {
  auto *l = new Label(parent, name);
  l->setGeometry(geometry);
  l->setBackStyle(1);
  return l;
}

} // namespace MainWindowBuild
