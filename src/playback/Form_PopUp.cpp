/*
 * Builds a small window of transport controls, places them by the sizes of the skin's pictures,
 * and hands each press on to the main window or to the shared volume code. Loading runs in order:
 * texts, layout, pictures, then the rounded mask. State comes back the other way, through the
 * surface setters near the end, which change only what is shown. A tick count and a pin flag
 * together decide when the window hides, and each path that hides it also stops the timer and
 * leaves the pin off.
 */
#include "playback/Form_PopUp.h"

#include "core/Form_Skin.h"
#include "core/Module_Cantos_Arredondados.h"
#include "core/Module_Geral.h"
#include "core/WindowFont.h"
#include "platform/forms/EventGuard.h"
#include "platform/forms/Twips.h"
#include "playback/HandlerSteps.h"
#include "playback/Module_Video.h"
#include "playback/PlaybackRules.h"
#include "playback/Transporte.h"
#include "shell/Form_Principal.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace {

Form_Skin *skin() {
  return Form_Skin::instance();
}

// The design places are twips at 15 to the pixel.
constexpr int TwipsDesenho = 15;

// Whole-number division: 5625 twips give 375 pixels. The places used in this file are multiples of
// 15, so nothing is cut off; a new place should be one too.
int px(int twips) {
  return twips / TwipsDesenho;
}

using HandlerSteps::step;

using PlaybackRules::mouseX;

// A null tip sets no tooltip here: the three window icons pass none, because Carregar_Idioma gives
// them translated ones.
Image *button(QWidget *parent, const char *name, int leftTwips, int topTwips,
              const char *tip = nullptr) {
  auto *b = new Image(parent, QLatin1String(name));
  b->move(px(leftTwips), px(topTwips));
  b->setCursor(Qt::PointingHandCursor);
  if (tip != nullptr) {
    b->setToolTipText(QString::fromUtf8(tip));
  }
  return b;
}

Label *label(QWidget *parent, const char *name, int leftTwips, int topTwips, double points) {
  auto *l = new Label(parent, QLatin1String(name));
  l->setFont(Module_Geral::verdanaFont(points));
  l->move(px(leftTwips), px(topTwips));
  return l;
}

} // namespace

// Creates the controls at their design places, without pictures; Form_Load gives them their skin,
// final sizes and translated tips.
Form_PopUp::Form_PopUp() : PlaybackSurface(Kind::PopUp) {
  setObjectName("Form_PopUp");
  // No task-bar entry.
  setWindowFlag(Qt::Tool);
  setFont(Module_Geral::verdanaFont(8.25));
  // The black fill lies under the skin's picture, so it shows until one is loaded and wherever the
  // picture does not reach.
  setAutoFillBackground(true);
  QPalette paleta = palette();
  paleta.setColor(QPalette::Window, Qt::black);
  setPalette(paleta);
  resize(px(5625), px(2280));

  Pic_Capa = new PictureBox(this, "Pic_Capa");
  Pic_Capa->move(px(120), px(120));
  Pic_Capa->setEnabled(false);
  Pic_Capa->setBackColor(QColor(0x10, 0x10, 0x10));

  Label_Contador = label(this, "Label_Contador", 1020, 120, 6.75);
  Label_Contador->setAutoSize(true);
  Label_Faixa = label(this, "Label_Faixa", 1020, 360, 8.25);
  Label_Faixa->resize(px(2880), px(195));
  Label_Artista = label(this, "Label_Artista", 1020, 600, 6.75);
  Label_Artista->resize(px(2880), px(180));

  Botao_Ampliar = button(this, "Botao_Ampliar", 4380, 120);
  Botao_Biblioteca = button(this, "Botao_Biblioteca", 4740, 120);
  Botao_Janela = button(this, "Botao_Janela", 5100, 120);

  Linha_Separador = new Label(this, "Linha_Separador");
  // One pixel square for now: Desenhar_PopUp stretches the width and keeps this top and height.
  Linha_Separador->setGeometry(px(360), px(1080), 1, 1);
  Linha_Separador->setBackStyle(1);
  Linha_Separador->setBackColor(QColor(0x40, 0x40, 0x40));

  Botao_Antes = button(this, "Botao_Antes", 120, 1380, "Faixa anterior");
  Botao_Play = button(this, "Botao_Play", 4680, 1320, "Reproduzir");
  Botao_Pausa = button(this, "Botao_Pausa", 600, 1320, "Pausa");
  // Play and Pausa end up in the same rectangle, so one of them starts hidden; the transport swaps
  // them through setPlayVisible and setPauseVisible.
  Botao_Pausa->hide();
  Botao_Seguinte = button(this, "Botao_Seguinte", 1320, 1380, "Faixa seguinte");
  Botao_Mudo = button(this, "Botao_Mudo", 2280, 1605, "Mudo");

  Picture_Slide_Som = new PictureBox(this, "Picture_Slide_Som");
  Picture_Slide_Som->move(px(2520), px(1560));
  Picture_Slide_Som->setBackColor(QColor(0x40, 0x40, 0x40));
  // The knob is a child of its track, so its left counts from the track's edge and not from the
  // window's.
  Slide_Som = new PictureBox(Picture_Slide_Som, "Slide_Som");
  Slide_Som->move(0, 0);

  Timer1 = new Timer(this, "Timer1");
  Timer1->setInterval(100);
  Timer1->setEnabled(true);

  // The connections need the controls made above. Registering comes last, because from then on a
  // walk over the surfaces can call the setters, which use those controls without checking them.
  connectEvents();
  PlaybackSurfaces::add(this);
}

