#pragma once

#include "platform/forms/EventGuard.h"
#include "platform/forms/Form.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Shape.h"

#include <functional>

// The base of the skinned windows: the standard chrome, made from the window's
// parts and named as the window kit looks its parts up (Desenhar_Janela,
// Desenhar_Janela_Com_Menu, Desenhar_Botao), skinned push buttons, the title-bar
// drag and key preview.
//
// Every window is built the same way:
// - its constructor creates its controls (the chrome exists by then) and ends with
//   connectEvents(), the one function that connects their events, each through
//   connectGuarded (or the push-button factory), so no exception leaves a handler;
// - Form_Load runs the window's own load order: Carregar_Idioma, Carregar_Skin and
//   Desenhar_Formulario in the order that window needs, then the twips
//   (Module_Geral::storeTwipsPerPixel) and the rounded corners (Arredondar_Cantos);
// - Form_Resize runs Desenhar_Formulario, Form_KeyDown takes Esc (key preview is
//   on: it sees the keys of every control first).
class SkinnedWindow : public Form {
  Q_OBJECT
public:
  // The chrome's optional parts; the title bar and the border are always there.
  enum Part : unsigned {
    Centre = 1,    // Frame_Centro with Shape_Centro
    ButtonBar = 2, // Frame_Botoes with Fundo_Frame_Botoes
    MaxMin = 4,    // Botao_Maximizar, Botao_Restaurar, Botao_Minimizar
    Tray = 8,      // Botao_Tray
  };

  // A skinned push button: the picture box Botao_<X>, its caption Label_<X> and its
  // focus outline Contorno_<X>.
  struct PushButton {
    PictureBox *Botao = nullptr;
    Label *Legenda = nullptr;
    Shape *Contorno = nullptr;
  };

  Shape *Shape_Contorno;
  PictureBox *Barra_ControlBox;
  Image *Fundo_Barra_ControlBox;
  Label *Label_Titulo;
  Image *Botao_Fechar;
  Image *Botao_Maximizar = nullptr;
  Image *Botao_Restaurar = nullptr;
  Image *Botao_Minimizar = nullptr;
  Image *Botao_Tray = nullptr;
  PictureBox *Frame_Centro = nullptr;
  Shape *Shape_Centro = nullptr;
  PictureBox *Frame_Botoes = nullptr;
  Image *Fundo_Frame_Botoes = nullptr;

protected:
  // A close request from outside does what the title bar's close button does.
  void closeRequested() override;

  // Makes the chrome of the parts asked for (a sum of Part), with the sizes the
  // skin gives the title bar and the button bar.
  explicit SkinnedWindow(unsigned parts);

  // Makes the push button X in parent (the button bar when none): Botao_X takes the
  // focus, Label_X sizes itself to its caption, Contorno_X (rounded) is hidden.
  PushButton createPushButton(const QString &X, QWidget *parent = nullptr);
  // Connects a push button: a click on the picture or the caption runs click; the
  // focus shows the outline and its loss hides it; Enter presses the button and the
  // left and right arrows move the focus and the outline to the neighbour given.
  // With a picture name, pressing shows its "_Down" picture and releasing its "_Normal".
  void connectPushButton(const PushButton &b, std::function<void()> click,
                         const PushButton *left = nullptr, const PushButton *right = nullptr,
                         const QString &picture = {});

  // The chrome's skin: the window's background, the border and centre colours, the
  // title bar and button bar pictures, the title colour, the title-bar buttons.
  void skinChrome();
  // A push button's skin: the button picture, the caption and outline colours.
  void skinPushButton(const PushButton &b);
};

// A skinned window class T: its instance() and lifetime (FormOf) over the chrome.
//   class Form_X : public SkinnedForm<Form_X> { ... };
//   Form_X::Form_X() : SkinnedForm(Centre | ButtonBar) { ...; connectEvents(); }
template <class T> class SkinnedForm : public FormOf<T, SkinnedWindow> {
protected:
  explicit SkinnedForm(unsigned parts) : FormOf<T, SkinnedWindow>(parts) {}
};
