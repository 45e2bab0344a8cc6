#pragma once

class QWidget;

namespace Module_Cantos_Arredondados {

// Gives the window a rounded region at its current size: all four corners cut by
// an ellipse 7 pixels wide and high.
void Arredondar_Cantos(QWidget *Janela);

} // namespace Module_Cantos_Arredondados
