#pragma once

class QRegion;
class QWidget;

namespace Module_Cantos_Arredondados {

// Gives the window a rounded region at its current size: all four corners cut by
// an ellipse 7 pixels wide and high.
void Arredondar_Cantos(QWidget *Janela);

// A rectangle of width x height pixels whose four corners are cut by an ellipse
// diameter pixels wide and high (a pixel stays when its centre is inside).
QRegion roundedRegion(int width, int height, int diameter);

} // namespace Module_Cantos_Arredondados
