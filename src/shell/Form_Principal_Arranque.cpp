// The main window's start-up, its activation, the click on the bare window and
// the keys it previews.
#include "shell/Form_Principal.h"

#include "core/Module_Geral.h"
#include "core/Module_INI.h"
#include "library/LibraryReadAhead.h"
#include "platform/forms/Keys.h"
#include "platform/profile/PrivateProfile.h"
#include "platform/system/ProgramFolder.h"
#include "playback/Form_Lista.h"
#include "playback/Form_Wmp.h"
#include "playback/PlaybackSurfaces.h"
#include "playback/Transporte.h"
#include "startup/Form_Preferencias.h"

#include <QDate>
#include <QEvent>
#include <QFile>
#include <QScopeGuard>
#include <QScreen>
#include <QTimer>
#include <algorithm>

#include <time.h>

namespace {

QString setting(const char *section, const char *key) {
  return Module_INI::Ler_INI(QLatin1String(section), QLatin1String(key),
                             Module_Geral::Ficheiro_Propriedades);
}

// The colour of the App library's progress bars, RGB(235, 113, 64) as a colour number.
constexpr long Cor_Progresso = 235 + 113 * 256L + 64 * 65536L;

// Writes the monotonic time of the window's first finished paint to the file that
// CORVIDANE_FIRST_PAINT names: once the first paint event has run, the rest of that
// paint (the controls) has run too by the time the event loop turns again.
class FirstPaintMark : public QObject {
public:
  FirstPaintMark(QWidget *window, QString file) : QObject(window), file_(std::move(file)) {
    window->installEventFilter(this);
  }

protected:
  bool eventFilter(QObject *watched, QEvent *e) override {
    if (e->type() == QEvent::Paint && !done_) {
      done_ = true;
      watched->removeEventFilter(this);
      QTimer::singleShot(0, this, [this] { write(); });
    }
    return false;
  }

private:
  void write() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const qint64 ns = qint64(now.tv_sec) * 1000000000LL + now.tv_nsec;
    QFile f(file_);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
      f.write(QByteArray::number(ns) + '\n');
    }
  }

  QString file_;
  bool done_ = false;
};

} // namespace

void Form_Principal::Form_Load() {
  const QString marca = qEnvironmentVariable("CORVIDANE_FIRST_PAINT");
  if (!marca.isEmpty()) {
    new FirstPaintMark(this, marca);
  }
  // The library's grids and the browse grids take what the window's reads ahead read;
  // after them, or when the start stops early, the reads end.
  const auto endReads = qScopeGuard([this] { readAhead_.reset(); });
  // A screen smaller than the least size still takes a maximised window.
  setMinimumSize(minimumWindowSize().boundedTo(screen()->availableGeometry().size()));

  // Fixed texts, patterns and places.
  Label_Evento(2)->setCaption(QDate::currentDate().toString(QStringLiteral("dd")));
  Label_Contador->setCaption(QString());
  File_Ficheiros->setPattern(QStringLiteral("*.mp3;*.wav;*.wma"));
  Frame_Slide->move(0, Frame_Slide->y());
  Aleatorio = false;
  Repetir = false;
  Prefixo_Topico = QString(9, ' ');
  Image_Barra_Slide->move(0, Image_Barra_Slide->y());
  Video_Tela_Cheia = false;
  Label_Album->setCaption(QString());

  // Pictures, texts and layout; the twips; the program folder.
  Carregar_Skin();
  Carregar_Idioma();
  Desenhar_Formulario();
  Module_Geral::storeTwipsPerPixel();
  Module_INI::Escrever_INI("Path", "Location_Of_Program", ProgramFolder::path() + '/',
                           Module_Geral::Ficheiro_Propriedades);

  // View options, the playing and visible grid, grid layouts, the library.
  Verificar_Opcoes_do_Programa();
  Grelha_Reproduzida = Grelha_Musica;
  Grelha_Visivel = Grelha_Musica;
  Formatar_Grelha_Musica(Grelha_Lista_Em_Reproducao);
  // The playlist window's copy (this loads the playlist window, hidden).
  Formatar_Grelha_Musica(Form_Lista::instance()->Grelha_Lista_Em_Reproducao);
  Formatar_Grelha_Contactos();
  Formatar_Grelha(Grelha_Loja);
  Formatar_Grelha_Musica(Grelha_Listas);
  Formatar_Grelha(Grelha_Minha_Musica);
  Formatar_Grelha(Grelha_Recentes);
  Formatar_Grelha(Grelha_Favoritos);
  Formatar_Grelha_Comunidade();
  Formatar_Grelha_Amigos();
  Formatar_Grelha_Mensagens();
  Formatar_Grelha_Eventos();
  Formatar_Grelha_Ficheiros();
  Conectar_a_Base_de_Dados();
  Carregar_Grelhas();

  // The window state; an empty setting keeps the created size and place.
  const QString estado = Form_Preferencias::instance()->Text_Tela_Cheia->Text();
  if (estado == QLatin1String("True")) {
    Botao_Maximizar_Click();
  } else if (!estado.isEmpty()) {
    Botao_Restaurar_Click();
  }

  // The volume, the playing state, the menus closed, logged out.
  // [Settings] Sound on every volume knob, then the volume applied, unmuted.
  restoreVolumeSetting();
  Modo_Tray = false;
  Duracao_Actual = 0;
  Menu_Aberto = false;
  Module_Geral::Sessao_Iniciada = false;

  // Radio stations, the music page, the last played track.
  Carregar_Estacoes_Radio();
  Label_Topico_Musica_Click();
  // The video window lives from here on: its player mirrors every track.
  Form_Wmp::instance();
  restorePlayingTrack();

  // Playlist entries, the new playlist's name, the first-run flag.
  Carregar_Listas();
  Nome_Nova_Lista = Name_Of_New_Playlist + QStringLiteral(".ini");
  Contador_Listas = 0;
  if (setting("Settings", "Installed_Program") == QLatin1String("False")) {
    Module_INI::Escrever_INI("Settings", "Installed_Program", "True",
                             Module_Geral::Ficheiro_Propriedades);
  }
  Label_Topico_Musica_Click();

  // The update check answers later, on the update bar.
  if (Form_Preferencias::instance()->Check_Actualizacoes->Value() == 1) {
    Verificar_Actualizacoes();
  }

  // Menus, album tiles, browse grids.
  Carregar_Menu_Ficheiro();
  Carregar_Menu_Editar();
  Carregar_Menu_Ver();
  Carregar_Menu_Controlos();
  Carregar_Menu_Ferramentas();
  Carregar_Menu_Ajuda();
  Ajustar_Menus();
  if (Module_Geral::Importar_Media && Text_Caminho->Text().isEmpty()) {
    Text_Caminho->setText(setting("Library", "Location_Of_Albuns"));
    Criar_Album_Musica();
  }
  Formatar_Grelha_Artista();
  Formatar_Grelha_Genero();
  Formatar_Grelha_Album();
  Carregar_Grelha_Artista();
  Carregar_Grelha_Genero();
  Carregar_Grelha_Album();
  readAhead_.reset();

  // The view mode; anything but "0", "1" or "2" starts as the list.
  QString modo = setting("Library", "Visualization").trimmed();
  if (modo != QLatin1String("0") && modo != QLatin1String("1") && modo != QLatin1String("2")) {
    modo = QStringLiteral("0");
  }
  Text_Visualizacao->setText(modo);
  Icon_Visao_Click(modo.toInt());

  // The App library's progress bars.
  const QString cor = QString::number(Cor_Progresso);
  ProgressBar1->setbackcolor(cor);
  for (int i = Progresso.LBound(); i <= Progresso.UBound(); ++i) {
    if (Progresso.exists(i)) {
      Progresso(i)->setbackcolor(cor);
    }
  }
  loadFinished_ = true;
}

