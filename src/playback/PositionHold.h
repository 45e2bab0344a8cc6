#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class Form_Principal;
class QWidget;

// Holds the main window's position timer while no window that shows the times,
// the seek knobs or the transport buttons is on screen (the main window, the
// compact player, the tray pop-up), and brings them up to date the moment one
// comes back. The end of a track comes with the player's own event, so it does
// not wait for the timer. The main window owns it and lets it go before anything
// else of the window goes.
class PositionHold : public QObject {
public:
  explicit PositionHold(Form_Principal *main);
  ~PositionHold() override;

  // Looks at the windows again.
  void refresh();

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  bool anyOnScreen();
  void watch(QWidget *window);

  Form_Principal *main_;
  QList<QPointer<QWidget>> watched_;
  bool refreshing_ = false;
};
