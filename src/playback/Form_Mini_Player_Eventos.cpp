// The compact player's handlers: transport, window states and the notification
// area, the two toggles, the seek bar and the volume bar.
#include "playback/Form_Mini_Player.h"

#include "core/Form_Skin.h"
#include "core/WindowKit.h"
#include "platform/forms/Keys.h"
#include "playback/Form_Lista.h"
#include "playback/Form_PopUp.h"
#include "playback/Form_Wmp.h"
#include "playback/HandlerSteps.h"
#include "playback/PlaybackRules.h"
#include "playback/Transporte.h"
#include "playback/TrayClicks.h"
#include "shell/Form_Principal.h"
#include "startup/Form_Preferencias.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSystemTrayIcon>

#include <memory>

namespace {

Form_Skin *skin() {
  return Form_Skin::instance();
}

Form_Principal *principal() {
  return Form_Principal::instance();
}

using HandlerSteps::step;

using PlaybackRules::mouseX;

using HandlerSteps::Hourglass;

} // namespace

// Runs once, from the constructor. Play and pause go straight to the main window, while previous
// and next pass through this class because they also move the playlist window's row.
void Form_Mini_Player::connectEvents() {
  const struct {
    Image *botao;
    const char *imagem;
    std::function<void()> clique;
  } transporte[] = {
      {Botao_Antes, "Botao_Antes", [this] { Botao_Antes_Click(); }},
      {Botao_Play, "Botao_Play", [] { principal()->Botao_Play_Click(); }},
      {Botao_Pausa, "Botao_Pausa", [] { principal()->Botao_Pausa_Click(); }},
      {Botao_Seguinte, "Botao_Seguinte", [this] { Botao_Seguinte_Click(); }},
  };
  for (const auto &t : transporte) {
    // The pointer and the name are local copies that the lambdas below capture by value. They
    // outlive the loop and the table, which a reference would not.
    Image *botao = t.botao;
    const QString nome = QLatin1String(t.imagem);
    connectGuarded(botao, &Control::Click, this, t.clique);
    // The skin's picture names are built from the control's name: Botao_Play shows Botao_Play_Down
    // while pressed and Botao_Play_Normal on release.
    connectGuarded(botao, &Control::MouseDown, this,
                   [botao, nome] { botao->setPicture(skin()->picture(nome + "_Down")); });
    connectGuarded(botao, &Control::MouseUp, this,
                   [botao, nome] { botao->setPicture(skin()->picture(nome + "_Normal")); });
  }
  connectGuarded(Botao_Mudo, &Control::Click, this, [] { principal()->Botao_Mudo_Click(); });

  connectGuarded(Botao_Fechar, &Control::Click, this, &Form_Mini_Player::Botao_Fechar_Click);
  connectGuarded(Botao_Restaurar, &Control::Click, this, &Form_Mini_Player::Botao_Restaurar_Click);
  connectGuarded(Botao_Minimizar, &Control::Click, this, &Form_Mini_Player::Botao_Minimizar_Click);
  connectGuarded(Botao_Tray, &Control::Click, this, &Form_Mini_Player::Botao_Tray_Click);
  // The title bar, its title and the body drag the window and restore on a double-click.
  Module_Geral::connectTitleDrag(this, Barra_Botoes);
  // The three controls have different classes, so each is cast to the shared base to form one
  // list.
  for (Control *parte :
       {static_cast<Control *>(Barra_ControlBox), static_cast<Control *>(Label_Titulo),
        static_cast<Control *>(Barra_Botoes)}) {
    connectGuarded(parte, &Control::DblClick, this, &Form_Mini_Player::Botao_Restaurar_Click);
  }

  connectGuarded(Label_Lista, &Control::Click, this, &Form_Mini_Player::Label_Lista_Click);
  connectGuarded(Label_Video, &Control::Click, this, &Form_Mini_Player::Label_Video_Click);
  connectGuarded(Label_Faixa, &Control::MouseMove, this, &Form_Mini_Player::Label_Faixa_MouseMove);

  connectGuarded(Slide, &Control::MouseDown, this, &Form_Mini_Player::Slide_MouseDown);
  connectGuarded(Slide, &Control::MouseMove, this, &Form_Mini_Player::Slide_MouseMove);
  connectGuarded(Slide, &Control::MouseUp, this, &Form_Mini_Player::Slide_MouseUp);
  connectGuarded(SliderBar, &Control::MouseDown, this, &Form_Mini_Player::SliderBar_MouseDown);
  connectGuarded(Picture_Slide_Som, &Control::MouseDown, this,
                 &Form_Mini_Player::Picture_Slide_Som_MouseDown);
  connectGuarded(Slide_Som, &Control::MouseDown, this, &Form_Mini_Player::Slide_Som_MouseDown);
  connectGuarded(Slide_Som, &Control::MouseMove, this, &Form_Mini_Player::Slide_Som_MouseMove);
  connectGuarded(Slide_Som, &Control::MouseUp, this, &Form_Mini_Player::Slide_Som_MouseUp);
}

