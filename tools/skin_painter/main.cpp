// Draws the built-in skin: every picture of the skin store as a PNG file.
//
//   corvidane_skin_painter <output folder>
//
// The pictures are committed under resources/skin/; run this after changing a
// drawing and review the result before committing it.

#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextStream>

#include <cmath>
#include <functional>

namespace {

// Palette.
const QColor Accent(52, 181, 203);
// The three accents work as a set: raised accent surfaces run from AccentLight at the top to
// Accent at the foot, with AccentDark as their outline. BackGround_Form_About repeats Accent's
// numbers, 52, 181, 203, because it needs them with its own alpha, so a new accent has to be
// entered there too.
const QColor AccentDark(31, 140, 160);
const QColor AccentLight(120, 212, 228);
// Ink is the glyph colour on light faces and OnDark the one on dark bars. A glyph takes its colour
// as an argument and knows nothing of the surface under it, so the caller has to pick the one that
// contrasts.
const QColor Ink(58, 62, 68);
const QColor InkSoft(110, 116, 124);
const QColor OnDark(232, 234, 237);
const QColor DarkTop(66, 68, 72);
const QColor DarkBottom(38, 39, 42);
const QColor Border(192, 192, 192);
const QColor FaceTop(255, 255, 255);
const QColor FaceBottom(234, 235, 237);
const QColor Danger(222, 74, 64);
const QColor Success(64, 170, 96);
const QColor Warm(242, 180, 48);

// Set once by main before the first picture is drawn, then read by save. It is kept without a
// trailing slash, since save and main put the slash in themselves.
QString outDir;
// The file names, with extension, of the pictures written in this run, in drawing order. save
// fills the list and main turns it into skin.qrc, so a picture that does not go through save would
// be missing from the resource file.
QStringList written;

// A new QImage holds undefined pixels, so the fill is needed before painting. Whatever a drawing
// leaves untouched stays fully transparent, for example the corners outside a rounded button. The
// premultiplied format is the one QPainter blends into most directly.
QImage canvas(int w, int h) {
  QImage im(w, h, QImage::Format_ARGB32_Premultiplied);
  im.fill(Qt::transparent);
  return im;
}

// Writes the picture first and records its name afterwards. qFatal ends the program, so a name in
// the list stands for a file that was written. A name used twice would overwrite the first file
// and be listed twice in skin.qrc, so names have to be unique across the drawing functions.
void save(const QImage &im, const QString &name) {
  if (!im.save(outDir + "/" + name + ".png")) {
    qFatal("cannot write %s", qPrintable(name));
  }
  written << name + ".png";
}

using Draw = std::function<void(QPainter &, const QRectF &)>;

// Paints one picture of the given size and saves it.
void picture(const QString &name, int w, int h, const Draw &draw) {
  QImage im = canvas(w, h);
  {
    // The inner block ends the painter's life before save reads the image, so the drawing is
    // finished by then. A new painter for each picture also means that pens, brushes, clips or
    // modes left behind by one drawing cannot reach the next picture.
    QPainter p(&im);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The drawing runs here, before picture returns. Callers rely on this when their lambdas
    // capture loop variables or local tables by reference. The rectangle starts at 0, 0, so
    // coordinates are pixel edges: in a picture 12 wide, x runs from 0 to 12 and the first
    // column's middle is 0.5.
    draw(p, QRectF(0, 0, w, h));
  }
  save(im, name);
}

// The gradient is tied to the coordinates of r, not to the shape later painted with it. A shape
// lower in the picture than r's top starts part of the way down the gradient, and beyond r the end
// colours simply continue. Pass the rectangle of the shape itself when it should show the full
// range.
QLinearGradient vertical(const QRectF &r, const QColor &top, const QColor &bottom) {
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0, top);
  g.setColorAt(1, bottom);
  return g;
}

// Round caps reach half the pen width past both ends of a line. A glyph stroked 1.6 wide thus
// extends 0.8 beyond the box it was given, which is why glyph boxes are smaller than their
// pictures.
QPen pen(const QColor &c, qreal w) {
  QPen p(c, w);
  p.setCapStyle(Qt::RoundCap);
  p.setJoinStyle(Qt::RoundJoin);
  return p;
}

// ---- Surfaces ------------------------------------------------------------

enum State { Normal, Down, Over, OverDown };

// A light button face with curved corners; pressed faces sink, "on" faces take the accent.
void face(QPainter &p, const QRectF &r, State s, qreal radius = 4) {
  // A 1-pixel pen is centred on its path, so the path is moved in by half a pixel to cover whole
  // pixels. For a face of 96 x 26 the outline runs from 0.5 to 95.5 and from 0.5 to 25.5, and its
  // stroke fills the outermost pixels without blurring or being cut off.
  const QRectF b = r.adjusted(0.5, 0.5, -0.5, -0.5);
  // These are the values of the Normal state; the switch replaces all three for the other states.
  QColor top = FaceTop, bottom = FaceBottom, edge(180, 183, 188);
  switch (s) {
  case Normal:
    break;
  case Down:
    // A pressed face turns the light round: 214 at the top and 232 at the bottom, where the normal
    // face goes from 255 down to 234. OverDown does the same within the accent tints. Keep the top
    // darker than the bottom, or the face no longer looks sunk.
    top = QColor(214, 217, 221);
    bottom = QColor(232, 234, 236);
    edge = QColor(150, 154, 160);
    break;
  case Over:
    top = QColor(226, 246, 250);
    bottom = QColor(196, 234, 242);
    edge = AccentDark;
    break;
  case OverDown:
    top = QColor(170, 220, 230);
    bottom = QColor(200, 236, 243);
    edge = AccentDark.darker(120);
    break;
  }
  p.setPen(QPen(edge, 1));
  p.setBrush(vertical(b, top, bottom));
  p.drawRoundedRect(b, radius, radius);
  if (s == Normal || s == Over) {
    // a thin highlight under the top edge
    p.setPen(QPen(QColor(255, 255, 255, 170), 1));
    // The highlight starts and ends one radius in from the sides, so it does not run across the
    // rounded corners. For a player button 37 wide with radius 11 it goes from 11.5 to 25.5. The
    // radius therefore has to stay below half the width.
    p.drawLine(QPointF(b.left() + radius, b.top() + 1), QPointF(b.right() - radius, b.top() + 1));
  }
}

// A dark bar surface (title bars, player bars), optionally with a top highlight line.
void darkBar(QPainter &p, const QRectF &r, bool highlight = true) {
  // The fill goes to the very edge with no outline, and its columns are all alike, so bars laid
  // side by side show no seam. The rectangle may be larger than the picture; then just the
  // matching slice of the gradient is seen.
  p.fillRect(r, vertical(r, DarkTop, DarkBottom));
  if (highlight) {
    p.fillRect(QRectF(r.left(), r.top(), r.width(), 1), QColor(255, 255, 255, 28));
  }
}

// A light bar surface (button bars, menu bars, status bars).
void lightBar(QPainter &p, const QRectF &r, bool topLine = true) {
  p.fillRect(r, vertical(r, QColor(248, 248, 249), QColor(229, 230, 232)));
  if (topLine) {
    // A grey row with a white row under it reads as a groove between this bar and what lies above.
    // popupSurface turns the pair off, because it draws a frame round the same edge.
    p.fillRect(QRectF(r.left(), r.top(), r.width(), 1), QColor(206, 208, 212));
    p.fillRect(QRectF(r.left(), r.top() + 1, r.width(), 1), QColor(255, 255, 255));
  }
}

// A white text field with a 1-pixel border in RGB(192, 192, 192).
void textField(QPainter &p, const QRectF &r) {
  // Without antialiasing a 1-pixel outline on whole coordinates fills whole pixels. Such an
  // outline lies on the pixels to the right of and below its path, hence the -1 on the far sides:
  // a field 61 wide is outlined from 0 to 60. Antialiasing is switched on again at the end for
  // whatever the caller draws next.
  p.setRenderHint(QPainter::Antialiasing, false);
  p.fillRect(r, Qt::white);
  p.setPen(Border);
  p.setBrush(Qt::NoBrush);
  p.drawRect(r.adjusted(0, 0, -1, -1));
  p.setRenderHint(QPainter::Antialiasing, true);
}

// A toolbar-style tile that holds a glyph: plain, pressed, on, on and pressed.
void toggleTile(QPainter &p, const QRectF &r, State s) {
  face(p, r, s, 4);
}

// The glyph tells whether the toggle is on; whether it is pressed shows in the tile alone. Over
// and OverDown therefore share one colour, as do Normal and Down.
QColor glyphColour(State s) {
  switch (s) {
  case Over:
  case OverDown:
    return AccentDark;
  default:
    return Ink;
  }
}

// ---- Glyphs (drawn into a box, centred) ----------------------------------

QRectF centred(const QRectF &r, qreal w, qreal h) {
  // Keeps the centre of r and ignores its size, so a box larger than r is possible and the result
  // may fall between pixels: 7.5 x 7.5 in a picture of 12 x 13 starts at 2.25, 2.75. Callers use
  // translated on the result for small optical shifts.
  return QRectF(r.center().x() - w / 2, r.center().y() - h / 2, w, h);
}

void glyphCross(QPainter &p, const QRectF &b, const QColor &c, qreal w = 1.6) {
  p.setPen(pen(c, w));
  p.drawLine(b.topLeft(), b.bottomRight());
  p.drawLine(b.topRight(), b.bottomLeft());
}

void glyphPlay(QPainter &p, const QRectF &b, const QColor &c) {
  QPainterPath t;
  t.moveTo(b.left(), b.top());
  t.lineTo(b.right(), b.center().y());
  t.lineTo(b.left(), b.bottom());
  t.closeSubpath();
  // The outline has the colour of the fill: it rounds the three corners and makes the triangle
  // about half a pixel larger on each side.
  p.setPen(pen(c, 1));
  p.setBrush(c);
  p.drawPath(t);
}

void glyphPause(QPainter &p, const QRectF &b, const QColor &c) {
  // Two bars of 34% leave a gap of 32%, so bars and gap look nearly equal. In a box 8 wide the
  // bars are 2.72 and the gap is 2.56.
  const qreal bw = b.width() * 0.34;
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  p.drawRoundedRect(QRectF(b.left(), b.top(), bw, b.height()), 1, 1);
  p.drawRoundedRect(QRectF(b.right() - bw, b.top(), bw, b.height()), 1, 1);
}

// Two triangles and a bar: towards the left (previous) or the right (next).
void glyphSkip(QPainter &p, const QRectF &b, const QColor &c, bool forward) {
  p.setPen(pen(c, 1));
  p.setBrush(c);
  // Two pixels of the width are kept for the bar and the rest is shared by the two triangles. In a
  // box 12 wide each triangle is 5 wide: forward they cover 0 to 5 and 5 to 10, with the bar from
  // 10.5 to 12; backward they cover 12 to 7 and 7 to 2, with the bar from 0 to 1.5.
  const qreal half = (b.width() - 2) / 2;
  for (int i = 0; i < 2; ++i) {
    QPainterPath t;
    const qreal x0 = forward ? b.left() + i * half : b.right() - i * half;
    const qreal x1 = forward ? x0 + half : x0 - half;
    t.moveTo(x0, b.top());
    t.lineTo(x1, b.center().y());
    t.lineTo(x0, b.bottom());
    t.closeSubpath();
    p.drawPath(t);
  }
  const qreal bx = forward ? b.right() - 1.5 : b.left();
  p.setPen(Qt::NoPen);
  p.drawRect(QRectF(bx, b.top(), 1.5, b.height()));
}

// The speaker's shape is scaled by the height alone and ends 0.62 of the height from the left; the
// width left over holds the sound waves or the cross. The box must therefore be clearly wider than
// 0.62 of its height. For the 14 x 12 picture the box is 13 x 11 and the speaker ends at x = 7.32.
void glyphSpeaker(QPainter &p, const QRectF &b, const QColor &c, bool on) {
  QPainterPath s;
  const qreal h = b.height();
  s.moveTo(b.left(), b.top() + h * 0.32);
  s.lineTo(b.left() + h * 0.28, b.top() + h * 0.32);
  s.lineTo(b.left() + h * 0.62, b.top());
  s.lineTo(b.left() + h * 0.62, b.bottom());
  s.lineTo(b.left() + h * 0.28, b.top() + h * 0.68);
  s.lineTo(b.left(), b.top() + h * 0.68);
  s.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  p.drawPath(s);
  const qreal x = b.left() + h * 0.62;
  if (on) {
    p.setPen(pen(c, 1.2));
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. Starting
    // at -50 and spanning 100 gives an arc that bulges to the right, evenly above and below the
    // middle. Both arcs are centred at half the height, so they stay level with the speaker.
    p.drawArc(QRectF(x - h * 0.35, b.top() + h * 0.15, h * 0.7, h * 0.7), -50 * 16, 100 * 16);
    p.drawArc(QRectF(x - h * 0.65, b.top() - h * 0.05, h * 1.1, h * 1.1), -50 * 16, 100 * 16);
  } else {
    // The space right of the speaker need not be square, so the cross takes the shorter side to
    // keep its arms at 45 degrees. In the 14 x 12 picture the space is 4.68 x 4.84 and the cross
    // gets 4.68; the mini picture is one pixel narrower and gets 3.68.
    const QRectF xb(x + 1.5, b.top() + h * 0.28, b.right() - x - 1.5, h * 0.44);
    glyphCross(p, centred(xb, std::min(xb.width(), xb.height()), std::min(xb.width(), xb.height())),
               c, 1.3);
  }
}

