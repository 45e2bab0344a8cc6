/*
 * Edits the tags and cover of one music file and keeps its row in the main window in step.
 * Ler_Tags fills the six boxes, keeping their texts in unchanged_ and the source row in loaded_.
 * Saving goes through Actualizar_Tags, which writes the file first, then the grid row and the
 * library or playlist. Ok and the row arrows save pending edits beforehand and stay put if that is
 * refused. Covers take another path: adding or deleting one changes the file at once, with
 * Ficheiro_Actual, Capa_Actual and Total_Capas recording what is on show.
 */
#include "tags/Form_Tag.h"

#include "core/Form_Skin.h"
#include "core/Module_Cantos_Arredondados.h"
#include "core/Module_Geral.h"
#include "core/WindowFont.h"
#include "core/WindowKit.h"
#include "library/LibraryStatements.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Keys.h"
#include "platform/forms/Twips.h"
#include "platform/system/Class_Dialog.h"
#include "platform/system/FileAttributes.h"
#include "tags/Classe_Tag_Editor.h"
#include "tags/Module_Capa_Online.h"
#include "tags/modAlbumArt.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

using namespace Module_Geral;

namespace {

Form_Skin *skin() {
  return Form_Skin::instance();
}

QString texto(const char *chave) {
  return languageText("Tag_Editor", chave);
}

void mostrarErro(long numero, const QString &descricao) {
  Mostrar_Mensagem("Error", errorText(numero, descricao));
}

// The cover dialog lives for the whole run, so it keeps the folder of the last pick.
Class_Dialog &Dialogo_Capa() {
  static Class_Dialog dialogo;
  return dialogo;
}

// The hourglass on a window while it works.
class Ampulheta {
public:
  // Meant to live as a local variable, so that the cursor is restored on whichever path leaves the
  // scope.
  explicit Ampulheta(QWidget *w) : w_(w) { w_->setCursor(Qt::WaitCursor); }
  ~Ampulheta() {
    if (w_) {
      w_->unsetCursor();
    }
  }
  Ampulheta(const Ampulheta &) = delete;
  Ampulheta &operator=(const Ampulheta &) = delete;

private:
  // The pointer becomes null if the window is destroyed during the work, and the destructor then
  // has nothing to restore.
  QPointer<QWidget> w_;
};

// A cover change clears the read-only attribute; this puts it back when the change is
// over, whether it went through or not.
class Protecao {
public:
  // The attribute is sampled here, so the object has to be created before modAlbumArt touches the
  // file; afterwards the flag may already be cleared.
  explicit Protecao(const QString &ficheiro)
      : ficheiro_(ficheiro), so_leitura_(FileAttributes::readOnly(ficheiro)) {}
  ~Protecao() {
    if (so_leitura_) {
      FileAttributes::setReadOnly(ficheiro_, true);
    }
  }
  Protecao(const Protecao &) = delete;
  Protecao &operator=(const Protecao &) = delete;

private:
  // The path is a copy of its own, so the attribute goes back to the same file even if the window
  // moves to another one.
  QString ficheiro_;
  bool so_leitura_;
};

// The ID3v2 attached-picture types in their standard order.
const char *const Tipos_Imagem[] = {"Other",
                                    "32x32 pixels 'file icon' (PNG only)",
                                    "Other file icon",
                                    "Cover (front)",
                                    "Cover (back)",
                                    "Leaflet page",
                                    "Media (e.g. label side of CD)",
                                    "Lead artist/lead performer/soloist",
                                    "Artist/performer",
                                    "Conductor",
                                    "Band/Orchestra",
                                    "Composer",
                                    "Lyricist/text writer",
                                    "Recording Location",
                                    "During recording",
                                    "During performance",
                                    "Movie/video screen capture",
                                    "A bright coloured fish",
                                    "Illustration",
                                    "Band/artist logotype",
                                    "Publisher/Studio logotype"};

// Fixed numbers of the layout.
constexpr int Margem = 16;
constexpr int Largura_Capa = 217;
constexpr int Topo_Capa = 31;
constexpr int Altura_Barra = 41;
constexpr int Altura_Opcoes = 17;

// The runtime's numbers of a refused file, of a file whose tag would not read back as written,
// and of a file that is no picture.
constexpr long PathFileAccessError = 75;
constexpr long BadFileFormat = 321;
constexpr long InvalidPicture = 481;

// The error box of a write that left the file as it was.
void mostrarRecusa(const Classe_Tag_Editor::Refusal &recusa, const QString &ficheiro) {
  using Reason = Classe_Tag_Editor::Refusal::Reason;
  switch (recusa.reason) {
  case Reason::TagUnreadable:
    // Both values go through a single arg call, which does not look for place markers inside the
    // inserted text. A path that contains %1 therefore comes out unchanged.
    mostrarErro(BadFileFormat, QStringLiteral("Bad file format: the %1 tag cannot be read, so the "
                                              "file is left as it was: %2")
                                   .arg(recusa.tag, ficheiro));
    break;
  case Reason::TagNotReadBack:
    mostrarErro(BadFileFormat, QStringLiteral("Bad file format: the %1 tag would not read back as "
                                              "written, so the file is left as it was: %2")
                                   .arg(recusa.tag, ficheiro));
    break;
  // None shares the general message, so a failed write that gives no reason still tells the user
  // something. With no default label, a compiler can warn when a new reason is not handled here.
  case Reason::None:
  case Reason::NotRewritten:
    mostrarErro(PathFileAccessError, QStringLiteral("Path/File access error: ") + ficheiro);
    break;
  }
}

// Grid columns of the music layout.
constexpr int Coluna_Ficheiro = 0;
// Columns 1 to 6 hold the six texts in the order of boxTexts; updateLoadedRow depends on this when
// it adds its counter to Coluna_Titulo.
constexpr int Coluna_Titulo = 1;
// Together with the path this identifies a row after the grid has been reordered, and it is also
// the key for the library update.
constexpr int Coluna_Id = 9;

} // namespace

