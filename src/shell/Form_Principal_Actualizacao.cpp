// The update check of the main window, its bar and the updater.
#include "shell/Form_Principal.h"

#include "core/Module_Geral.h"
#include "online/Module_Online.h"
#include "platform/net/HttpRequest.h"
#include "platform/system/ProgramFolder.h"
#include "platform/system/ProgramStart.h"
#include "shell/UpdateVersion.h"

#include <QFileInfo>
#include <QThread>

#include <memory>

// What the version page answered, or how the request failed.
struct Form_Principal::UpdateAnswer {
  bool failed = false;
  long number = 0;
  QString description;
  QString text;
  long status = 0;
  int readyState = 0;
};

namespace {

// The error numbers of an updater that is missing or cannot be started.
constexpr long FileNotFound = 53;
constexpr long CannotStart = 75;

// The error box for an answer that holds no version.
void reportFailedUpdateCheck(UpdateVersion::Verdict verdict, long status) {
  QString why;
  switch (verdict) {
  case UpdateVersion::Verdict::HttpError:
    why = QStringLiteral("The version page answered with an HTTP error.");
    break;
  case UpdateVersion::Verdict::NotAnswered:
    why = status == 200 ? QStringLiteral("The version page's answer did not come whole.")
                        : QStringLiteral("The version page answered with status %1.").arg(status);
    break;
  default:
    why = QStringLiteral("The version page answered no version number.");
    break;
  }
  Module_Geral::Mostrar_Mensagem("Error", Module_Geral::errorText(status, why));
}

} // namespace

void Form_Principal::Verificar_Actualizacoes(bool onDemand,
                                             std::function<void(bool finding)> onAnswered) {
  auto resposta = std::make_shared<UpdateAnswer>();
  auto responder = [this, resposta, onDemand, onAnswered] {
    const bool finding = applyUpdateAnswer(*resposta, onDemand);
    if (onAnswered) {
      onAnswered(finding);
    }
  };
  Module_Online::Pedido pedido;
  pedido.Pagina = QStringLiteral("verificarversao.asp");
  pedido.Consulta_Vazia = true;
  if (Module_Online::Anfitriao_Servico().isEmpty()) {
    resposta->failed = true;
    resposta->number = Net::CannotConnect;
    resposta->description = QStringLiteral("No service address is set.");
    responder();
    return;
  }
  Module_Online::Aplicar_Tempo_Limite();
  const QString endereco = Module_Online::Endereco(pedido);
  // The request waits on a worker; its answer comes back to this window's thread.
  // Nothing waits for the worker: closing the program leaves it behind.
  QThread *trabalhador = QThread::create([resposta, endereco] {
    try {
      Net::HttpRequest pedidoHttp;
      pedidoHttp.open(QStringLiteral("GET"), endereco);
      pedidoHttp.send();
      resposta->text = pedidoHttp.responseText();
      resposta->status = pedidoHttp.status();
      resposta->readyState = pedidoHttp.readyState();
    } catch (const Net::NetError &erro) {
      resposta->failed = true;
      resposta->number = erro.number();
      resposta->description = erro.description();
    } catch (const std::exception &erro) {
      resposta->failed = true;
      resposta->number = -1;
      resposta->description = QString::fromUtf8(erro.what());
    }
  });
  trabalhador->setObjectName(QStringLiteral("updateCheck"));
  connectGuarded(trabalhador, &QThread::finished, this, responder);
  QObject::connect(trabalhador, &QThread::finished, trabalhador, &QObject::deleteLater);
  trabalhador->start();
}

bool Form_Principal::applyUpdateAnswer(const UpdateAnswer &answer, bool onDemand) {
  using UpdateVersion::Verdict;
  const Verdict verdict = answer.failed
                              ? Verdict::NotAnswered
                              : UpdateVersion::judge(answer.text, answer.status, answer.readyState);
  unsetCursor();
  switch (verdict) {
  case Verdict::Newer:
    Barra_Actualizar->show();
    Desenhar_Formulario();
    Botao_Actualizar_Programa->show();
    Label_Nova_Versao->setCaption(Info_New_Version);
    break;
  case Verdict::NotNewer:
    Label_Nova_Versao->setCaption(Info_Updates_Unavailable);
    Botao_Actualizar_Programa->hide();
    break;
  case Verdict::HttpError:
  case Verdict::NotAnswered:
  case Verdict::NotAVersion:
    // No check took place: the bar keeps what it had, and only the user who
    // asked is told why.
    if (onDemand && answer.failed) {
      Module_Online::Mostrar_Falha(answer.number, answer.description);
    } else if (onDemand) {
      reportFailedUpdateCheck(verdict, answer.status);
    }
    break;
  }
  Botao_Actualizar_Programa->move(Label_Nova_Versao->x() + Label_Nova_Versao->width() + 20,
                                  Botao_Actualizar_Programa->y());
  return UpdateVersion::isFinding(verdict);
}

void Form_Principal::Label_Actualizar_Programa_Click() {
  const QString actualizador = ProgramFolder::file("Options/Update");
  QString erro;
  if (!QFileInfo::exists(actualizador)) {
    Module_Geral::Mostrar_Mensagem(
        "Error",
        Module_Geral::errorText(FileNotFound, QStringLiteral("File not found: ") + actualizador));
    return;
  }
  if (!ProgramStart::start(actualizador, {}, ProgramFolder::path(), &erro)) {
    Module_Geral::Mostrar_Mensagem("Error", Module_Geral::errorText(CannotStart, erro));
    return;
  }
  Botao_Fechar_Click();
}

void Form_Principal::Botao_Actualizar_Programa_Click() {
  Label_Actualizar_Programa_Click();
}

void Form_Principal::Close_Barra_Actualizar_Click() {
  Barra_Actualizar->hide();
  // The whole pass: the grids and pages only it places take the bar's room back.
  Desenhar_Formulario();
}

void Form_Principal::Barra_Actualizar_Click() {
  Ocultar_menus();
}
