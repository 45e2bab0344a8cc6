#pragma once

#include "applibrary/DownloadEngine.h"
#include "platform/forms/PictureBox.h"

// The download control: a small fixed face (a picture on the system highlight
// colour) that a window holds, and its download engine. The engine's operations
// and events are the control's own; see DownloadEngine.
class dl : public PictureBox {
  Q_OBJECT

public:
  // The face's size in twips, kept whatever the host asks.
  static constexpr int Largura_Twips = 1020;
  static constexpr int Altura_Twips = 945;

  explicit dl(QWidget *parent = nullptr, const QString &name = QStringLiteral("dl"));

  void cancel() { Motor_.cancel(); }
  bool CancelRequested() const { return Motor_.CancelRequested(); }
  bool DownloadFile(const QString &strURL, const QString &strDestination,
                    const QString &UserName = QString(), const QString &Password = QString()) {
    return Motor_.DownloadFile(strURL, strDestination, UserName, Password);
  }
  DownloadEngine &engine() { return Motor_; }

signals:
  void DownloadErrors(const QString &strError);
  void DownloadEvents(const QString &strEvent);
  void DowloadComplete();
  void DownloadProgress(const QString &intPercent);

protected:
  void resizeEvent(QResizeEvent *e) override;

private:
  void UserControl_Resize();
  QSize Tamanho_Fixo() const;

  DownloadEngine Motor_;
};
