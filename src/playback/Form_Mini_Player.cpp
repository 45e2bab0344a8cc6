// The compact player as a window: its controls, load, texts, skin and layout, and
// what the transport writes on it.
#include "playback/Form_Mini_Player.h"

#include "core/Form_Skin.h"
#include "core/Module_Cantos_Arredondados.h"
#include "core/Module_Geral.h"
#include "core/WindowFont.h"
#include "core/WindowKit.h"
#include "platform/forms/Twips.h"
#include "platform/system/ProgramFolder.h"
#include "playback/PlaybackRules.h"
#include "shell/Form_Principal.h"

#include <QSystemTrayIcon>

#include <cmath>

namespace {

Form_Skin *skin() {
  return Form_Skin::instance();
}

Label *label(QWidget *parent, const char *name, double points, bool bold, bool autoSize) {
  auto *l = new Label(parent, QLatin1String(name));
  l->setFont(Module_Geral::verdanaFont(points, bold));
  l->setAutoSize(autoSize);
  return l;
}

Image *button(QWidget *parent, const char *name) {
  auto *b = new Image(parent, QLatin1String(name));
  b->setCursor(Qt::PointingHandCursor);
  return b;
}

// An image that takes its picture's size when the picture is given.
void pictureAtItsSize(Image *image, const char *name) {
  // The size is asked of the skin, not of the pixmap. The layout uses the same pictureSize call,
  // so the control and the layout's arithmetic agree on one figure.
  const QPixmap picture = skin()->picture(QLatin1String(name));
  image->setPicture(picture);
  image->resize(skin()->pictureSize(QLatin1String(name)));
}

// The layout works in pixels with halves; a half pixel goes to the pixel below.
int px(double v) {
  // Floor and a plain cast differ below zero: 5.5 gives 5 either way, but -0.5 gives -1 here and
  // would give 0 with the cast. Content taller than its bar produces such negative offsets.
  return int(std::floor(v));
}

QIcon programIcon() {
  return QIcon(ProgramFolder::file(QStringLiteral("Corvidane.png")));
}

} // namespace

