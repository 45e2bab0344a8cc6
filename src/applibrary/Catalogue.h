#pragma once

#include "applibrary/ProgramRecord.h"

#include <QString>

#include <functional>
#include <optional>

// The catalogue of the App library: its categories, the request for the programs
// of one category and the reading of the answer into list rows.
namespace Catalogue {

// The list has this many row slots; records past them are not shown.
constexpr int RowSlots = 21;

struct Category {
  QString captionKey; // key of its caption in [Main]
  QString word;       // the category word sent to the service
};
// The category of a home-pane icon (0 to 4); nothing for any other index.
std::optional<Category> category(int icon);

// Receives each filled row with its slot, in document order.
using RowSink = std::function<void(int slot, const CatalogueRow &row)>;

// Reads an answer of the catalogue page: each "/meusprogramas/resultado" record
// up to the last slot, with its pictures loaded from the service and the
// installed test applied. Pending window events run before each record. False
// when the text is not well-formed XML (no row then).
bool readAnswer(const QString &answer, const RowSink &sink);

enum class Outcome {
  Failed,     // the request failed; its failure message has been shown
  NoPrograms, // the answer "NaoExiste": the no-result label is shown
  Refused,    // a refused answer: the list stays empty, no label
  Filled,     // the answer was read (maybe no rows: a list without records, or not XML)
  Busy        // a list is being filled already: this choice is ignored
};

// Sends the request for one category (its word percent-encoded) and reads the
// answer into rows.
Outcome load(const QString &word, const RowSink &sink);

// A list is being filled (load has not returned yet).
bool busy();

} // namespace Catalogue