// Builds the controls and connects them; Form_Load adds the translated texts, the layout and the
// skin. Creation order matters among siblings, because Qt stacks a later child above an earlier
// one.
Form_Tag::Form_Tag() : SkinnedForm(Centre | ButtonBar) {
  setObjectName("Form_Tag");
  setCaption(QStringLiteral("Meta-dados"));
  // Without tracking, Qt reports mouse moves only while a button is held, and mouseMoveEvent could
  // not hide the cover strip as the pointer passes.
  setMouseTracking(true);
  Label_Titulo->setFont(verdanaFont(8.25, true));

  // Row bar.
  Barra_Menu = new PictureBox(this, "Barra_Menu");
  Fundo_Menu = new Image(Barra_Menu, "Fundo_Menu");
  Fundo_Menu->setStretch(true);
  // The background picture fills the whole bar, so it lets mouse events through to what lies
  // beneath it.
  Fundo_Menu->setAttribute(Qt::WA_TransparentForMouseEvents);
  Pagina_Anterior = new Image(Barra_Menu, "Pagina_Anterior");
  Pagina_Seguinte = new Image(Barra_Menu, "Pagina_Seguinte");
  for (Image *seta : {Pagina_Anterior, Pagina_Seguinte}) {
    seta->setCursor(Qt::PointingHandCursor);
  }

  // Hidden fields.
  Text_Ficheiro = new TextBox(this, "Text_Ficheiro");
  // The hidden box carries the path of the file being edited. It is set before Ler_Tags runs, and
  // an empty text means that there is nothing to save.
  Text_Ficheiro->hide();
  Text_Ficheiro_Capa = new TextBox(this, "Text_Ficheiro_Capa");
  Text_Ficheiro_Capa->hide();
  cmbPictureType = new QComboBox(this);
  cmbPictureType->setObjectName("cmbPictureType");
  // The list index doubles as the picture type number: entry 3, for example, is the front cover.
  // Reordering the entries would change the type handed to Adicionar_Capa.
  for (const char *tipo : Tipos_Imagem) {
    cmbPictureType->addItem(QLatin1String(tipo));
  }
  // No type is selected until a cover has been read.
  cmbPictureType->setCurrentIndex(-1);
  cmbPictureType->hide();

  // Field column: a caption over a framed text box with its focus outline.
  auto etiqueta = [this](const char *nome) {
    auto *l = new Label(Frame_Centro, nome);
    l->setFont(verdanaFont());
    l->setAutoSize(true);
    return l;
  };
  // Creates the three widgets of one field and stores them in the members passed by reference. The
  // pair of box and outline also goes into boxes_, which later drives the focus outlines, the skin
  // colours and the emptying of the fields. Because the outline is a child of the frame, it moves
  // along with it.
  auto campo = [this](const char *X, PictureBox *&moldura, TextBox *&caixa, Shape *&contorno) {
    const QString x = QLatin1String(X);
    moldura = new PictureBox(Frame_Centro, "Barra_Text_" + x);
    caixa = new TextBox(moldura, "Text_" + x);
    caixa->setFont(verdanaFont());
    contorno = new Shape(moldura, "Contorno_" + x);
    contorno->setShapeKind(Shape::RoundedRectangle);
    contorno->hide();
    boxes_.append({caixa, contorno});
  };
  Label_Musica = etiqueta("Label_Musica");
  campo("Titulo", Barra_Text_Titulo, Text_Titulo, Contorno_Titulo);
  Label_Artista = etiqueta("Label_Artista");
  campo("Artista", Barra_Text_Artista, Text_Artista, Contorno_Artista);
  Label_Album = etiqueta("Label_Album");
  campo("Album", Barra_Text_Album, Text_Album, Contorno_Album);
  Label_Ano = etiqueta("Label_Ano");
  campo("Ano", Barra_Text_Ano, Text_Ano, Contorno_Ano);
  Label_Genero = etiqueta("Label_Genero");
  campo("Genero", Barra_Text_Genero, Text_Genero, Contorno_Genero);
  Label_Comentario = etiqueta("Label_Comentario");
  campo("Comentario", Barra_Text_Comentario, Text_Comentario, Contorno_Comentario);
  Label_Remover = etiqueta("Label_Remover");
  QFont sublinhado = verdanaFont();
  sublinhado.setUnderline(true);
  Label_Remover->setFont(sublinhado);
  Label_Remover->setCursor(Qt::PointingHandCursor);

  // Cover: the frame, the box over it, and inside the box the placeholder and the strip.
  Image_Moldura = new PictureBox(Frame_Centro, "Image_Moldura");
  Pic_Capa_Album = new PictureBox(Frame_Centro, "Pic_Capa_Album");
  Image_Sem_Capa = new PictureBox(Pic_Capa_Album, "Image_Sem_Capa");
  Frame_Opcoes = new PictureBox(Pic_Capa_Album, "Frame_Opcoes");
  // The strip appears when the mouse moves over the cover and is hidden again when it moves
  // elsewhere in the window.
  Frame_Opcoes->hide();
  Botao_Adicionar = new Label(Frame_Opcoes, "Botao_Adicionar");
  Botao_Eliminar = new Label(Frame_Opcoes, "Botao_Eliminar");
  for (Label *l : {Botao_Adicionar, Botao_Eliminar}) {
    l->setFont(verdanaFont(9.75));
    l->setAutoSize(true);
    l->setCursor(Qt::PointingHandCursor);
  }
  Botao_Adicionar->setCaption("+");
  Botao_Eliminar->setCaption("x");

  // Button bar.
  actualizar_ = createPushButton("Actualizar");
  ok_ = createPushButton("Ok");
  cancelar_ = createPushButton("Cancelar");
  for (const PushButton &b : {actualizar_, ok_, cancelar_}) {
    b.Botao->setCursor(Qt::PointingHandCursor);
    b.Legenda->setFont(verdanaFont());
  }
  // The named members are second pointers to the widgets inside the three PushButton values, used
  // by the layout code.
  std::tie(Botao_Actualizar, Label_Actualizar, Contorno_Actualizar) =
      std::tuple(actualizar_.Botao, actualizar_.Legenda, actualizar_.Contorno);
  std::tie(Botao_Ok, Label_Ok, Contorno_Ok) = std::tuple(ok_.Botao, ok_.Legenda, ok_.Contorno);
  std::tie(Botao_Cancelar, Label_Cancelar, Contorno_Cancelar) =
      std::tuple(cancelar_.Botao, cancelar_.Legenda, cancelar_.Contorno);

  // Links each widget to the one before it, so nine widgets take eight setTabOrder calls. The
  // first has no predecessor, hence the null start.
  QWidget *antes = nullptr;
  for (QWidget *w : {static_cast<QWidget *>(Text_Titulo), static_cast<QWidget *>(Text_Artista),
                     static_cast<QWidget *>(Text_Album), static_cast<QWidget *>(Text_Ano),
                     static_cast<QWidget *>(Text_Genero), static_cast<QWidget *>(Text_Comentario),
                     static_cast<QWidget *>(Botao_Actualizar), static_cast<QWidget *>(Botao_Ok),
                     static_cast<QWidget *>(Botao_Cancelar)}) {
    if (antes != nullptr) {
      setTabOrder(antes, w);
    }
    antes = w;
  }

  connectEvents();
}