void glyphStar(QPainter &p, const QRectF &b, const QColor &fill, const QColor &edge) {
  QPainterPath s;
  const QPointF c = b.center();
  // The shorter side sets the size, so the star stays regular in a box that is not square: 23 x 22
  // gives an outer radius of 11 and an inner one of 4.95.
  const qreal ro = std::min(b.width(), b.height()) / 2, ri = ro * 0.45;
  for (int i = 0; i < 10; ++i) {
    // Ten points at steps of 36 degrees, starting straight up, alternate between the outer and the
    // inner radius. A five-pointed star reaches a full radius upwards but only about 0.81 of it
    // downwards, so the points are moved down by 6% of the radius to make it look centred.
    const qreal a = -M_PI / 2 + i * M_PI / 5;
    const qreal rr = i % 2 ? ri : ro;
    const QPointF pt(c.x() + rr * std::cos(a), c.y() + rr * std::sin(a) + ro * 0.06);
    i == 0 ? s.moveTo(pt) : s.lineTo(pt);
  }
  s.closeSubpath();
  p.setPen(QPen(edge, 0.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(fill);
  p.drawPath(s);
}

void glyphCheck(QPainter &p, const QRectF &b, const QColor &c, qreal w = 1.8) {
  QPainterPath m;
  m.moveTo(b.left(), b.top() + b.height() * 0.55);
  m.lineTo(b.left() + b.width() * 0.38, b.bottom());
  m.lineTo(b.right(), b.top());
  p.setPen(pen(c, w));
  // drawPath fills an open path as if its ends were joined. The tick is drawn right after its box
  // or disc, whose brush is still set, so without this line a triangle of that colour would fill
  // the tick.
  p.setBrush(Qt::NoBrush);
  p.drawPath(m);
}

// The box has to fit the direction: wide and low for up and down, such as 8 x 4.5, and narrow and
// tall for left and right, such as 5 x 10. The glyph only chooses which corners to join and does
// not turn the box. A value outside 0 to 2 draws the right-hand chevron.
void glyphChevron(QPainter &p, const QRectF &b, const QColor &c, int dir, qreal w = 1.6) {
  // dir: 0 down, 1 up, 2 left, 3 right
  QPainterPath m;
  switch (dir) {
  case 0:
    m.moveTo(b.topLeft());
    m.lineTo(b.center().x(), b.bottom());
    m.lineTo(b.topRight());
    break;
  case 1:
    m.moveTo(b.bottomLeft());
    m.lineTo(b.center().x(), b.top());
    m.lineTo(b.bottomRight());
    break;
  case 2:
    m.moveTo(b.topRight());
    m.lineTo(b.left(), b.center().y());
    m.lineTo(b.bottomRight());
    break;
  default:
    m.moveTo(b.topLeft());
    m.lineTo(b.right(), b.center().y());
    m.lineTo(b.bottomLeft());
    break;
  }
  p.setPen(pen(c, w));
  p.setBrush(Qt::NoBrush);
  p.drawPath(m);
}

void glyphMagnifier(QPainter &p, const QRectF &b, const QColor &c) {
  // The lens is sized from the width alone, so the box should be square. Its outline is moved in
  // by 0.75, half the pen, to stay inside the box.
  const qreal d = b.width() * 0.66;
  p.setPen(pen(c, 1.5));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QRectF(b.left() + 0.75, b.top() + 0.75, d - 1.5, d - 1.5));
  p.setPen(pen(c, 2));
  // The handle starts where the diagonal meets the lens: the centre is at 0.5 d and the circle
  // reaches 0.5 x 0.707 d further, which makes 0.85 d. Starting nearer would show a line inside
  // the glass.
  p.drawLine(QPointF(b.left() + d * 0.85, b.top() + d * 0.85), b.bottomRight());
}

void glyphNote(QPainter &p, const QRectF &b, const QColor &c) {
  const qreal w = b.width(), h = b.height();
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  // Head, stem and flag are separate fills in one colour that overlap so no gap shows. The stem
  // starts at 0.38 of the width and ends at 0.83 of the height, inside the head, which spans the
  // left half and the lowest 36%. The flag goes out along one curve and comes back along a lower
  // one.
  p.drawEllipse(QRectF(b.left(), b.bottom() - h * 0.36, w * 0.5, h * 0.36));
  p.drawRect(QRectF(b.left() + w * 0.38, b.top() + h * 0.05, w * 0.13, h * 0.78));
  QPainterPath flag;
  flag.moveTo(b.left() + w * 0.45, b.top());
  flag.cubicTo(b.left() + w * 0.7, b.top() + h * 0.1, b.right(), b.top() + h * 0.25,
               b.right() - w * 0.1, b.top() + h * 0.5);
  flag.cubicTo(b.right() - w * 0.15, b.top() + h * 0.35, b.left() + w * 0.7, b.top() + h * 0.3,
               b.left() + w * 0.5, b.top() + h * 0.28);
  flag.closeSubpath();
  p.drawPath(flag);
}

void glyphFilm(QPainter &p, const QRectF &b, const QColor &c) {
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  p.drawRoundedRect(b, 1.5, 1.5);
  // the sprocket holes and the frame are cut out of the strip
  p.setCompositionMode(QPainter::CompositionMode_Clear);
  // In Clear mode the brush colour does not matter, only that there is a brush: the covered pixels
  // become transparent. This removes whatever lies under the strip as well, so the glyph belongs
  // on an empty canvas, as in the sidebar icons; on a button face it would punch holes through the
  // button.
  p.setBrush(Qt::black);
  const qreal hole = b.width() * 0.14;
  for (int i = 0; i < 4; ++i) {
    // Dividing by 3.2 and not 3 keeps the fourth hole inside the strip. In the sidebar icon the
    // box starts at 1 and is 12 x 13, so holes of 1.68 begin at 2.5, 5.625, 8.75 and 11.875, and
    // the last ends at 13.56, before the strip's end at 14.
    const qreal y = b.top() + 1.5 + i * (b.height() - 3) / 3.2;
    p.drawRect(QRectF(b.left() + 1, y, hole, hole));
    p.drawRect(QRectF(b.right() - 1 - hole, y, hole, hole));
  }
  p.drawRect(QRectF(b.left() + hole + 2.5, b.top() + 2, b.width() - 2 * hole - 5, b.height() - 4));
  // Back to normal blending, or anything drawn later with this painter would keep erasing.
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void glyphDrive(QPainter &p, const QRectF &b, const QColor &c) {
  const QRectF body(b.left(), b.center().y() - b.height() * 0.32, b.width(), b.height() * 0.64);
  p.setPen(pen(c, 1.3));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(body.adjusted(0.65, 0.65, -0.65, -0.65), 2, 2);
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  p.drawEllipse(QRectF(body.right() - 4.5, body.center().y() - 1.2, 2.4, 2.4));
  p.drawRect(QRectF(body.left() + 2.5, body.center().y() - 0.6, body.width() * 0.4, 1.2));
}

void glyphRadio(QPainter &p, const QRectF &b, const QColor &c) {
  const QPointF m(b.center().x(), b.center().y() - b.height() * 0.08);
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  p.drawEllipse(m, 1.8, 1.8);
  p.setPen(pen(c, 1.2));
  p.setBrush(Qt::NoBrush);
  for (int i = 1; i <= 2; ++i) {
    // The radii are fixed pixels, 3.0 and 5.6, and do not follow the box, so a larger icon would
    // need other numbers. The arcs of each ring run from 35 to 145 degrees over the dot and from
    // 215 to 325 under it, leaving gaps at the left and the right.
    const qreal r = 2.6 * i + 0.4;
    p.drawArc(QRectF(m.x() - r, m.y() - r, 2 * r, 2 * r), 35 * 16, 110 * 16);
    p.drawArc(QRectF(m.x() - r, m.y() - r, 2 * r, 2 * r), 215 * 16, 110 * 16);
  }
  p.drawLine(QPointF(m.x(), m.y() + 2), QPointF(m.x(), b.bottom() - 0.5));
}

void glyphLink(QPainter &p, const QRectF &b, const QColor &c, qreal w = 1.5) {
  // two interlocked rounded links on a diagonal
  p.save();
  // The links are laid out flat round the origin and turned as one. Qt turns clockwise for
  // positive angles, so -45 lifts the right end. The surrounding save and restore undo the move
  // and the turn for the caller.
  p.translate(b.center());
  p.rotate(-45);
  const qreal lw = b.width() * 0.58, lh = b.height() * 0.34;
  p.setPen(pen(c, w));
  p.setBrush(Qt::NoBrush);
  // One link covers -0.72 to 0.28 of its length and the other -0.28 to 0.72, so they overlap
  // evenly round the centre. With a box of 24 each link is 13.92 long and the overlap runs from
  // -3.9 to 3.9.
  p.drawRoundedRect(QRectF(-lw + lw * 0.28, -lh / 2, lw, lh), lh / 2, lh / 2);
  p.drawRoundedRect(QRectF(-lw * 0.28, -lh / 2, lw, lh), lh / 2, lh / 2);
  p.restore();
}

void glyphGrid(QPainter &p, const QRectF &b, const QColor &c, int cols = 2, int rows = 2) {
  const qreal gap = 1.5;
  // The gaps are taken off first and the rest is shared out, so the tiles end exactly at the box's
  // edges: two columns in 12 give (12 - 1.5) / 2 = 5.25 each. Both counts must be at least 1, as
  // they are divisors.
  const qreal cw = (b.width() - gap * (cols - 1)) / cols,
              ch = (b.height() - gap * (rows - 1)) / rows;
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  for (int i = 0; i < cols; ++i) {
    for (int j = 0; j < rows; ++j) {
      p.drawRoundedRect(QRectF(b.left() + i * (cw + gap), b.top() + j * (ch + gap), cw, ch), 1, 1);
    }
  }
}

void glyphLines(QPainter &p, const QRectF &b, const QColor &c, int n = 3, bool bullets = true) {
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  // The last line's own thickness is taken off the height, so that line ends at the bottom of the
  // box. Four lines in a height of 10 start at 0, 2.8, 5.6 and 8.4. n must be at least 2, because
  // the step is divided by n - 1.
  const qreal step = (b.height() - 1.6) / (n - 1);
  for (int i = 0; i < n; ++i) {
    const qreal y = b.top() + i * step;
    if (bullets) {
      p.drawRect(QRectF(b.left(), y, 1.6, 1.6));
      p.drawRect(QRectF(b.left() + 3.2, y, b.width() - 3.2, 1.6));
    } else {
      p.drawRect(QRectF(b.left(), y, b.width(), 1.6));
    }
  }
}

void glyphFolder(QPainter &p, const QRectF &b, const QColor &c) {
  QPainterPath f;
  const qreal tab = b.height() * 0.22;
  f.moveTo(b.left(), b.top() + 1);
  f.lineTo(b.left() + b.width() * 0.38, b.top() + 1);
  f.lineTo(b.left() + b.width() * 0.5, b.top() + 1 + tab);
  f.lineTo(b.right(), b.top() + 1 + tab);
  f.lineTo(b.right(), b.bottom());
  f.lineTo(b.left(), b.bottom());
  f.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  p.drawPath(f);
  p.setBrush(QColor(255, 255, 255, 90));
  p.drawRect(QRectF(b.left() + 1, b.top() + 2 + tab, b.width() - 2, 1));
}

void glyphPlus(QPainter &p, const QRectF &b, const QColor &c, qreal w = 1.6) {
  p.setPen(pen(c, w));
  p.drawLine(QPointF(b.center().x(), b.top()), QPointF(b.center().x(), b.bottom()));
  p.drawLine(QPointF(b.left(), b.center().y()), QPointF(b.right(), b.center().y()));
}

// The head is drawn pointing right with its tip at the origin, then moved and turned, so the tip
// lands exactly on the given point. An angle of 0 points right and 180 left. A size of 3.2 gives a
// head 3.2 long and 4.8 high. Pen and brush are restored, so the caller can go on stroking.
void arrowHead(QPainter &p, const QPointF &tip, qreal angleDeg, qreal size, const QColor &c) {
  p.save();
  p.translate(tip);
  p.rotate(angleDeg);
  QPainterPath h;
  h.moveTo(0, 0);
  h.lineTo(-size, -size * 0.75);
  h.lineTo(-size, size * 0.75);
  h.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  p.drawPath(h);
  p.restore();
}

void glyphShuffle(QPainter &p, const QRectF &b, const QColor &c) {
  p.setPen(pen(c, 1.4));
  p.setBrush(Qt::NoBrush);
  QPainterPath a, d;
  // Both curves stop 3 short of the right edge while the heads are 3.2 long, so the line's end
  // lies under the head and does not stick out past the tip.
  a.moveTo(b.left(), b.bottom() - 1);
  a.cubicTo(b.center().x(), b.bottom() - 1, b.center().x(), b.top() + 1, b.right() - 3,
            b.top() + 1);
  d.moveTo(b.left(), b.top() + 1);
  d.cubicTo(b.center().x(), b.top() + 1, b.center().x(), b.bottom() - 1, b.right() - 3,
            b.bottom() - 1);
  p.drawPath(a);
  p.drawPath(d);
  arrowHead(p, QPointF(b.right(), b.top() + 1), 0, 3.2, c);
  arrowHead(p, QPointF(b.right(), b.bottom() - 1), 0, 3.2, c);
}

void glyphRepeat(QPainter &p, const QRectF &b, const QColor &c) {
  p.setPen(pen(c, 1.4));
  p.setBrush(Qt::NoBrush);
  const QRectF r = b.adjusted(0.7, 1.2, -0.7, -1.2);
  QPainterPath top, bottom;
  // Two halves that are each other's image under a half turn: one goes up the left side and along
  // the top, the other down the right side and along the bottom. Each line ends 3 from the side
  // and its head's back lies at 3.7, so line and head overlap by 0.7.
  top.moveTo(r.left(), r.center().y());
  top.lineTo(r.left(), r.top() + 2);
  top.quadTo(r.left(), r.top(), r.left() + 2, r.top());
  top.lineTo(r.right() - 3, r.top());
  bottom.moveTo(r.right(), r.center().y());
  bottom.lineTo(r.right(), r.bottom() - 2);
  bottom.quadTo(r.right(), r.bottom(), r.right() - 2, r.bottom());
  bottom.lineTo(r.left() + 3, r.bottom());
  p.drawPath(top);
  p.drawPath(bottom);
  arrowHead(p, QPointF(r.right() - 0.5, r.top()), 0, 3.2, c);
  arrowHead(p, QPointF(r.left() + 0.5, r.bottom()), 180, 3.2, c);
}

// A small framed picture (a cover): mountains and a sun.
void glyphPicture(QPainter &p, const QRectF &b, const QColor &c) {
  p.setPen(pen(c, 1.2));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(b.adjusted(0.6, 0.6, -0.6, -0.6), 1.5, 1.5);
  QPainterPath m;
  m.moveTo(b.left() + 1.5, b.bottom() - 2);
  m.lineTo(b.left() + b.width() * 0.4, b.top() + b.height() * 0.45);
  m.lineTo(b.left() + b.width() * 0.62, b.top() + b.height() * 0.7);
  m.lineTo(b.left() + b.width() * 0.75, b.top() + b.height() * 0.55);
  m.lineTo(b.right() - 1.5, b.bottom() - 2);
  m.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  p.drawPath(m);
  p.drawEllipse(QPointF(b.left() + b.width() * 0.72, b.top() + b.height() * 0.3), 1.3, 1.3);
}

void glyphEnvelope(QPainter &p, const QRectF &b, const QColor &c, qreal w = 1.2) {
  p.setPen(pen(c, w));
  p.setBrush(Qt::NoBrush);
  const QRectF r = b.adjusted(w / 2, w / 2, -w / 2, -w / 2);
  p.drawRoundedRect(r, 1.2, 1.2);
  QPainterPath v;
  v.moveTo(r.topLeft() + QPointF(0.5, 0.5));
  v.lineTo(r.center().x(), r.top() + r.height() * 0.58);
  v.lineTo(r.topRight() + QPointF(-0.5, 0.5));
  p.drawPath(v);
}

void glyphHome(QPainter &p, const QRectF &b, const QColor &c) {
  QPainterPath h;
  h.moveTo(b.left(), b.top() + b.height() * 0.48);
  h.lineTo(b.center().x(), b.top());
  h.lineTo(b.right(), b.top() + b.height() * 0.48);
  p.setPen(pen(c, 1.5));
  p.setBrush(Qt::NoBrush);
  p.drawPath(h);
  QPainterPath body;
  // The walls start a little below the roof. At 18% of the width the roof line is at 0.48 x (1 -
  // 0.18 / 0.5) = 0.31 of the height and the wall begins at 0.42. In the 11-high icon that is 1.2
  // pixels, which the two 1.5-wide strokes close between them.
  body.moveTo(b.left() + b.width() * 0.18, b.top() + b.height() * 0.42);
  body.lineTo(b.left() + b.width() * 0.18, b.bottom());
  body.lineTo(b.right() - b.width() * 0.18, b.bottom());
  body.lineTo(b.right() - b.width() * 0.18, b.top() + b.height() * 0.42);
  p.drawPath(body);
}

void glyphArrow(QPainter &p, const QRectF &b, const QColor &c, bool right) {
  p.setPen(pen(c, 1.6));
  const qreal y = b.center().y();
  p.drawLine(QPointF(b.left() + 1, y), QPointF(b.right() - 1, y));
  p.setBrush(Qt::NoBrush);
  QPainterPath h;
  const qreal s = b.height() / 2;
  if (right) {
    h.moveTo(b.right() - s, y - s);
    h.lineTo(b.right(), y);
    h.lineTo(b.right() - s, y + s);
  } else {
    h.moveTo(b.left() + s, y - s);
    h.lineTo(b.left(), y);
    h.lineTo(b.left() + s, y + s);
  }
  p.drawPath(h);
}

void glyphWindow(QPainter &p, const QRectF &b, const QColor &c) {
  p.setPen(pen(c, 1.2));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(b.adjusted(0.6, 0.6, -0.6, -0.6), 1.5, 1.5);
  p.fillRect(QRectF(b.left() + 0.6, b.top() + 0.6, b.width() - 1.2, 3), c);
}

void glyphPerson(QPainter &p, const QRectF &b, const QColor &c) {
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  const qreal w = b.width(), h = b.height();
  p.drawEllipse(QRectF(b.left() + w * 0.3, b.top(), w * 0.4, h * 0.45));
  QPainterPath body;
  body.moveTo(b.left(), b.bottom());
  // The control points at 0.55 of the height are not reached: the top of this curve lies a quarter
  // of the way from them to the bottom, at 0.66. The head ends at 0.45, so a gap stays between
  // head and shoulders. In a box of 30 the head ends at 13.5 and the shoulders begin at 19.9.
  body.cubicTo(b.left(), b.top() + h * 0.55, b.right(), b.top() + h * 0.55, b.right(), b.bottom());
  body.closeSubpath();
  p.drawPath(body);
}

// A filled disc with a white glyph: the message icons and status marks.
void badge(QPainter &p, const QRectF &r, const QColor &base) {
  const QRectF disc = r.adjusted(2, 2, -2, -2);
  p.setPen(QPen(base.darker(118), 1));
  p.setBrush(vertical(disc, base.lighter(112), base.darker(106)));
  p.drawEllipse(disc.adjusted(0.5, 0.5, -0.5, -0.5));
}

// The area of the disc that badge paints, for placing the glyph on it: 44 x 44 for a 48-pixel
// icon. The inset of 2 is written in both functions; change them together, or the glyphs are sized
// for a disc other than the one drawn.
QRectF badgeDisc(const QRectF &r) {
  return r.adjusted(2, 2, -2, -2);
}

// The text becomes a path so that it can be centred by the ink itself; centring by font metrics
// would include the empty space above and below. Qt takes another font when the named one is not
// installed, so the picture can differ between machines. The size is cut to whole pixels. Fonts
// need the QGuiApplication that main creates first.
void textGlyph(QPainter &p, const QRectF &box, const QString &text, const QColor &c, qreal px) {
  QFont f("DejaVu Sans");
  f.setBold(true);
  f.setPixelSize(int(px));
  QPainterPath t;
  t.addText(0, 0, f, text);
  const QRectF br = t.boundingRect();
  p.save();
  p.translate(box.center() - br.center());
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  p.drawPath(t);
  p.restore();
}

// ---- The skin --------------------------------------------------------------

void windowChrome() {
  picture("Fundo_Barra_ControlBox", 19, 24, [](QPainter &p, const QRectF &r) {
    p.fillRect(r, vertical(r, QColor(60, 62, 66), QColor(40, 41, 44)));
    p.fillRect(QRectF(0, 0, r.width(), 1), QColor(255, 255, 255, 30));
    p.fillRect(QRectF(0, r.height() - 1, r.width(), 1), QColor(24, 25, 27));
  });
  // The title-bar buttons sit on the dark bar.
  picture("Botao_Fechar", 12, 13,
          [](QPainter &p, const QRectF &r) { glyphCross(p, centred(r, 7.5, 7.5), OnDark, 1.6); });
  picture("Botao_Maximizar_Normal", 12, 13, [](QPainter &p, const QRectF &r) {
    const QRectF b = centred(r, 9, 8);
    p.setPen(pen(OnDark, 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(b);
    p.fillRect(QRectF(b.left(), b.top(), b.width(), 2), OnDark);
  });
  picture("Botao_Restaurar_Normal", 12, 13, [](QPainter &p, const QRectF &r) {
    const QRectF back = centred(r, 7, 6).translated(1.5, -1.5);
    const QRectF front = centred(r, 7, 6).translated(-1.5, 1.5);
    p.setPen(pen(OnDark, 1.1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(back);
    // The front window is filled so that it hides the back one's outline where they overlap; it
    // must be drawn second. The fill is a fixed grey between the two ends of
    // Fundo_Barra_ControlBox's gradient, so if that bar's colours change this one has to follow.
    p.setBrush(QColor(48, 49, 52));
    p.drawRect(front);
  });
  picture("Botao_Minimizar_Normal", 12, 13, [](QPainter &p, const QRectF &r) {
    p.setPen(pen(OnDark, 1.8));
    p.drawLine(QPointF(r.left() + 2, r.bottom() - 3.5), QPointF(r.right() - 2, r.bottom() - 3.5));
  });
  picture("Botao_Tray_Normal", 12, 13, [](QPainter &p, const QRectF &r) {
    p.setPen(pen(OnDark, 1.4));
    p.drawLine(QPointF(r.center().x(), r.top() + 2), QPointF(r.center().x(), r.bottom() - 5));
    glyphChevron(p, QRectF(r.center().x() - 3, r.bottom() - 7.5, 6, 3), OnDark, 0, 1.4);
    p.drawLine(QPointF(r.left() + 1.5, r.bottom() - 1.5),
               QPointF(r.right() - 1.5, r.bottom() - 1.5));
  });
  picture("Fundo_Frame_Botoes", 27, 41, [](QPainter &p, const QRectF &r) { lightBar(p, r); });
  picture("Pic_Button", 96, 26, [](QPainter &p, const QRectF &r) { face(p, r, Normal, 5); });
}

void textFields() {
  picture("Pic_TextBox", 61, 26, [](QPainter &p, const QRectF &r) { textField(p, r); });
  picture("Pic_Text_Web", 175, 26, [](QPainter &p, const QRectF &r) { textField(p, r); });
  picture("Seta_Combo", 19, 21,
          [](QPainter &p, const QRectF &r) { glyphChevron(p, centred(r, 8, 4.5), Ink, 0, 1.6); });
  picture("Botao_Pesquisar", 13, 13, [](QPainter &p, const QRectF &r) {
    p.setPen(Qt::NoPen);
    p.setBrush(vertical(r, AccentLight, Accent));
    p.drawRoundedRect(r, 3, 3);
    for (int i = 0; i < 3; ++i) {
      p.setBrush(Qt::white);
      p.drawEllipse(QPointF(3.5 + i * 3, 6.5), 1, 1);
    }
  });
  // The box is 26 high in a bar of 70, so (70 - 26) / 2 = 22 pixels of the bar lie above it and
  // the bar is painted from y = -22. Its highlight line then falls outside the picture. If this
  // height or that of Fundo_Barra_Player changes, the offset has to be worked out again, or the
  // corners will not match the bar.
  picture("Caixa_Pesquisar_Musica", 175, 26, [](QPainter &p, const QRectF &r) {
    // the corners show the player bar the box is centred in (70 high)
    darkBar(p, QRectF(0, -22, r.width(), 70));
    const QRectF b = r.adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(QColor(30, 31, 34), 1));
    p.setBrush(QColor(250, 250, 251));
    p.drawRoundedRect(b, 12.5, 12.5);
    glyphMagnifier(p, QRectF(r.right() - 19, 7, 11, 11), InkSoft);
  });
  picture("Fundo_Frame_Caixa_Pesquisa", 452, 52, [](QPainter &p, const QRectF &r) {
    darkBar(p, r);
    p.fillRect(QRectF(0, r.height() - 1, r.width(), 1), QColor(20, 20, 22));
  });
}

void marks() {
  for (int on = 0; on < 2; ++on) {
    picture(on ? "Check_Over" : "Check_Normal", 13, 13, [on](QPainter &p, const QRectF &r) {
      const QRectF b = r.adjusted(0.5, 0.5, -0.5, -0.5);
      if (on) {
        p.setPen(QPen(AccentDark, 1));
        p.setBrush(vertical(b, AccentLight, Accent));
      } else {
        p.setPen(QPen(QColor(150, 154, 160), 1));
        p.setBrush(vertical(b, Qt::white, QColor(238, 239, 241)));
      }
      p.drawRoundedRect(b, 2.5, 2.5);
      if (on) {
        // Drawn last, on top of the filled box. The mark is white, so it depends on the accent
        // fill of the ticked state to be visible.
        glyphCheck(p, QRectF(3, 3.6, 7, 5.6), Qt::white, 1.7);
      }
    });
    picture(on ? "Opcao_Over" : "Opcao_Normal", 12, 12, [on](QPainter &p, const QRectF &r) {
      const QRectF b = r.adjusted(0.5, 0.5, -0.5, -0.5);
      p.setPen(QPen(on ? AccentDark : QColor(150, 154, 160), 1));
      p.setBrush(vertical(b, Qt::white, QColor(238, 239, 241)));
      p.drawEllipse(b);
      if (on) {
        p.setPen(Qt::NoPen);
        p.setBrush(Accent);
        p.drawEllipse(r.center(), 3, 3);
      }
    });
    // A ticked View row: dark on the menu, light on the row under the mouse.
    picture(on ? "Menu_Check_Over" : "Menu_Check_Normal", 16, 16,
            [on](QPainter &p, const QRectF &r) {
              glyphCheck(p, centred(r, 9, 7), on ? QColor(224, 224, 224) : Ink, 1.8);
            });
    picture(on ? "Estrela_Over" : "Estrela_Normal", 11, 11, [on](QPainter &p, const QRectF &r) {
      if (on) {
        glyphStar(p, r.adjusted(0.5, 0.5, -0.5, -0.5), Warm, Warm.darker(125));
      } else {
        glyphStar(p, r.adjusted(0.5, 0.5, -0.5, -0.5), QColor(232, 233, 235),
                  QColor(170, 173, 178));
      }
    });
  }
  // Six pictures, for no star up to five; stars with an index below n are lit. The boxes are 23
  // wide at steps of 30.5, so they start at 6, 36.5, 67, 97.5 and 128, and the last ends at 151 of
  // 160.
  for (int n = 0; n <= 5; ++n) {
    picture(QString("Image_Estrelas_%1").arg(n), 160, 32, [n](QPainter &p, const QRectF &r) {
      for (int i = 0; i < 5; ++i) {
        const QRectF s(6 + i * 30.5, r.center().y() - 11, 23, 22);
        if (i < n) {
          glyphStar(p, s, Warm, Warm.darker(125));
        } else {
          glyphStar(p, s, QColor(232, 233, 235), QColor(170, 173, 178));
        }
      }
    });
  }
}

void messageIcons() {
  picture("Icon_Info", 48, 48, [](QPainter &p, const QRectF &r) {
    badge(p, r, QColor(44, 150, 214));
    const QRectF d = badgeDisc(r);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // The letter i is built from shapes and needs no font. With the disc at 2 and 44 high, the
    // dot's centre is at 13.9 and the stem runs from 19.6 to 37.2.
    p.drawEllipse(QPointF(d.center().x(), d.top() + d.height() * 0.27), 3.1, 3.1);
    p.drawRoundedRect(
        QRectF(d.center().x() - 2.8, d.top() + d.height() * 0.4, 5.6, d.height() * 0.4), 2, 2);
  });
  picture("Icon_Error", 48, 48, [](QPainter &p, const QRectF &r) {
    badge(p, r, Danger);
    const QRectF d = badgeDisc(r);
    glyphCross(p, centred(d, d.width() * 0.36, d.width() * 0.36), Qt::white, 5);
  });
  picture("Icon_Quest", 48, 48, [](QPainter &p, const QRectF &r) {
    badge(p, r, Accent);
    textGlyph(p, badgeDisc(r), "?", Qt::white, 30);
  });
  picture("Icon_Invitation", 48, 48, [](QPainter &p, const QRectF &r) {
    badge(p, r, QColor(126, 96, 204));
    const QRectF d = badgeDisc(r);
    const QRectF e = centred(d, d.width() * 0.52, d.height() * 0.38).translated(0, 1);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(e, 2, 2);
    QPainterPath v;
    v.moveTo(e.left() + 1, e.top() + 1);
    v.lineTo(e.center().x(), e.top() + e.height() * 0.6);
    v.lineTo(e.right() - 1, e.top() + 1);
    // The fold of the envelope is stroked in the badge's own colour, so it looks cut out of the
    // white. It repeats the numbers given to badge above; change both together.
    p.setPen(pen(QColor(126, 96, 204), 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(v);
    // a small star: the invitation
    glyphStar(p, QRectF(e.right() - 6, e.top() - 8, 11, 11), Warm, Qt::white);
  });
  picture("Icon_Link", 48, 48, [](QPainter &p, const QRectF &r) {
    badge(p, r, Success);
    glyphLink(p, centred(badgeDisc(r), 24, 24), Qt::white, 3.2);
  });
}

void playerControls() {
  for (int down = 0; down < 2; ++down) {
    const QString suffix = down ? "_Down" : "_Normal";
    const State s = down ? Down : Normal;
    picture("Botao_Play" + suffix, 37, 22, [s](QPainter &p, const QRectF &r) {
      // A radius of 11 is more than half of the outline's height of 21, and Qt limits it to that
      // half, so the ends become half circles.
      face(p, r, s, 11);
      // A triangle carries its weight on the flat left side, so one pixel to the right makes it
      // look centred in the button. The pause glyph is symmetrical and needs no shift.
      glyphPlay(p, centred(r, 8, 10).translated(1, 0), Ink);
    });
    picture("Botao_Pausa" + suffix, 37, 22, [s](QPainter &p, const QRectF &r) {
      face(p, r, s, 11);
      glyphPause(p, centred(r, 8, 10), Ink);
    });
    picture("Botao_Antes" + suffix, 31, 22, [s](QPainter &p, const QRectF &r) {
      face(p, r, s, 11);
      glyphSkip(p, centred(r, 12, 8), Ink, false);
    });
    picture("Botao_Seguinte" + suffix, 31, 22, [s](QPainter &p, const QRectF &r) {
      face(p, r, s, 11);
      glyphSkip(p, centred(r, 12, 8), Ink, true);
    });
    picture("Slide_Som" + suffix, 12, 5, [down](QPainter &p, const QRectF &r) {
      p.setPen(Qt::NoPen);
      p.setBrush(down ? AccentDark : Accent);
      p.drawRoundedRect(r, 2.5, 2.5);
    });
  }
  picture("Som_On_Normal", 14, 12, [](QPainter &p, const QRectF &r) {
    glyphSpeaker(p, r.adjusted(0.5, 0.5, -0.5, -0.5), OnDark, true);
  });
  picture("Som_Off_Normal", 14, 12, [](QPainter &p, const QRectF &r) {
    glyphSpeaker(p, r.adjusted(0.5, 0.5, -0.5, -0.5), OnDark, false);
  });
  picture("Som_On_Normal_Mini", 13, 12, [](QPainter &p, const QRectF &r) {
    glyphSpeaker(p, r.adjusted(0.5, 0.5, -0.5, -0.5), OnDark, true);
  });
  picture("Som_Off_Normal_Mini", 13, 12, [](QPainter &p, const QRectF &r) {
    glyphSpeaker(p, r.adjusted(0.5, 0.5, -0.5, -0.5), OnDark, false);
  });
  picture("Slide_Musica_Normal", 5, 5, [](QPainter &p, const QRectF &r) {
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(r.adjusted(0.2, 0.2, -0.2, -0.2));
  });
  picture("Fundo_Slider_Volume", 110, 16, [](QPainter &p, const QRectF &r) {
    const QRectF t(1, r.center().y() - 2, r.width() - 2, 4);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(24, 25, 27));
    p.drawRoundedRect(t, 2, 2);
    // A faint light line directly under the dark groove makes it look sunk into the bar. It is 2
    // pixels shorter at both ends, where the groove is rounded.
    p.setBrush(QColor(255, 255, 255, 22));
    p.drawRect(QRectF(t.left() + 2, t.bottom(), t.width() - 4, 1));
  });
  for (const char *name : {"Image_Barra_Slide", "Image_Barra_Slide_Mini"}) {
    picture(name, 420, 8, [](QPainter &p, const QRectF &r) {
      const QRectF t(0.5, r.center().y() - 2, r.width() - 1, 4);
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(24, 25, 27));
      p.drawRoundedRect(t, 2, 2);
      p.setBrush(QColor(255, 255, 255, 22));
      p.drawRect(QRectF(t.left() + 2, t.bottom(), t.width() - 4, 1));
    });
  }
  picture("Slide_Mini", 8, 8, [](QPainter &p, const QRectF &r) {
    p.setPen(QPen(AccentDark, 1));
    p.setBrush(Qt::white);
    p.drawEllipse(r.adjusted(0.5, 0.5, -0.5, -0.5));
  });
  picture("Slide_Som_Mini", 11, 11, [](QPainter &p, const QRectF &r) {
    p.setPen(QPen(AccentDark, 1));
    p.setBrush(vertical(r, Qt::white, QColor(225, 228, 232)));
    p.drawEllipse(r.adjusted(0.5, 0.5, -0.5, -0.5));
    p.setPen(Qt::NoPen);
    p.setBrush(Accent);
    p.drawEllipse(r.center(), 2, 2);
  });
  picture("Icon_FullScreen_On", 17, 17, [](QPainter &p, const QRectF &r) {
    const QRectF b = r.adjusted(2.5, 2.5, -2.5, -2.5);
    p.setPen(pen(OnDark, 1.5));
    const qreal k = 4;
    for (const QPointF &c : {b.topLeft(), b.topRight(), b.bottomLeft(), b.bottomRight()}) {
      // The signs point from a corner towards the middle: 1, 1 for the top left and -1, -1 for the
      // bottom right. The corner itself is the bend, and both arms run inwards along the edges;
      // for the top left they go from 2.5, 2.5 to 6.5, 2.5 and to 2.5, 6.5.
      const qreal sx = c.x() < b.center().x() ? 1 : -1, sy = c.y() < b.center().y() ? 1 : -1;
      p.drawLine(c, c + QPointF(sx * k, 0));
      p.drawLine(c, c + QPointF(0, sy * k));
    }
  });
  picture("Icon_FullScreen_Off", 17, 17, [](QPainter &p, const QRectF &r) {
    const QRectF b = r.adjusted(2.5, 2.5, -2.5, -2.5);
    p.setPen(pen(OnDark, 1.5));
    const qreal k = 4;
    for (const QPointF &c : {b.topLeft(), b.topRight(), b.bottomLeft(), b.bottomRight()}) {
      const qreal sx = c.x() < b.center().x() ? 1 : -1, sy = c.y() < b.center().y() ? 1 : -1;
      // The reverse of the On picture: the bend lies 4 pixels inwards and the arms run back out to
      // the edges. At the top left the bend is at 6.5, 6.5 with arms to 2.5, 6.5 and 6.5, 2.5, so
      // the brackets point to the middle.
      const QPointF in = c + QPointF(sx * k, sy * k);
      p.drawLine(in, in - QPointF(sx * k, 0));
      p.drawLine(in, in - QPointF(0, sy * k));
    }
  });
  picture("Fundo_Barra_Player", 40, 70, [](QPainter &p, const QRectF &r) { darkBar(p, r); });
  picture("Fundo_Barra_Faixa", 557, 55, [](QPainter &p, const QRectF &r) {
    const QRectF b = r.adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(QColor(18, 19, 21), 1));
    p.setBrush(vertical(b, QColor(34, 36, 40), QColor(26, 27, 30)));
    p.drawRoundedRect(b, 6, 6);
    p.setPen(QPen(QColor(255, 255, 255, 20), 1));
    p.drawLine(QPointF(7, r.height() - 1.5), QPointF(r.width() - 7, r.height() - 1.5));
  });
  picture("Fundo_Barra_Faixa_Mini", 348, 118, [](QPainter &p, const QRectF &r) {
    darkBar(p, r);
    // The display panel takes the upper part alone: it ends at 118 - 62.5 = 55.5, which makes it
    // 47 high and leaves the lower part of the bar plain.
    const QRectF d = r.adjusted(8.5, 8.5, -8.5, -62.5);
    p.setPen(QPen(QColor(18, 19, 21), 1));
    p.setBrush(QColor(28, 29, 32));
    p.drawRoundedRect(d, 5, 5);
  });
  picture("Fundo_Mini_Player", 48, 219, [](QPainter &p, const QRectF &r) { darkBar(p, r); });
  picture("Close_Wmp", 34, 38, [](QPainter &p, const QRectF &r) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 130));
    p.drawEllipse(centred(r, 26, 26));
    glyphCross(p, centred(r, 9, 9), Qt::white, 2);
  });
}

void statusToggles() {
  // A button whose glyph is a function of the colour, so that one description serves all of its
  // states. The table below gets two pictures per item, normal and pressed; the second table's
  // items can be switched on and get four.
  struct Item {
    const char *name;
    int w;
    std::function<void(QPainter &, const QRectF &, const QColor &)> glyph;
  };
  const QList<Item> plain = {
      {"Button_New_Playlist", 40,
       [](QPainter &p, const QRectF &r, const QColor &c) {
         // The lines are moved 3 to the left to make room for the plus sign at the lower right.
         glyphLines(p, centred(r, 11, 8).translated(-3, 0), c, 3, false);
         glyphPlus(p, QRectF(r.center().x() + 4, r.center().y() - 1, 6, 6), c, 1.6);
       }},
      {"Button_Folder", 40,
       [](QPainter &p, const QRectF &r, const QColor &c) {
         glyphFolder(p, centred(r, 14, 10), c);
       }},
      {"Button_Cover_View", 39,
       [](QPainter &p, const QRectF &r, const QColor &c) {
         glyphPicture(p, centred(r, 14, 11), c);
       }},
      {"Button_Cover_Hide", 39,
       [](QPainter &p, const QRectF &r, const QColor &c) {
         glyphPicture(p, centred(r, 14, 11), c);
         // The stroke through the glyph is drawn twice: first 3 wide in white, then 1.4 wide in
         // the glyph's colour. The white leaves a margin on both sides, without which the line
         // would merge with the glyph it crosses. The order matters, as the white would cover the
         // coloured line.
         p.setPen(pen(QColor(255, 255, 255), 3));
         p.drawLine(QPointF(r.center().x() - 8, r.bottom() - 3), QPointF(r.center().x() + 8, 3));
         p.setPen(pen(c, 1.4));
         p.drawLine(QPointF(r.center().x() - 8, r.bottom() - 3), QPointF(r.center().x() + 8, 3));
       }},
      {"Button_Playlist_View", 39,
       [](QPainter &p, const QRectF &r, const QColor &c) {
         glyphLines(p, centred(r, 14, 9), c, 3, true);
       }},
      {"Button_Playlist_Hide", 39,
       [](QPainter &p, const QRectF &r, const QColor &c) {
         glyphLines(p, centred(r, 14, 9), c, 3, true);
         p.setPen(pen(QColor(255, 255, 255), 3));
         p.drawLine(QPointF(r.center().x() - 8, r.bottom() - 3), QPointF(r.center().x() + 8, 3));
         p.setPen(pen(c, 1.4));
         p.drawLine(QPointF(r.center().x() - 8, r.bottom() - 3), QPointF(r.center().x() + 8, 3));
       }},
  };
  for (const Item &it : plain) {
    for (int down = 0; down < 2; ++down) {
      const State s = down ? Down : Normal;
      // The item is captured by reference, which holds because picture calls the lambda before it
      // returns. A version that kept drawings for later would have to capture a copy.
      picture(QString(it.name) + (down ? "_Down" : "_Normal"), it.w, 20,
              [&it, s](QPainter &p, const QRectF &r) {
                toggleTile(p, r, s);
                it.glyph(p, r, glyphColour(s));
              });
    }
  }
  const QList<Item> toggles = {
      {"Button_Music_Randomize", 39,
       [](QPainter &p, const QRectF &r, const QColor &c) {
         glyphShuffle(p, centred(r, 15, 10), c);
       }},
      {"Button_Music_Repete", 39,
       [](QPainter &p, const QRectF &r, const QColor &c) {
         glyphRepeat(p, centred(r, 15, 11), c);
       }},
  };
  // The file-name endings and the faces they stand for. Here Over means switched on, so a toggle
  // needs both a pressed picture for off and one for on.
  const QList<QPair<QString, State>> states = {
      {"_Normal", Normal}, {"_Down", Down}, {"_Over", Over}, {"_Over_Down", OverDown}};
  for (const Item &it : toggles) {
    for (const auto &st : states) {
      const State s = st.second;
      picture(QString(it.name) + st.first, it.w, 20, [&it, s](QPainter &p, const QRectF &r) {
        toggleTile(p, r, s);
        it.glyph(p, r, glyphColour(s));
      });
    }
  }
  picture("Fundo_Barra_Informacoes", 65, 29, [](QPainter &p, const QRectF &r) { darkBar(p, r); });
}

void viewModes() {
  for (int down = 0; down < 2; ++down) {
    for (int i = 0; i < 3; ++i) {
      const int w = i == 0 ? 27 : 26;
      // The Down pictures take the Over face: the chosen view is shown lit in the accent, not sunk
      // as a pressed button. The glyph colour follows from the same state.
      const State s = down ? Over : Normal;
      picture(QString("Icon_Visao_%1_%2").arg(down ? "Down" : "Normal").arg(i), w, 22,
              [i, s](QPainter &p, const QRectF &r) {
                toggleTile(p, r, s);
                const QColor c = glyphColour(s);
                if (i == 0) {
                  glyphLines(p, centred(r, 13, 10), c, 4, true);
                } else if (i == 1) {
                  const QRectF b = centred(r, 13, 10);
                  p.setPen(pen(c, 1.2));
                  p.setBrush(Qt::NoBrush);
                  p.drawRect(b);
                  // Lines at 4.3 and 8.6 split the 13-wide frame into three nearly equal columns.
                  p.drawLine(QPointF(b.left() + 4.3, b.top()), QPointF(b.left() + 4.3, b.bottom()));
                  p.drawLine(QPointF(b.left() + 8.6, b.top()), QPointF(b.left() + 8.6, b.bottom()));
                } else {
                  glyphGrid(p, centred(r, 12, 11), c, 2, 2);
                }
              });
    }
  }
}

void sidebar() {
  struct Topic {
    const char *name;
    int w, h;
    std::function<void(QPainter &, const QRectF &, const QColor &)> glyph;
  };
  const QList<Topic> topics = {
      {"Icon_Topico_Musica", 14, 15,
       [](QPainter &p, const QRectF &r, const QColor &c) {
         glyphNote(p, r.adjusted(2, 1, -2, -1), c);
       }},
      {"Icon_Topico_Minha_Musica", 14, 15,
       [](QPainter &p, const QRectF &r, const QColor &c) {
         // The note is cut short at the right and the bottom, to x 10 and y 12 in the 14 x 15
         // icon, and the star fills the corner from 7, 8 to 14, 15. Both are in one colour, so
         // they stay apart by shape alone.
         glyphNote(p, r.adjusted(1, 1, -4, -3), c);
         glyphStar(p, QRectF(r.right() - 7, r.bottom() - 7, 7, 7), c, c);
       }},
      {"Icon_Topico_Filmes", 14, 15,
       [](QPainter &p, const QRectF &r, const QColor &c) {
         glyphFilm(p, r.adjusted(1, 1, -1, -1), c);
       }},
      {"Icon_Topico_Drive", 14, 15,
       [](QPainter &p, const QRectF &r, const QColor &c) { glyphDrive(p, r, c); }},
      {"Icon_Topico_radio", 16, 16,
       [](QPainter &p, const QRectF &r, const QColor &c) {
         glyphRadio(p, r.adjusted(0.5, 1, -0.5, -0.5), c);
       }},
      {"Icon_Topico_MusicLink", 14, 16,
       [](QPainter &p, const QRectF &r, const QColor &c) {
         glyphLink(p, r.adjusted(0, 1, 0, -1), c, 1.4);
       }},
      {"Icon_Topico_Programas", 14, 16,
       [](QPainter &p, const QRectF &r, const QColor &c) { glyphGrid(p, centred(r, 12, 12), c); }},
      {"Icon_Topico_Lista", 14, 16,
       [](QPainter &p, const QRectF &r, const QColor &c) {
         glyphLines(p, centred(r, 12, 10), c, 4, true);
       }},
  };
  // Each topic's glyph is drawn twice on a transparent canvas, grey-blue for the normal row and
  // white for the Over row, so the row's own background shows through. The glyph must use the
  // colour it is given, or its two pictures would come out alike.
  for (const Topic &t : topics) {
    picture(QString(t.name) + "_Normal", t.w, t.h,
            [&t](QPainter &p, const QRectF &r) { t.glyph(p, r, QColor(92, 98, 112)); });
    picture(QString(t.name) + "_Over", t.w, t.h,
            [&t](QPainter &p, const QRectF &r) { t.glyph(p, r, Qt::white); });
  }
  picture("Bar_View_Cover", 296, 18, [](QPainter &p, const QRectF &r) {
    p.fillRect(r, vertical(r, QColor(232, 235, 241), QColor(214, 218, 227)));
    p.fillRect(QRectF(0, r.height() - 1, r.width(), 1), QColor(190, 195, 206));
  });
  picture("Bar_View_Cover1", 58, 24, [](QPainter &p, const QRectF &r) {
    p.fillRect(r, vertical(r, QColor(232, 235, 241), QColor(214, 218, 227)));
    p.fillRect(QRectF(0, r.height() - 1, r.width(), 1), QColor(190, 195, 206));
  });
  picture("Select_Topic_TaskBar", 217, 20, [](QPainter &p, const QRectF &r) {
    p.fillRect(r, vertical(r, QColor(92, 94, 100), QColor(70, 72, 78)));
    p.fillRect(QRectF(0, 0, 3, r.height()), Accent);
  });
  picture("Image1", 80, 18, [](QPainter &p, const QRectF &r) {
    p.fillRect(r, vertical(r, QColor(232, 235, 241), QColor(214, 218, 227)));
  });
}

void mainButtons() {
  for (int down = 0; down < 2; ++down) {
    const QString suffix = down ? "_Down" : "_Normal";
    const State s = down ? Down : Normal;
    picture("Button_Menu" + suffix, 140, 20,
            [s](QPainter &p, const QRectF &r) { face(p, r, s, 4); });
    picture("Button_Menu_Standard" + suffix, 40, 20,
            [s](QPainter &p, const QRectF &r) { face(p, r, s, 4); });
    picture("Icon_Subtitles" + suffix, 15, 14, [down](QPainter &p, const QRectF &r) {
      const QColor c = down ? AccentDark : Ink;
      const QRectF b = r.adjusted(0.7, 1.7, -0.7, -1.7);
      p.setPen(pen(c, 1.2));
      p.setBrush(Qt::NoBrush);
      p.drawRoundedRect(b, 2, 2);
      p.setPen(pen(c, 1.3));
      p.drawLine(QPointF(b.left() + 2.5, b.bottom() - 3), QPointF(b.left() + 6, b.bottom() - 3));
      p.drawLine(QPointF(b.left() + 7.5, b.bottom() - 3), QPointF(b.right() - 2.5, b.bottom() - 3));
      p.drawLine(QPointF(b.left() + 2.5, b.bottom() - 5.8),
                 QPointF(b.right() - 5, b.bottom() - 5.8));
    });
    picture("Icon_Mensagem" + suffix, 15, 12, [down](QPainter &p, const QRectF &r) {
      glyphEnvelope(p, r.adjusted(0.5, 1, -0.5, -1), down ? AccentDark : Ink);
    });
    picture("Botao_Barra" + suffix, 106, 22, [down](QPainter &p, const QRectF &r) {
      // a tab of the online strip: a dark tab, lit along its foot when chosen
      QPainterPath t;
      // The path starts at the lower left corner, goes over the top and ends at the lower right
      // without being closed. The fill covers the whole tab, but the foot gets no outline, so the
      // tab joins whatever is under it.
      t.moveTo(0.5, r.height());
      t.lineTo(0.5, 5);
      t.quadTo(0.5, 0.5, 5, 0.5);
      t.lineTo(r.width() - 5, 0.5);
      t.quadTo(r.width() - 0.5, 0.5, r.width() - 0.5, 5);
      t.lineTo(r.width() - 0.5, r.height());
      p.setPen(QPen(QColor(24, 25, 27), 1));
      p.setBrush(down ? vertical(r, QColor(86, 88, 94), QColor(62, 64, 70))
                      : vertical(r, QColor(58, 60, 64), QColor(42, 43, 46)));
      p.drawPath(t);
      if (down) {
        // Painted after the tab, over its two lowest rows, and 1 pixel in from each side so that
        // the dark outline stays whole.
        p.fillRect(QRectF(1, r.height() - 2, r.width() - 2, 2), Accent);
      }
    });
  }
  picture("Botao_Actualizar_Programa", 157, 26, [](QPainter &p, const QRectF &r) {
    const QRectF b = r.adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(AccentDark, 1));
    p.setBrush(vertical(b, AccentLight, Accent));
    p.drawRoundedRect(b, 5, 5);
  });
  picture("Fundo_Barra_Actualizar", 31, 36, [](QPainter &p, const QRectF &r) {
    p.fillRect(r, vertical(r, QColor(255, 248, 221), QColor(250, 236, 186)));
    p.fillRect(QRectF(0, r.height() - 1, r.width(), 1), QColor(222, 200, 130));
  });
  const QList<QPair<QString, int>> arrows = {
      {"Icon_Seta_Anterior", 29}, {"Icon_Seta_Seguinte", 30}, {"Icon_Home", 30}};
  for (const auto &a : arrows) {
    for (int down = 0; down < 2; ++down) {
      picture(a.first + (down ? "_Down" : "_Normal"), a.second, 22,
              [a, down](QPainter &p, const QRectF &r) {
                // The same two gradients as the tabs of Botao_Barra, so the arrows and the tabs
                // look like one strip. The colours are written out in both places and have to be
                // changed together.
                p.fillRect(r, down ? vertical(r, QColor(86, 88, 94), QColor(62, 64, 70))
                                   : vertical(r, QColor(58, 60, 64), QColor(42, 43, 46)));
                p.fillRect(QRectF(r.width() - 1, 3, 1, r.height() - 6), QColor(24, 25, 27));
                const QColor c = down ? Accent : OnDark;
                if (a.first == "Icon_Home") {
                  glyphHome(p, centred(r, 12, 11), c);
                } else {
                  glyphChevron(p, centred(r, 5, 10), c, a.first == "Icon_Seta_Anterior" ? 2 : 3,
                               1.8);
                }
              });
    }
  }
  picture("Image_Precos", 268, 304, [](QPainter &p, const QRectF &r) {
    const QRectF b = r.adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(Border, 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(b, 6, 6);
    QPainterPath card;
    card.addRoundedRect(b, 6, 6);
    p.save();
    // The accent header is a plain rectangle, so it is clipped to the card's outline; without the
    // clip its square corners would stand out beyond the rounded ones. The restore below removes
    // the clip again.
    p.setClipPath(card);
    p.fillRect(QRectF(0, 0, r.width(), 44),
               vertical(QRectF(0, 0, r.width(), 44), AccentLight, Accent));
    p.restore();
    // the price, the monthly fee under it, then the features: bands kept clear of
    // the captions the page puts on the card
    p.fillRect(QRectF(1, 44, r.width() - 2, 108), QColor(247, 250, 251));
    // The tinted band starts at 44 and is 108 high, so it ends at 152, where the first rule is
    // drawn. The second rule, at 216, closes the next band. If one band's height changes, the
    // rules have to move with it.
    for (const qreal y : {152.0, 216.0}) {
      p.fillRect(QRectF(12, y, r.width() - 24, 1), QColor(226, 228, 232));
    }
  });
}

// A thin rounded track across a bar, as the seek and volume tracks are drawn.
void track(QPainter &p, const QRectF &r) {
  const QRectF t(0.5, r.center().y() - 2, r.width() - 1, 4);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(24, 25, 27));
  p.drawRoundedRect(t, 2, 2);
  p.setBrush(QColor(255, 255, 255, 30));
  p.drawRect(QRectF(t.left() + 2, t.bottom(), t.width() - 4, 1));
}