Form_Mini_Player::Form_Mini_Player() : SkinnedForm(Tray), PlaybackSurface(Kind::CompactPlayer) {
  setObjectName("Form_Mini_Player");
  setCaption(QStringLiteral("Corvidane"));
  setWindowIcon(programIcon());
  setFont(Module_Geral::verdanaFont(8.25));
  // Its design place on the screen.
  Move(9180, 2325);

  // Title bar.
  Label_Titulo->setFont(Module_Geral::verdanaFont(8.25, true));
  Label_Titulo->setCaption(QStringLiteral("Corvidane - Qet software"));
  Icon_do_Programa = new Image(Barra_ControlBox, "Icon_do_Programa");
  Icon_do_Programa->setGeometry(5, 4, 14, 14);
  Icon_do_Programa->setStretch(true);
  Icon_do_Programa->setPicture(programIcon().pixmap(14, 14));
  // Mouse events on the icon fall through to the title bar, so a double-click there still restores
  // the main window.
  Icon_do_Programa->setAttribute(Qt::WA_TransparentForMouseEvents);
  Botao_Restaurar = button(Barra_ControlBox, "Botao_Restaurar");
  Botao_Minimizar = button(Barra_ControlBox, "Botao_Minimizar");
  Botao_Tray->hide();
  // The title-bar background takes its picture's size until the layout stretches it.
  Fundo_Barra_ControlBox->setStretch(false);

  // Body and display panel.
  Barra_Botoes = new PictureBox(this, "Barra_Botoes");
  Fundo_Barra_Player = new Image(Barra_Botoes, "Fundo_Barra_Player");
  Fundo_Barra_Player->setAttribute(Qt::WA_TransparentForMouseEvents);
  Barra_Faixa = new PictureBox(Barra_Botoes, "Barra_Faixa");
  Label_Faixa = label(Barra_Faixa, "Label_Faixa", 6.75, false, false);
  // Only the vertical place matters here. The layout reads this y back and sets x and width
  // itself; the same holds for the video and playlist labels below.
  Label_Faixa->move(0, 12);
  // This label doesn't size itself, so its height has to be taken from the font. Its width comes
  // later from the panel.
  Label_Faixa->resize(Label_Faixa->width(), QFontMetrics(Label_Faixa->font()).height());
  Label_Video = label(Barra_Faixa, "Label_Video", 6.75, true, true);
  Label_Video->setAlignment(1);
  Label_Video->move(0, 40);
  Label_Video->setCursor(Qt::PointingHandCursor);
  Label_Lista = label(Barra_Faixa, "Label_Lista", 6.75, true, true);
  Label_Lista->setAlignment(1);
  Label_Lista->move(0, 56);
  Label_Lista->setCursor(Qt::PointingHandCursor);
  Tempo_Estimado = label(Barra_Faixa, "Tempo_Estimado", 6.75, false, true);
  Tempo_Estimado->setCaption(QStringLiteral("00:00"));
  Label_Duracao = label(Barra_Faixa, "Label_Duracao", 6.75, false, true);
  Label_Duracao->setAlignment(1);
  Label_Duracao->setCaption(QStringLiteral("00:00"));

  // Seek bar: the hidden track gives the range, the filled part lies under the knob.
  SliderBar = new PictureBox(Barra_Faixa, "SliderBar");
  Image_Barra_Slide = new Image(SliderBar, "Image_Barra_Slide");
  // These numbers are the range of the seek arithmetic. The layout never touches this control, so
  // knob positions are worked out over 217 pixels whatever width SliderBar is given, and changing
  // the width here changes what each knob position means.
  Image_Barra_Slide->setGeometry(0, 0, 217, 10);
  Image_Barra_Slide->setStretch(true);
  Image_Barra_Slide->hide();
  Image_Progresso = new PictureBox(SliderBar, "Image_Progresso");
  Image_Progresso->setGeometry(0, 0, 1, 1);
  // A click on the filled part must reach SliderBar beneath it, whose MouseDown handler does the
  // seeking.
  Image_Progresso->setAttribute(Qt::WA_TransparentForMouseEvents);
  Image_Progresso->hide();
  Slide = new PictureBox(SliderBar, "Slide");
  Slide->move(0, 0);
  // The knob and the filled part stay hidden until the transport calls showSeekKnob.
  Slide->hide();

  // Transport, mute and volume.
  Botao_Antes = button(Barra_Botoes, "Botao_Antes");
  Botao_Play = button(Barra_Botoes, "Botao_Play");
  Botao_Pausa = button(Barra_Botoes, "Botao_Pausa");
  // Play and pause share one place in the layout, so the window starts with only play visible.
  Botao_Pausa->hide();
  Botao_Seguinte = button(Barra_Botoes, "Botao_Seguinte");
  Botao_Mudo = button(Barra_Botoes, "Botao_Mudo");
  // This is where the mute button's x is set. The layout keeps it and places the volume track to
  // its right, so moving the button here moves the volume bar too.
  Botao_Mudo->move(160, 0);
  Picture_Slide_Som = new PictureBox(Barra_Botoes, "Picture_Slide_Som");
  Slide_Som = new PictureBox(Picture_Slide_Som, "Slide_Som");
  Text_Slide_Som = new TextBox(Picture_Slide_Som, "Text_Slide_Som");
  Text_Slide_Som->hide();

  // This window has no border shape.
  Shape_Contorno->hide();
  // The handlers are connected to the control pointers and the transport writes through them, so
  // both this call and the registration as a surface come after every control has been made.
  connectEvents();
  PlaybackSurfaces::add(this);
}

Form_Mini_Player::~Form_Mini_Player() = default;

void Form_Mini_Player::Form_Load() {
  // The order matters: the layout reads the widths of captions and the sizes of pictures, so texts
  // and skin go in first. The current playback state is asked for last, when the window is ready
  // to show it.
  Carregar_Idioma();
  Carregar_Skin();
  Desenhar_Formulario();
  Module_Geral::storeTwipsPerPixel();
  Module_Cantos_Arredondados::Arredondar_Cantos(this);
  // The main window may not exist yet when this one loads; in that case the controls keep the
  // values given by the constructor.
  if (Form_Principal::exists()) {
    Form_Principal::instance()->refreshSurface(this);
  }
}

void Form_Mini_Player::Form_Resize() {
  Desenhar_Formulario();
}

