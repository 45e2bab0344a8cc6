// The events of the main window's chrome: the title bar and its buttons, the
// background clicks and hovers of the bars and frames, the press effects of the
// skinned buttons, the resize grip, the update bar and a click on the bare window.
#include "shell/Form_Principal.h"

#include "core/Form_Skin.h"
#include "core/WindowKit.h"

#include <QMouseEvent>

namespace {

// Asked for at each call, so the effects below fetch their pictures from the skin at the moment of
// the press or release.
Form_Skin *skin() {
  return Form_Skin::instance();
}

// A click on the window itself, not on one of its controls.
class BareWindowClick : public QObject {
public:
  // The window is both the watched object and the QObject parent, so the filter is deleted with
  // the window and window_ needs no ownership of its own.
  BareWindowClick(Form_Principal *window) : QObject(window), window_(window) {
    window->installEventFilter(this);
  }

protected:
  bool eventFilter(QObject *watched, QEvent *e) override {
    // The type test has to stand before the cast: only a mouse event may be read as a QMouseEvent,
    // and && stops at the first failed test. Releases of the other buttons pass by.
    if (watched == window_ && e->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton) {
      // Qt enters this filter directly, not through a connectGuarded connection, so the guard is
      // put around the call here.
      EventGuard::run([this] { window_->Form_Click(); });
    }
    // False lets the event go on to the window's own handling; true would swallow every event the
    // window receives, not just the clicks.
    return false;
  }

private:
  Form_Principal *window_;
};

// Shows the skin picture on press and its normal picture on release; the release
// goes to the control that took the press, wherever the pointer is then.
void pressEffect(Control *control, Image *target, const QString &down, const QString &normal,
                 QObject *context) {
  // The names are captured by value, because the strings passed in may be gone long before the
  // first press.
  connectGuarded(control, &Control::MouseDown, context,
                 [target, down] { target->setPicture(skin()->picture(down)); });
  connectGuarded(control, &Control::MouseUp, context,
                 [target, normal] { target->setPicture(skin()->picture(normal)); });
}

// Changes a button's face and the icon on it together. Unlike the form above, it takes base names
// and adds the suffix itself: "Button_Menu" with "Icon_Subtitles" gives "Button_Menu_Down" and
// "Icon_Subtitles_Down" on press, and the two "_Normal" pictures on release.
void pressEffect(PictureBox *button, Image *icon, const QString &buttonPicture,
                 const QString &iconPicture, QObject *context) {
  connectGuarded(button, &Control::MouseDown, context, [=] {
    button->setPicture(skin()->picture(buttonPicture + "_Down"));
    icon->setPicture(skin()->picture(iconPicture + "_Down"));
  });
  connectGuarded(button, &Control::MouseUp, context, [=] {
    button->setPicture(skin()->picture(buttonPicture + "_Normal"));
    icon->setPicture(skin()->picture(iconPicture + "_Normal"));
  });
}

} // namespace

// Meant to run once per window: a second call would install a second BareWindowClick, and one
// release would then run Form_Click twice. The controls must already exist, since their pointers
// are used at once.
void Form_Principal::connectShellEvents() {
  new BareWindowClick(this);
  connectTitleBar();
  connectChromeHandlers();
  connectPressEffects();

  // The three grip handlers share the drag state. MouseDown either hands the drag to the window
  // system or sets gripDragging_; MouseMove resizes only while that is set, and MouseUp ends it.
  // MouseMove also runs without a drag, to choose the cursor.
  connectGuarded(Botao_Redimensionar, &Control::MouseDown, this,
                 &Form_Principal::Botao_Redimensionar_MouseDown);
  connectGuarded(Botao_Redimensionar, &Control::MouseMove, this,
                 &Form_Principal::Botao_Redimensionar_MouseMove);
  connectGuarded(Botao_Redimensionar, &Control::MouseUp, this,
                 &Form_Principal::Botao_Redimensionar_MouseUp);

  connectGuarded(Label_Actualizar_Programa, &Control::Click, this,
                 &Form_Principal::Label_Actualizar_Programa_Click);
  connectGuarded(Botao_Actualizar_Programa, &Control::Click, this,
                 &Form_Principal::Botao_Actualizar_Programa_Click);
  connectGuarded(Close_Barra_Actualizar, &Control::Click, this,
                 &Form_Principal::Close_Barra_Actualizar_Click);
  connectGuarded(Barra_Actualizar, &Control::Click, this, &Form_Principal::Barra_Actualizar_Click);
}

// Both size buttons stay connected for good; their click handlers show one and hide the other, so
// no connection has to change with the window's state.
void Form_Principal::connectTitleBar() {
  connectGuarded(Botao_Fechar, &Control::Click, this, &Form_Principal::Botao_Fechar_Click);
  connectGuarded(Botao_Maximizar, &Control::Click, this, &Form_Principal::Botao_Maximizar_Click);
  connectGuarded(Botao_Restaurar, &Control::Click, this, &Form_Principal::Botao_Restaurar_Click);
  connectGuarded(Botao_Minimizar, &Control::Click, this, &Form_Principal::Botao_Minimizar_Click);
  for (Control *parte :
       {static_cast<Control *>(Barra_ControlBox), static_cast<Control *>(Label_Titulo)}) {
    connectGuarded(parte, &Control::Click, this, &Form_Principal::Ocultar_menus);
    connectGuarded(parte, &Control::DblClick, this, &Form_Principal::Label_Titulo_DblClick);
    // The base's drag moves any window; this one stays put while maximised.
    QObject::disconnect(parte, &Control::MouseMove, this, nullptr);
    // Connected after the disconnect, which drops every MouseMove link from this part to the
    // window; in the other order this handler would go too. Maximizado is read at each move, so
    // one connection serves both states.
    connectGuarded(parte, &Control::MouseMove, this, [this] {
      if (!Maximizado) {
        Module_Geral::Mover_Janela(this);
      }
    });
  }
}