// The video pane's mini transport bar: its background, its buttons and tracks.
void miniBar() {
  picture("Barra_Mini_Player", 444, 59, [](QPainter &p, const QRectF &r) {
    p.setPen(QPen(QColor(255, 255, 255, 40), 1));
    // The alpha of 215 lets a little of what lies behind the bar show through, and the corners
    // outside the rounding stay fully transparent.
    p.setBrush(QColor(20, 21, 24, 215));
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
  });
  picture("Botao_Player_Mini_0", 32, 24,
          [](QPainter &p, const QRectF &r) { glyphSkip(p, centred(r, 14, 10), OnDark, false); });
  // The number in the file name is the button's place: 0 back, 1 play, 2 pause and 3 next. Play
  // and pause are the same round button with another glyph, so they share their size of 36 x 36.
  for (int pause = 0; pause < 2; ++pause) {
    picture(pause ? "Botao_Player_Mini_2" : "Botao_Player_Mini_1", 36, 36,
            [pause](QPainter &p, const QRectF &r) {
              p.setPen(Qt::NoPen);
              p.setBrush(vertical(r, AccentLight, AccentDark));
              p.drawEllipse(r.adjusted(2, 2, -2, -2));
              if (pause) {
                glyphPause(p, centred(r, 10, 12), Qt::white);
              } else {
                glyphPlay(p, centred(r, 10, 12).translated(1, 0), Qt::white);
              }
            });
  }
  picture("Botao_Player_Mini_3", 32, 24,
          [](QPainter &p, const QRectF &r) { glyphSkip(p, centred(r, 14, 10), OnDark, true); });
  picture("Mini_Seek_Track", 420, 10, [](QPainter &p, const QRectF &r) { track(p, r); });
  picture("Mini_Volume_Track", 110, 11, [](QPainter &p, const QRectF &r) { track(p, r); });
}

