/*
 * Pure functions of their arguments: they place seek and volume knobs, turn doubles into whole
 * numbers, and test or build addresses. For a seek bar, knobLeftFor turns a fraction into a Left,
 * while clampToDrag followed by seekRatio goes the other way for a drag. toInt16, toInt32 and
 * wholeSeconds16 share one check, which gives nothing for NaN, infinity or a value out of range.
 */
#include "playback/PlaybackRules.h"

#include <QUrl>

#include <algorithm>
#include <cmath>

namespace PlaybackRules {

int knobLeftFor(const SeekBar &bar, double ratio) {
  const double r = std::isfinite(ratio) ? std::clamp(ratio, 0.0, 1.0) : 0.0;
  // In single precision, as the timer computes it.
  const float span = static_cast<float>(bar.trackWidth - 5 - bar.knobWidth);
  // Track 400 and knob 12 give a span of 383, so ratio 0.5 makes 191.5, floored to 191, and a Left
  // of track Left + 194.
  const int offset = static_cast<int>(std::floor(span * static_cast<float>(r)));
  return bar.trackLeft + 3 + std::max(0, offset);
}

int lowestDragLeft(const SeekBar &bar) {
  return bar.trackLeft + 3;
}

int highestDragLeft(const SeekBar &bar) {
  // With track Left 0, width 400 and knob 12 this is 381, which seekRatio turns into 378 / 378 =
  // 1, so a full drag reaches exactly the end.
  return bar.trackLeft + bar.trackWidth - 7 - bar.knobWidth;
}

int clampToDrag(const SeekBar &bar, int left) {
  // The lowest Left is applied last and wins on a track too short for the knob.
  return std::max(lowestDragLeft(bar), std::min(left, highestDragLeft(bar)));
}

double seekRatio(const SeekBar &bar, int knobLeft) {
  const float room = static_cast<float>(bar.trackWidth - 10 - bar.knobWidth);
  if (room == 0.0f) {
    return 0.0;
  }
  return static_cast<double>(static_cast<float>(knobLeft - bar.trackLeft - 3) / room);
}

double roundHalfEven(double x) {
  return std::nearbyint(x); // the default rounding mode: to nearest, ties to even
}

double leadingNumber(const QString &text) {
  qsizetype i = 0;
  const qsizetype n = text.size();
  while (i < n && (text[i] == ' ' || text[i] == '\t')) {
    ++i;
  }
  QString digits;
  if (i < n && (text[i] == '-' || text[i] == '+')) {
    digits += text[i++];
  }
  bool any = false;
  // isDigit also accepts digits of other scripts, hence the limit to ASCII.
  while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
    digits += text[i++];
    any = true;
  }
  if (i < n && text[i] == '.') {
    digits += text[i++];
    while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
      digits += text[i++];
      any = true;
    }
  }
  if (!any) {
    return 0;
  }
  bool ok = false;
  const double v = digits.toDouble(&ok);
  return ok ? v : 0;
}

namespace {

std::optional<int> fitting(double x, double low, double high) {
  if (!std::isfinite(x)) {
    return std::nullopt;
  }
  const double r = roundHalfEven(x);
  // Tested after rounding: for 16 bits 32767.4 passes as 32767, while 32767.5 goes to 32768 and
  // gives nothing.
  if (r < low || r > high) {
    return std::nullopt;
  }
  return static_cast<int>(r);
}

} // namespace

std::optional<int> toInt16(double x) {
  return fitting(x, -32768.0, 32767.0);
}

std::optional<int> toInt32(double x) {
  return fitting(x, -2147483648.0, 2147483647.0);
}

int mouseX(double x) {
  return toInt16(x).value_or(0);
}

std::optional<int> wholeSeconds16(double seconds) {
  if (!std::isfinite(seconds)) {
    return std::nullopt;
  }
  return fitting(std::floor(seconds), -32768.0, 32767.0);
}

int shufflePick(int a, int b, double r) {
  // With a 5 and b 1, r 0.9 gives 4.6 and picks 5; the two ends each get half the share of a
  // number between them.
  return static_cast<int>(roundHalfEven(r * double(a - b) + double(b)));
}

bool isAdvert(const QString &adType) {
  return !adType.isEmpty() && adType.toLower() != QLatin1String("none");
}

bool hasVideoExtension(const QString &address) {
  static const QString extensions[] = {".avi", ".wmv", ".mpg", ".asf", ".mov", "mpeg"};
  const QString end = address.right(4);
  return std::any_of(std::begin(extensions), std::end(extensions),
                     [&](const QString &e) { return end.compare(e, Qt::CaseInsensitive) == 0; });
}

QString radioAddress(const QString &host, const QString &stationId) {
  QString base = host;
  while (base.endsWith('/')) {
    base.chop(1);
  }
  return base + QStringLiteral("/player/launch.asp?refer=web&id=") +
         QString::fromLatin1(QUrl::toPercentEncoding(stationId));
}

int volumeOf(double knobLeft) {
  if (!std::isfinite(knobLeft)) {
    return 0;
  }
  // Clamped while still a double, so a huge position cannot overflow the cast.
  return static_cast<int>(std::clamp(roundHalfEven(knobLeft), 0.0, 100.0));
}

} // namespace PlaybackRules