void Form_Mini_Player::Carregar_Idioma() {
  using Module_Geral::languageText;
  // The language file is brought up to date before the first text is read from it.
  Module_Geral::updateLanguageFile();
  // Pairs each control with its key in the Mini_Player section. The mute button gets the
  // Button_Mute_On text here, and setMuted later replaces it together with the picture.
  const struct {
    Control *controlo;
    const char *chave;
  } dicas[] = {{Botao_Tray, "Button_Tray"},          {Botao_Minimizar, "Button_Minimize"},
               {Botao_Restaurar, "Button_Restore"},  {Botao_Fechar, "Button_Close"},
               {Botao_Mudo, "Button_Mute_On"},       {Botao_Play, "Button_Play"},
               {Botao_Pausa, "Button_Pause"},        {Botao_Antes, "Button_Previous_Track"},
               {Botao_Seguinte, "Button_Next_Track"}};
  for (const auto &d : dicas) {
    d.controlo->setToolTipText(languageText("Mini_Player", QLatin1String(d.chave)));
  }
  Label_Video->setCaption(languageText("Mini_Player", "Label_Video_Display"));
  Label_Lista->setCaption(languageText("Mini_Player", "Label_Playlist"));
}

void Form_Mini_Player::Carregar_Skin() {
  QPalette paleta = palette();
  paleta.setColor(QPalette::Window, skin()->color("Cor_do_Fundo_dos_Formularios"));
  setPalette(paleta);
  // Puts the title-bar background back to its picture's height, which the layout then reads as the
  // height of the whole bar. A change of skin therefore needs Desenhar_Formulario afterwards, or
  // bars and buttons keep the places worked out for the old pictures.
  pictureAtItsSize(Fundo_Barra_ControlBox, "Fundo_Barra_ControlBox");
  Label_Titulo->setForeColor(skin()->color("Cor_Label_Barra_Titulo"));
  pictureAtItsSize(Botao_Fechar, "Botao_Fechar");
  pictureAtItsSize(Botao_Restaurar, "Botao_Restaurar_Normal");
  pictureAtItsSize(Botao_Minimizar, "Botao_Minimizar_Normal");
  pictureAtItsSize(Botao_Tray, "Botao_Tray_Normal");
  pictureAtItsSize(Fundo_Barra_Player, "Fundo_Mini_Player");
  Barra_Faixa->setPicture(skin()->picture("Fundo_Barra_Faixa_Mini"));
  // The toggles start off.
  const QColor visor = skin()->color("Cor_Label_Barra_Visor");
  // The last two labels are the toggles. toggleOn reads nothing but their colour, so this write is
  // also what resets them.
  for (Label *l : {Label_Faixa, Tempo_Estimado, Label_Duracao, Label_Video, Label_Lista}) {
    l->setForeColor(visor);
  }
  SliderBar->setPicture(skin()->picture("Image_Barra_Slide"));
  Slide->setPicture(skin()->picture("Slide_Musica_Normal"));
  Image_Progresso->setBackColor(skin()->color("Cor_Slider_Music"));
  pictureAtItsSize(Botao_Antes, "Botao_Antes_Normal");
  pictureAtItsSize(Botao_Play, "Botao_Play_Normal");
  pictureAtItsSize(Botao_Pausa, "Botao_Pausa_Normal");
  pictureAtItsSize(Botao_Seguinte, "Botao_Seguinte_Normal");
  pictureAtItsSize(Botao_Mudo, "Som_On_Normal");
  // The volume track's own picture, as on the other volume bars.
  Picture_Slide_Som->setPicture(skin()->picture("Fundo_Slider_Volume"));
  Slide_Som->setPicture(skin()->picture("Slide_Som_Normal"));
}