void Form_PopUp::connectEvents() {
  connectGuarded(Botao_Ampliar, &Control::Click, this, &Form_PopUp::Botao_Ampliar_Click);
  connectGuarded(Botao_Biblioteca, &Control::Click, this, &Form_PopUp::Abrir_Janela_Principal);
  connectGuarded(Botao_Janela, &Control::Click, this, &Form_PopUp::Botao_Janela_Click);
  connectGuarded(Timer1, &Timer::Tick, this, &Form_PopUp::Timer1_Timer);

  // The transport buttons call the main window's operations of the same name,
  // and show their pressed picture while held.
  const struct {
    Image *botao;
    const char *imagem;
    void (Form_Principal::*operacao)();
  } transporte[] = {{Botao_Antes, "Botao_Antes", &Form_Principal::Botao_Antes_Click},
                    {Botao_Play, "Botao_Play", &Form_Principal::Botao_Play_Click},
                    {Botao_Pausa, "Botao_Pausa", &Form_Principal::Botao_Pausa_Click},
                    {Botao_Seguinte, "Botao_Seguinte", &Form_Principal::Botao_Seguinte_Click}};
  // The handlers outlive this table, so each lambda copies the control, the name and the operation
  // instead of referring to the row. The name is also the skin key: Botao_Antes gives
  // Botao_Antes_Down while held and Botao_Antes_Normal on release.
  for (const auto &t : transporte) {
    Image *botao = t.botao;
    const QString nome = QLatin1String(t.imagem);
    const auto operacao = t.operacao;
    connectGuarded(botao, &Control::Click, this,
                   [operacao] { (Form_Principal::instance()->*operacao)(); });
    connectGuarded(botao, &Control::MouseDown, this,
                   [botao, nome] { botao->setPicture(skin()->picture(nome + "_Down")); });
    connectGuarded(botao, &Control::MouseUp, this,
                   [botao, nome] { botao->setPicture(skin()->picture(nome + "_Normal")); });
  }
  // Mute stays out of the table because its picture tells the muted state, which setMuted writes,
  // not whether the button is held.
  connectGuarded(Botao_Mudo, &Control::Click, this,
                 [] { Form_Principal::instance()->Botao_Mudo_Click(); });

  connectGuarded(Picture_Slide_Som, &Control::MouseDown, this,
                 &Form_PopUp::Picture_Slide_Som_MouseDown);
  connectGuarded(Slide_Som, &Control::MouseDown, this, &Form_PopUp::Slide_Som_MouseDown);
  connectGuarded(Slide_Som, &Control::MouseMove, this, &Form_PopUp::Slide_Som_MouseMove);
  connectGuarded(Slide_Som, &Control::MouseUp, this, &Form_PopUp::Slide_Som_MouseUp);
}

// The mask is cut from the current width and height, so Desenhar_PopUp has to run before
// Retangulo. Vista_Simples is set to match the small background that the layout and the skin have
// just used.
void Form_PopUp::Form_Load() {
  Carregar_Idioma();
  Desenhar_PopUp();
  Carregar_Skin();
  Module_Video::Formulario_Sempre_no_Topo(this, true);
  Retangulo(this, 5);
  Tempo = 0;
  Vista_Simples = true;
  Modo_de_Trabalho = false;
  if (Form_Principal::exists()) {
    Form_Principal::instance()->refreshSurface(this);
  }
}