// One cloud: puffs on a flat base, its belly shaded, over the page's sky band.
void cloud(QPainter &p, QPointF base, qreal scale, int alpha) {
  // Centre and radius of each puff, relative to the middle of the cloud's foot and before scaling;
  // y is negative upwards. Unscaled, the puffs reach from x = -76 (-52 - 24) to 92 (76 + 16) and
  // up to -90 (-50 - 40), which tells how much room a cloud takes for a given base and scale.
  const struct {
    qreal x, y, r;
  } puffs[] = {{-52, -20, 24}, {-22, -40, 34}, {18, -50, 40}, {54, -28, 28}, {76, -14, 16}};
  QPainterPath body;
  // The puffs overlap. Under the default odd-even rule the overlaps would become holes; the
  // winding rule fills them.
  body.setFillRule(Qt::WindingFill);
  for (const auto &f : puffs) {
    body.addEllipse(QPointF(base.x() + f.x * scale, base.y() + f.y * scale), f.r * scale,
                    f.r * scale);
  }
  // The flat foot goes from -76 to 92, a width of 168, exactly the span of the outermost puffs. If
  // a puff at either end is moved or resized, these numbers have to follow, or the foot will stick
  // out or fall short.
  body.addRoundedRect(QRectF(base.x() - 76 * scale, base.y() - 24 * scale, 168 * scale, 24 * scale),
                      12 * scale, 12 * scale);
  body = body.simplified();
  p.setPen(Qt::NoPen);
  // a soft shadow on the sky
  p.setBrush(QColor(20, 110, 130, alpha / 5));
  // The shadow is the same outline moved down and to the right, with a fifth of the cloud's alpha:
  // 51 for a cloud of 255, 30 for one of 150. It must come before the body, which then covers it
  // except along the lower right edge.
  p.drawPath(body.translated(3 * scale, 5 * scale));
  const QRectF b = body.boundingRect();
  QLinearGradient g(b.topLeft(), b.bottomLeft());
  g.setColorAt(0, QColor(255, 255, 255, alpha));
  // The cloud stays nearly white down to 65% of its height; the shading is kept for the lowest
  // third, which makes the belly look round.
  g.setColorAt(0.65, QColor(246, 250, 252, alpha));
  g.setColorAt(1, QColor(214, 232, 238, alpha));
  p.setBrush(g);
  p.drawPath(body);
}

