/*
 * Shows the program's message box, or hands the text to an observer standing in for it. Both entry
 * points ask for the observer first; with one set they pass it kind and text, unload a prepared
 * box and return. Otherwise they fill the Form_Mensagem instance with icon, buttons and caption
 * and end in Mostrar_Modal.
 */
#include "core/Form_Mensagem.h"
#include "core/Form_Skin.h"
#include "core/Module_Geral.h"

namespace {
Module_Geral::Observador_Mensagem &observador() {
  static Module_Geral::Observador_Mensagem o;
  return o;
}

// With an observer in place of the box, a box the caller prepared is still
// destroyed, as after an answer.
void observar(const QString &Tipo, const QString &Texto) {
  // Runs before the unload, so a prepared box still exists while the observer works.
  observador()(Tipo, Texto);
  if (Form_Mensagem::exists()) {
    Form_Mensagem::instance()->Unload();
  }
}
} // namespace

namespace Module_Geral {

void Substituir_Mensagem(Observador_Mensagem Observador) {
  observador() = std::move(Observador);
}

void Mostrar_Mensagem(const QString &Tipo, const QString &Texto) {
  // Emptied before the observer runs, so an answer it sets survives and an old one is not taken
  // for this message's.
  Resposta_Mensagem.clear();
  if (observador()) {
    observar(Tipo, Texto);
    return;
  }
  Form_Mensagem *box = Form_Mensagem::instance();
  Form_Skin *skin = Form_Skin::instance();
  const struct {
    const char *tipo;
    const char *icone;
  } tipos[] = {{"Information", "Icon_Info"},
               {"Error", "Icon_Error"},
               {"Question", "Icon_Quest"},
               {"Invitation", "Icon_Invitation"},
               {"Hyperlink", "Icon_Link"}};
  // The match is exact, case included: "Error" gives "Icon_Error", an unlisted kind leaves the
  // picture alone.
  for (const auto &t : tipos) {
    if (Tipo == QLatin1String(t.tipo)) {
      box->Pic_Mensagem->setPicture(skin->Imagem(QLatin1String(t.icone)));
    }
  }
  if (Tipo == QLatin1String("Question")) {
    box->Botao_Sim->show();
    box->Botao_Nao->show();
  } else if (Tipo == QLatin1String("Information") || Tipo == QLatin1String("Error") ||
             Tipo == QLatin1String("Invitation")) {
    box->Botao_Ok->show();
  } else if (Tipo == QLatin1String("Hyperlink")) {
    box->Botao_Ok->show();
    box->Barra_Text_Servidor->show();
  }
  // replace() changes its string in place, hence the copy.
  box->Label_Mensagem->setCaption(
      QString(Texto).replace(QLatin1String("\r\n"), QLatin1String("\n")));
  box->Mostrar_Modal();
}

// Unlike Mostrar_Mensagem, does not empty Resposta_Mensagem.
void Mostrar_Erro_Fixo(const QString &Texto) {
  if (observador()) {
    observar("Erro", Texto);
    return;
  }
  Form_Mensagem *box = Form_Mensagem::instance();
  box->Label_Titulo->setCaption(QStringLiteral("Erro"));
  box->Pic_Mensagem->setPicture(Form_Skin::instance()->Imagem("Icon_Error"));
  box->Label_Mensagem->setCaption(
      QString(Texto).replace(QLatin1String("\r\n"), QLatin1String("\n")));
  box->Botao_Ok->show();
  box->Mostrar_Modal();
}

} // namespace Module_Geral