void Form_Mini_Player::Form_Activate() {
  // The video window's player stays silent.
  PlaybackSurfaces::muteMirrors();
}

void Form_Mini_Player::Form_KeyDown(int &KeyCode, int) {
  // Escape does what the close button does, and that is decided by the main window.
  if (KeyCode == Keys::Escape) {
    KeyCode = 0;
    Botao_Fechar_Click();
  }
}

// --- Transport -------------------------------------------------------------

void Form_Mini_Player::Botao_Antes_Click() {
  principal()->Botao_Antes_Click();
  followPlaylistRow(-1);
}

void Form_Mini_Player::Botao_Seguinte_Click() {
  principal()->Botao_Seguinte_Click();
  followPlaylistRow(+1);
}

// Only the sign of the argument counts, and the step is always one row. Row 0 is the header, so
// going back stops at row 1 and going forward stops at Rows() - 1: with a header and four tracks,
// next on row 4 changes nothing.
void Form_Mini_Player::followPlaylistRow(int by) {
  FlexGrid *lista = Form_Lista::instance()->Grelha_Lista_Em_Reproducao;
  const int linha = lista->Row();
  if (by < 0 && linha > 1) {
    lista->setRow(linha - 1);
  } else if (by > 0 && linha < lista->Rows() - 1) {
    lista->setRow(linha + 1);
  } else {
    return;
  }
  // Selects from the first column to the last, so the whole row is highlighted after the move.
  lista->setCol(0);
  lista->setColSel(lista->Cols() - 1);
}

void Form_Mini_Player::Botao_Fechar_Click() {
  principal()->Botao_Fechar_Click();
}

// --- Window states and the notification area --------------------------------

bool Form_Mini_Player::toggleOn(const Label *toggle) {
  // Compares against the current skin's colour, so a toggle painted under one skin must be
  // repainted when the skin changes. It also relies on the skin giving the on and off colours
  // different values.
  return toggle->ForeColor() == skin()->color("Cor_Contorno_Caixas");
}

void Form_Mini_Player::setToggle(Label *toggle, bool on) {
  toggle->setForeColor(skin()->color(on ? "Cor_Contorno_Caixas" : "Cor_Label_Barra_Visor"));
}

void Form_Mini_Player::hideSideWindows() {
  // The exists checks limit this to windows already made. The toggles are reset in either case, so
  // label and window agree afterwards.
  if (Form_Wmp::exists()) {
    Form_Wmp::instance()->Hide();
  }
  if (Form_Lista::exists()) {
    Form_Lista::instance()->Hide();
  }
  setToggle(Label_Video, false);
  setToggle(Label_Lista, false);
}

void Form_Mini_Player::Botao_Restaurar_Click() {
  // The main window appears before this one goes, so the program isn't left without a window in
  // between.
  principal()->Show();
  Hide();
  hideSideWindows();
}

void Form_Mini_Player::Botao_Minimizar_Click() {
  // Without a notification area the window goes to the task bar as it would
  // without the option, so that it can come back.
  if (Form_Preferencias::instance()->Check_Tray->Value() == 1 &&
      QSystemTrayIcon::isSystemTrayAvailable()) {
    // With the option on, minimising is a trip to the notification area, with the icon and the
    // tray mode flag that belong to it.
    Botao_Tray_Click();
    return;
  }
  setWindowState(Form::Minimized);
  hideSideWindows();
}