// Defined where Classe_Tag_Editor is a complete type, which a std::unique_ptr needs in order to
// delete it.
Form_Tag::~Form_Tag() = default;

void Form_Tag::connectEvents() {
  // In their order on screen; the arrows do not wrap.
  connectPushButton(
      actualizar_, [this] { Botao_Actualizar_Click(); }, nullptr, &ok_);
  connectPushButton(
      ok_, [this] { Botao_Ok_Click(); }, &actualizar_, &cancelar_);
  connectPushButton(
      cancelar_, [this] { closeWindow(); }, &ok_, nullptr);
  connectGuarded(Botao_Fechar, &Control::Click, this, &Form_Tag::closeWindow);
  for (const auto &[caixa, contorno] : boxes_) {
    // The binding is copied to a plain local because C++ before C++20 does not allow a lambda to
    // capture a structured binding.
    Shape *s = contorno;
    connectGuarded(caixa, &Control::GotFocus, s, [s] { s->show(); });
    connectGuarded(caixa, &Control::LostFocus, s, [s] { s->hide(); });
  }
  connectGuarded(Pagina_Anterior, &Control::Click, this, &Form_Tag::Pagina_Anterior_Click);
  connectGuarded(Pagina_Seguinte, &Control::Click, this, &Form_Tag::Pagina_Seguinte_Click);
  // The previous-row arrow takes the pictures named Right, the next-row arrow Left.
  const QList<QPair<Image *, QString>> setas = {{Pagina_Anterior, "Button_Arrow_Right"},
                                                {Pagina_Seguinte, "Button_Arrow_Left"}};
  for (const auto &[seta, nome] : setas) {
    Image *s = seta;
    const QString n = nome;
    connectGuarded(s, &Control::MouseDown, s,
                   [s, n] { s->setPicture(skin()->picture(n + "_Down")); });
    connectGuarded(s, &Control::MouseUp, s,
                   [s, n] { s->setPicture(skin()->picture(n + "_Normal")); });
  }
  connectGuarded(Botao_Adicionar, &Control::Click, this, &Form_Tag::Botao_Adicionar_Click);
  connectGuarded(Botao_Eliminar, &Control::Click, this, &Form_Tag::Botao_Eliminar_Click);
  connectGuarded(Label_Remover, &Control::Click, this, &Form_Tag::Label_Remover_Click);
  // The placeholder fills the cover box when it is visible and gets the mouse moves in its place,
  // so both have to bring up the strip.
  for (Control *capa :
       {static_cast<Control *>(Pic_Capa_Album), static_cast<Control *>(Image_Sem_Capa)}) {
    connectGuarded(capa, &Control::MouseMove, Frame_Opcoes, [this] {
      Frame_Opcoes->show();
      Frame_Opcoes->raise();
    });
  }
  // Covers the frame around the cover; mouseMoveEvent does the same for moves that reach the
  // window itself.
  connectGuarded(Frame_Centro, &Control::MouseMove, Frame_Opcoes, [this] { Frame_Opcoes->hide(); });
}

void Form_Tag::Form_Load() {
  // The texts come first because the captions size themselves, and the layout reads those sizes to
  // place the rows.
  Carregar_Idioma();
  Desenhar_Formulario();
  Carregar_Skin();
  storeTwipsPerPixel();
  Module_Cantos_Arredondados::Arredondar_Cantos(this);
  if (const QScreen *ecra = QGuiApplication::primaryScreen()) {
    // The origin of the screen is part of the sum, as the primary screen may not begin at 0,0. A
    // window 600 wide on a 1920 screen starts 660 pixels in.
    const QRect g = ecra->geometry();
    move(g.x() + (g.width() - width()) / 2, g.y() + (g.height() - height()) / 2);
  }
}

// ---- Texts ----

