#pragma once

#include "platform/forms/CheckBox.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/OptionButton.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Shape.h"
#include "platform/forms/TextBox.h"

#include <QFont>
#include <QHash>
#include <QString>

// Parts shared by the account windows: their font, the text fields with their
// frames and focus outlines, the error band, the skinned check box and the links.
namespace AccountParts {

// Verdana 8.25 points (or the closest face installed).
QFont font(bool bold = false, bool underline = false, double points = 8.25);

// A text field: its caption (none when the name is empty), the frame Barra_Text_<X>, the box
// Text_<X> and the focus outline Contorno_<X> (a rounded rectangle, hidden).
struct TextField {
  Label *Legenda = nullptr;
  PictureBox *Barra = nullptr;
  TextBox *Texto = nullptr;
  Shape *Contorno = nullptr;
};
TextField createTextField(QWidget *parent, const QString &X, const QString &caption,
                          bool multiLine = false);
// The outline follows the box's focus.
void connectOutline(const TextField &f);
// Caption and box colours, the outline colour, and the frame painted from Pic_TextBox
// (three slices, or the eight pieces of a multi-line frame).
void skinTextField(const TextField &f);

// The eight pieces of a framed box (a multi-line text box, the photo frame) painted
// from Pic_TextBox over the frame's size, its centre left clear; painted again at
// every new size the frame is given.
void paintBoxFrame(PictureBox *frame);

// The band that tells a refused input: a filled rectangle with the error icon and
// a black line of text, hidden until shown.
struct ErrorBand {
  Shape *Shape_Erro = nullptr;
  Image *Image_Erro = nullptr;
  Label *Label_Erro = nullptr;

  void show(const QString &text) const;
  void show() const;
  void hide() const;
  bool shown() const { return !Shape_Erro->isHidden(); }
};
// Shape_Erro<suffix>, Image_Erro<suffix>, Label_Erro<suffix>.
ErrorBand createErrorBand(QWidget *parent, const QString &suffix = {});
// The band at left and top m with the width given; the icon and the text on it.
void placeErrorBand(const ErrorBand &b, int m, int width);

// A check box whose box is covered by a picture of the skin's check marks.
struct CheckPicture {
  CheckBox *Caixa = nullptr;
  PictureBox *Imagem = nullptr;
};
CheckPicture createCheck(QWidget *parent, const QString &checkName, const QString &pictureName);
// Check_Over when ticked, else Check_Normal.
void showCheckPicture(const CheckPicture &c);
// The back colour of the window and the caption colour of the forms.
void skinCheck(const CheckPicture &c);

// An underlined link label.
Label *createLink(QWidget *parent, const QString &name);

// [Message] texts a window keeps from its language step for its messages.
class KeptMessages {
public:
  // Reads the keys from the current language file.
  void read(const QStringList &keys);
  QString text(const QString &key) const { return texts_.value(key); }
  // The failure message of a request: Error_Connect and Error_Internet for an
  // address out of reach, else Error_Execution, Label_Error with the number and
  // Label_Description with the description, on lines joined by CR LF.
  QString failure(long number, const QString &description) const;
  // Shows the failure message as an "Error".
  void showFailure(long number, const QString &description) const;

private:
  QHash<QString, QString> texts_;
};

} // namespace AccountParts
