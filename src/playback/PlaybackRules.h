#pragma once

#include <QString>

#include <optional>

// The arithmetic and the small rules of the transport, apart from the windows.
namespace PlaybackRules {

// One seek bar, in its container's pixels: the track image and the knob.
struct SeekBar {
  int trackLeft = 0;
  int trackWidth = 0;
  int knobWidth = 0;
};

// The knob's Left for a fraction of the media (the position timer's placing):
// track Left + 3 + Int((track Width - 5 - knob Width) x ratio). The fraction is
// held to 0..1, so a media longer than its stated duration keeps the knob on
// its track.
int knobLeftFor(const SeekBar &bar, double ratio);
// The lowest and highest Left a drag gives the knob.
int lowestDragLeft(const SeekBar &bar);
int highestDragLeft(const SeekBar &bar);
// A knob's Left held between the two.
int clampToDrag(const SeekBar &bar, int left);
// The fraction a knob's Left stands for: (Left - track Left - 3) /
// (track Width - 10 - knob Width); 0 when the track leaves no room.
double seekRatio(const SeekBar &bar, int knobLeft);

// The nearest whole number, a half to the even one (VB's CInt and Round).
double roundHalfEven(double x);
// The number a text begins with (blanks, a sign, digits, a fraction), 0 when it
// begins with none (VB's Val).
double leadingNumber(const QString &text);
// A number as a 16-bit or 32-bit whole number, nothing when it does not fit.
std::optional<int> toInt16(double x);
std::optional<int> toInt32(double x);
// A mouse X as a 16-bit whole number, 0 when it does not fit.
int mouseX(double x);
// Whole seconds (Int: rounded down) that fit in 16 bits; nothing otherwise.
std::optional<int> wholeSeconds16(double seconds);

// The shuffle pick from one uniform number r in [0, 1): r x (a - b) + b to the
// nearest whole number, a half to the even one.
int shufflePick(int a, int b, double r);

// An item counts as an advertisement when it carries an advert type other than
// "none" (in any letter case); an item without one is no advertisement.
bool isAdvert(const QString &adType);

// The address ends with a video extension (".avi", ".wmv", ".mpg", ".asf",
// ".mov", "mpeg"), in any letter case.
bool hasVideoExtension(const QString &address);

// The radio provider's web-player address of a station on the radio host.
QString radioAddress(const QString &host, const QString &stationId);

// The playing volume of a knob position: held to 0..100.
int volumeOf(double knobLeft);

} // namespace PlaybackRules