// The album strip's scroll bar on the black album frame: two end caps that are also
// its arrows, the track between them (stretched) and the knob.
void albumScrollBar() {
  const QColor groove(30, 31, 34);
  const QColor edge(70, 72, 78);
  for (int right = 0; right < 2; ++right) {
    picture(right ? "Fundo_Barra_Slider_Album_Dir" : "Fundo_Barra_Slider_Album_Esq", 20, 18,
            [=](QPainter &p, const QRectF &r) {
              // a half capsule that opens towards the track
              const QRectF b = r.adjusted(0.5, 0.5, -0.5, -0.5);
              QPainterPath cap;
              const qreal rad = b.height() / 2;
              if (right) {
                cap.moveTo(b.left(), b.top());
                cap.lineTo(b.right() - rad, b.top());
                // From the top, at 90 degrees, the right cap turns 180 degrees clockwise to the
                // bottom; the left cap turns the same amount the other way, hence the opposite
                // signs. The radius is half the outline's height, 8.5 for 17. The path is left
                // open, so no line is drawn where the cap meets the track.
                cap.arcTo(QRectF(b.right() - 2 * rad, b.top(), 2 * rad, b.height()), 90, -180);
                cap.lineTo(b.left(), b.bottom());
              } else {
                cap.moveTo(b.right(), b.top());
                cap.lineTo(b.left() + rad, b.top());
                cap.arcTo(QRectF(b.left(), b.top(), 2 * rad, b.height()), 90, 180);
                cap.lineTo(b.right(), b.bottom());
              }
              p.setPen(QPen(edge, 1));
              p.setBrush(vertical(b, QColor(62, 64, 69), QColor(44, 45, 49)));
              p.drawPath(cap);
              glyphChevron(p, centred(r, 4, 8).translated(right ? 1 : -1, 0), OnDark, right ? 3 : 2,
                           1.6);
            });
  }
  picture("Fundo_Barra_Slider_Album_Center", 100, 18, [=](QPainter &p, const QRectF &r) {
    // the groove between the caps, edged above and below as the caps are
    p.setRenderHint(QPainter::Antialiasing, false);
    // The columns of this picture are all alike, so stretching it sideways changes nothing. The
    // edge rows, 0 and 17, lie level with the outline of the caps, whose 1-pixel stroke is centred
    // at 0.5 and 17.5, and use the same colour, so the lines run on from cap to track.
    p.fillRect(r, groove);
    p.fillRect(QRectF(0, 0, r.width(), 1), edge);
    p.fillRect(QRectF(0, r.height() - 1, r.width(), 1), edge);
    p.fillRect(QRectF(0, r.center().y() - 1, r.width(), 2), QColor(18, 19, 21));
  });
  // The knob (the skin's Slide_Album only gives its size).
  picture("Slide_Album_Knob", 26, 16, [](QPainter &p, const QRectF &r) {
    const QRectF b = r.adjusted(0.5, 1.5, -0.5, -1.5);
    p.setPen(QPen(AccentDark, 1));
    p.setBrush(vertical(b, AccentLight, Accent));
    p.drawRoundedRect(b, 6, 6);
    p.setPen(QPen(QColor(255, 255, 255, 190), 1));
    // Three ridges 3 pixels apart round the middle, at x = 10, 13 and 16, each from y = 5.5 to
    // 10.5.
    for (int i = -1; i <= 1; ++i) {
      const qreal x = b.center().x() + 3 * i;
      p.drawLine(QPointF(x, b.top() + 4), QPointF(x, b.bottom() - 4));
    }
  });
}

