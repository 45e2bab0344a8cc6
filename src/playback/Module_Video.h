#pragma once

#include <QString>

// Helpers of the playback windows.
namespace Module_Video {

// The elapsed-time text of a number of seconds: "mm:ss", "h:mm:ss" from an
// hour, and "1 day, " or "N days, " in front from a day. The seconds are taken
// to the nearest whole number, a half to the even one.
QString Formatar_Tempo(double Segundos);

} // namespace Module_Video
