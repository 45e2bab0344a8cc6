#pragma once

#include <cstdint>
#include <functional>
#include <optional>

// One player's item: how far its load has got, and the life of a seek on it.
// It decides when a place asked for goes to the engine and which position the
// player reports. The player hands it the engine's events and carries out what
// it asks of the engine; it keeps no time of its own.
//
// A seek's life: wanted while the engine cannot take it yet; the place the next
// load starts at (its start=); sent; taken (answered); begun; landed (the engine
// plays on from it, or refused it), then settled once the engine has said where
// it is. A seek taken and not begun in time whose engine then tells where it plays
// (it tells that after it has begun any seek it will begin) was not carried out:
// the engine plays on from where it was.
class LoadAndSeek {
public:
  enum class Stage {
    NotLoaded,  // nothing of the item in the engine
    Loading,    // the engine has been given it (a loadfile, or an entry of its own playlist)
    FileOpened, // the engine has opened it; the item's values are on their way
    Loaded,     // the item counts as loaded: it plays, pauses or rests
  };
  // A seek given to the engine.
  enum class Course {
    None,          // none, or settled: the position is the engine's
    Sent,          // not answered yet
    Taken,         // answered; the engine has not begun it yet
    Begun,         // the restart that ends it follows
    Landed,        // the engine plays on from it, or refused it: its place is asked
    Overdue,       // taken and not begun in time: its place is asked
    NotCarriedOut, // and told first: the engine plays on from where it was
  };
  // What it asks of the engine; each answer comes back with the serial.
  struct Engine {
    std::function<void(double seconds, std::uint64_t serial)> seek; // an absolute seek
    std::function<void(std::uint64_t serial)> askPlace;             // where it plays now
  };

  // A silent player shows pictures only: it follows a seek when its item has some.
  LoadAndSeek(bool silent, Engine engine);

  Stage stage() const { return stage_; }
  bool loaded() const { return stage_ == Stage::Loaded; }
  // Where the last seek given to the engine is in its life.
  Course course() const { return course_; }
  // One more at every seek sent and every new load.
  std::uint64_t serial() const { return serial_; }
  // The position to report; engine is the engine's own place as the player knows it.
  double position(double engine) const;
  // A seek the engine may still carry out: the position reads its target.
  bool seeking() const;

  // The player's steps.
  void seek(double seconds);
  void toStart(); // a stop: the item goes back to its start
  // The engine is given the item: the place its load starts at, the place wanted.
  double loadStarts();
  void engineEntryStarts(); // an entry of a playlist the engine opened itself
  void backToLoading();     // the engine goes on to another entry of that playlist
  void fileOpened();
  void loaded(bool pictures, bool restartSeen);
  void unload(); // out of the engine; a place wanted while it loaded stays wanted
  void forget(); // out of the engine, and no place wanted

  // The engine's events.
  void taken(std::uint64_t serial, bool ok);
  void begun(); // it begins the seeks it has taken
  void restarted();
  void notBegunInTime(std::uint64_t serial);
  // Its place, asked with serial: true when the player takes it as the position.
  bool placeAnswered(std::uint64_t serial);

private:
  void sendWanted();
  bool headedTo(double seconds) const;
  double placeWhileLoading() const;

  const bool silent_;
  const Engine engine_;
  Stage stage_ = Stage::NotLoaded;
  bool pictures_ = false;        // the item has a picture track (known once loaded)
  std::optional<double> wanted_; // asked for, not given to the engine yet
  double loadStart_ = 0;         // where the engine's load starts
  Course course_ = Course::None;
  double target_ = 0; // the place of the seek given to the engine
  std::uint64_t serial_ = 0;
};
