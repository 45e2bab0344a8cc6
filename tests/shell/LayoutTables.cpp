#include "shell/LayoutTables.h"

#include "shell/Form_Principal.h"

#include <QTextStream>

#include <cmath>

namespace {

void collect(const QObject *o, Table &t) {
  for (const QObject *c : o->children()) {
    if (!c->isWidgetType() || c->objectName().isEmpty()) {
      continue;
    }
    const auto *w = static_cast<const QWidget *>(c);
    t.insert(w->objectName(), {w->geometry(), !w->isHidden()});
    if (qstrcmp(c->metaObject()->className(), "PictureBox") == 0) {
      collect(c, t);
      for (const LightControl *l : static_cast<const PictureBox *>(c)->lightControls()) {
        t.insert(l->objectName(), {l->geometry(), !l->isHidden()});
      }
    }
  }
}

// A half from a centring goes down.
int down(int twice) {
  return static_cast<int>(std::floor(twice / 2.0));
}

} // namespace

Table dump(const Form_Principal &w) {
  Table t;
  collect(&w, t);
  return t;
}

// Sizes of the built-in skin that the rules below use:
//   Fundo_Barra_ControlBox 19 x 24, Fundo_Barra_Player 40 x 70, Fundo_Barra_Faixa
//   557 x 55, Caixa_Pesquisar_Musica 175 x 26, Icon_Visao 27 / 26 / 26 x 22,
//   Select_Topic_TaskBar 217 wide, Image_Sem_Capa 200 x 200, Bar_View_Cover 296 x 18,
//   Fundo_Barra_Botoes_Musica 24 high, Fundo_Barra_Actualizar 36 high, Fundo_Frame_Album
//   322 high, Fundo_Barra_Informacoes 29 high, Fundo_Barra_Lateral 209 wide,
//   Image_Album 213 x 216, Slide_Album 26 x 16, Close_Wmp 34 x 38, Fundo_Barra_Mini_Player
//   444 x 59, Image_Precos 268 x 304, Fundo_Frame_Caixa_Pesquisa 452 x 52, Linha_Normal
//   43 high, Botao_Linha_Normal 144 x 25, Botao_Linha_2_Normal 96 x 25, Botao_Programas
//   91 x 29, Foto_Programa 205 x 124, Image_Estrelas_0 160 wide, Button_Menu_Normal 140 x 20,
//   Button_Menu_Standard_Normal 40 x 20, Estrela_Normal 11 x 11, the status-bar icons 40 /
//   39 / 39 / 39 / 40 / 39 x 20, Botao_Barra_Normal 106 x 22, the arrows 29 / 30 and the
//   home icon 30 x 22.
// Designed values the rules leave alone: Barra_Botoes 306 wide, the search box 174
// wide, the status bar 27 high, the strip window at 0 and 121 high, the scroll bar
// 23 high (its end caps 20 x 18), the cover header at 16 and 20 high, the tab strip 22
// high, the App library's top bar 22 high, the home page 257 high, the update bar's
// cross 16 x 16, Text_Informacao at 240 and 89 high, the download strip at 112.
Table expected(const Case &c, const Form_Principal &w) {
  auto size = [&w](const char *name) {
    return w.findChild<QWidget *>(QLatin1String(name))->size();
  };
  auto wd = [&size](const char *name) { return size(name).width(); };
  auto ht = [&size](const char *name) { return size(name).height(); };
  auto at = [](const char *name, int k) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(k);
  };
  auto wdk = [&](const char *name, int k) { return w.findChild<QWidget *>(at(name, k))->width(); };
  auto htk = [&](const char *name, int k) { return w.findChild<QWidget *>(at(name, k))->height(); };

  const int W = c.width;
  const int H = c.height;
  Table t;
  auto row = [&t](const QString &name, int l, int tp, int wi, int he, bool vis = true) {
    t.insert(name, {QRect(l, tp, wi, he), vis});
  };

  // Title bar (the window kit).
  row("Shape_Contorno", 0, 0, W, H);
  row("Barra_ControlBox", 0, 0, W, 24);
  row("Fundo_Barra_ControlBox", 0, 0, W, 24);
  row("Botao_Fechar", W - 18, 5, 12, 13);

  // Player bar.
  row("Barra_Player", 1, 24, W - 2, 70);
  row("Fundo_Barra_Player", 0, 0, W - 2, 70);
  row("Barra_Botoes", 0, 0, 306, 70);
  row("Fundo_Barra_Botoes", 0, 0, W - 2, 70);
  row("Botao_Antes", 16, 24, 31, 22);
  row("Botao_Play", 53, 24, 37, 22);
  row("Botao_Pausa", 53, 24, 37, 22, false);
  row("Botao_Seguinte", 96, 24, 31, 22);
  // Centred in the player bar unless that starts inside the transport area.
  const int faixaL = 306 * 2 > (W - 2 - 557) ? 306 : down(W - 2 - 557);
  row("Barra_Faixa", faixaL, 7, 557, 55);
  row("Label_Faixa", 10, 8, 407, 13);
  row("Picture_Slide_Som", 180, 27, 110, 16);
  row("Slide_Som", 0, 5, 12, 5);
  row("Botao_Mudo", 160, 29, 14, 12);
  row("SliderBar", 68, 37, 420, 8);
  row("Slide", 0, 1, 5, 5);
  row("Image_Progresso", 0, 1, 0, 5);
  row("Tempo_Estimado", 10, 33, 60, 12);
  row("Label_Duracao", 487, 33, 60, 12);
  for (int k = 0; k <= 4; ++k) {
    row(at("Estrela", k), 484 + 13 * k, 8, 11, 11);
  }
  // Fit test: free = (W - 2) - 306 - 557 against 3 x 27 + the box's width before
  // this pass + 22.
  const bool fits = W - 2 - 306 - 557 >= 81 + (c.firstPass ? 174 : 175) + 22;
  row("Barra_Caixa_Pesquisar_Musica", W - 2 - 175 - 10, 22, 175, 26, fits);
  row("Text_Pesquisar_Musica", 8, 8, 139, 10);
  row(at("Icon_Visao", 2), W - 2 - 185 - 26 - 16, 24, 26, 22, fits);
  row(at("Icon_Visao", 1), W - 2 - 185 - 26 - 16 - 26, 24, 26, 22, fits);
  row(at("Icon_Visao", 0), W - 2 - 185 - 26 - 16 - 26 - 27, 24, 27, 22, fits);
  row("Image_Lupa", 175 - 17 - 4, 4, 17, 17);

  // Sidebar: the status bar's height is the designed 27 on the first pass.
  const int BL = H - 24 - 70 - (c.firstPass ? 27 : 29);
  row("Barra_Lateral", 1, 94, 217, BL);
  row("Linha_Vertical", 218, 94, 1, BL);
  row("Frame_Capa", 0, BL - 218 - 24, 217, 218, c.coverShown);
  row("Frame_Separadores", 0, 0, 217, c.coverShown ? BL - 218 - 24 : BL - 24);
  row("Pic_Capa_Album", 0, c.firstPass ? 36 : 18, 217, 200);
  row(at("Separador_Barra_Lateral", 3), 0, 0, 217, 18);
  row(at("Label_Topico_Barra_Lateral", 3), 0, down(18 - 13), 217, 13);
  row("Barra_Conexao", 0, BL - 24, 217, 24);
  row("Linha_Barra_Conexao", 0, 0, 217, 1);

  // The central column.
  const int CL = 219;
  const int CW = W - 220;
  const int U = c.updateBar ? 36 : 0;
  const int B = BL - 24 - U;
  const int FA = CW - (c.playlist ? 209 : 0);
  const bool browse =
      QLatin1String(c.view) == QLatin1String("1") || QLatin1String(c.view) == QLatin1String("2");

  row("Barra_Actualizar", CL, 94 + BL - 24 - 36, CW, 36, c.updateBar);
  row("Linha_Barra_Actualizar", 0, 0, CW, 1);
  row("Close_Barra_Actualizar", CW - 16 - 10, 10, 16, 16);
  const int versaoT = down(36 - ht("Label_Nova_Versao"));
  row("Label_Nova_Versao", versaoT, versaoT, wd("Label_Nova_Versao"), ht("Label_Nova_Versao"));
  row("Botao_Actualizar_Programa", versaoT + wd("Label_Nova_Versao") + 20, 5, 157, 26);
  row("Label_Actualizar_Programa", 0, 6, 157, 13);

  row("Frame_Album", CL, 94, FA, 322, false);
  row("Label_Album", 0, c.firstPass ? 0 + 121 + 20 : 20 + 216 + 20, FA, 13);
  row("Barra_Slider_Album", 10, 322 - (c.firstPass ? 23 : 18) - 10, FA - 20, 18);
  row("Fundo_Barra_Slider_Album_Esq", 0, 0, 20, 18);
  row("Fundo_Barra_Slider_Album_Dir", FA - 20 - 20, 0, 20, 18);
  row("Barra_Slider_Album_Center", 20, 0, FA - 20 - 40, 18);
  row("Fundo_Barra_Slider_Album_Center", 0, 0, FA - 60, 18);
  row("Slide_Album", 0, 1, 26, 16);
  row("Frame_Slide_Album", 10, 20, FA - 20, 216);
  row("Frame_Slide", 0, 0, 213, 216);
  row(at("Image_Album", 0), 0, 0, 213, 216);
  row("Linha_Frame_Album", 0, 320, FA, 2);
  row("Label_Nenhum_Album", down(FA - wd("Label_Nenhum_Album")),
      down(322 - ht("Label_Nenhum_Album")), wd("Label_Nenhum_Album"), ht("Label_Nenhum_Album"));
  row("Frame_Grelhas_Pesquisa", 0, 0, FA, 320, false);
  // A third of the pane, rounded to the nearest.
  const int terco = static_cast<int>(std::lround(FA / 3.0));
  row("Grelha_Artista", 0, 0, terco, 320);
  row("Grelha_Album", terco + 1, 0, terco, 320);
  row("Grelha_Genero", 2 * terco + 2, 0, FA - 2 * terco - 2, 320);

  row("Barra_Playlist", CL + FA, 94, 209, B);
  row("Grelha_Lista_Em_Reproducao", 1, 0, 208, B);
  row("Linha_Barra_Playlist", 0, 0, 1, B);
  row("Label_Carregar_Favoritos", down(209 - wd("Label_Carregar_Favoritos")),
      down(B - ht("Label_Carregar_Favoritos")), wd("Label_Carregar_Favoritos"),
      ht("Label_Carregar_Favoritos"), false);

  row("Frame_Wmp", 1, 94, W - 2, BL, false);
  row("Wmp", 0, 0, W - 2, BL);
  row("Close_Wmp", W - 44, 94, 34, 38, false);
  row("Barra_Mini_Player", down(W - 2 - 444), 94 + BL - 59 - 50, 444, 59, false);
  row("Picture_Slide_Som_Mini", 32, 16, 110, 11);
  row("Slide_Som_Mini", 0, 0, 11, 11);
  row("SliderBar_Mini", 12, 40, 420, 10);
  row("Slide_Mini", 0, 1, 8, 8);

  // Every grid waits hidden for its page (start-up opens the music page).
  row("Grelha_Musica", CL, browse ? 94 + 322 : 94, FA, browse ? B - 322 : B, false);
  row("Grelha_Filmes", CL, 94, FA, B, false);
  row("Grelha_Radio", CL, 94, CW, B, false);
  row("Grelha_Listas", CL, 94, CW, B, false);

  // The online tab strip: each tab 40 wider than its caption, touching the last.
  row("Barra_Drive", CL, 94, CW, 22, false);
  row(at("Botao_Barra_Drive", 0), CL, 94, 29, 22, false);
  row(at("Botao_Barra_Drive", 1), CL + 29, 94, 30, 22, false);
  row(at("Botao_Barra_Drive", 2), CL, 94, 30, 22, false);
  for (int first : {3, 7}) {
    int left = CL + 30;
    for (int i = first; i <= (first == 3 ? 6 : 14); ++i) {
      const int tw = wdk("Label_Barra_Drive", i) + 40;
      row(at("Botao_Barra_Drive", i), left, 94, tw, 22, false);
      row(at("Label_Barra_Drive", i), left + 20, down(22 - htk("Label_Barra_Drive", i)) + 94,
          wdk("Label_Barra_Drive", i), htk("Label_Barra_Drive", i), false);
      left += tw;
    }
  }

  // The online pages under the strip, down to the update or action bar.
  const int OH = B - 22;
  row("Frame_My_Drive", CL, 116, CW, OH, false);
  row(at("Shape_Sky", 0), 0, 0, CW, 280);
  row(at("Shape_Sky", 1), 0, 0, CW, 280);
  row("Frame_Home", CW >= 924 ? down(CW - 924) : 0, 0, 924, 793);
  for (int i = 0; i < 3; ++i) {
    row(at("Picture_Tabela", i), 30 + 298 * i, 376, 268, 304);
    row(at("Label_Plano", i), 10, 16, wdk("Label_Plano", i), htk("Label_Plano", i));
    row(at("Label_Preco", i), down(268 - wdk("Label_Preco", i)), 88, wdk("Label_Preco", i),
        htk("Label_Preco", i));
    row(at("Label_Mensalidade", i), down(268 - wdk("Label_Mensalidade", i)), 165,
        wdk("Label_Mensalidade", i), htk("Label_Mensalidade", i));
  }
  row(at("Label_Texto", 3), down(924 - wdk("Label_Texto", 3)), 312, wdk("Label_Texto", 3),
      htk("Label_Texto", 3));
  for (const char *g :
       {"Grelha_Contactos", "Grelha_Eventos", "Grelha_Mensagens", "Grelha_Ficheiros",
        "Grelha_Recentes", "Grelha_Favoritos", "Grelha_Comunidade", "Grelha_Amigos", "Frame_Perfil",
        "Grelha_Loja", "Grelha_Minha_Musica"}) {
    row(g, CL, 116, CW, OH, false);
  }

  row("Frame_Music_Link", CL, 116, CW, OH, false);
  row("Fundo_Frame_Music_Link", 0, 0, CW, OH, false);
  const int caixaT = down(OH - 52);
  row("Frame_Caixa_Pesquisa", down(CW - 452), caixaT, 452, 52);
  const int t5 = caixaT - htk("Label_Texto", 5) - 20;
  row(at("Label_Texto", 5), down(CW - wdk("Label_Texto", 5)), t5, wdk("Label_Texto", 5),
      htk("Label_Texto", 5));
  row(at("Label_Texto", 4), down(CW - wdk("Label_Texto", 4)), t5 - htk("Label_Texto", 4) - 5,
      wdk("Label_Texto", 4), htk("Label_Texto", 4));
  row("Botao_Pesquisar", 406, 6, 40, 40);
  row("Text_Pesquisar", 15, 16, 376, 19);

  // The status bar at the bottom, 29 high.
  row("Barra_Informacoes", 1, H - 29, W - 2, 29);
  row("Fundo_Barra_Informacoes", 0, 0, W - 2, 29);
  // The horizontal adjustment runs before the vertical one: on the first pass it
  // centres in the status bar's designed height.
  const int barra = c.firstPass ? 27 : 29;
  row("Label_Contador", 0, down(barra - 13), W - 2, 13);
  const int iconL[] = {10, 50, 89, 128, W - 2 - 39 - 10 - 40, W - 2 - 39 - 10};
  const int iconW[] = {40, 39, 39, 39, 40, 39};
  for (int k = 0; k < 6; ++k) {
    row(at("Icon_Barra_Informacoes", k), iconL[k], 4, iconW[k], 20);
  }
  row("Botao_Legendas", 128 + 39 + 10, 4, 140, 20);
  row("Icon_Legendas", 4, 3, 15, 14);
  row("Label_Legendas", 24, down(20 - 13), 140, 13);
  // Hidden in the window definition; the messages code shows it.
  row("Botao_Mensagens", iconL[4] - 40 - 10, down(barra - 20), 40, 20, false);
  row("Icon_Mensagens", 4, 4, 15, 12);
  row("Label_Mensagens", 23, down(20 - ht("Label_Mensagens")), 40, ht("Label_Mensagens"));
  row("Botao_Redimensionar", W - 2 - 10, 29 - 10, 10, 10);
  row("Frame_Evento", W - 1 - 250, H - 29 - 81, 250, 81, false);
  row("Shape_Evento", 0, 0, 250, 200);

  // The action bar on the sidebar's bottom line.
  row("Barra_Botoes_Musica", CL, 94 + BL - 24, CW, 24);
  row("Linha_Barra_Botoes_Musica", 0, 0, CW, 1);

  // The App library page, from the body's top to the update or action bar.
  row("Frame_Programas", CL, 94, CW, B, false);
  row("Barra_Top_Frame_Programas", 0, 0, CW, 22);
  row(at("Separador_Frame_Programas", 0), 0, 0, 30, 22);
  int tab = 30;
  for (int k = 1; k <= 3; ++k) {
    const int lw = wdk("Label_Frame_Programas", k);
    row(at("Separador_Frame_Programas", k), tab, 0, lw + 40, 22, k == 1);
    row(at("Label_Frame_Programas", k), tab + 20, down(22 - htk("Label_Frame_Programas", k)), lw,
        htk("Label_Frame_Programas", k), k == 1);
    tab += lw + 40;
  }
  const int h0 = htk("Label_Titulo_Frame_Programas", 0);
  const int h1 = htk("Label_Titulo_Frame_Programas", 1);
  row("Frame_Programas_Home", CW >= 880 ? down(CW - 880) : 0, B >= 257 ? down(B - 257) : 22, 880,
      257);
  row(at("Label_Titulo_Frame_Programas", 0), down(880 - wdk("Label_Titulo_Frame_Programas", 0)), 0,
      wdk("Label_Titulo_Frame_Programas", 0), h0);
  row(at("Label_Titulo_Frame_Programas", 1), down(880 - wdk("Label_Titulo_Frame_Programas", 1)),
      h0 + 5, wdk("Label_Titulo_Frame_Programas", 1), h1);
  const int iconsT = h0 + 5 + h1 + 30;
  for (int k = 0; k < 5; ++k) {
    row(at("Icon_Pasta_Categoria", k), 40 + 168 * k, iconsT, 128, 103);
  }
  row(at("Label_Titulo_Frame_Programas", 2), 0, iconsT + 103 + 10, 880, 13);
  row("Frame_Lista", 0, 22, CW, B - 22, false);
  for (int i = 0; i <= 20; ++i) {
    const int top = i == 0 ? 42 : 41;
    row(at("Pic_Linha", i), 0, 43 * i, CW, 43, false);
    row(at("Botao_Mais_Informacoes", i), 48, top, 144, 25, false);
    row(at("Botao_Remover_Transferencia", i), CW - 96 - 8, top, 96, 25, false);
    row(at("Botao_Executar_Programa", i), CW - 96 - 8 - 96 - 8, top, 96, 25, false);
    row(at("Progresso", i), CW - 96 - 8, top, 96, 25, false);
    row(at("Label_Mais_Informacoes", i), 0, 6, 144, 13);
    row(at("Label_Remover_Transferencia", i), 0, 6, 96, 13);
    row(at("Label_Executar_Programa", i), 0, 6, 96, 13);
  }

  // The details panel.
  const int PH = B - 22;
  row("Frame_Informacoes", 0, 22, CW, PH, false);
  row("Image_Logo", 40, 40, 64, 64);
  const int n0w = wdk("Label_Frame_Informacoes", 0);
  const int n0h = htk("Label_Frame_Informacoes", 0);
  row(at("Label_Frame_Informacoes", 0), 119, 50, n0w, n0h);
  row(at("Label_Frame_Informacoes", 1), 119, 50 + n0h + 3, wdk("Label_Frame_Informacoes", 1),
      htk("Label_Frame_Informacoes", 1));
  row(at("Label_Frame_Informacoes", 5), 119 + n0w + 5, 55, wdk("Label_Frame_Informacoes", 5),
      htk("Label_Frame_Informacoes", 5));
  row("Frame_Avaliacao", CW - 180, 40, 160, 67);
  row(at("Label_Frame_Informacoes", 2), 0, 40, 160, 13);
  row("Shape_Transferir", 20, 112, CW - 40, 39);
  const int f3T = down(39 - htk("Label_Frame_Informacoes", 3)) + 112;
  row(at("Label_Frame_Informacoes", 3), f3T - 112 + 20, f3T, wdk("Label_Frame_Informacoes", 3),
      htk("Label_Frame_Informacoes", 3));
  row(at("Botao_Frame_Informacoes", 0), CW - 40 + 20 - 91 - 5, 117, 91, 29);
  row("ProgressBar1", CW - 116, 117, 91, 29, false);
  row(at("Label_Botao_Frame_Informacoes", 0), 0, 8, 91, 13);
  row("Shape_Foto", CW - 20 - 209, 240, 209, 128);
  row("Image_Tela", CW - 20 - 209 + 2, 242, 205, 124);
  row(at("Label_Frame_Informacoes", 4), 20, 240 + 89 + 10, wdk("Label_Frame_Informacoes", 4),
      htk("Label_Frame_Informacoes", 4));
  const int estadoT = PH - 39 - 20;
  row("Shape_Estado", 20, estadoT, CW - 40, 39);
  row(at("Botao_Frame_Informacoes", 2), CW - 116, estadoT + 5, 91, 29);
  row(at("Botao_Frame_Informacoes", 1), CW - 116 - 91 - 8, estadoT + 5, 91, 29);
  row(at("Label_Botao_Frame_Informacoes", 1), 0, 8, 91, 13);
  row(at("Label_Botao_Frame_Informacoes", 2), 0, 8, 91, 13);
  row("Image_Download", 30, estadoT + 11, 16, 16);
  row(at("Label_Frame_Informacoes", 6), 51, down(39 - htk("Label_Frame_Informacoes", 6)) + estadoT,
      wdk("Label_Frame_Informacoes", 6), htk("Label_Frame_Informacoes", 6));
  return t;
}

QString differences(const Table &want, const Table &got) {
  QString out;
  QTextStream s(&out);
  auto text = [](const Row &r) {
    return QStringLiteral("%1 %2 %3 %4 %5")
        .arg(r.rect.x())
        .arg(r.rect.y())
        .arg(r.rect.width())
        .arg(r.rect.height())
        .arg(r.visible ? "shown" : "hidden");
  };
  for (auto it = want.cbegin(); it != want.cend(); ++it) {
    const auto g = got.constFind(it.key());
    if (g == got.cend()) {
      s << it.key() << ": missing\n";
    } else if (!(*g == *it)) {
      s << it.key() << ": want " << text(*it) << ", got " << text(*g) << "\n";
    }
  }
  return out;
}