// Pictures of the main window's own controls, which the skin does not swap.
void mainWindowOwn() {
  miniBar();
  albumScrollBar();
  picture("Close_Barra_Actualizar", 16, 16,
          [](QPainter &p, const QRectF &r) { glyphCross(p, centred(r, 8, 8), InkSoft, 1.6); });
  picture("Botao_Redimensionar", 10, 10, [](QPainter &p, const QRectF &) {
    // a grip of dots along the bottom-right corner, on the dark status bar
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 202, 206));
    // i counts diagonals away from the corner and j the dots along one diagonal. That gives one
    // dot at 8, 8, two at 8, 5 and 5, 8, and three at 8, 2, 5, 5 and 2, 8: six dots filling the
    // lower right triangle.
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j <= i; ++j) {
        p.drawRect(QRectF(8 - 3 * j, 8 - 3 * (i - j), 1.5, 1.5));
      }
    }
  });
  picture("Botao_Pesquisar_Music_Link", 40, 40, [](QPainter &p, const QRectF &r) {
    // the search button of the Music link page, beside its text box
    const QRectF b = r.adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(AccentDark, 1));
    p.setBrush(vertical(b, AccentLight, Accent));
    p.drawRoundedRect(b, 5, 5);
    glyphMagnifier(p, centred(r, 18, 18), Qt::white);
  });
  picture("Imagem_Nuvens", 339, 280, [](QPainter &p, const QRectF &) {
    // the My other drive page's clouds, on its sky band: a far one, a big one
    // holding the drive's upward arrow, a small one in front
    cloud(p, QPointF(250, 84), 0.7, 150);
    // The order sets the depth: later clouds cover earlier ones. With its scale of 1.35 this one
    // spans about x 47 to 274 and rises to y = 74.5 (196 - 90 x 1.35), so the arrow, from 110 to
    // 172, lies wholly on it. Moving the cloud means moving the arrow's points as well.
    cloud(p, QPointF(150, 196), 1.35, 255);
    cloud(p, QPointF(66, 252), 0.55, 235);
    QPainterPath arrow;
    arrow.moveTo(146, 110);
    arrow.lineTo(174, 140);
    arrow.lineTo(158, 140);
    arrow.lineTo(158, 172);
    arrow.lineTo(134, 172);
    arrow.lineTo(134, 140);
    arrow.lineTo(118, 140);
    arrow.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(vertical(arrow.boundingRect(), AccentLight, Accent));
    p.drawPath(arrow);
  });
  picture("Botao_Aderir_Agora", 224, 48, [](QPainter &p, const QRectF &r) {
    // the join button of the My other drive page, on its sky band
    const QRectF b = r.adjusted(1.5, 1.5, -1.5, -1.5);
    p.setPen(QPen(QColor(255, 255, 255, 160), 1.5));
    p.setBrush(vertical(b, QColor(248, 196, 84), Warm));
    p.drawRoundedRect(b, 8, 8);
  });
  picture("Barra_Drive", 40, 22, [](QPainter &p, const QRectF &r) {
    // the strip behind the online tabs: the tabs' dark, a shade deeper
    p.fillRect(r, vertical(r, QColor(48, 49, 53), QColor(34, 35, 38)));
    p.fillRect(QRectF(0, r.height() - 1, r.width(), 1), QColor(24, 25, 27));
  });
}

