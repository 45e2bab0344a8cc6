#include "startup/Form_Preferencias.h"

#include "core/Module_Geral.h"
#include "core/Module_INI.h"

namespace {

QString ler(const char *seccao, const char *chave) {
  return Module_INI::Ler_INI(seccao, chave, Module_Geral::Ficheiro_Propriedades);
}

void escrever(const char *seccao, const char *chave, const QString &valor) {
  Module_INI::Escrever_INI(seccao, chave, valor, Module_Geral::Ficheiro_Propriedades);
}

// A check-box option is ticked exactly when its key reads "1".
int marcado(const char *seccao, const char *chave) { return ler(seccao, chave) == "1" ? 1 : 0; }

} // namespace

Form_Preferencias::Form_Preferencias()
    : Text_Lingua(new TextBox(this, "Text_Lingua")),
      Text_Tela_Cheia(new TextBox(this, "Text_Tela_Cheia")),
      Check_Downloads(new CheckBox(this, "Check_Downloads")),
      Text_Downloads(new TextBox(this, "Text_Downloads")),
      Check_Guardar_Lista(new CheckBox(this, "Check_Guardar_Lista")),
      Check_Actualizacoes(new CheckBox(this, "Check_Actualizacoes")),
      Check_Tray(new CheckBox(this, "Check_Tray")),
      Check_Ver_Playlist(new CheckBox(this, "Check_Ver_Playlist")),
      Check_Ver_Capa(new CheckBox(this, "Check_Ver_Capa")),
      Check_Wallpaper(new CheckBox(this, "Check_Wallpaper")),
      Text_Wallpaper(new TextBox(this, "Text_Wallpaper")) {
  Text_Lingua->setLocked(true);
  Text_Downloads->setLocked(true);
  Text_Wallpaper->setLocked(true);
  Text_Tela_Cheia->hide();
  connect(Check_Wallpaper, &CheckBox::Click, this, &Form_Preferencias::Check_Wallpaper_Click);
}

void Form_Preferencias::Form_Load() { Verificar_Opcoes_Programa(); }

void Form_Preferencias::Verificar_Opcoes_Programa() {
  Text_Tela_Cheia->setText(ler("Settings", "FullScreen"));
  Text_Lingua->setText(ler("Settings", "Language"));
  Check_Downloads->setValue(marcado("Preferences", "Check_Downloads"));
  Text_Downloads->setText(ler("Preferences", "Path_Downloads"));
  Check_Ver_Playlist->setValue(marcado("Visualization", "Frame_Playlist"));
  Check_Ver_Capa->setValue(marcado("Visualization", "Frame_Cover"));
  Check_Guardar_Lista->setValue(marcado("Preferences", "Check_Save_Playlist"));
  Check_Actualizacoes->setValue(marcado("Preferences", "Check_Updates"));
  Check_Tray->setValue(marcado("Preferences", "Check_Tray"));
  Check_Wallpaper->setValue(marcado("Preferences", "Check_Wallpaper"));
  Text_Wallpaper->setText(ler("Preferences", "Text_Wallpaper"));
  Check_Wallpaper_Click();
}

void Form_Preferencias::Check_Wallpaper_Click() {
  Text_Wallpaper->setEnabled(Check_Wallpaper->Value() == 1);
}

void Form_Preferencias::Salvar_Valores() {
  if (!Text_Downloads->Text().isEmpty()) {
    escrever("Preferences", "Path_Downloads", Text_Downloads->Text());
  }
  escrever("Preferences", "Check_Downloads", QString::number(Check_Downloads->Value()));
  escrever("Visualization", "Frame_Playlist", QString::number(Check_Ver_Playlist->Value()));
  escrever("Visualization", "Frame_Cover", QString::number(Check_Ver_Capa->Value()));
  escrever("Preferences", "Check_Save_Playlist", QString::number(Check_Guardar_Lista->Value()));
  escrever("Preferences", "Check_Updates", QString::number(Check_Actualizacoes->Value()));
  escrever("Preferences", "Check_Wallpaper", QString::number(Check_Wallpaper->Value()));
  escrever("Preferences", "Check_Tray", QString::number(Check_Tray->Value()));
  if (!Text_Wallpaper->Text().isEmpty()) {
    escrever("Preferences", "Text_Wallpaper", Text_Wallpaper->Text());
  }
}