void Form_PopUp::paintEvent(QPaintEvent *) {
  QPainter pintor(this);
  pintor.drawPixmap(0, 0, picture_);
}

void Form_PopUp::mouseDoubleClickEvent(QMouseEvent *e) {
  if (e->button() == Qt::LeftButton) {
    // This override is called by Qt directly, not through connectGuarded, so it brings its own
    // guard.
    EventGuard::run([this] { Abrir_Janela_Principal(); });
  }
}

// The mask does not follow a later resize: call this again after each change of size, as
// Botao_Ampliar_Click does.
void Form_PopUp::Retangulo(QWidget *m_hWnd, int Fator) {
  m_hWnd->setMask(
      Module_Cantos_Arredondados::roundedRegion(m_hWnd->width(), m_hWnd->height(), Fator));
  m_hWnd->update();
}

void Form_PopUp::Carregar_Idioma() {
  using Module_Geral::languageText;
  // Comes before the lookups below, which read the language texts. They are kept in fields because
  // the view and pin buttons swap tips later without reading them again.
  Module_Geral::updateLanguageFile();
  Simple_View = languageText("PopUp", "Simple_View");
  Custom_View = languageText("PopUp", "Custom_View");
  View_Library = languageText("PopUp", "View_Library");
  State_Window_Normal = languageText("PopUp", "State_Window_Normal");
  State_Window_Over = languageText("PopUp", "State_Window_Over");
  Botao_Ampliar->setToolTipText(Custom_View);
  Botao_Biblioteca->setToolTipText(View_Library);
  Botao_Janela->setToolTipText(State_Window_Normal);
}

void Form_PopUp::Carregar_Skin() {
  Botao_Ampliar->setPicture(skin()->picture("Icon_Form_Up"));
  Botao_Biblioteca->setPicture(skin()->picture("Icon_Ver_Biblioteca"));
  Botao_Janela->setPicture(skin()->picture("Icon_Ocultar_Janela"));
  picture_ = skin()->picture("Fundo_PopUp_P");
  update();
  Pic_Capa->setPicture(skin()->picture("Image_Capa"));
  Label_Contador->setForeColor(skin()->color("Cor_Label_Contador_Popup"));
  Label_Faixa->setForeColor(skin()->color("Cor_Letra_Label_Formulario"));
  Label_Artista->setForeColor(skin()->color("Cor_Letra_Label_Formulario"));
  Botao_Play->setPicture(skin()->picture("Botao_Play_Normal"));
  Botao_Pausa->setPicture(skin()->picture("Botao_Pausa_Normal"));
  Botao_Antes->setPicture(skin()->picture("Botao_Antes_Normal"));
  Botao_Seguinte->setPicture(skin()->picture("Botao_Seguinte_Normal"));
  Botao_Mudo->setPicture(skin()->picture("Som_On_Normal"));
  Picture_Slide_Som->setPicture(skin()->picture("Fundo_Slider_Volume"));
  Slide_Som->setPicture(skin()->picture("Slide_Som_Normal"));
}

// Uses the current Height(), so set the height first. With a work area from 0 to 1040 pixels, 15
// twips to the pixel, a height of 2280 and a gap of 600, the top is 15600 - 2280 - 600 = 12720
// twips.
void Form_PopUp::placeAboveWorkAreaBottom(int gapTwips) {
  // Inside the work area, so that no panel covers it.
  const QScreen *ecra = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
  const QRect area = ecra->availableGeometry();
  setTop((area.y() + area.height()) * Twips::perPixelY() - Height() - gapTwips);
}