void Form_Principal::connectChromeHandlers() {
  // The pictures that paint a bar let the mouse through to it.
  for (QWidget *fundo :
       {static_cast<QWidget *>(Fundo_Barra_Player), static_cast<QWidget *>(Fundo_Barra_Botoes),
        static_cast<QWidget *>(Fundo_Barra_Informacoes),
        static_cast<QWidget *>(Fundo_Barra_Slider_Album_Center)}) {
    // Qt then delivers clicks and moves to what lies underneath, as if the picture and its
    // children were not there.
    fundo->setAttribute(Qt::WA_TransparentForMouseEvents);
  }

  // A click on any of these closes the open menus. Each control stands here once, as a repeated
  // entry would be connected twice.
  QList<Control *> fecham = {Barra_Player,       Barra_Botoes,
                             Barra_Faixa,        Barra_Informacoes,
                             Barra_Lateral,      Frame_Separadores,
                             Frame_Capa,         Barra_Playlist,
                             Barra_Mini_Player,  Frame_Wmp,
                             Frame_Album,        Frame_Slide_Album,
                             Frame_Slide,        Frame_Grelhas_Pesquisa,
                             Barra_Slider_Album, Barra_Slider_Album_Center,
                             Frame_My_Drive,     Frame_Home,
                             Frame_Music_Link,   Frame_Programas};
  // Moving over any of these runs Repor_Objectos. Barra_Informacoes is left out because its own
  // handler below also hides the mini player bar.
  QList<Control *> repoem = {Barra_Botoes_Musica, Barra_Lateral,   Frame_Separadores,
                             Frame_Capa,          Frame_My_Drive,  Frame_Home,
                             Frame_Music_Link,    Frame_Programas, Frame_Programas_Home};
  // The array may have gaps: an index without an element gives null and is skipped. The loop has
  // to run before the lists are connected, as it adds to both.
  for (int k = Frame_Separador_Barra_Lateral.LBound(); k <= Frame_Separador_Barra_Lateral.UBound();
       ++k) {
    if (PictureBox *corpo = Frame_Separador_Barra_Lateral(k)) {
      fecham << corpo;
      repoem << corpo;
    }
  }
  for (Control *c : fecham) {
    connectGuarded(c, &Control::Click, this, &Form_Principal::Ocultar_menus);
  }
  // A double-click on these bars acts like one on the title: it switches between maximised and
  // restored, then closes the menus.
  for (Control *c : {static_cast<Control *>(Barra_Player), static_cast<Control *>(Barra_Botoes)}) {
    connectGuarded(c, &Control::DblClick, this, &Form_Principal::Label_Titulo_DblClick);
  }
  connectGuarded(Barra_Player, &Control::MouseMove, this, [this] { Barra_Mini_Player->hide(); });
  connectGuarded(Barra_Informacoes, &Control::MouseMove, this, [this] {
    Barra_Mini_Player->hide();
    Repor_Objectos();
  });
  for (Control *c : repoem) {
    connectGuarded(c, &Control::MouseMove, this, &Form_Principal::Repor_Objectos);
  }
  connectGuarded(Botao_Mensagens, &Control::Click, this, &Form_Principal::Label_Mensagens_Click);
}

void Form_Principal::connectPressEffects() {
  const struct {
    Image *botao;
    const char *imagem;
  } transporte[] = {{Botao_Antes, "Botao_Antes"},
                    {Botao_Play, "Botao_Play"},
                    {Botao_Pausa, "Botao_Pausa"},
                    {Botao_Seguinte, "Botao_Seguinte"}};
  for (const auto &t : transporte) {
    // "Botao_Play" becomes "Botao_Play_Down" and "Botao_Play_Normal". The same Image is passed
    // twice, as it both takes the press and shows the picture.
    const QString nome = QLatin1String(t.imagem);
    pressEffect(t.botao, t.botao, nome + "_Down", nome + "_Normal", this);
  }
  pressEffect(Botao_Legendas, Icon_Legendas, QStringLiteral("Button_Menu"),
              QStringLiteral("Icon_Subtitles"), this);
  pressEffect(Botao_Mensagens, Icon_Mensagens, QStringLiteral("Button_Menu_Standard"),
              QStringLiteral("Icon_Mensagem"), this);

  // The tab strip closes any open menu first, on press and on release alike.
  static const char *const setas[] = {"Icon_Seta_Anterior", "Icon_Seta_Seguinte", "Icon_Home"};
  for (int i = Botao_Barra_Drive.LBound(); i <= Botao_Barra_Drive.UBound(); ++i) {
    Image *b = Botao_Barra_Drive(i);
    // Only existing elements up to index 14 get the effect.
    if (b == nullptr || i > 14) {
      continue;
    }
    // The first three buttons have pictures of their own, so index 2 takes "Icon_Home"; 3 to 14
    // share "Botao_Barra". The test also keeps i within the three entries of setas.
    const QString nome = i < 3 ? QLatin1String(setas[i]) : QStringLiteral("Botao_Barra");
    // b and nome belong to one turn of the loop, so they are captured by value; a reference would
    // dangle by the time of the press.
    connectGuarded(b, &Control::MouseDown, this, [this, b, nome] {
      Ocultar_menus();
      b->setPicture(skin()->picture(nome + "_Down"));
    });
    connectGuarded(b, &Control::MouseUp, this, [this, b, nome] {
      Ocultar_menus();
      b->setPicture(skin()->picture(nome + "_Normal"));
    });
  }
}
