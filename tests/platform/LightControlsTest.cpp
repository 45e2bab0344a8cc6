// Lightweight controls: painted by their picture box, in their order, wherever they
// lie; given the mouse, the keyboard and the tooltips; owned by the box.
#include "platform/forms/LightPicture.h"
#include "platform/forms/LightText.h"
#include "platform/forms/PictureBox.h"
#include "support/WindowTestHelpers.h"

#include <gtest/gtest.h>

#include <QHelpEvent>
#include <QPointer>
#include <QToolTip>

#include <memory>

namespace {

// The fill is needed because a QPixmap made with only a size starts with undefined content.
QPixmap solid(QColor c, QSize s = {20, 20}) {
  QPixmap p(s);
  p.fill(c);
  return p;
}

// Renders the widget offscreen with grab(), so a pixel can be read without showing any window. The
// point is in the widget's own coordinates, and the grab covers the whole widget.
QColor at(QWidget *w, QPoint p) {
  return w->grab().toImage().pixelColor(p);
}

class LightControls : public ::testing::Test {
protected:
  void SetUp() override {
    top.resize(300, 100);
    // The box is a child of top, so top's destructor deletes it. A test may also delete it
    // earlier, because a QObject leaves its parent's list when it dies.
    box = new PictureBox(&top, "box");
    box->setGeometry(0, 0, 300, 100);
    box->setBackColor(Qt::white);
  }
  // The pixmap is made in the size of the rectangle, so each pixel inside it is expected to show
  // the colour. The box owns the result, so callers don't delete it.
  LightPicture *picture(QRect r, QColor c, const QString &name = {}) {
    auto *p = new LightPicture(box, name);
    p->setGeometry(r);
    p->setPicture(solid(c, r.size()));
    return p;
  }