void Form_Mini_Player::Botao_Tray_Click() {
  // The icon is made on the first trip and reused on later ones, so its handler is connected once.
  // This window is its parent and deletes it.
  if (trayIcon_ == nullptr) {
    trayIcon_ = new QSystemTrayIcon(windowIcon(), this);
    trayIcon_->setObjectName(QStringLiteral("trayIcon"));
    trayIcon_->setToolTip(QStringLiteral("Lumavox"));
    // One TrayClicks object serves every activation of the icon. It is held by shared_ptr so that
    // copies of the lambda go on using the same object.
    connectGuarded(
        trayIcon_, &QSystemTrayIcon::activated, this,
        [this, clicks = std::make_shared<TrayClicks>()](QSystemTrayIcon::ActivationReason reason) {
          pichook_MouseMove(clicks->message(reason));
        });
  }
  trayIcon_->show();
  Hide();
  hideSideWindows();
  principal()->Modo_Tray = true;
}

void Form_Mini_Player::removeTrayIcon() {
  // Hides the icon but keeps the object for the next trip. The pointer is null until the first
  // one.
  if (trayIcon_ != nullptr) {
    trayIcon_->hide();
  }
}

void Form_Mini_Player::pichook_MouseMove(int message) {
  // An activation that arrives while an earlier one is still being handled is dropped, so the
  // popup or the return of the main window can't be started from inside itself.
  if (trayBusy_) {
    return;
  }
  trayBusy_ = true;
  // Holds a reference to the flag and clears it on destruction, so every way out of the function,
  // an exception included, lets the next activation in.
  const struct Release {
    bool &flag;
    ~Release() { flag = false; }
  } release{trayBusy_};
  switch (message) {
  case 513: {
    // The popup is given the current track before it is shown.
    principal()->Mostrar_Faixa_Musica_Formulario_Popup();
    Form_PopUp::instance()->popUp();
    break;
  }
  case 515:
    // The main window comes back; this window stays hidden.
    principal()->Remover_Tray_Icon();
    break;
  default:
    // This icon has no menu.
    break;
  }
}

// --- Toggles ---------------------------------------------------------------

void Form_Mini_Player::Label_Lista_Click() {
  // Pending window events run first.
  QCoreApplication::processEvents();
  // Read after the pending events, since one of them may have closed the list and changed this
  // colour.
  if (toggleOn(Label_Lista)) {
    if (Form_Lista::exists()) {
      Form_Lista::instance()->Hide();
    }
    setToggle(Label_Lista, false);
    return;
  }
  Form_Lista *janela = Form_Lista::instance();
  {
    // A snapshot of the playing grid's first two columns, header included.
    Hourglass ampulheta;
    // Taken anew each time the list is opened; nothing here updates it while it stays open.
    const FlexGrid *origem = principal()->Grelha_Reproduzida;
    FlexGrid *lista = janela->Grelha_Lista_Em_Reproducao;
    lista->Clear();
    lista->setRows(origem->Rows());
    lista->setCols(2);
    // Both loops start at 0, so row numbers match those of the playing grid, which Form_Lista
    // depends on when it sends a row back. The width is set again for each row with the same
    // value, and an empty source sets none.
    for (int c = 0; c < 2; ++c) {
      for (int r = 0; r < origem->Rows(); ++r) {
        lista->setTextMatrix(r, c, origem->TextMatrix(r, c));
        lista->setColWidth(c, origem->ColWidth(c));
      }
    }
    // Comes after the rows have been made, because the row to select must already exist.
    lista->setRow(origem->Row());
  }
  // The block above has ended, so the Hourglass object is destroyed before the window is shown.
  janela->Show();
  setToggle(Label_Lista, true);
}

void Form_Mini_Player::Label_Video_Click() {
  // The label's colour decides, not whether the window is visible. Code that hides the video
  // window elsewhere has to turn the toggle off too, as hideSideWindows does.
  if (!toggleOn(Label_Video)) {
    Form_Wmp::instance()->Show();
    setToggle(Label_Video, true);
  } else {
    Form_Wmp::instance()->Hide();
    setToggle(Label_Video, false);
  }
}

void Form_Mini_Player::Label_Faixa_MouseMove() {
  // The label has a fixed width, so the tooltip gives the full title when it doesn't fit.
  if (!Label_Faixa->Caption().isEmpty()) {
    Label_Faixa->setToolTipText(Label_Faixa->Caption());
  }
}

// --- Seek bar: the track gives the range, the knob the place ------------------

