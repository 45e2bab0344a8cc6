#pragma once

#include <QString>

class Form;
class QWidget;

// Helpers of the playback windows.
namespace Module_Video {

// The elapsed-time text of a number of seconds: "mm:ss", "h:mm:ss" from an
// hour, and "1 day, " or "N days, " in front from a day. The seconds are taken
// to the nearest whole number, a half to the even one.
QString Formatar_Tempo(double Segundos);

// Keeps the window above every other window (Sempre) or lets others cover it
// again; it neither moves nor resizes, and a shown window stays shown. Answers 1
// when the window took the state, 0 without a window.
long Janela_Sempre_no_Topo(QWidget *hWnd, bool Sempre);
// Janela_Sempre_no_Topo on a form.
void Formulario_Sempre_no_Topo(Form *Formulario, bool Sempre);

} // namespace Module_Video