void Form_Mini_Player::Desenhar_Formulario() {
  // A minimised window has no useful client size to lay out.
  if (WindowState() == Form::Minimized) {
    return;
  }
  // 1. The window's size follows the skin alone.
  const QSize painel = skin()->pictureSize("Fundo_Barra_Faixa_Mini");
  const int tpp = Twips::perPixelX();
  // Both heights come from skin pictures, and the layout below sets these controls to the same
  // heights again. If setting the size raises another Form_Resize, the second pass arrives at the
  // same numbers and the layout settles.
  setHeight((Fundo_Barra_ControlBox->height() + Fundo_Barra_Player->height()) * tpp);
  // The two 20s are the margins left and right of the panel, matching the x of 20 given to
  // Barra_Faixa below. A panel 300 pixels wide makes a window of 340, which is 5100 twips at 15
  // twips per pixel.
  setWidth((painel.width() + 20 + 20) * tpp);

  // 2-8. Title bar and its buttons, 8 pixels apart from the right.
  Barra_ControlBox->setGeometry(0, 0, ScaleWidth(), Fundo_Barra_ControlBox->height());
  Fundo_Barra_ControlBox->setStretch(true);
  Fundo_Barra_ControlBox->setGeometry(0, 0, Barra_ControlBox->width(),
                                      Fundo_Barra_ControlBox->height());
  // Kept as a double so that halving an odd difference isn't cut short before px rounds it: a bar
  // of 25 and a label of 14 give 5.5, hence y = 5.
  const double hTitulo = Barra_ControlBox->height();
  Label_Titulo->move(26, px((hTitulo - Label_Titulo->height()) / 2));
  // The buttons are chained from the right edge, each taking its x from the one placed just
  // before, so these statements can't be reordered. With a bar of 340 and buttons 16 wide, close
  // lands at 316, restore at 292, minimise at 268 and tray at 244. All four share the y worked out
  // for the close button.
  Botao_Fechar->move(Barra_ControlBox->width() - Botao_Fechar->width() - 8,
                     px((hTitulo - Botao_Fechar->height()) / 2));
  Botao_Restaurar->move(Botao_Fechar->x() - Botao_Restaurar->width() - 8, Botao_Fechar->y());
  Botao_Minimizar->move(Botao_Restaurar->x() - Botao_Minimizar->width() - 8, Botao_Fechar->y());
  Botao_Tray->move(Botao_Minimizar->x() - Botao_Tray->width() - 8, Botao_Fechar->y());

  // 9-10. The body below the title bar.
  Barra_Botoes->setGeometry(0, Barra_ControlBox->y() + Barra_ControlBox->height(), ScaleWidth(),
                            skin()->pictureSize("Fundo_Mini_Player").height());
  Fundo_Barra_Player->setStretch(true);
  Fundo_Barra_Player->setGeometry(0, 0, Barra_Botoes->width(), Barra_Botoes->height());

  // 11-18. The display panel and what it holds.
  Barra_Faixa->setGeometry(20, 10, painel.width(), painel.height());
  const double wPainel = Barra_Faixa->width();
  const double hPainel = Barra_Faixa->height();
  Label_Faixa->setGeometry(8, Label_Faixa->y(), Barra_Faixa->width() - 16, Label_Faixa->height());
  // The height comes from one skin picture and the width from its Mini counterpart, so a skin has
  // to supply both.
  const double hBarra = skin()->pictureSize("Image_Barra_Slide").height();
  const double wBarra = skin()->pictureSize("Image_Barra_Slide_Mini").width();
  // Centred across the panel with 10 pixels left below: a panel 100 high and a bar 10 high give y
  // = 80.
  SliderBar->setGeometry(px((wPainel - wBarra) / 2), px(hPainel - hBarra - 10), int(wBarra),
                         int(hBarra));
  const QSize botao = skin()->pictureSize("Slide_Musica_Normal");
  // x is kept, as is the width of the filled part, so laying the window out again doesn't lose the
  // playing position. Only the vertical centring and the knob's size are renewed.
  Slide->setGeometry(Slide->x(), px((hBarra - botao.height()) / 2), botao.width(), botao.height());
  Image_Progresso->setGeometry(Image_Progresso->x(), px((hBarra - botao.height()) / 2),
                               Image_Progresso->width(), botao.height());
  Tempo_Estimado->move(10, px(hPainel - Tempo_Estimado->height() - 10));
  Label_Duracao->move(px(wPainel - Label_Duracao->width() - 10), Tempo_Estimado->y());
  // Right-aligned by the label's own width, which follows its caption. The text must therefore be
  // in place before the layout runs.
  Label_Video->move(px(wPainel - Label_Video->width() - 10), Label_Video->y());
  Label_Lista->move(px(wPainel - Label_Lista->width() - 10), Label_Lista->y());

  // 19-25. The transport, the mute button and the volume bar, centred in the band
  // between the panel and the bottom of the body.
  const int L = int(PlaybackRules::roundHalfEven(Barra_Botoes->height() - hPainel - 10));
  const double B = Barra_Faixa->y() + hPainel;
  const auto centro = [&](double altura) { return px(B + (L - altura) / 2); };
  Botao_Antes->move(Barra_Faixa->x(), centro(Botao_Antes->height()));
  Botao_Play->move(Botao_Antes->x() + Botao_Antes->width() + 6, Botao_Antes->y());
  // Pause lies exactly over play, and the transport shows one or the other.
  Botao_Pausa->move(Botao_Play->pos());
  Botao_Seguinte->move(Botao_Play->x() + Botao_Play->width() + 6, Botao_Antes->y());
  Botao_Mudo->move(Botao_Mudo->x(), centro(Botao_Mudo->height()));
  const QSize volume = skin()->pictureSize("Fundo_Slider_Volume");
  Picture_Slide_Som->setGeometry(Botao_Mudo->x() + Botao_Mudo->width() + 10,
                                 centro(volume.height()), volume.width(), volume.height());
  const QSize botaoSom = skin()->pictureSize("Slide_Som_Normal");
  // The knob keeps its x, which stands for the current volume; only its height on the track is
  // worked out. The 2.0 keeps the half pixel for px to floor.
  Slide_Som->setGeometry(Slide_Som->x(), px((volume.height() - botaoSom.height()) / 2.0),
                         botaoSom.width(), botaoSom.height());
}

