#pragma once

// Key codes of the forms runtime, as the windows compare them in their KeyDown handlers.
namespace Keys {

enum : int {
  Back = 8,
  Tab = 9,
  Return = 13,
  Shift = 16,
  Control = 17,
  Escape = 27,
  Space = 32,
  PageUp = 33,
  PageDown = 34,
  End = 35,
  Home = 36,
  Left = 37,
  Up = 38,
  Right = 39,
  Down = 40,
  Insert = 45,
  Delete = 46,
  F1 = 112,
};

// The runtime's code of a Qt key (letters and digits keep their ASCII codes).
int fromQt(int qtKey);

} // namespace Keys