void Form_Tag::Carregar_Idioma() {
  updateLanguageFile();
  Label_Titulo->setCaption(texto("Title"));
  Botao_Fechar->setToolTipText(texto("Button_Close"));
  Label_Musica->setCaption(texto("Label_Music"));
  Label_Artista->setCaption(texto("Label_Artist"));
  Label_Album->setCaption(texto("Label_Album"));
  Label_Ano->setCaption(texto("Label_Year"));
  Label_Genero->setCaption(texto("Label_Gender"));
  Label_Comentario->setCaption(texto("Label_Comment"));
  Label_Remover->setCaption(texto("Label_Remove"));
  Pagina_Anterior->setToolTipText(texto("Button_Music_Previous"));
  Pagina_Seguinte->setToolTipText(texto("Button_Music_Next"));
  Botao_Adicionar->setToolTipText(texto("Icon_Add_Cover"));
  Botao_Eliminar->setToolTipText(texto("Icon_Remove_Cover"));
  Label_Actualizar->setCaption(texto("Button_Update"));
  Label_Ok->setCaption(texto("Button_Ok"));
  Label_Cancelar->setCaption(texto("Button_Cancel"));
}

// ---- Layout ----

void Form_Tag::Desenhar_Formulario() {
  // A minimized window is left alone, since there is no visible size to lay out.
  if (WindowState() == Minimized) {
    return;
  }
  Form_Skin *s = skin();
  const int menu = s->pictureSize("Bar_Menu").height();
  // The title frame takes the skin's width first because the window's width is computed from it.
  // With a picture 300 wide the window is 300 + 48 + 217 + 16 = 581 pixels.
  Barra_Text_Titulo->resize(s->pictureSize("Caixa_de_Texto").width(), Barra_Text_Titulo->height());
  const int largura = Barra_Text_Titulo->width() + 48 + Largura_Capa + Margem;
  const int altura = menu + Topo_Capa + Margem + s->pictureSize("Moldura_Pic_Tag_Editor").height() +
                     Margem + 2 * Altura_Barra;
  // The sums above are in pixels, while setWidth and setHeight take twips, hence the factors.
  setWidth(largura * Twips::perPixelX());
  setHeight(altura * Twips::perPixelY());

  Desenhar_Janela_Com_Menu(this, false, false, true, true);

  // Buttons from the right, each gap as large as the space above them.
  Desenhar_Botao(this, Botao_Actualizar, Label_Actualizar, true, Contorno_Actualizar);
  Desenhar_Botao(this, Botao_Ok, Label_Ok, true, Contorno_Ok);
  Desenhar_Botao(this, Botao_Cancelar, Label_Cancelar, true, Contorno_Cancelar);
  // The top distance is read once and reused as the gap. In a bar 580 wide with buttons 80 wide
  // and t at 8, the buttons land at 492, 404 and 316 from right to left. Each position depends on
  // the button placed before it.
  const int t = Botao_Cancelar->y();
  Botao_Cancelar->move(Frame_Botoes->width() - Botao_Cancelar->width() - t, t);
  Botao_Ok->move(Botao_Cancelar->x() - Botao_Ok->width() - t, t);
  Botao_Actualizar->move(Botao_Ok->x() - Botao_Actualizar->width() - t, t);

  // Row bar under the title bar.
  Barra_Menu->setGeometry(0, Barra_ControlBox->y() + Barra_ControlBox->height(),
                          Barra_ControlBox->width(), menu);
  Fundo_Menu->setGeometry(0, 0, Barra_Menu->width(), Barra_Menu->height());

  // Text-box frames.
  Desenhar_Caixa_de_Texto(Barra_Text_Titulo, Text_Titulo, Contorno_Titulo, false);
  Desenhar_Caixa_de_Texto(Barra_Text_Comentario, Text_Comentario, Contorno_Comentario, false);
  Desenhar_Caixa_de_Texto_Intermedia(Barra_Text_Artista, Text_Artista, Contorno_Artista);
  Desenhar_Caixa_de_Texto_Intermedia(Barra_Text_Album, Text_Album, Contorno_Album);
  Desenhar_Caixa_de_Texto_Intermedia(Barra_Text_Ano, Text_Ano, Contorno_Ano);
  Desenhar_Caixa_de_Texto_Intermedia(Barra_Text_Genero, Text_Genero, Contorno_Genero);

  // Field column: four rows, the right column flush with the title frame's right edge.
  auto abaixo = [](const QWidget *w) { return w->y() + w->height(); };
  // Puts a frame three pixels under its caption and on the same left edge; the caption has to be
  // in place already.
  auto sob = [&abaixo](QWidget *moldura, const QWidget *legenda) {
    moldura->move(legenda->x(), abaixo(legenda) + 3);
  };
  // Each row starts from the bottom edge of the one above, so the order of these moves matters. A
  // caption 14 high at y 16 puts its frame at 16 + 14 + 3 = 33.
  Label_Musica->move(Margem, Margem);
  sob(Barra_Text_Titulo, Label_Musica);
  Label_Artista->move(Margem, abaixo(Barra_Text_Titulo) + 6);
  sob(Barra_Text_Artista, Label_Artista);
  // With the title frame at 16 and 300 wide, an album frame 140 wide starts at 16 + 300 - 140 =
  // 176, so both end at 316.
  const int direita =
      Barra_Text_Titulo->x() + Barra_Text_Titulo->width() - Barra_Text_Album->width();
  Label_Album->move(direita, Label_Artista->y());
  Barra_Text_Album->move(direita, Barra_Text_Artista->y());
  Label_Ano->move(Margem, abaixo(Barra_Text_Artista) + 6);
  sob(Barra_Text_Ano, Label_Ano);
  Label_Genero->move(direita, Label_Ano->y());
  Barra_Text_Genero->move(direita, Barra_Text_Ano->y());
  Label_Comentario->move(Margem, abaixo(Barra_Text_Ano) + 6);
  sob(Barra_Text_Comentario, Label_Comentario);
  Label_Remover->move(Margem, abaixo(Barra_Text_Comentario) + Margem);

  // Cover right of the title frame, the box centred in its frame.
  Image_Moldura->setGeometry(Barra_Text_Titulo->x() + Barra_Text_Titulo->width() + 20,
                             Barra_Text_Titulo->y(),
                             s->pictureSize("Moldura_Pic_Tag_Editor").width(),
                             s->pictureSize("Moldura_Pic_Tag_Editor").height());
  // The box has exactly the size of the placeholder picture, and half of the space left over in
  // the frame goes to each side: 217 against 201 leaves 8 pixels.
  const QSize capa = s->pictureSize("Image_Sem_Capa");
  Pic_Capa_Album->setGeometry(Image_Moldura->x() + (Image_Moldura->width() - capa.width()) / 2,
                              Image_Moldura->y() + (Image_Moldura->height() - capa.height()) / 2,
                              capa.width(), capa.height());
  // Keeps the box above Image_Moldura, which is its sibling and covers the same area.
  Pic_Capa_Album->raise();
  Image_Sem_Capa->setGeometry(0, 0, capa.width(), capa.height());
  Frame_Opcoes->setGeometry(0, 0, Pic_Capa_Album->width(), Altura_Opcoes);
  // One value serves as both left and top distance. A label 13 high in the strip of 17 gives 2.
  const int topo = (Altura_Opcoes - Botao_Adicionar->height()) / 2;
  Botao_Adicionar->move(topo, topo);
  Botao_Eliminar->move(Botao_Adicionar->x() + Botao_Adicionar->width() + 6, topo);

  // Row arrows.
  const QSize anterior = s->pictureSize("Button_Arrow_Right_Normal");
  const QSize seguinte = s->pictureSize("Button_Arrow_Left_Normal");
  Pagina_Anterior->setGeometry(10, (Barra_Menu->height() - anterior.height()) / 2, anterior.width(),
                               anterior.height());
  // The second arrow begins where the first one ends, so its position follows the width of the
  // first picture.
  Pagina_Seguinte->setGeometry(Pagina_Anterior->x() + Pagina_Anterior->width(),
                               (Barra_Menu->height() - seguinte.height()) / 2, seguinte.width(),
                               seguinte.height());

  Shape_Contorno->setGeometry(0, 0, ScaleWidth() - 1, Shape_Contorno->height());
  Frame_Botoes->resize(Frame_Botoes->width() - 1, Frame_Botoes->height());
}