// --- What the transport writes ---------------------------------------------

void Form_Mini_Player::setPlayVisible(bool on) {
  // Touches play alone. Since pause occupies the same place, the caller has to hide one button
  // when it shows the other.
  Botao_Play->setVisible(on);
}

void Form_Mini_Player::setPauseVisible(bool on) {
  Botao_Pausa->setVisible(on);
}

void Form_Mini_Player::setTitle(const QString &title) {
  Label_Faixa->setCaption(title);
}

void Form_Mini_Player::setElapsed(const QString &text) {
  Tempo_Estimado->setCaption(text);
}

void Form_Mini_Player::setDuration(const QString &text) {
  Label_Duracao->setCaption(text);
}

// Returns the knob to the start and shrinks the filled part to one pixel. Neither is hidden, so
// visibility stays as showSeekKnob left it.
void Form_Mini_Player::resetSeekKnob() {
  Slide->move(0, Slide->y());
  Image_Progresso->setGeometry(0, Image_Progresso->y(), 1, Image_Progresso->height());
}

void Form_Mini_Player::showSeekKnob() {
  Slide->show();
  Image_Progresso->show();
}

// Turns a fraction of the track into a knob position, using the hidden track as range and the
// knob's width. The filled part starts at the left end of SliderBar, so its width equals the
// knob's left edge: a knob at 60 gives a fill of 60, ending where the knob begins.
void Form_Mini_Player::placeSeekKnob(double ratio) {
  const PlaybackRules::SeekBar barra{Image_Barra_Slide->x(), Image_Barra_Slide->width(),
                                     Slide->width()};
  const int left = PlaybackRules::knobLeftFor(barra, ratio);
  Slide->move(left, Slide->y());
  Image_Progresso->resize(left, Image_Progresso->height());
}

// Takes a pixel position on the volume track, not a volume level; the caller does the conversion.
void Form_Mini_Player::setVolumeKnob(int left) {
  Slide_Som->move(left, Slide_Som->y());
}

// Restores the released look only. The knob's place is left alone.
void Form_Mini_Player::restVolumeKnob() {
  Slide_Som->setPicture(skin()->picture("Slide_Som_Normal"));
}

void Form_Mini_Player::setVolumeText(const QString &text) {
  Text_Slide_Som->setText(text);
}

// The caller supplies the tip along with the state, so picture and tooltip change in one call and
// can't disagree.
void Form_Mini_Player::setMuted(bool muted, const QString &tip) {
  Botao_Mudo->setPicture(skin()->picture(muted ? "Som_Off_Normal" : "Som_On_Normal"));
  Botao_Mudo->setToolTipText(tip);
}