  QWidget top;
  PictureBox *box = nullptr;
};

TEST_F(LightControls, PaintedInTheirOrderWhileShown) {
  // Red covers 10 to 49 both ways and blue 30 to 69, so they share 30 to 49. The point (40,40)
  // lies in both and tells which is on top, while (20,20) is red's alone and (60,60) blue's alone.
  LightPicture *red = picture({10, 10, 40, 40}, Qt::red, "red");
  LightPicture *blue = picture({30, 30, 40, 40}, Qt::blue, "blue");
  EXPECT_EQ(red->parentWidget(), box);
  EXPECT_EQ(red->parent(), nullptr) << "not among the box's children";
  EXPECT_EQ(box->lightControls(), (std::vector<LightControl *>{red, blue}));

  EXPECT_EQ(at(box, {20, 20}), QColor(Qt::red));
  EXPECT_EQ(at(box, {40, 40}), QColor(Qt::blue));
  EXPECT_EQ(at(box, {100, 80}), QColor(Qt::white));
  red->raise();
  EXPECT_EQ(at(box, {40, 40}), QColor(Qt::red));
  red->lower();
  EXPECT_EQ(at(box, {40, 40}), QColor(Qt::blue));
  blue->hide();
  EXPECT_EQ(at(box, {40, 40}), QColor(Qt::red));
  EXPECT_EQ(at(box, {60, 60}), QColor(Qt::white));
  // The move takes red to x 200 to 239, so its old place must turn white again and (210,20) must
  // turn red.
  red->move(200, 10);
  EXPECT_EQ(at(box, {20, 20}), QColor(Qt::white));
  EXPECT_EQ(at(box, {210, 20}), QColor(Qt::red));

  auto *text = new LightText(box, "text");
  text->setGeometry(100, 50, 150, 20);
  text->setBackStyle(1);
  text->setBackColor(Qt::green);
  text->setCaption("Album");
  // The label spans x 100 to 249 and y 50 to 69, so this point sits near its top right corner,
  // where the background is expected rather than a letter.
  EXPECT_EQ(at(box, {248, 52}), QColor(Qt::green));
}

TEST_F(LightControls, FarAlongAStripWiderThanAnyWindow) {
  // A strip of 2,000,000 px scrolled to show a control near its end.
  box->resize(2'000'000, 100);
  LightPicture *far = picture({1'900'000, 10, 40, 40}, Qt::red);
  // The shift brings x 1,900,000 of the box to x 10 of top, so the control spans 10 to 49 there:
  // 20 falls inside it and 60 beyond.
  box->move(-1'899'990, 0);
  top.show();
  // The window is grabbed, not the box, since grabbing the box would ask for an image two million
  // pixels wide.
  const QImage shown = top.grab().toImage();
  EXPECT_EQ(shown.pixelColor(20, 20), QColor(Qt::red));
  EXPECT_EQ(shown.pixelColor(60, 20), QColor(Qt::white));
  bool clicked = false;
  QObject::connect(far, &LightControl::Click, [&] { clicked = true; });
  WindowTest::click(box, QPointF(1'900'005, 15));
  EXPECT_TRUE(clicked);
}

TEST_F(LightControls, TheMouseGoesToTheTopmostUnderIt) {
  LightPicture *below = picture({10, 10, 40, 40}, Qt::red);
  LightText *over = new LightText(box);
  // The text covers y 40 to 49, the lowest ten rows of the picture, so (20,45) lies in both and
  // (15,20) in the picture alone.
  over->setGeometry(10, 40, 40, 10);
  QStringList seen;
  QObject::connect(below, &LightControl::MouseDown, [&](int b, int, float x, float y) {
    // The position is relative to the control: a press at (15,20) of the box on a control at
    // (10,10) is logged as 5,10.
    seen << QStringLiteral("down %1 %2,%3").arg(b).arg(x).arg(y);
  });
  QObject::connect(below, &LightControl::MouseUp,
                   [&](int b, int, float, float) { seen << QStringLiteral("up %1").arg(b); });
  QObject::connect(below, &LightControl::Click, [&] { seen << "click"; });
  QObject::connect(below, &LightControl::DblClick, [&] { seen << "double"; });
  QObject::connect(over, &LightControl::Click, [&] { seen << "over"; });
  QObject::connect(box, &Control::Click, [&] { seen << "box"; });

  WindowTest::click(box, {15, 20});
  EXPECT_EQ(seen, (QStringList{"down 1 5,10", "up 1", "click"}));
  seen.clear();
  // The text lies over the picture and takes the click, until it lets the mouse by.
  WindowTest::click(box, {20, 45});
  EXPECT_EQ(seen, QStringList{"over"});
  seen.clear();
  over->setMouseTransparent(true);
  WindowTest::click(box, {20, 45});
  EXPECT_EQ(seen, (QStringList{"down 1 10,35", "up 1", "click"}));
  seen.clear();
  // Released outside: no click. Pressed beside every control: the box's own.
  WindowTest::mouseDown(box, {15, 20});
  // The release still goes to the control that was pressed, though the pointer is now over bare
  // box.
  WindowTest::mouseUp(box, {150, 20});
  EXPECT_EQ(seen, (QStringList{"down 1 5,10", "up 1"}));
  seen.clear();
  WindowTest::click(box, {150, 20});
  EXPECT_EQ(seen, QStringList{"box"});
  seen.clear();
  WindowTest::mouse(box, QEvent::MouseButtonDblClick, {15, 20}, Qt::LeftButton, Qt::LeftButton);
  WindowTest::mouseUp(box, {15, 20});
  // Just the first entry is checked, which leaves open what the release adds. On an empty list
  // value(0) gives an empty string, so a missing signal fails the test instead of crashing it.
  EXPECT_EQ(seen.value(0), "double");
  seen.clear();
  // A disabled control is passed over, and the click falls through to the box.
  below->setEnabled(false);
  WindowTest::click(box, {15, 20});
  EXPECT_EQ(seen, QStringList{"box"});
}

TEST_F(LightControls, KeysGoToTheControlPressedLast) {
  LightPicture *a = picture({10, 10, 20, 20}, Qt::red);
  LightPicture *b = picture({40, 10, 20, 20}, Qt::blue);
  a->setTakesFocus(true);
  b->setTakesFocus(true);
  QStringList seen;
  QObject::connect(a, &LightControl::KeyDown, [&](int &k, int) { seen << QString("a %1").arg(k); });
  // The key comes by reference, and setting it to 0 marks it as used up, which the accepted event
  // below shows.
  QObject::connect(b, &LightControl::KeyDown, [&](int &k, int) {
    seen << QString("b %1").arg(k);
    k = 0;
  });
  // No control has been pressed yet, so neither may see this key.
  WindowTest::key(box, Qt::Key_Right);
  EXPECT_TRUE(seen.isEmpty());
  WindowTest::click(box, {15, 15});
  WindowTest::key(box, Qt::Key_Right);
  WindowTest::click(box, {45, 15});
  // The event is built here so that its accepted flag can be read after it was sent.
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(box, &enter);
  EXPECT_TRUE(enter.isAccepted()) << "swallowed by its handler";
  // The handlers get 39 for the right arrow and 13 for Return, not Qt's own key values.
  EXPECT_EQ(seen, (QStringList{"a 39", "b 13"}));
}

TEST_F(LightControls, TooltipsOfTheControlUnderThePointer) {
  top.show();
  LightPicture *p = picture({10, 10, 20, 20}, Qt::red);
  p->setToolTipText("A tile");
  box->setToolTip("The strip");
  // Sent directly, so the test needs no real pointer and no hover delay.
  QHelpEvent onTile(QEvent::ToolTip, {15, 15}, box->mapToGlobal(QPoint(15, 15)));
  QApplication::sendEvent(box, &onTile);
  EXPECT_EQ(QToolTip::text(), "A tile");
  QHelpEvent beside(QEvent::ToolTip, {150, 50}, box->mapToGlobal(QPoint(150, 50)));
  QApplication::sendEvent(box, &beside);
  EXPECT_EQ(QToolTip::text(), "The strip");
  // The tooltip is shared by the whole application, so it is taken down before other tests run.
  QToolTip::hideText();
}

TEST_F(LightControls, TheBoxOwnsThem) {
  // A QPointer turns null when its object dies, which lets the test see deletions done by others.
  QPointer<LightPicture> kept = picture({10, 10, 20, 20}, Qt::red);
  QPointer<LightPicture> gone = picture({40, 10, 20, 20}, Qt::blue);
  // Deleting a control directly must also take it out of the box's list, or the next paint would
  // use a dead pointer.
  delete gone.data();
  EXPECT_EQ(box->lightControls(), (std::vector<LightControl *>{kept.data()}));
  EXPECT_EQ(at(box, {45, 15}), QColor(Qt::white));
  gone = picture({40, 10, 20, 20}, Qt::blue);
  // The same must hold when the deletion comes later, from the event loop that settle() lets run.
  gone->deleteLater();
  WindowTest::settle();
  EXPECT_TRUE(gone.isNull());
  EXPECT_EQ(box->lightControls().size(), 1u);
  // The controls are not QObject children of the box, so Qt's parent clean-up would not delete
  // them; the box has to do it itself.
  delete box;
  EXPECT_TRUE(kept.isNull());

  // Made in a widget that is no picture box: its child, never shown.
  QWidget plain;
  QPointer<LightText> lone = new LightText(&plain, "lone");
  EXPECT_EQ(lone->parent(), &plain);
  EXPECT_FALSE(lone->isVisible());
}

} // namespace