// ---- Skin ----

void Form_Tag::Carregar_Skin() {
  Form_Skin *s = skin();
  const QColor fundo = s->color("Cor_do_Fundo_dos_Formularios");
  const QColor fundoCaixa = s->color("Cor_Fundo_Textbox");
  const QColor contornos = s->color("Cor_Contorno_Caixas");
  skinChrome();
  for (const PushButton &b : {actualizar_, ok_, cancelar_}) {
    skinPushButton(b);
  }
  Fundo_Menu->setPicture(s->picture("Bar_Menu"));
  Pagina_Anterior->setPicture(s->picture("Button_Arrow_Right_Normal"));
  Pagina_Seguinte->setPicture(s->picture("Button_Arrow_Left_Normal"));
  Frame_Opcoes->setBackColor(fundo);
  for (Label *l : {Label_Musica, Label_Artista, Label_Album, Label_Ano, Label_Genero,
                   Label_Comentario, Botao_Adicionar, Botao_Eliminar}) {
    l->setForeColor(s->color("Cor_Letra_Label_Formulario"));
  }
  // The remove link takes the outline colour instead of the label colour, which is why it is
  // missing from the list above.
  Label_Remover->setForeColor(contornos);
  for (const auto &[caixa, contorno] : boxes_) {
    caixa->setBackColor(fundoCaixa);
    caixa->setForeColor(s->color("Cor_Letra_Textbox"));
    contorno->setBorderColor(contornos);
  }
  for (PictureBox *m : {Barra_Text_Titulo, Barra_Text_Artista, Barra_Text_Album, Barra_Text_Ano,
                        Barra_Text_Genero, Barra_Text_Comentario}) {
    paintTextBoxFrame(m);
  }
  Pic_Capa_Album->setBackColor(fundoCaixa);
  Image_Sem_Capa->setBackColor(fundoCaixa);

  // The cover frame: eight pieces of Pic_TextBox on the box colour.
  Image_Moldura->setPicture(QPixmap());
  Image_Moldura->setBackColor(fundoCaixa);
  Module_Geral::paintFramePieces(Image_Moldura, Module_Geral::TopEdge::ToCorner);
}

// ---- Reading and saving ----

