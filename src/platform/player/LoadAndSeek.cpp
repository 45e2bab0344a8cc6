#include "platform/player/LoadAndSeek.h"

#include <utility>

LoadAndSeek::LoadAndSeek(bool silent, Engine engine)
    : silent_(silent), engine_(std::move(engine)) {}

// Before the item counts as loaded, the place it is to play from; once loaded,
// a seek's target while the engine may still get there, else the engine's place.
double LoadAndSeek::position(double engine) const {
  if (stage_ != Stage::Loaded) {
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
  switch (stage_) {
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
  return stage_ != Stage::Loaded && course_ == Course::None && loadStart_ == seconds;
}

double LoadAndSeek::loadStarts() {
  loadStart_ = wanted_.value_or(0);
  wanted_.reset();
  course_ = Course::None;
  ++serial_;
  stage_ = Stage::Loading;
  return loadStart_;
}

// The entry's load starts at its beginning: the place wanted is sought once it is open.
void LoadAndSeek::engineEntryStarts() {
  wanted_ = placeWhileLoading();
  loadStart_ = 0;
  course_ = Course::None;
  ++serial_;
  stage_ = Stage::Loading;
}

// From a loaded entry the next one starts at its beginning; from one still
// loading, at the place wanted for it.
void LoadAndSeek::backToLoading() {
  if (stage_ == Stage::Loaded) {
    wanted_.reset();
    loadStart_ = 0;
  } else {
    wanted_ = placeWhileLoading();
  }
  course_ = Course::None;
  ++serial_;
  stage_ = Stage::Loading;
}

void LoadAndSeek::fileOpened() {
  stage_ = Stage::FileOpened;
  sendWanted();
}

// A silent player with pictures follows the place wanted while the item loaded
// (an audible one has sent it already). Until the engine tells where it is, the
// position reads as that place, or as where the load started.
void LoadAndSeek::loaded(bool pictures, bool restartSeen) {
  stage_ = Stage::Loaded;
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
  if (stage_ == Stage::Loaded) {
    wanted_.reset();
  } else {
    wanted_ = placeWhileLoading();
  }
  loadStart_ = 0;
  course_ = Course::None;
  stage_ = Stage::NotLoaded;
}

void LoadAndSeek::forget() {
  wanted_.reset();
  loadStart_ = 0;
  course_ = Course::None;
  stage_ = Stage::NotLoaded;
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
  if (stage_ == Stage::Loaded) {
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
  if (stage_ == Stage::Loaded && course_ == Course::Landed) {
    engine_.askPlace(serial_);
  }
}

void LoadAndSeek::notBegunInTime(std::uint64_t serial) {
  if (serial != serial_ || course_ != Course::Taken) {
    return;
  }
  course_ = Course::Overdue;
  if (stage_ == Stage::Loaded) {
    engine_.askPlace(serial_);
  }
}

bool LoadAndSeek::placeAnswered(std::uint64_t serial) {
  if (stage_ != Stage::Loaded || serial != serial_) {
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
