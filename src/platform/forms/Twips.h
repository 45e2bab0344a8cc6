#pragma once

// Twips per screen pixel (1440 twips make an inch): 15 at 96 dots per inch.
namespace Twips {

int perPixelX();
int perPixelY();

} // namespace Twips
