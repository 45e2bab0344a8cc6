/*
 * Wraps one of two Qt editors, chosen for good in the constructor, behind a single set of text,
 * selection and colour calls. Exactly one of single_ and multi_ is set, and the methods branch on
 * that. The editor covers the whole box and holds the focus, so an event filter on it reports
 * focus and keys before the editor acts on them. Font and size changes both end in fitText, which
 * places a single line by the height of the box.
 */
#include "platform/forms/TextBox.h"

#include "platform/forms/EventGuard.h"
#include "platform/forms/Keys.h"
#include "platform/forms/LineFit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>

TextBox::TextBox(QWidget *parent, const QString &name, bool multiLine) : Control(parent, name) {
  QWidget *editor = nullptr;
  if (multiLine) {
    multi_ = new QPlainTextEdit(this);
    multi_->setFrameShape(QFrame::NoFrame);
    connect(multi_, &QPlainTextEdit::textChanged, this,
            [this] { EventGuard::run([this] { emit Change(); }); });
    editor = multi_;
  } else {
    single_ = new QLineEdit(this);
    single_->setFrame(false);
    connect(single_, &QLineEdit::textChanged, this,
            [this] { EventGuard::run([this] { emit Change(); }); });
    editor = single_;
  }
  // Focus given to the box lands on the editor, so the filter must watch the editor. Both calls
  // after it need the editor to exist already.
  setFocusProxy(editor);
  editor->installEventFilter(this);
  applyColours();
  fitText();
}

QWidget *TextBox::editor() const {
  return multi_ ? static_cast<QWidget *>(multi_) : static_cast<QWidget *>(single_);
}

QString TextBox::Text() const {
  return multi_ ? multi_->toPlainText() : single_->text();
}

void TextBox::setText(const QString &text) {
  QString t = text;
  // The cut is made here because the multi-line editor is given no limit of its own. Change
  // follows a text set by the program too, as it hangs on the editor's textChanged.
  if (maxLength_ > 0 && t.size() > maxLength_) {
    t.truncate(maxLength_);
  }
  if (multi_) {
    multi_->setPlainText(t);
  } else {
    single_->setText(t);
    // QLineEdit leaves the cursor at the end after setText; moving it to 0 shows the start of a
    // long text.
    single_->setCursorPosition(0);
  }
}

void TextBox::setLocked(bool on) {
  locked_ = on;
  if (multi_) {
    multi_->setReadOnly(on);
  } else {
    single_->setReadOnly(on);
  }
}

void TextBox::setMaxLength(int n) {
  maxLength_ = n;
  if (single_) {
    // Zero or less means no limit set by the box, so QLineEdit gets back its default of 32767.
    single_->setMaxLength(n > 0 ? n : 32767);
  }
}

void TextBox::setPasswordChar(const QString &c) {
  password_ = c;
  if (single_) {
    single_->setEchoMode(c.isEmpty() ? QLineEdit::Normal : QLineEdit::Password);
  }
}

void TextBox::setForeColor(const QColor &c) {
  fore_ = c;
  applyColours();
}

void TextBox::setBackColor(const QColor &c) {
  back_ = c;
  applyColours();
}

void TextBox::setFont(const QFont &f) {
  QWidget::setFont(f);
  fitText();
}

void TextBox::fitText() {
  if (multi_) {
    multi_->setFont(font());
    return;
  }
  // The kit makes single-line boxes lower than a line of most fonts: the letters are
  // placed by their real extents, in a smaller size when they need it.
  const LineFit fit = fitLine(font(), height());
  single_->setFont(fit.font);
  if (fit.placed) {
    // The line edit draws its line one pixel under the top of its text area.
    const int topo = fit.baseline - QFontMetrics(fit.font).ascent() - 1;
    // Top alignment makes the margin alone decide where the line sits. With a baseline of 12 and
    // an ascent of 14 the margin is -3: the line is drawn from -2, and its baseline falls at -2 +
    // 14 = 12.
    single_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The negative bottom margin carries the text area past the box's lower edge, so the line is
    // not limited to the low box.
    single_->setTextMargins(0, topo, 0, -height());
  } else {
    single_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Margins left from an earlier placed fit must go, or the centred line would be shifted.
    single_->setTextMargins(0, 0, 0, 0);
  }
}