// A big folder of the App library's home pane, its category's glyph on the front.
void categoryFolder(QPainter &p, const QRectF &r,
                    const std::function<void(QPainter &, const QRectF &)> &glyph) {
  // The folder takes 112 x 88 of the 128 x 103 picture and, moved down by 2, covers x 8 to 120 and
  // y 9.5 to 97.5. The margin is needed, since the front is 2 wider than the back on both sides at
  // its top.
  const QRectF f = centred(r, 112, 88).translated(0, 2);
  // the back with its tab
  QPainterPath back;
  back.moveTo(f.left(), f.top() + 8);
  back.quadTo(f.left(), f.top(), f.left() + 8, f.top());
  back.lineTo(f.left() + 40, f.top());
  back.lineTo(f.left() + 50, f.top() + 10);
  back.lineTo(f.right() - 8, f.top() + 10);
  back.quadTo(f.right(), f.top() + 10, f.right(), f.top() + 18);
  back.lineTo(f.right(), f.bottom() - 8);
  back.lineTo(f.left(), f.bottom() - 8);
  back.closeSubpath();
  p.setPen(QPen(AccentDark, 1));
  p.setBrush(vertical(f, AccentDark, AccentDark.darker(115)));
  p.drawPath(back);
  // a sheet standing in it
  p.setPen(QPen(QColor(210, 214, 220), 1));
  p.setBrush(Qt::white);
  // The sheet reaches from y = 26 to 56, but the front, drawn later, begins at 35.5 and hides the
  // rest. Back, sheet, front and glyph have to be painted in this order.
  p.drawRect(QRectF(f.left() + 10.5, f.top() + 16.5, f.width() - 21, 30));
  // the front, leaning forward
  QPainterPath front;
  // The front is wider than the back at the top and narrower at the foot; this taper is what makes
  // it seem to lean towards the viewer.
  front.moveTo(f.left() - 2, f.top() + 26);
  front.lineTo(f.right() + 2, f.top() + 26);
  front.lineTo(f.right() - 4, f.bottom() - 4);
  front.quadTo(f.right() - 4.5, f.bottom(), f.right() - 10, f.bottom());
  front.lineTo(f.left() + 10, f.bottom());
  front.quadTo(f.left() + 4.5, f.bottom(), f.left() + 4, f.bottom() - 4);
  front.closeSubpath();
  p.setPen(QPen(AccentDark, 1));
  p.setBrush(
      vertical(QRectF(f.left(), f.top() + 26, f.width(), f.height() - 26), AccentLight, Accent));
  p.drawPath(front);
  p.setPen(QPen(QColor(255, 255, 255, 140), 1));
  p.drawLine(QPointF(f.left() + 1, f.top() + 27.5), QPointF(f.right() - 1, f.top() + 27.5));
  glyph(p, QRectF(f.center().x() - 15, f.top() + 40, 30, 30));
}

void glyphWrench(QPainter &p, const QRectF &b, const QColor &c) {
  // an open-ended spanner lying on the diagonal, its jaw at the top right
  const qreal l = b.width() * 1.3;
  const QPointF head(l / 2 - 7, 0);
  QPainterPath spanner;
  spanner.addRoundedRect(QRectF(-l / 2, -3, l - 8, 6), 3, 3);
  spanner.addEllipse(head, 8, 8);
  spanner.setFillRule(Qt::WindingFill);
  QPainterPath cut;
  // The jaw's cut starts just left of the head's centre and is 10 long, so it passes the head's
  // edge, 8 from the centre, and leaves the jaw open. The small circle is the hole in the handle's
  // end. Both are subtracted from the shape, so the folder shows through them.
  cut.addRect(QRectF(head.x() - 1, -3.2, 10, 6.4));
  cut.addEllipse(QPointF(-l / 2 + 3.5, 0), 1.6, 1.6);
  p.save();
  p.translate(b.center());
  p.rotate(-45);
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  p.drawPath(spanner.simplified().subtracted(cut));
  p.restore();
}

void glyphGlobe(QPainter &p, const QRectF &b, const QColor &c) {
  const QRectF g = b.adjusted(1, 1, -1, -1);
  p.setPen(pen(c, 2));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(g);
  p.drawEllipse(centred(g, g.width() * 0.45, g.height()));
  p.drawLine(QPointF(g.center().x(), g.top()), QPointF(g.center().x(), g.bottom()));
  p.drawLine(QPointF(g.left(), g.center().y()), QPointF(g.right(), g.center().y()));
  // At 27% of the height from the middle, the circle of the 30-pixel glyph is about 2.2 in from
  // the side of its box. The lines begin at 4 and their round caps reach back to 3, so they meet
  // the ring without crossing it.
  const qreal dy = g.height() * 0.27;
  p.drawLine(QPointF(g.left() + 4, g.center().y() - dy),
             QPointF(g.right() - 4, g.center().y() - dy));
  p.drawLine(QPointF(g.left() + 4, g.center().y() + dy),
             QPointF(g.right() - 4, g.center().y() + dy));
}

void glyphGamepad(QPainter &p, const QRectF &b, const QColor &c) {
  const QRectF pad = centred(b, b.width(), b.height() * 0.62);
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  p.drawRoundedRect(pad, pad.height() / 2, pad.height() / 2);
  // The cross and the buttons are painted in Accent, the colour at the foot of the folder's front,
  // so they look like openings in the white pad. On another background this colour would have to
  // change.
  p.setBrush(Accent);
  const QPointF cross(pad.left() + pad.width() * 0.28, pad.center().y());
  p.drawRect(QRectF(cross.x() - 5, cross.y() - 1.6, 10, 3.2));
  p.drawRect(QRectF(cross.x() - 1.6, cross.y() - 5, 3.2, 10));
  p.drawEllipse(QPointF(pad.right() - pad.width() * 0.3, pad.center().y() - 2.5), 2.2, 2.2);
  p.drawEllipse(QPointF(pad.right() - pad.width() * 0.18, pad.center().y() + 2.5), 2.2, 2.2);
}

void glyphHeart(QPainter &p, const QRectF &b, const QColor &c) {
  QPainterPath h;
  const qreal w = b.width(), ht = b.height();
  h.moveTo(b.center().x(), b.bottom());
  // The control points lie partly outside the box to pull the two lobes wide; the curves
  // themselves do not go that far and stay inside it. Both halves meet at the dip, 28% down, and
  // at the point at the bottom.
  h.cubicTo(b.left() - w * 0.1, b.top() + ht * 0.55, b.left() + w * 0.05, b.top() - ht * 0.1,
            b.center().x(), b.top() + ht * 0.28);
  h.cubicTo(b.right() - w * 0.05, b.top() - ht * 0.1, b.right() + w * 0.1, b.top() + ht * 0.55,
            b.center().x(), b.bottom());
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  p.drawPath(h);
}

// The App library's own pictures: its top bar, the category folders of its home
// pane and the vote picture of the action bar.
void appLibraryOwn() {
  picture("Barra_Top_Frame_Programas", 40, 22, [](QPainter &p, const QRectF &r) {
    // The same strip as Barra_Drive, in size and colours. It is written out again here, so a
    // change to one has to be repeated in the other if they are to stay alike.
    p.fillRect(r, vertical(r, QColor(48, 49, 53), QColor(34, 35, 38)));
    p.fillRect(QRectF(0, r.height() - 1, r.width(), 1), QColor(24, 25, 27));
  });
  using Glyph = std::function<void(QPainter &, const QRectF &)>;
  // The position in this table is the number in the file name, Icon_Pasta_Categoria_0 to 4, so
  // inserting or moving a line changes which folder gets which glyph. The loop below has the count
  // 5 written out and has to grow with the table. The boxes are narrowed or widened because the
  // glyphs fill whatever box they get.
  const Glyph glyphs[] = {
      [](QPainter &p, const QRectF &b) { glyphWrench(p, b, Qt::white); },
      [](QPainter &p, const QRectF &b) { glyphNote(p, b.adjusted(4, 0, -4, 0), Qt::white); },
      [](QPainter &p, const QRectF &b) { glyphPerson(p, b.adjusted(4, 0, -4, 0), Qt::white); },
      [](QPainter &p, const QRectF &b) { glyphGlobe(p, b, Qt::white); },
      [](QPainter &p, const QRectF &b) { glyphGamepad(p, b.adjusted(-4, 0, 4, 0), Qt::white); },
  };
  for (int i = 0; i < 5; ++i) {
    picture(QString("Icon_Pasta_Categoria_%1").arg(i), 128, 103,
            [&glyphs, i](QPainter &p, const QRectF &r) { categoryFolder(p, r, glyphs[i]); });
  }
  picture("Imagem_Votar", 16, 16,
          [](QPainter &p, const QRectF &r) { glyphHeart(p, centred(r, 14, 12), Danger); });
}

void catalogue() {
  picture("Foto_Programa", 205, 124, [](QPainter &p, const QRectF &r) {
    p.fillRect(r, vertical(r, QColor(236, 238, 242), QColor(214, 218, 226)));
    glyphGrid(p, centred(r, 40, 40), QColor(170, 176, 188), 2, 2);
  });
  picture("Botao_Programas", 91, 29, [](QPainter &p, const QRectF &r) { face(p, r, Normal, 5); });
  for (int on = 0; on < 2; ++on) {
    const QString suffix = on ? "_Over" : "_Normal";
    picture("Botao_Linha" + suffix, 144, 25,
            [on](QPainter &p, const QRectF &r) { face(p, r, on ? Over : Normal, 5); });
    picture("Botao_Linha_2" + suffix, 96, 25,
            [on](QPainter &p, const QRectF &r) { face(p, r, on ? Over : Normal, 5); });
  }
  picture("Linha_Normal", 99, 43, [](QPainter &p, const QRectF &r) {
    p.fillRect(r, Qt::white);
    p.fillRect(QRectF(0, r.height() - 1, r.width(), 1), QColor(223, 223, 223));
  });
  picture("Linha_Over", 92, 86, [](QPainter &p, const QRectF &r) {
    p.fillRect(r, vertical(r, QColor(238, 249, 252), QColor(222, 242, 247)));
    p.fillRect(QRectF(0, r.height() - 1, r.width(), 1), QColor(186, 226, 235));
  });
  picture("Image_Down_Processando", 16, 16, [](QPainter &p, const QRectF &r) {
    p.setPen(pen(Accent, 2));
    p.setBrush(Qt::NoBrush);
    // The arc starts at the top and runs 270 degrees anticlockwise, by the left and the bottom to
    // the right, so the upper right quarter stays open. The arrow head sits at its start and
    // points right into the gap, its tip at 9.5, 2.
    p.drawArc(r.adjusted(2, 2, -2, -2), 90 * 16, 270 * 16);
    arrowHead(p, QPointF(r.center().x() + 1.5, 2), 0, 3.5, Accent);
  });
  picture("Image_Down_Concluido", 16, 16, [](QPainter &p, const QRectF &r) {
    p.setPen(Qt::NoPen);
    p.setBrush(Success);
    p.drawEllipse(r.adjusted(0.5, 0.5, -0.5, -0.5));
    glyphCheck(p, QRectF(4.2, 5, 7.6, 6), Qt::white, 1.8);
  });
  picture("Image_Down_Erro", 16, 16, [](QPainter &p, const QRectF &r) {
    p.setPen(Qt::NoPen);
    p.setBrush(Danger);
    p.drawEllipse(r.adjusted(0.5, 0.5, -0.5, -0.5));
    glyphCross(p, centred(r, 6, 6), Qt::white, 1.8);
  });
}

// light: on the white of the cover box, which is wider than the picture
void coverPlaceholder(QPainter &p, const QRectF &r, bool light = false) {
  if (light) {
    p.fillRect(r, Qt::white);
  } else {
    p.fillRect(r, vertical(r, QColor(70, 74, 82), QColor(40, 42, 47)));
  }
  // The record takes 62% of the shorter side: 124 for the 200-pixel cover and 31 for the 50-pixel
  // one. Its other parts are fractions of d, so one drawing serves both sizes.
  const qreal d = std::min(r.width(), r.height()) * 0.62;
  const QRectF disc = centred(r, d, d);
  QRadialGradient g(disc.center(), d / 2);
  g.setColorAt(0, QColor(60, 62, 66));
  g.setColorAt(0.3, QColor(24, 25, 27));
  g.setColorAt(1, QColor(36, 37, 40));
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawEllipse(disc);
  p.setPen(QPen(QColor(255, 255, 255, 18), 1));
  p.setBrush(Qt::NoBrush);
  // The grooves: k takes the values 0.42, 0.54, 0.66, 0.78 and 0.90, so five rings lie between the
  // label, which ends at 0.3, and the rim.
  for (qreal k = 0.42; k < 0.95; k += 0.12) {
    p.drawEllipse(centred(r, d * k, d * k));
  }
  p.setPen(Qt::NoPen);
  p.setBrush(Accent);
  p.drawEllipse(centred(r, d * 0.3, d * 0.3));
  p.setBrush(QColor(30, 31, 34));
  // The added pixel keeps the hole visible on a small cover: d = 31 gives 2.55 where 5% alone
  // would be 1.55; d = 124 gives 7.2.
  p.drawEllipse(centred(r, d * 0.05 + 1, d * 0.05 + 1));
}