// Lays the window out from the skin's picture sizes. Each step reads what earlier ones set: the
// top needs the height, the left needs the width, and the controls need both.
void Form_PopUp::Desenhar_PopUp() {
  const int tx = Twips::perPixelX();
  const int ty = Twips::perPixelY();
  // 1, 2. The window's own size and place, in twips.
  const QSize fundo = skin()->pictureSize("Fundo_PopUp_P");
  setHeight(fundo.height() * ty);
  placeAboveWorkAreaBottom(600);
  setWidth(fundo.width() * tx);
  const QScreen *ecra = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
  const QRect area = ecra->availableGeometry();
  // The area's own x is added because a work area need not begin at 0, as on a second screen.
  setLeft((area.x() + area.width()) * tx - Width() - 50);

  // 3. The cover, centred in the height, as far from the left.
  Pic_Capa->resize(skin()->pictureSize("Image_Capa"));
  // This one margin also spaces the icons. A client height of 152 and a cover of 120 give 16; an
  // odd pixel is dropped.
  const int margem = (ScaleHeight() - Pic_Capa->height()) / 2;
  Pic_Capa->move(margem, margem);
  // 4, 5. The three icons in a row at the top right, one margin apart.
  const QSize icone = skin()->pictureSize("Icon_Form_Up");
  // Placed from right to left, each from the one before: width 375, icons of 20 and a margin of 8
  // give lefts of 347, 319 and 291.
  Botao_Janela->setGeometry(ScaleWidth() - icone.width() - margem, margem, icone.width(),
                            icone.height());
  Botao_Biblioteca->setGeometry(Botao_Janela->x() - Botao_Janela->width() - margem, margem,
                                icone.width(), icone.height());
  Botao_Ampliar->setGeometry(Botao_Biblioteca->x() - Botao_Biblioteca->width() - margem, margem,
                             icone.width(), icone.height());
  // 6.
  Linha_Separador->setGeometry(Pic_Capa->x(), Linha_Separador->y(),
                               ScaleWidth() - 2 * Pic_Capa->x(), Linha_Separador->height());
  // 7. The transport row keeps its design tops.
  Botao_Antes->setGeometry(Pic_Capa->x(), Botao_Antes->y(),
                           skin()->pictureSize("Botao_Seguinte_Normal").width(),
                           skin()->pictureSize("Botao_Seguinte_Normal").height());
  const QSize play = skin()->pictureSize("Botao_Play_Normal");
  // The buttons touch, with no gap: Antes at 8 and 24 wide puts Play at 32, and a Play 32 wide
  // puts Seguinte at 64.
  Botao_Play->setGeometry(Botao_Antes->width() + Botao_Antes->x(), Botao_Play->y(), play.width(),
                          play.height());
  Botao_Pausa->setGeometry(Botao_Play->geometry());
  Botao_Seguinte->setGeometry(Botao_Play->width() + Botao_Play->x(), Botao_Antes->y(),
                              Botao_Antes->width(), Botao_Antes->height());
  // 8.
  Botao_Mudo->resize(skin()->pictureSize("Som_On_Normal"));
  Picture_Slide_Som->resize(skin()->pictureSize("Fundo_Slider_Volume"));
  const QSize botao = skin()->pictureSize("Slide_Som_Normal");
  // Centres the knob in the track's height but keeps its left, which stands for the volume.
  Slide_Som->setGeometry(Slide_Som->x(), (Picture_Slide_Som->height() - botao.height()) / 2,
                         botao.width(), botao.height());
}

// Only the height and the background change; the controls keep their distance from the top. The
// new height must be set before the mask is cut and the top is worked out.
void Form_PopUp::Botao_Ampliar_Click() {
  Vista_Simples = !Vista_Simples;
  const char *fundo = Vista_Simples ? "Fundo_PopUp_P" : "Fundo_PopUp_G";
  picture_ = skin()->picture(fundo);
  setHeight(skin()->pictureSize(fundo).height() * Twips::perPixelY());
  // The tip names the view that the next click leads to, not the present one.
  Botao_Ampliar->setToolTipText(Vista_Simples ? Custom_View : Simple_View);
  Botao_Ampliar->setPicture(skin()->picture(Vista_Simples ? "Icon_Form_Up" : "Icon_Form_Down"));
  Retangulo(this, 5);
  // The left edge stays.
  placeAboveWorkAreaBottom(500);
  update();
}

// Changes the look only; callers clear Modo_de_Trabalho themselves.
void Form_PopUp::showUnpinned() {
  Botao_Janela->setPicture(skin()->picture("Icon_Ocultar_Janela"));
  Botao_Janela->setToolTipText(State_Window_Normal);
}

void Form_PopUp::closeRequested() {
  Timer1->setEnabled(false);
  Modo_de_Trabalho = false;
  showUnpinned();
  Hide();
}

void Form_PopUp::Botao_Janela_Click() {
  if (Modo_de_Trabalho) {
    // Unpinning starts a full new count instead of going on from where pinning stopped it.
    Tempo = 0;
    Timer1->setEnabled(true);
    Modo_de_Trabalho = false;
    showUnpinned();
  } else {
    Timer1->setEnabled(false);
    Modo_de_Trabalho = true;
    Botao_Janela->setPicture(skin()->picture("Icon_Ver_Janela"));
    Botao_Janela->setToolTipText(State_Window_Over);
  }
}

