#pragma once

#include "platform/forms/Form.h"

#include <QColor>
#include <QHash>
#include <QPixmap>
#include <QSize>

class QAction;
class QMenu;

// The built-in skin: every picture, size template and colour swatch by name. A
// hidden window, created on the first read and never shown; its pictures are
// decoded once and shared with every window that takes them.
class Form_Skin : public FormOf<Form_Skin> {
  Q_OBJECT
public:
  Form_Skin();
  ~Form_Skin() override;

  // A picture by name; indexed entries (Icon_Visao_Normal, Icon_Visao_Down) take 0..2.
  // A size template gives an empty picture. An unknown name throws std::logic_error.
  QPixmap picture(const QString &Nome, int Indice = -1) const;
  // The pixel size of a picture or a size template.
  QSize pictureSize(const QString &Nome, int Indice = -1) const;
  // A colour swatch (Cor_*).
  QColor color(const QString &Nome) const;

  // Gives the swatches their values.
  void Carregar_Imagens_do_Skin();

  // The notification-area menu, one item Menu_Fechar "Fechar".
  QMenu *Menu_Icon;
  QAction *Menu_Fechar;

signals:
  // "Fechar" chosen: the main window, whose menu it is, closes the program.
  void closeChosen();

protected:
  void Form_Load() override;

private:
  void Menu_Fechar_Click();
  QString chave(const QString &Nome, int Indice) const;

  QHash<QString, QPixmap> imagens_;
  QHash<QString, QColor> cores_;
};