void TextBox::applyColours() {
  // Starts from the editor's present palette so that its other colours, such as those of the
  // selection, are kept.
  QPalette pal = editor()->palette();
  pal.setColor(QPalette::Text, fore_);
  pal.setColor(QPalette::Base, back_);
  editor()->setPalette(pal);
}

int TextBox::SelStart() const {
  if (single_) {
    // QLineEdit gives -1 as the selection start when nothing is selected, so the cursor position
    // stands in.
    return single_->hasSelectedText() ? single_->selectionStart() : single_->cursorPosition();
  }
  return multi_->textCursor().selectionStart();
}

void TextBox::setSelStart(int pos) {
  if (single_) {
    single_->setCursorPosition(pos);
  } else {
    QTextCursor c = multi_->textCursor();
    c.setPosition(pos);
    multi_->setTextCursor(c);
  }
}

int TextBox::SelLength() const {
  if (single_) {
    return static_cast<int>(single_->selectedText().size());
  }
  const QTextCursor c = multi_->textCursor();
  return c.selectionEnd() - c.selectionStart();
}

void TextBox::setSelLength(int n) {
  // The selection runs from the present start, so setSelStart has to come first: start 3 and then
  // length 4 select positions 3 to 7. The reverse order loses the selection, since setting the
  // start drops it.
  const int start = SelStart();
  if (single_) {
    single_->setSelection(start, n);
  } else {
    QTextCursor c = multi_->textCursor();
    c.setPosition(start);
    c.setPosition(start + n, QTextCursor::KeepAnchor);
    multi_->setTextCursor(c);
  }
}

void TextBox::SetFocus() {
  editor()->setFocus(Qt::OtherFocusReason);
}

void TextBox::resizeEvent(QResizeEvent *) {
  editor()->setGeometry(rect());
  fitText();
}

void TextBox::changeEvent(QEvent *e) {
  Control::changeEvent(e);
  // Also catches a font that comes down from a parent without a call to setFont. The editor's own
  // font change does not come back here, so there is no loop.
  if (e->type() == QEvent::FontChange) {
    fitText();
  }
}

void TextBox::keyPressEvent(QKeyEvent *e) {
  // A key the editor leaves (Enter in one line, say) comes up to the box: it was
  // reported once already, so it only goes on to the parent.
  QWidget::keyPressEvent(e);
}

bool TextBox::eventFilter(QObject *watched, QEvent *e) {
  if (watched == editor()) {
    switch (e->type()) {
    case QEvent::FocusIn:
      ControlFocus::focusIn(this, this);
      break;
    case QEvent::FocusOut:
      ControlFocus::focusOut(this, this, static_cast<QFocusEvent *>(e)->reason());
      break;
    case QEvent::KeyPress: {
      auto *k = static_cast<QKeyEvent *>(e);
      const int original = Keys::fromQt(k->key());
      int code = original;
      EventGuard::run([&] { emit KeyDown(code, shiftCode(k->modifiers())); });
      // A handler swallows the key by setting the code to 0. A key whose code was 0 from the start
      // must pass, hence the test of the original.
      if (original != 0 && code == 0) {
        return true;
      }
      // Keys without text, such as the arrows, raise KeyDown but no KeyPress. Returning true keeps
      // the key from the editor.
      if (!k->text().isEmpty()) {
        int ascii = k->text().at(0).unicode();
        const int before = ascii;
        EventGuard::run([&] { emit KeyPress(ascii); });
        if (ascii == 0 && before != 0) {
          return true;
        }
      }
      break;
    }
    default:
      break;
    }
  }
  return Control::eventFilter(watched, e);
}
