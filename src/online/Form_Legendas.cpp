/*
 * Shows the subtitle results for one movie in a modal window and saves the chosen one to disk. An
 * accepted search answer passes from searchFor through showResults to fillResults, which sets the
 * movie path, the grid rows and the state of the download button together. The download click
 * works from these three, asks before it replaces a file and hands over to Transferir_Legenda.
 * That method runs the transfer while the window still handles events, so it checks whether the
 * window is still open before it restarts the playback registered through setPlayback.
 */
#include "online/Form_Legendas.h"

#include "core/Form_Skin.h"
#include "core/Module_Cantos_Arredondados.h"
#include "core/Module_Geral.h"
#include "core/WindowFont.h"
#include "core/WindowKit.h"
#include "online/Module_Online.h"
#include "online/SubtitlePlayback.h"
#include "online/Subtitles.h"
#include "platform/forms/Keys.h"
#include "platform/forms/Twips.h"

#include <QFileInfo>
#include <QPointer>

namespace {

Form_Skin *skin() {
  return Form_Skin::instance();
}

// Returning a reference to the local static lets setPlayback assign through it. It starts as null
// and nothing here deletes the object, so whoever registers a playback must keep it alive or
// register null before it goes.
SubtitlePlayback *&playback() {
  static SubtitlePlayback *p = nullptr;
  return p;
}

// Packs a colour with red in the lowest byte, the order the grid setters are given here: red 52,
// green 181, blue 203 become 0xCBB534. Alpha is dropped.
int colorValue(const QColor &c) {
  return c.red() | (c.green() << 8) | (c.blue() << 16);
}

} // namespace

Form_Legendas::Form_Legendas() : SkinnedForm(ButtonBar) {
  setObjectName("Form_Legendas");
  setWindowFlag(Qt::Tool); // no task-bar button
  setFont(Module_Geral::verdanaFont());
  Label_Titulo->setFont(Module_Geral::verdanaFont(8.25, true));

  Grelha_Legendas = new FlexGrid(this, "Grelha_Legendas");
  Grelha_Legendas->move(0, 0);
  download_ = createPushButton("Download");
  // Copies the three control pointers out of download_, so the public members and download_ name
  // the same controls.
  std::tie(Botao_Download, Label_Download, Contorno_Download) =
      std::tuple(download_.Botao, download_.Legenda, download_.Contorno);
  // There is no result row yet; fillResults decides later whether the button may be used.
  setDownloadEnabled(false);
  Shape_Contorno->raise();
  connectEvents();
}

void Form_Legendas::connectEvents() {
  connectGuarded(Botao_Fechar, &Control::Click, this, &Form_Legendas::Botao_Fechar_Click);
  // The download button has no keys of its own.
  connectGuarded(Botao_Download, &Control::Click, this, &Form_Legendas::Label_Download_Click);
  connectGuarded(Label_Download, &Control::Click, this, &Form_Legendas::Label_Download_Click);
  // The outline serves as the focus mark: it is visible only while the button has the focus.
  connectGuarded(Botao_Download, &Control::GotFocus, Contorno_Download, &QWidget::show);
  connectGuarded(Botao_Download, &Control::LostFocus, Contorno_Download, &QWidget::hide);
}

void Form_Legendas::setPlayback(SubtitlePlayback *Reproducao) {
  playback() = Reproducao;
}

// The order matters: the layout measures skin pictures, and the corners and the centring need the
// window size that Desenhar_Formulario sets.
void Form_Legendas::Form_Load() {
  Carregar_Idioma();
  Carregar_Skin();
  Desenhar_Formulario();
  Module_Cantos_Arredondados::Arredondar_Cantos(this);
  Formatar_Grelha_Legendas();
  Module_Geral::centreOnScreen(this);
}

void Form_Legendas::Form_Resize() {
  Desenhar_Formulario();
}

void Form_Legendas::Form_KeyDown(int &KeyCode, int) {
  if (KeyCode == Keys::Escape) {
    // KeyCode is a reference, so the zero goes back to the caller and marks the key as used.
    KeyCode = 0;
    Unload();
  }
}

