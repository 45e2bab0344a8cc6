#include "platform/forms/CheckBox.h"

#include "platform/forms/EventGuard.h"

#include <QFocusEvent>

#include <QApplication>
#include <QPointer>
#include <QProxyStyle>

namespace {

// The box part of a check box is a square as high as the check box, as the windows'
// check pictures that lie over it are: no edge of the style's own box shows beside them.
class BoxAsHighAsTheCheckBox : public QProxyStyle {
public:
  int pixelMetric(PixelMetric metric, const QStyleOption *option,
                  const QWidget *widget) const override {
    if ((metric == PM_IndicatorWidth || metric == PM_IndicatorHeight) &&
        qobject_cast<const CheckBox *>(widget) != nullptr && widget->height() > 0) {
      return widget->height();
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
  }
};

QStyle *checkBoxStyle() {
  static QPointer<BoxAsHighAsTheCheckBox> style;
  if (style.isNull()) {
    style = new BoxAsHighAsTheCheckBox;
    style->setParent(qApp);
  }
  return style;
}

} // namespace

CheckBox::CheckBox(QWidget *parent, const QString &name) : QCheckBox(parent) {
  if (!name.isEmpty()) {
    setObjectName(name);
  }
  setStyle(checkBoxStyle());
  connect(this, &QCheckBox::toggled, this, [this] { EventGuard::run([this] { emit Click(); }); });
}

void CheckBox::reportFocus(bool entered) {
  if (entered) {
    emit GotFocus();
  } else {
    emit LostFocus();
  }
}

void CheckBox::focusInEvent(QFocusEvent *e) {
  QCheckBox::focusInEvent(e);
  ControlFocus::focusIn(this, this);
}

void CheckBox::focusOutEvent(QFocusEvent *e) {
  QCheckBox::focusOutEvent(e);
  ControlFocus::focusOut(this, this, e->reason());
}