namespace {

// Read from the controls on each call, with the same three values placeSeekKnob uses, so dragging
// and playback share one scale.
PlaybackRules::SeekBar seekBar(const Form_Mini_Player &w) {
  return {w.Image_Barra_Slide->x(), w.Image_Barra_Slide->width(), w.Slide->width()};
}

} // namespace

void Form_Mini_Player::Slide_MouseDown(int, int, float X, float) {
  // Remembers where on the knob the press fell, so that the drag can allow for it. The drag flag
  // lives on the main window, not here.
  seekPressX_ = mouseX(X);
  principal()->Arrastar_Posicao = true;
}

void Form_Mini_Player::Slide_MouseMove(int, int, float X, float) {
  Form_Principal *f = principal();
  // Moves without a press on the knob end here.
  if (!f->Arrastar_Posicao) {
    return;
  }
  const PlaybackRules::SeekBar barra = seekBar(*this);
  // A drag moves the knobs only; seekPlayers is called on release, through seekFromKnob.
  const int novo = Transporte::seekDragLeft(barra, Slide, X, seekPressX_);
  Slide->move(novo, Slide->y());
  Image_Progresso->resize(Slide->x(), Image_Progresso->height());
  // The other knobs stand for the same fraction on their own bars.
  f->followSeekKnob(PlaybackRules::seekRatio(barra, novo), this);
}

void Form_Mini_Player::seekFromKnob() {
  Form_Principal *f = principal();
  // Starts at 0 so that the later steps have a defined value even if the first one doesn't assign
  // it. The clamp then turns 1.04 into 1.0 and -0.02 into 0.
  double fracao = 0;
  step([&] { fracao = PlaybackRules::seekRatio(seekBar(*this), Slide->x()); });
  // A knob left beside the track seeks to its nearer end.
  step([&] { f->seekPlayers(std::clamp(fracao, 0.0, 1.0)); });
  step([&] { f->followSeekKnob(std::clamp(fracao, 0.0, 1.0), this); });
  step([&] { Image_Progresso->resize(Slide->x(), Image_Progresso->height()); });
}

void Form_Mini_Player::Slide_MouseUp(int, int, float, float) {
  // The drag is over before the seek begins, so the flag is already clear when the players are
  // moved.
  principal()->Arrastar_Posicao = false;
  seekFromKnob();
}

// Here X is measured on the track, so it can be used as the knob's new left edge without a press
// offset. A click near the right end can put the knob past the range; seekFromKnob limits the
// fraction, not the knob's place.
void Form_Mini_Player::SliderBar_MouseDown(int, int, float X, float) {
  // The knob's left edge lands on the click.
  Slide->move(mouseX(X), Slide->y());
  Image_Progresso->resize(Slide->x(), Image_Progresso->height());
  principal()->Arrastar_Posicao = false;
  seekFromKnob();
}

// --- Volume bar: one knob position for every surface ------------------------

void Form_Mini_Player::Picture_Slide_Som_MouseDown(int, int, float X, float) {
  // The main window is handed the press, then every surface's knob gets its released picture, not
  // just this one's.
  Transporte::volumeTrackPressed(*principal(), mouseX(X));
  PlaybackSurfaces::forEach([](PlaybackSurface &s) { s.restVolumeKnob(); });
}

void Form_Mini_Player::Slide_Som_MouseDown(int, int, float X, float) {
  // Unlike the seek drag, the volume drag is tracked in this window alone.
  volumeHeld_ = true;
  volumePressX_ = mouseX(X);
  Slide_Som->setPicture(skin()->picture("Slide_Som_Down"));
}

void Form_Mini_Player::Slide_Som_MouseMove(int, int, float X, float) {
  Form_Principal *f = principal();
  if (volumeHeld_) {
    // The new position goes through the main window, which moves the knobs together, instead of
    // being set on this one directly.
    f->moveVolumeKnobs(Transporte::volumeDragLeft(Picture_Slide_Som, Slide_Som, X, volumePressX_));
  }
  // Runs on every move over the knob, held or not.
  f->Verificar_Volume();
}

void Form_Mini_Player::Slide_Som_MouseUp(int, int, float, float) {
  Form_Principal *f = principal();
  // Cleared first, so a move that arrives during the release no longer drags the knob.
  volumeHeld_ = false;
  Transporte::volumeReleased(*f);
  step([&] { Slide_Som->setPicture(skin()->picture("Slide_Som_Normal")); });
}