void Form_Legendas::Botao_Fechar_Click() {
  Unload();
}

void Form_Legendas::Carregar_Idioma() {
  using Module_Geral::languageText;
  Module_Geral::updateLanguageFile();
  Label_Titulo->setCaption(languageText("Subtitles", "Title"));
  Botao_Fechar->setToolTipText(languageText("Subtitles", "Button_Close"));
  Label_Download->setCaption(languageText("Subtitles", "Button_Download"));
}

void Form_Legendas::Carregar_Skin() {
  skinChrome();
  skinPushButton(download_);
  FlexGrid *g = Grelha_Legendas;
  g->setBackColor(colorValue(skin()->color("Cor_Grid_BackColor")));
  g->setBackColorBkg(colorValue(skin()->color("Cor_Grid_BackColorBkg")));
  g->setBackColorFixed(colorValue(skin()->color("Cor_Grid_BackColorFixed")));
  g->setBackColorSel(colorValue(skin()->color("Cor_Grid_BackColorSel")));
  g->setForeColor(colorValue(skin()->color("Cor_Grid_ForeColor")));
  g->setForeColorFixed(colorValue(skin()->color("Cor_Grid_ForeColorFixed")));
  g->setForeColorSel(colorValue(skin()->color("Cor_Grid_ForeColorSel")));
  g->setGridColor(colorValue(skin()->color("Cor_Grid_Color")));
  g->setGridColorFixed(colorValue(skin()->color("Cor_Grid_ColorFixed")));
}

// Derives the window size from the skin's frame picture, then places the controls inside the new
// size. It runs on load and again on each resize; a minimised window is left alone because it has
// no useful size to lay out.
void Form_Legendas::Desenhar_Formulario() {
  if (WindowState() == Form::Minimized) {
    return;
  }
  const QSize componentes = skin()->pictureSize("Frame_Componentes");
  // This width only serves the calculation of largura: a picture 400 wide with the grid at x 0
  // gives 400 + 0 + 60 = 460 pixels. The grid gets its final place further down.
  Grelha_Legendas->resize(componentes.width(), Grelha_Legendas->height());
  const int margem = Grelha_Legendas->x();
  const int largura = Grelha_Legendas->width() + 2 * margem + 60;
  const int altura = margem + Fundo_Barra_ControlBox->height() + 16 + componentes.height() +
                     Fundo_Frame_Botoes->height();
  Move(Left(), Top(), largura * Twips::perPixelX(), altura * Twips::perPixelX());

  Module_Geral::Desenhar_Janela(this, false, false, false, true);
  Module_Geral::Desenhar_Botao(this, Botao_Download, Label_Download, true, Contorno_Download);
  // The gap to the right edge equals the gap above the button: in a frame 460 wide, a button 80
  // wide at y 8 goes to x 372.
  Botao_Download->move(Frame_Botoes->width() - Botao_Download->width() - Botao_Download->y(),
                       Botao_Download->y());

  Grelha_Legendas->setGeometry(
      1, Barra_ControlBox->y() + Barra_ControlBox->height(), ScaleWidth() - 3,
      ScaleHeight() - Fundo_Barra_ControlBox->height() - Fundo_Frame_Botoes->height() - 2);

  Shape_Contorno->setGeometry(0, Shape_Contorno->y(), ScaleWidth() - 1, Shape_Contorno->height());
  Frame_Botoes->resize(Frame_Botoes->width() - 1, Frame_Botoes->height());
}

void Form_Legendas::Formatar_Grelha_Legendas() {
  Online::Formatar_Grelha_Legendas(*Grelha_Legendas);
}

