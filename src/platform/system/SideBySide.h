#pragma once

#include <cstddef>
#include <functional>

// How many parts work worth splitting is done in: one per processor the process may
// use, at most four.
std::size_t sideBySideParts();

// Runs part(0) … part(parts - 1): part 0 on the calling thread, the others on threads
// of their own, or here in turn when no thread can be had. Every part has ended when
// it returns; when parts failed, the first failure is thrown then.
void runSideBySide(std::size_t parts, const std::function<void(std::size_t)> &part);