void Form_PopUp::Abrir_Janela_Principal() {
  Form_Principal *principal = Form_Principal::instance();
  principal->Remover_Tray_Icon();
  // Stopped and unpinned before hiding, so the next popUp starts from a plain state.
  Timer1->setEnabled(false);
  Modo_de_Trabalho = false;
  showUnpinned();
  principal->Show();
  principal->Modo_Tray = false;
  Hide();
}

void Form_PopUp::Timer1_Timer() {
  if (Modo_de_Trabalho) {
    return;
  }
  // Ticks 1 to 49 return here and the 50th goes on. The test is for equality, so a later tick
  // would not hide the window again until Tempo is set back to 0.
  if (++Tempo != 50) {
    return;
  }
  // Separate steps, so that a failure in one still lets the window hide and the timer stop.
  step([&] { Modo_de_Trabalho = false; });
  step([&] { showUnpinned(); });
  step([&] { Hide(); });
  step([&] { Timer1->setEnabled(false); });
}

// --- Volume bar: one knob position for every surface ------------------------

void Form_PopUp::Picture_Slide_Som_MouseDown(int, int, float X, float) {
  Transporte::volumeTrackPressed(*Form_Principal::instance(), mouseX(X));
  // The press changes the one shared volume, so the knob goes back to its resting picture on every
  // registered surface, not just here.
  PlaybackSurfaces::forEach([](PlaybackSurface &s) { s.restVolumeKnob(); });
}

void Form_PopUp::Slide_Som_MouseDown(int, int, float X, float) {
  Arrastar_Volume = true;
  // Where inside the knob it was gripped; each move passes it on, so that the drag is measured
  // from that point.
  Cursor_X_Volume = mouseX(X);
  Slide_Som->setPicture(skin()->picture("Slide_Som_Down"));
}

void Form_PopUp::Slide_Som_MouseMove(int, int, float X, float) {
  Form_Principal *f = Form_Principal::instance();
  if (Arrastar_Volume) {
    Posicao_Volume = Transporte::volumeDragLeft(Picture_Slide_Som, Slide_Som, X, Cursor_X_Volume);
    // The main window is given the new left and moves the knobs, so this handler does not move its
    // own.
    f->moveVolumeKnobs(Posicao_Volume);
  }
  f->Verificar_Volume();
}

void Form_PopUp::Slide_Som_MouseUp(int, int, float, float) {
  Form_Principal *f = Form_Principal::instance();
  // Cleared first, so that later moves no longer drag even if the release below fails.
  Arrastar_Volume = false;
  Transporte::volumeReleased(*f);
  step([&] { Slide_Som->setPicture(skin()->picture("Slide_Som_Normal")); });
}

// --- What the transport writes ---------------------------------------------

void Form_PopUp::setPlayVisible(bool on) {
  // Independent of setPauseVisible: the caller has to hide one when it shows the other.
  Botao_Play->setVisible(on);
}

void Form_PopUp::setPauseVisible(bool on) {
  Botao_Pausa->setVisible(on);
}

void Form_PopUp::setVolumeKnob(int left) {
  // Takes pixels from the track's left edge; the top stays as Desenhar_PopUp centred it.
  Slide_Som->move(left, Slide_Som->y());
}

void Form_PopUp::restVolumeKnob() {
  Slide_Som->setPicture(skin()->picture("Slide_Som_Normal"));
}

void Form_PopUp::setMuted(bool muted, const QString &tip) {
  Botao_Mudo->setPicture(skin()->picture(muted ? "Som_Off_Normal" : "Som_On_Normal"));
  Botao_Mudo->setToolTipText(tip);
}

void Form_PopUp::showTrack(const QString &counter, const QString &title, const QString &artist) {
  // Each label on its own: one that fails leaves the others to be written.
  step([&] { Label_Contador->setCaption(counter); });
  step([&] { Label_Faixa->setCaption(title); });
  step([&] { Label_Artista->setCaption(artist); });
}

void Form_PopUp::popUp() {
  Show();
  // Each call restarts the wait, even when the window is already up: at tick 40 it gets 50 more.
  // If pinned, the timer runs but Timer1_Timer returns before counting.
  Tempo = 0;
  Timer1->setEnabled(true);
}