void Form_Principal::restorePlayingTrack() {
  FlexGrid *grelha = Grelha_Reproduzida;
  if (grelha == nullptr || grelha->Rows() <= 1) {
    return;
  }
  // The playing file names the row; without it, the saved row number does, when it
  // is a data row of the music grid.
  int linha = 1;
  if (PrivateProfile::hasKey("Library", "Playing_File", Module_Geral::Ficheiro_Propriedades)) {
    const QString ficheiro = setting("Library", "Playing_File");
    for (int r = 1; !ficheiro.isEmpty() && r < Grelha_Musica->Rows(); ++r) {
      if (Grelha_Musica->TextMatrix(r, 0) == ficheiro) {
        linha = r;
        break;
      }
    }
  } else {
    bool numero = false;
    const qlonglong guardada = setting("Library", "Playing_Track").toLongLong(&numero);
    if (numero && guardada >= 1 && guardada + 1 <= Grelha_Musica->Rows()) {
      linha = int(guardada);
    }
  }
  if (linha >= grelha->Rows()) {
    linha = 1;
  }
  // Recorded with its identity and texts, so a filter that hides the row keeps them.
  rememberPlayingRow(linha);
  Musica_Linha_Selecionada = linha;
  Faixa_em_Reproducao = grelha->TextMatrix(linha, 0);
  // Loaded and stopped on both players: nothing plays.
  for (MediaPlayer *p : playbackPlayers()) {
    p->setURL(Faixa_em_Reproducao);
    p->controls()->stop();
  }
  // The title on the player bar and the compact player.
  Transporte::putTitle(*this, grelha->TextMatrix(linha, 1));
  // Its rating (column 8 of the music layout) on the stars.
  Text_Classificacao->setText(grelha->TextMatrix(linha, 8));
  Verificar_Classificacao();
  grelha->setRow(linha);
  grelha->setCol(0);
  grelha->setColSel(grelha->Cols() - 1);
}

void Form_Principal::Form_Activate() {
  // The video window's player stays muted.
  for (MediaPlayer *p : PlaybackSurfaces::mirrorPlayers()) {
    p->settings()->setMute(true);
  }
}

void Form_Principal::Form_Click() {
  Ocultar_menus();
}

void Form_Principal::Form_KeyDown(int &KeyCode, int) {
  if (KeyCode == Keys::Escape && Close_Wmp->Visible()) {
    Close_Wmp_Click();
  }
}