void covers() {
  for (int on = 0; on < 2; ++on) {
    picture(on ? "Image_Album_Over" : "Image_Album", 213, 216, [on](QPainter &p, const QRectF &r) {
      // a tile: a soft shadow under a white card that frames the cover
      const QRectF card = r.adjusted(6, 5, -7, -9);
      // Four faint rectangles, the largest first, pile up to a soft shadow that is darkest next to
      // the card. They reach further at the right and the bottom: the largest goes 4 and 5 pixels
      // past the card there, and 3 and 2 at the left and the top. The card's margins of 7 and 9
      // leave room for that.
      for (int i = 4; i >= 1; --i) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 10));
        p.drawRoundedRect(card.adjusted(-i + 1, -i + 2, i, i + 1), 6 + i, 6 + i);
      }
      p.setBrush(Qt::white);
      p.setPen(QPen(on ? Accent : QColor(214, 216, 220), on ? 3 : 1));
      p.drawRoundedRect(card, 6, 6);
      // the art area above the name: a pale sleeve with a record, the album's own
      // cover never being shown on a tile
      const QRectF art(card.left() + 8, card.top() + 8, card.width() - 16, 164);
      // The art area covers x 14 to 198 and y 13 to 177, which leaves 30 pixels of white above the
      // card's lower edge at 207 for the name.
      p.setPen(Qt::NoPen);
      p.setBrush(vertical(art, QColor(240, 241, 243), QColor(222, 224, 228)));
      p.drawRoundedRect(art, 4, 4);
      const qreal d = 124;
      const QRectF disc = centred(art, d, d);
      QRadialGradient g(disc.center(), d / 2);
      g.setColorAt(0, QColor(120, 124, 132));
      g.setColorAt(0.35, QColor(70, 73, 80));
      g.setColorAt(1, QColor(88, 92, 100));
      p.setBrush(g);
      p.drawEllipse(disc);
      p.setPen(QPen(QColor(255, 255, 255, 22), 1));
      p.setBrush(Qt::NoBrush);
      for (qreal k = 0.45; k < 0.95; k += 0.12) {
        p.drawEllipse(centred(art, d * k, d * k));
      }
      p.setPen(Qt::NoPen);
      p.setBrush(on ? Accent : QColor(176, 180, 188));
      p.drawEllipse(centred(art, d * 0.3, d * 0.3));
      // The hole has the colour of the sleeve's upper end, so it looks as if the sleeve showed
      // through the record.
      p.setBrush(QColor(240, 241, 243));
      p.drawEllipse(centred(art, 6, 6));
    });
  }
  picture("Image_Sem_Capa", 200, 200,
          [](QPainter &p, const QRectF &r) { coverPlaceholder(p, r, true); });
  picture("Image_Capa", 50, 50, [](QPainter &p, const QRectF &r) { coverPlaceholder(p, r); });
  for (int female = 0; female < 2; ++female) {
    picture(female ? "Foto_Feminino" : "Foto_Masculino", 128, 128,
            [female](QPainter &p, const QRectF &r) {
              const QColor bg = female ? QColor(233, 214, 236) : QColor(208, 226, 240);
              const QColor fg = female ? QColor(168, 112, 178) : QColor(82, 132, 178);
              p.fillRect(r, vertical(r, bg.lighter(106), bg));
              if (female) {
                // hair behind the head, falling to the shoulders
                p.setPen(Qt::NoPen);
                p.setBrush(fg.darker(135));
                // Painted before the person, so that the head, from y = 28 to 73, covers its
                // middle and the shoulders, which rise to about 94, cover its lower end at 102.
                p.drawRoundedRect(QRectF(38, 22, 52, 80), 24, 24);
              }
              glyphPerson(p, QRectF(22, 28, 84, 100), fg);
            });
  }
}

// The tray pop-up's light surface, for its black title and artist texts, with a
// thin frame.
void popupSurface(QPainter &p, const QRectF &r) {
  lightBar(p, r, false);
  // Antialiasing stays off when this returns, unlike after textField. The player band drawn next
  // is a plain rectangle on whole pixels and does not need it; a caller that adds curves has to
  // switch it on again.
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(Border);
  p.setBrush(Qt::NoBrush);
  p.drawRect(r.adjusted(0, 0, -1, -1));
}

void trayPopup() {
  picture("Fundo_PopUp_P", 364, 66, [](QPainter &p, const QRectF &r) { popupSurface(p, r); });
  // Enlarged: the transport row below the separator on a player-bar band.
  picture("Fundo_PopUp_G", 364, 161, [](QPainter &p, const QRectF &r) {
    popupSurface(p, r);
    // The band stays inside the frame drawn just before: it starts 1 pixel from the left, is 2
    // narrower than the picture, and with its height of 161 - 81 = 80 ends at 160, leaving the
    // frame's last row visible.
    darkBar(p, QRectF(r.left() + 1, 80, r.width() - 2, r.bottom() - 81));
  });
  picture("Icon_Form_Up", 16, 14,
          [](QPainter &p, const QRectF &r) { glyphChevron(p, centred(r, 8, 4.5), Ink, 1, 1.6); });
  picture("Icon_Form_Down", 16, 14,
          [](QPainter &p, const QRectF &r) { glyphChevron(p, centred(r, 8, 4.5), Ink, 0, 1.6); });
  picture("Icon_Ver_Biblioteca", 16, 16, [](QPainter &p, const QRectF &r) {
    p.setPen(Qt::NoPen);
    p.setBrush(Ink);
    p.drawRect(QRectF(2, 3, 3, 11));
    p.drawRect(QRectF(6, 2, 3, 12));
    // Only the third book leans. The save and restore keep the turn to it, so the shelf drawn
    // afterwards is level.
    p.save();
    p.translate(11, 3);
    p.rotate(-12);
    p.drawRect(QRectF(0, 0, 3, 11));
    p.restore();
    p.drawRect(QRectF(1, 14, 14, 1));
  });
  picture("Icon_Ocultar_Janela", 16, 16, [](QPainter &p, const QRectF &r) {
    glyphWindow(p, r.adjusted(1, 2, -1, -2), Ink);
    p.setPen(pen(Ink, 1.6));
    p.drawLine(QPointF(5, 10), QPointF(11, 10));
  });
  picture("Icon_Ver_Janela", 16, 16,
          [](QPainter &p, const QRectF &r) { glyphWindow(p, r.adjusted(1, 2, -1, -2), Ink); });
}

void otherWindows() {
  picture("BackGround_Form_About", 440, 225, [](QPainter &p, const QRectF &r) {
    p.fillRect(r, vertical(r, QColor(46, 48, 53), QColor(22, 23, 26)));
    // soft accent waves across the lower part
    for (int i = 0; i < 4; ++i) {
      QPainterPath w;
      // Each wave starts 12 lower than the one before, at 150, 162, 174 and 186, and the shifting
      // control points keep them from running parallel. The alpha falls with them: 70, 56, 42 and
      // 28. A fifth wave would be at 14 and a seventh below zero, which is no valid colour. The
      // end point, 440, is the picture's width.
      const qreal y = 150 + i * 12;
      w.moveTo(0, y);
      w.cubicTo(120, y - 40 + i * 6, 300, y + 30 - i * 4, 440, y - 20);
      p.setPen(QPen(QColor(52, 181, 203, 70 - i * 14), 1.5));
      p.setBrush(Qt::NoBrush);
      p.drawPath(w);
    }
    QRadialGradient glow(QPointF(380, 40), 160);
    glow.setColorAt(0, QColor(52, 181, 203, 46));
    // The outer end has the accent's own numbers with alpha 0, so the glow fades out without
    // changing its tint. Beyond the radius of 160 that end colour goes on, which is why filling
    // the whole picture leaves the rest as it was.
    glow.setColorAt(1, QColor(52, 181, 203, 0));
    p.fillRect(r, glow);
  });
  for (int down = 0; down < 2; ++down) {
    const State s = down ? Down : Normal;
    // The tag editor's previous-row arrow takes the Right pictures and its next-row
    // arrow the Left ones, so Right points back and Left points on.
    picture(QString("Button_Arrow_Left_") + (down ? "Down" : "Normal"), down ? 26 : 25, 22,
            [s](QPainter &p, const QRectF &r) {
              face(p, r, s, 4);
              glyphChevron(p, centred(r, 5, 9), Ink, 3, 1.7);
            });
    picture(QString("Button_Arrow_Right_") + (down ? "Down" : "Normal"), 26, 22,
            [s](QPainter &p, const QRectF &r) {
              face(p, r, s, 4);
              glyphChevron(p, centred(r, 5, 9), Ink, 2, 1.7);
            });
  }
  picture("Bar_Menu", 45, 29, [](QPainter &p, const QRectF &r) {
    p.fillRect(r, vertical(r, QColor(250, 250, 251), QColor(236, 237, 239)));
    p.fillRect(QRectF(0, r.height() - 1, r.width(), 1), QColor(206, 208, 212));
  });
  // The background and the two arrow pictures share this one colour, written out three times. They
  // have to be changed together, or the arrows stand out as squares on the bar.
  picture("Background_Scroll_Bar", 14, 11,
          [](QPainter &p, const QRectF &r) { p.fillRect(r, QColor(32, 34, 31)); });
  picture("Scroll_Info_Up", 16, 16, [](QPainter &p, const QRectF &r) {
    p.fillRect(r, QColor(32, 34, 31));
    glyphChevron(p, centred(r, 7, 4), QColor(170, 172, 176), 1, 1.5);
  });
  picture("Scroll_Info_Down", 16, 16, [](QPainter &p, const QRectF &r) {
    p.fillRect(r, QColor(32, 34, 31));
    glyphChevron(p, centred(r, 7, 4), QColor(170, 172, 176), 0, 1.5);
  });
  picture("Scroll_Info_Slider_Barras", 7, 5, [](QPainter &p, const QRectF &r) {
    // In a picture of 7 x 5 a blurred edge would swallow the detail, so antialiasing is off and
    // the two light lines fill exactly rows 1 and 3.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(r, QColor(96, 98, 104));
    p.fillRect(QRectF(1, 1, 5, 1), QColor(150, 152, 158));
    p.fillRect(QRectF(1, 3, 5, 1), QColor(150, 152, 158));
  });
}

} // namespace

int main(int argc, char **argv) {
  // Must come before the application object, which chooses its platform plugin when it is created.
  // It replaces a value set in the environment, so the painter runs without a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  // Checked after the application object exists, because Qt takes its own options out of argc and
  // argv; what remains is the program name and the output folder. With another count nothing is
  // written and the program ends with 2.
  if (argc != 2) {
    QTextStream(stderr) << "usage: corvidane_skin_painter <output folder>\n";
    return 2;
  }
  outDir = QString::fromLocal8Bit(argv[1]);
  // Makes missing parent folders too and does nothing when the folder exists. If it cannot be
  // made, the run ends at the first picture, when save fails to write.
  QDir().mkpath(outDir);
  // The drawing functions do not depend on one another and can be called in any order. They all
  // have to run before the resource file is written, since they fill the list it is made from.
  windowChrome();
  textFields();
  marks();
  messageIcons();
  playerControls();
  statusToggles();
  viewModes();
  sidebar();
  mainButtons();
  mainWindowOwn();
  appLibraryOwn();
  catalogue();
  covers();
  trayPopup();
  otherWindows();
  // The resource file that compiles the pictures into the program.
  written.sort();
  // The list is sorted first, so the resource file stays the same when drawings are merely moved
  // about in the code. It is written after the last picture, so a run that stopped in save does
  // not replace it.
  QFile qrc(outDir + "/skin.qrc");
  if (!qrc.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    qFatal("cannot write skin.qrc");
  }
  QTextStream out(&qrc);
  out << "<RCC>\n  <qresource prefix=\"/skin\">\n";
  // The entries are bare file names, which the resource compiler looks up beside skin.qrc; with
  // the prefix a picture becomes :/skin/Icon_Info.png. They are written without XML escaping, so
  // names must keep to plain letters, digits and underscores. A picture that is no longer drawn
  // drops out of this list, but its old file stays in the folder until someone deletes it.
  for (const QString &f : written) {
    out << "    <file>" << f << "</file>\n";
  }
  out << "  </qresource>\n</RCC>\n";
  QTextStream(stdout) << written.size() << " pictures written to " << outDir << "\n";
  return 0;
}
