#pragma once

#include <array>

// The internet-radio stations offered on the radio page: the provider's station
// id and the genre name it is shown by, in row order.
struct RadioStation {
  const char *id;
  const char *genre;
};

extern const std::array<RadioStation, 46> RadioStations;