void Form_Tag::Ler_Tags() {
  // An editor left from an earlier read is used again. Actualizar_Tags and Label_Remover_Click
  // release theirs, so the next read after them creates a new one.
  if (!Editor_de_Tags) {
    Editor_de_Tags = std::make_unique<Classe_Tag_Editor>();
  }
  Editor_de_Tags->setfilename(Text_Ficheiro->Text());
  QString titulo = Editor_de_Tags->Title();

  // The row the file comes from: the current row of the grid on show.
  loaded_ = LoadedRow{};
  MainWindowGrids *principal = MainWindowGrids::current();
  FlexGrid *grelha = principal != nullptr ? principal->visibleGrid() : nullptr;
  // Row 0 is not accepted as a song. When no valid row is current, loaded_ stays empty and a later
  // save changes the file alone.
  if (grelha != nullptr && grelha->Row() >= 1 && grelha->Row() < grelha->Rows()) {
    const int linha = grelha->Row();
    loaded_ = {grelha, principal->kindOf(grelha), linha, grelha->TextMatrix(linha, Coluna_Ficheiro),
               grelha->TextMatrix(linha, Coluna_Id)};
    // A file without a title shows the title from the grid. unchanged_ is taken afterwards, so the
    // borrowed title does not count as an edit by itself.
    if (titulo.isEmpty()) {
      titulo = grelha->TextMatrix(linha, Coluna_Titulo);
    }
  }

  Text_Titulo->setText(titulo);
  Text_Artista->setText(Editor_de_Tags->Artist());
  Text_Album->setText(Editor_de_Tags->album());
  Text_Ano->setText(Editor_de_Tags->Year());
  Text_Genero->setText(Editor_de_Tags->Genre());
  Text_Comentario->setText(Editor_de_Tags->Comments());
  // The snapshot is taken from the boxes and not from the editor, so any change a box makes to a
  // text it is given is not mistaken for an edit.
  unchanged_ = boxTexts();
  Ver_Capa_Album();
}

// The order is fixed: Actualizar_Tags picks the texts by index, and updateLoadedRow writes them to
// consecutive columns and hands the same list to the library.
QStringList Form_Tag::boxTexts() const {
  return {Text_Titulo->Text(), Text_Artista->Text(), Text_Album->Text(),
          Text_Ano->Text(),    Text_Genero->Text(),  Text_Comentario->Text()};
}

// Finds the row that now holds the loaded song, or -1. The grid may have been sorted or refilled
// since the read, so the remembered row number is a first guess. If the song was in row 5 and now
// sits in row 12, the check of row 5 fails and the search returns 12.
int Form_Tag::loadedRowNow() const {
  const FlexGrid *g = loaded_.grid;
  if (g == nullptr) {
    return -1;
  }
  // Path and id must both match, since rows may share one of them. If several rows match on both,
  // the remembered row is preferred and otherwise the first one found.
  auto mesma = [&](int r) {
    return g->TextMatrix(r, Coluna_Ficheiro) == loaded_.path &&
           g->TextMatrix(r, Coluna_Id) == loaded_.id;
  };
  // The remembered number is tested against the present row count before any cell is read, because
  // the grid may have become shorter.
  if (loaded_.row >= 1 && loaded_.row < g->Rows() && mesma(loaded_.row)) {
    return loaded_.row;
  }
  for (int r = 1; r < g->Rows(); ++r) {
    if (mesma(r)) {
      return r;
    }
  }
  return -1;
}

// Writes the boxes to the file and then to the row it came from. The result is true when both
// steps succeed, and unchanged_ moves forward in that case alone, so callers can treat false as
// edits still pending.
bool Form_Tag::Actualizar_Tags() {
  const QString ficheiro = Text_Ficheiro->Text();
  // The texts are taken once, so that the file, the grid, the library and the new snapshot all get
  // the same values.
  const QStringList seis = boxTexts();
  // A new editor replaces the one used for reading, so no field values from that read are carried
  // into the write.
  Editor_de_Tags = std::make_unique<Classe_Tag_Editor>();
  Editor_de_Tags->setfilename(ficheiro);
  Editor_de_Tags->setTitle(seis[0]);
  Editor_de_Tags->setArtist(seis[1]);
  Editor_de_Tags->setalbum(seis[2]);
  Editor_de_Tags->setYear(seis[3]);
  Editor_de_Tags->setGenre(seis[4]);
  Editor_de_Tags->setComments(seis[5]);
  Editor_de_Tags->setEncodedBy(QStringLiteral("Lumavox"));
  const bool gravado = Editor_de_Tags->UpdateID3Tags();
  // The refusal is copied out before reset destroys the editor that holds it.
  const Classe_Tag_Editor::Refusal recusa = Editor_de_Tags->refusal();
  Editor_de_Tags.reset();
  if (!gravado) {
    // Nothing else changes; the boxes keep the user's edits.
    mostrarRecusa(recusa, ficheiro);
    return false;
  }
  // A refused library row keeps the edits pending, so that the next write tries it again.
  if (!updateLoadedRow(seis)) {
    return false;
  }
  unchanged_ = seis;
  return true;
}

// Carries the six saved texts to the grid and then to the place behind it, chosen by the kind of
// grid recorded at the read. False is returned for a database error; the cases with nothing to
// update count as success.
bool Form_Tag::updateLoadedRow(const QStringList &seis) {
  const int linha = loadedRowNow();
  // The song may have left the grid in the meantime. The file has already been written, so this is
  // no failure.
  if (linha < 0) {
    return true;
  }
  FlexGrid *grelha = loaded_.grid;
  for (int c = 0; c < 6; ++c) {
    // Counter 0 goes to column 1, the title, and counter 5 to column 6, the comment.
    grelha->setTextMatrix(linha, Coluna_Titulo + c, seis[c]);
  }
  MainWindowGrids *principal = MainWindowGrids::current();
  if (principal == nullptr) {
    return true;
  }
  if (loaded_.kind == MainWindowGrids::Kind::Music) {
    // Without an id there is no library row to address, and the grid text is all that changes.
    if (loaded_.id.isEmpty()) {
      return true;
    }
    try {
      LibraryStatements::updateTags(principal->libraryConnection(), seis, loaded_.id);
      Db::Recordset &rs = principal->musicRecordset();
      // A closed recordset is not queried; an open one is read again so that it holds the updated
      // row.
      if (rs.State() == Db::adStateOpen) {
        rs.Requery();
      }
    } catch (const Db::Error &e) {
      // By this point the file and the grid cells already carry the new texts, and the false
      // result makes the next save repeat the whole sequence.
      mostrarErro(e.Number(), e.Description());
      return false;
    }
  } else if (loaded_.kind == MainWindowGrids::Kind::Playlist) {
    principal->saveOpenPlaylist();
  }
  return true;
}

