#include "platform/player/LoadAndSeek.h"

#include <utility>

LoadAndSeek::LoadAndSeek(bool silent, Engine engine)
    : silent_(silent), engine_(std::move(engine)) {}

LoadAndSeek::Stage LoadAndSeek::stage() const {
  switch (load_) {
  case Load::NotLoaded:
    return Stage::NotLoaded;
  case Load::FileOpened:
    return Stage::FileOpened;
  case Load::Loaded:
    return Stage::Loaded;
  default:
    return Stage::Loading;
  }
}

bool LoadAndSeek::ofItsOwn(std::int64_t id) const {
  return ownCount_ > 0 && id >= ownFirst_ && id < ownFirst_ + ownCount_;
}

bool LoadAndSeek::toCheck() const {
  return load_ == Load::Started && started_ == entry_ && ofItsOwn(entry_);
}

bool LoadAndSeek::moreOfItsOwn() const {
  return known() && ofItsOwn(entry_) && ofItsOwn(entry_ + 1);
}

// Before the item counts as loaded, the place it is to play from; once loaded,
// a seek's target while the engine may still get there, else the engine's place.
double LoadAndSeek::position(double engine) const {
  if (load_ != Load::Loaded) {
    return placeWhileLoading();
  }
  return seeking() ? target_ : engine;
}

bool LoadAndSeek::seeking() const {
  return course_ == Course::Sent || course_ == Course::Taken || course_ == Course::Begun ||
         course_ == Course::Landed || course_ == Course::Overdue;
}

double LoadAndSeek::placeWhileLoading() const {
  if (wanted_) {
    return *wanted_;
  }
  return course_ != Course::None ? target_ : loadStart_;
}

void LoadAndSeek::seek(double seconds) {
  wanted_ = seconds;
  sendWanted();
}

void LoadAndSeek::toStart() {
  seek(0);
}

// The one place that decides whether a place wanted goes to the engine now.
void LoadAndSeek::sendWanted() {
  if (!wanted_) {
    return;
  }
  switch (stage()) {
  case Stage::NotLoaded:
  case Stage::Loading:
    return; // the next load starts there, or the engine takes it once it has the file open
  case Stage::FileOpened:
    if (silent_) {
      return; // waits until it knows whether the item has pictures
    }
    break;
  case Stage::Loaded:
    if (silent_ && !pictures_) {
      wanted_.reset(); // nothing to show: it need not follow
      return;
    }
    break;
  }
  const double to = *wanted_;
  wanted_.reset();
  if (headedTo(to)) {
    return;
  }
  ++serial_;
  course_ = Course::Sent;
  target_ = to;
  engine_.seek(to, serial_);
}

// The engine is on its way there without another seek.
bool LoadAndSeek::headedTo(double seconds) const {
  if (course_ == Course::Sent || course_ == Course::Taken || course_ == Course::Begun) {
    return target_ == seconds;
  }
  return load_ != Load::Loaded && course_ == Course::None && loadStart_ == seconds;
}

double LoadAndSeek::loadStarts() {
  loadStart_ = wanted_.value_or(0);
  wanted_.reset();
  ownCount_ = 0;
  loadsAgain(Load::AwaitingAnswer);
  return loadStart_;
}

// A new load of the item, or of another entry of the engine's own playlist.
void LoadAndSeek::loadsAgain(Load load) {
  course_ = Course::None;
  ++serial_;
  load_ = load;
  entry_ = 0;
}

void LoadAndSeek::answered(std::optional<std::int64_t> entry) {
  if (load_ != Load::AwaitingAnswer) {
    return;
  }
  load_ = entry ? Load::Started : Load::AwaitingStart;
  entry_ = entry.value_or(0);
}

