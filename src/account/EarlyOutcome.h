#pragma once

#include "online/Outcome.h"

#include <optional>

namespace Account {

// A reader's own outcomes for a request that ends before its answer is read.
template <typename Outcome> struct EarlyOutcomes {
  Outcome failed;    // the request failed
  Outcome firstWord; // the page's first word
  Outcome refused;   // refused by the service answer check
};

// The reader's outcome of a request that ended before its answer is read; none for an
// accepted answer, which the reader reads on.
template <typename Outcome>
std::optional<Outcome> earlyOutcome(const Module_Online::Resultado &result,
                                    const EarlyOutcomes<Outcome> &outcomes) {
  switch (Online::outcomeOf(result)) {
  case Online::Outcome::Accepted:
    return std::nullopt;
  case Online::Outcome::Failed:
    return outcomes.failed;
  case Online::Outcome::FirstWord:
    return outcomes.firstWord;
  default: // refused by the service answer check
    return outcomes.refused;
  }
}

} // namespace Account