// Without an accepted answer it returns before instance() is called, so no window appears.
void Form_Legendas::searchFor(const FlexGrid &Grelha_Filmes) {
  const std::optional<QString> Texto = Online::searchSubtitles(Grelha_Filmes);
  if (!Texto) {
    return;
  }
  Form_Legendas *Janela = instance();
  // The instance may still hold an earlier search; keeping the header row alone stops old results
  // from passing as new ones.
  Janela->Grelha_Legendas->setRows(1);
  Janela->showResults(*Texto, Grelha_Filmes.TextMatrix(Grelha_Filmes.Row(), 0));
}

void Form_Legendas::showResults(const QString &Texto, const QString &Caminho_Filme) {
  fillResults(Texto, Caminho_Filme);
  Show(Form::Modal);
}

void Form_Legendas::fillResults(const QString &Texto, const QString &Caminho_Filme) {
  movie_ = Caminho_Filme;
  if (Online::readSubtitleResults(Texto, *Grelha_Legendas)) {
    // Without a result row there is nothing to download.
    setDownloadEnabled(Grelha_Legendas->Rows() > 1);
    Grelha_Legendas->setHighLight(FlexGrid::flexHighlightAlways);
  } else {
    setDownloadEnabled(false);
    Grelha_Legendas->setHighLight(FlexGrid::flexHighlightNever);
  }
  if (Grelha_Legendas->Rows() > 1) {
    // Row 0 is the header, so row 1 is the first result; making it current lets the user download
    // without selecting first.
    Grelha_Legendas->setRow(1);
  }
}

void Form_Legendas::setDownloadEnabled(bool on) {
  Botao_Download->setEnabled(on);
  Label_Download->setEnabled(on);
}

void Form_Legendas::Label_Download_Click() {
  const int Linha = Grelha_Legendas->Row();
  // With 4 rows, only rows 1 to 3 pass. The button's state is tested too, because this method also
  // serves the caption and must refuse a second start during a transfer.
  if (!Botao_Download->isEnabled() || Linha < 1 || Linha >= Grelha_Legendas->Rows()) {
    return;
  }
  const std::optional<QString> Destino = Online::subtitlePath(
      movie_, Grelha_Legendas->TextMatrix(Linha, 1), Grelha_Legendas->TextMatrix(Linha, 3));
  const QString Endereco = Grelha_Legendas->TextMatrix(Linha, 0);
  if (!Destino || !Online::subtitleAddressAllowed(Endereco)) {
    // No subtitle file can be made of this result: the attempt ends as a failed download.
    Unload();
    return;
  }
  if (QFileInfo::exists(*Destino)) {
    Module_Geral::Mostrar_Mensagem("Question",
                                   QStringLiteral("Já existe um ficheiro com este nome.\r\n"
                                                  "Pretende subtitui-lo?"));
    // Any answer other than "Sim" keeps the existing file and leaves the window open for another
    // choice.
    if (Module_Geral::Resposta_Mensagem != QLatin1String("Sim")) {
      return;
    }
  }
  // Events still run during the transfer, so a second click could start another one. Nothing
  // enables the button again here, as the transfer ends with the window closed.
  setDownloadEnabled(false);
  Transferir_Legenda(Endereco, *Destino);
}

bool Form_Legendas::Transferir_Legenda(const QString &Endereco, const QString &Destino) {
  // The window answers during the download: closing it (Esc, the close button) ends
  // the download, and nothing restarts then.
  const QPointer<Form_Legendas> Janela(this);
  // The QPointer turns null if the window is destroyed, and isLoaded covers a window that was
  // closed but still exists. The lambda holds its own copy, so it can be called without touching
  // this.
  const auto Fechada = [Janela] { return !Janela || !Janela->isLoaded(); };
  bool Transferida = false;
  {
    // The inner block ends the hourglass's life before the playback restarts and the window
    // unloads.
    Module_Online::Ampulheta Ampulheta;
    Transferida = Online::downloadSubtitle(Endereco, Destino, Fechada);
  }
  // From here the object may be gone, so only the local result is used.
  if (Fechada()) {
    return Transferida;
  }
  if (Transferida && playback() != nullptr) {
    Online::restartWithSubtitles(*playback());
  }
  Unload();
  return Transferida;
}