// An entry of the engine's own playlist loads from its beginning: the place
// wanted (kept when the entry before it ended) is sought once it is open.
bool LoadAndSeek::started(std::int64_t id) {
  started_ = id;
  if (load_ == Load::AwaitingStart) {
    load_ = Load::Started;
    entry_ = id;
    return false;
  }
  if (load_ != Load::AwaitingItsNext || !ofItsOwn(id)) {
    return false;
  }
  loadStart_ = 0;
  loadsAgain(Load::Started);
  entry_ = id;
  return true;
}

void LoadAndSeek::replacedBy(std::int64_t first, int count) {
  ownFirst_ = first;
  ownCount_ = count;
  nextOfItsOwn();
}

// From a loaded entry the next one starts at its beginning; from one still
// loading, at the place wanted for it.
void LoadAndSeek::nextOfItsOwn() {
  if (load_ == Load::Loaded) {
    wanted_.reset();
    loadStart_ = 0;
  } else {
    wanted_ = placeWhileLoading();
  }
  loadsAgain(Load::AwaitingItsNext);
}

// Only the item's own file: one started before it may open after it was replaced.
void LoadAndSeek::fileOpened() {
  if (load_ != Load::Started || started_ != entry_) {
    return;
  }
  load_ = Load::FileOpened;
  engine_.askItem(entry_);
  sendWanted();
}

// A silent player with pictures follows the place wanted while the item loaded
// (an audible one has sent it already). Until the engine tells where it is, the
// position reads as that place, or as where the load started.
void LoadAndSeek::loaded(bool pictures, bool restartSeen) {
  load_ = Load::Loaded;
  pictures_ = pictures;
  sendWanted();
  if (course_ == Course::None && loadStart_ > 0) {
    course_ = restartSeen ? Course::Landed : Course::Begun;
    target_ = loadStart_;
  }
  if (course_ == Course::Landed || course_ == Course::Overdue || course_ == Course::NotCarriedOut) {
    engine_.askPlace(serial_);
  }
}

void LoadAndSeek::unload() {
  if (load_ == Load::Loaded) {
    wanted_.reset();
  } else {
    wanted_ = placeWhileLoading();
  }
  loadStart_ = 0;
  course_ = Course::None;
  load_ = Load::NotLoaded;
  entry_ = 0;
  ownCount_ = 0;
}

void LoadAndSeek::forget() {
  unload();
  wanted_.reset();
}

// Only the answer to the last seek counts; a refused seek has no restart to
// wait for.
void LoadAndSeek::taken(std::uint64_t serial, bool ok) {
  if (serial != serial_ || course_ != Course::Sent) {
    return;
  }
  if (ok) {
    course_ = Course::Taken;
    return;
  }
  course_ = Course::Landed;
  if (loaded()) {
    engine_.askPlace(serial_);
  }
}

// A seek the engine begins late, even after it seemed not carried out, is
// followed again.
void LoadAndSeek::begun() {
  if (course_ == Course::Taken || course_ == Course::Overdue || course_ == Course::NotCarriedOut) {
    course_ = Course::Begun;
  }
}

// A restart before the last seek was begun is from before it.
void LoadAndSeek::restarted() {
  if (course_ == Course::Begun) {
    course_ = Course::Landed;
  }
  if (loaded() && course_ == Course::Landed) {
    engine_.askPlace(serial_);
  }
}

void LoadAndSeek::notBegunInTime(std::uint64_t serial) {
  if (serial != serial_ || course_ != Course::Taken) {
    return;
  }
  course_ = Course::Overdue;
  if (loaded()) {
    engine_.askPlace(serial_);
  }
}

bool LoadAndSeek::placeAnswered(std::uint64_t serial) {
  if (!loaded() || serial != serial_) {
    return false;
  }
  switch (course_) {
  case Course::Landed:
    course_ = Course::None;
    return true;
  case Course::Overdue:
    course_ = Course::NotCarriedOut;
    return true;
  case Course::None:
  case Course::NotCarriedOut:
    return true;
  default:
    return false; // the engine may still get to the target
  }
}