// ---- Covers ----

void Form_Tag::Ver_Capa_Album() {
  // The path is held apart from the text box, and the cover buttons act on this copy, which is the
  // file whose cover was looked up.
  Ficheiro_Actual = Text_Ficheiro->Text();
  Pic_Capa_Album->Cls();
  if (!modAlbumArt::Tem_Tag_ID3v2(Ficheiro_Actual)) {
    // Covers are numbered from 1, so 0 stands for no cover. The counters are reset here because
    // they may still describe the previous file.
    Capa_Actual = 0;
    Total_Capas = 0;
    Image_Sem_Capa->show();
    return;
  }
  Total_Capas = modAlbumArt::Contar_Capas(Ficheiro_Actual);
  if (Total_Capas <= 0) {
    Capa_Actual = 0;
    Image_Sem_Capa->show();
    return;
  }
  // The first cover is the one shown after a read.
  Capa_Actual = 1;
  QImage imagem;
  int tipo = 0;
  if (modAlbumArt::Ler_Capa(Ficheiro_Actual, 1, imagem, tipo)) {
    Imagem_Capa = imagem;
    cmbPictureType->setCurrentIndex(0);
    Desenhar_Capa(Imagem_Capa);
    Image_Sem_Capa->hide();
  }
}

// Draws the image as large as fits in the box, keeping its proportions and centring it. In a box
// of 200 by 200, an image of 400 by 300 would need a width of 267 at full height, so the width is
// held at 200, the height becomes 150, and the picture starts 25 pixels down.
void Form_Tag::Desenhar_Capa(const QImage &Imagem) {
  const int W = Pic_Capa_Album->width();
  const int H = Pic_Capa_Album->height();
  const int w = Imagem.width();
  const int h = Imagem.height();
  // Both sizes are divisors below, so an empty image has to leave before the arithmetic.
  if (Imagem.isNull() || w <= 0 || h <= 0) {
    return;
  }
  int largura, altura;
  // The conversion to double keeps the fraction; an integer division of 200 by 300 would give 0.
  const double pela_altura = double(H) / h * w;
  if (pela_altura <= W) {
    largura = qRound(pela_altura);
    altura = H;
  } else {
    altura = qRound(double(W) / w * h);
    largura = W;
  }
  Pic_Capa_Album->PaintPicture(QPixmap::fromImage(Imagem), (W - largura) / 2, (H - altura) / 2,
                               largura, altura);
}

void Form_Tag::Botao_Adicionar_Click() {
  // Cleared first, so that a cancelled dialog does not leave the path of an earlier pick behind.
  Text_Ficheiro_Capa->setText(QString());
  Class_Dialog &dialogo = Dialogo_Capa();
  dialogo.setFilter("*.bmp,*.gif,*.jpg");
  dialogo.setFileFlags(2048 + 524288);
  dialogo.sethwnd(this);
  dialogo.DialogFile(1, QString());
  if (dialogo.cancel()) {
    return;
  }
  Text_Ficheiro_Capa->setText(dialogo.FullPath());
  const QString escolhido = Text_Ficheiro_Capa->Text();
  if (escolhido.isEmpty()) {
    return;
  }
  // The picture is needed twice: decoded for drawing on the form, and as the file's own bytes for
  // the tag, which are stored without encoding the image again.
  Imagem_Capa = Module_Capa_Online::Carregar_Imagem(escolhido);
  QFile f(escolhido);
  const QByteArray bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  // A null image means that the content could not be decoded, and empty bytes that the file could
  // not be opened or has no content. Either one stops before the music file is touched.
  if (Imagem_Capa.isNull() || bytes.isEmpty()) {
    mostrarErro(InvalidPicture, QStringLiteral("Invalid picture: ") + escolhido);
    return;
  }
  {
    // The inner block ends the object's life before the redraw, so the read-only attribute is back
    // by then, also when the return below is taken.
    const Protecao protecao(Ficheiro_Actual);
    if (!modAlbumArt::Adicionar_Capa(Ficheiro_Actual, Capa_Actual, bytes,
                                     cmbPictureType->currentIndex(), true)) {
      return;
    }
  }
  Image_Sem_Capa->hide();
  Pic_Capa_Album->Cls();
  Desenhar_Capa(Imagem_Capa);
  // The counters follow the write: the first cover of a file takes both from 0 to 1. They are
  // changed only after success, so a refused cover leaves the display and the numbers as they
  // were.
  ++Capa_Actual;
  ++Total_Capas;
}

void Form_Tag::Botao_Eliminar_Click() {
  Mostrar_Mensagem("Question", QStringLiteral("Pretende realmente elimnar a capa do album?"));
  // Mostrar_Mensagem leaves the answer in Resposta_Mensagem, and any answer other than this exact
  // word counts as a no.
  if (Resposta_Mensagem != QLatin1String("Sim")) {
    return;
  }
  // The file may have disappeared while the question was open, so it is looked up after the
  // answer.
  if (!QFileInfo::exists(Ficheiro_Actual)) {
    return;
  }
  {
    const Protecao protecao(Ficheiro_Actual);
    if (!modAlbumArt::Remover_Capa(Ficheiro_Actual, Capa_Actual, true)) {
      return;
    }
  }
  Pic_Capa_Album->Cls();
  --Total_Capas;
  int numero = 0;
  // Chooses the cover to show next. Deleting number 3 of 3 shows number 2; deleting number 1 of 3
  // shows number 1 again, which is now the former second; deleting the sole cover brings the
  // placeholder back.
  if (Capa_Actual >= 2) {
    numero = --Capa_Actual;
  } else if (Capa_Actual == 1 && Total_Capas > 0) {
    numero = 1;
  } else {
    Capa_Actual = 0;
    Image_Sem_Capa->show();
    return;
  }
  QImage imagem;
  int tipo = 0;
  if (modAlbumArt::Ler_Capa(Ficheiro_Actual, numero, imagem, tipo)) {
    Imagem_Capa = imagem;
    // The type read from the tag selects the matching entry, since list index and type number
    // agree.
    cmbPictureType->setCurrentIndex(tipo);
    Desenhar_Capa(Imagem_Capa);
  }
}

