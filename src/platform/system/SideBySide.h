#pragma once

#include <cstddef>
#include <functional>

// How many parts work worth splitting is done in: one per processor the process may
// use, at most four.
std::size_t sideBySideParts();

// Runs part(0) … part(parts - 1) side by side on Qt's shared thread pool, the calling
// thread taking its share. Every part has ended when it returns; when parts failed,
// the first failure is thrown then.
void runSideBySide(std::size_t parts, const std::function<void(std::size_t)> &part);
