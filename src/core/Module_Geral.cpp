#include "core/Module_Geral.h"

#include "core/Module_INI.h"
#include "platform/forms/Twips.h"
#include "platform/system/ProgramFolder.h"
#include "startup/Form_Preferencias.h"

#include <QDir>

namespace Module_Geral {

QString Pasta_Programa() {
  return ProgramFolder::path();
}

QString Caminho_Propriedades() {
  return ProgramFolder::file("Options/Properties.ini");
}

QString Ficheiro_de_Idioma(const QString &Lingua) {
  return ProgramFolder::file("Languages/" + Lingua + ".lng");
}

void Actualizar_Ficheiro_Idioma() {
  Ficheiro_Idioma = Ficheiro_de_Idioma(Form_Preferencias::instance()->Text_Lingua->Text());
}

QString Nome_do_Idioma(const QString &Nome_Ficheiro) {
  // The whole name before ".lng": "pt.BR.lng" is the language "pt.BR", whose file it names.
  return Nome_Ficheiro.endsWith(".lng", Qt::CaseInsensitive) ? Nome_Ficheiro.chopped(4)
                                                             : Nome_Ficheiro;
}

QStringList Idiomas_Disponiveis() {
  const QDir dir(ProgramFolder::file("Languages"));
  QStringList names;
  const QStringList files = dir.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
  for (const QString &f : files) {
    if (f.endsWith(".lng", Qt::CaseInsensitive)) {
      names << Nome_do_Idioma(f);
    }
  }
  return names;
}

QString Texto(const QString &Seccao, const QString &Chave) {
  return Module_INI::Ler_INI(Seccao, Chave, Ficheiro_Idioma);
}

void Guardar_Twips_Por_Pixel() {
  Twips_Por_Pixel_X = Twips::perPixelX();
  Twips_Por_Pixel_Y = Twips::perPixelY();
}

QString Texto_Erro(long Numero, const QString &Descricao) {
  if (Numero == Erro_Sem_Ligacao) {
    return Texto("Message", "Error_Connect") + "\r\n" + Texto("Message", "Error_Internet");
  }
  return Texto("Message", "Error_Execution") + "\r\n" + Texto("Message", "Label_Error") + ' ' +
         QString::number(Numero) + "\r\n" + Texto("Message", "Label_Description") + ' ' + Descricao;
}

} // namespace Module_Geral