void Form_Tag::Label_Remover_Click() {
  // An empty path means that no file is loaded, or that its tags have already been removed here.
  if (Text_Ficheiro->Text().isEmpty()) {
    return;
  }
  Mostrar_Mensagem("Question",
                   QString::fromUtf8("Esta opção irá remover todas as tags do arquivo.") + "\r\n" +
                       "Pretende mesmo assim continuar?");
  if (Resposta_Mensagem != QLatin1String("Sim")) {
    return;
  }
  const QString ficheiro = Text_Ficheiro->Text();
  Editor_de_Tags = std::make_unique<Classe_Tag_Editor>();
  Editor_de_Tags->setfilename(ficheiro);
  // Clears the six fields shown in the boxes and also EncodedBy, which has no box but is written
  // by Actualizar_Tags.
  for (auto campo : {Classe_Tag_Editor::Campo::Title, Classe_Tag_Editor::Campo::Artist,
                     Classe_Tag_Editor::Campo::album, Classe_Tag_Editor::Campo::Year,
                     Classe_Tag_Editor::Campo::Genre, Classe_Tag_Editor::Campo::Comments,
                     Classe_Tag_Editor::Campo::EncodedBy}) {
    Editor_de_Tags->setTexto(campo, QString());
  }
  const bool removido = Editor_de_Tags->DeleteID3Tags();
  // Taken before reset, because the editor owns the reason for the failure.
  const Classe_Tag_Editor::Refusal recusa = Editor_de_Tags->refusal();
  Editor_de_Tags.reset();
  if (!removido) {
    mostrarRecusa(recusa, ficheiro);
    return;
  }
  // With the path emptied, the update button and saveEdits do nothing until a row is loaded again,
  // so the blank boxes below are not written as edits. The grid row and the library keep their
  // texts.
  Text_Ficheiro->setText(QString());
  for (const auto &[caixa, contorno] : boxes_) {
    caixa->setText(QString());
  }
}

// ---- Rows ----

void Form_Tag::moveRow(int step) {
  // Moves the main window's current row by one and loads that song, saving pending edits on the
  // way.
  MainWindowGrids *principal = MainWindowGrids::current();
  FlexGrid *g = principal != nullptr ? principal->visibleGrid() : nullptr;
  if (g == nullptr) {
    return;
  }
  const int linha = g->Row();
  // Songs occupy rows 1 to Rows() - 1. In a grid of 10 rows, a step back stops at row 1 and a step
  // forward at row 9, since 9 + 1 reaches the count.
  if (step < 0 ? linha <= 1 : linha + 1 >= g->Rows()) {
    return;
  }
  // Saving comes before the move, while the boxes and loaded_ still describe the old row. If the
  // save is refused, the window stays on that song with the edits intact.
  if (!saveEdits()) {
    return;
  }
  principal->moveCurrentRow(g, linha + step);
  // Stretches the selection to the last column, so the whole row is highlighted.
  g->setColSel(g->Cols() - 1);
  // The path must be set after the current row has moved and before Ler_Tags, which takes the file
  // from this box and loaded_ from the grid's current row.
  Text_Ficheiro->setText(g->TextMatrix(linha + step, Coluna_Ficheiro));
  Ler_Tags();
}

void Form_Tag::Pagina_Anterior_Click() {
  moveRow(-1);
}

void Form_Tag::Pagina_Seguinte_Click() {
  moveRow(+1);
}

// ---- Buttons and keys ----

void Form_Tag::Botao_Actualizar_Click() {
  if (Text_Ficheiro->Text().isEmpty()) {
    return;
  }
  const Ampulheta ampulheta(this);
  // Writes even when the boxes are unchanged, unlike saveEdits. The result is not needed, as the
  // window stays open either way and a failure has already been reported.
  Actualizar_Tags();
}

void Form_Tag::Botao_Ok_Click() {
  // The window closes when the save succeeds or when there was nothing to save, and remains open
  // with the edits when it is refused.
  if (saveEdits()) {
    closeWindow();
  }
}

bool Form_Tag::saveEdits() {
  // The path is tested first: after the tags are removed the empty boxes may differ from
  // unchanged_, yet there is no file to write to.
  if (Text_Ficheiro->Text().isEmpty() || boxTexts() == unchanged_) {
    return true;
  }
  const Ampulheta ampulheta(this);
  return Actualizar_Tags();
}

void Form_Tag::Form_KeyDown(int &KeyCode, int) {
  if (KeyCode == Keys::Escape) {
    // The key is marked as used through the reference before the window goes. Edits in the boxes
    // are dropped without a question.
    KeyCode = 0;
    closeWindow();
  }
}

void Form_Tag::mouseMoveEvent(QMouseEvent *e) {
  Form::mouseMoveEvent(e);
  // This override is called by Qt directly and not through connectGuarded, so it enters the guard
  // itself.
  EventGuard::run([this] { Frame_Opcoes->hide(); });
}

// Closes without saving the boxes, which Botao_Ok_Click has done beforehand. Cover changes made
// earlier are already in the file and remain there.
void Form_Tag::closeWindow() {
  Unload();
}
