#pragma once

#include "core/SkinnedForm.h"
#include "platform/player/MediaPlayer.h"
#include "playback/PlaybackSurfaces.h"

// The video window: a small skinned window, opened from the compact player, whose
// player is the silent mirror of the main window's. The transport gives both
// players the same media and commands; this one stays muted.
class Form_Wmp : public SkinnedForm<Form_Wmp>, public PlaybackSurface {
  Q_OBJECT
public:
  Form_Wmp();

  Image *Fundo_Barra_Player;
  PictureBox *Frame_Video;
  MediaPlayer *Wmp;

  void Carregar_Idioma();
  void Carregar_Skin();
  void Desenhar_Formulario();

  MediaPlayer *mirrorPlayer() override { return Wmp; }

protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Resize() override;
  void Form_KeyDown(int &KeyCode, int Shift) override;

private:
  void connectEvents();
  void Botao_Fechar_Click();
};
