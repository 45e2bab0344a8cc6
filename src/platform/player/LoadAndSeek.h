#pragma once

#include <cstdint>
#include <functional>
#include <optional>

// One player's item: how far its load has got, which entry of the engine's
// playlist it is, and the life of a seek on it. It decides which of the
// engine's events are the item's, when a place asked for goes to the engine and
// which position the player reports. The player hands it the engine's events
// and carries out what it asks of the engine; it keeps no time of its own.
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
  // What it asks of the engine; each answer comes back with the serial or the entry.
  struct Engine {
    std::function<void(double seconds, std::uint64_t serial)> seek; // an absolute seek
    std::function<void(std::uint64_t serial)> askPlace;             // where it plays now
    // The item's length, size, tracks and tags, once its file is open.
    std::function<void(std::int64_t entry)> askItem;
  };

  // A silent player shows pictures only: it follows a seek when its item has some.
  LoadAndSeek(bool silent, Engine engine);

  Stage stage() const;
  bool loaded() const { return load_ == Load::Loaded; }
  // Where the last seek given to the engine is in its life.
  Course course() const { return course_; }
  // One more at every seek sent and every new load.
  std::uint64_t serial() const { return serial_; }
  // The position to report; engine is the engine's own place as the player knows it.
  double position(double engine) const;
  // A seek the engine may still carry out: the position reads its target.
  bool seeking() const;

  // The item's entry in the engine's playlist.
  std::int64_t entry() const { return known() ? entry_ : 0; } // 0 while not known
  bool awaitingAnswer() const { return load_ == Load::AwaitingAnswer; }
  bool isEntry(std::int64_t id) const { return known() && id == entry_; }
  // Its file is open and its values are on their way.
  bool opening(std::int64_t id) const { return load_ == Load::FileOpened && id == entry_; }
  // The entry the engine started last is the item's, one of the playlist the
  // engine opened in its place: the engine is to open it only if it may.
  bool toCheck() const;
  // More entries of that playlist follow the item's.
  bool moreOfItsOwn() const;

  // The player's steps.
  void seek(double seconds);
  void toStart(); // a stop: the item goes back to its start
  // A loadfile is sent, whose answer names the entry: the place its load starts at.
  double loadStarts();
  void unload(); // out of the engine; a place wanted while it loaded stays wanted
  void forget(); // out of the engine, and no place wanted

  // The engine's events.
  void answered(std::optional<std::int64_t> entry); // the loadfile's answer
  // An entry starts: true when it is an entry of the engine's own playlist
  // that becomes the item's (what was known of the item is of the one before).
  bool started(std::int64_t id);
  // The item's entry is a playlist that the engine opened itself, and these
  // entries take its place.
  void replacedBy(std::int64_t first, int count);
  // The item's entry of that playlist ended or failed: the engine goes on to the next.
  void nextOfItsOwn();
  void fileOpened(); // the file the engine started last is open
  void loaded(bool pictures, bool restartSeen);
  void taken(std::uint64_t serial, bool ok);
  void begun(); // it begins the seeks it has taken
  void restarted();
  void notBegunInTime(std::uint64_t serial);
  // Its place, asked with serial: true when the player takes it as the position.
  bool placeAnswered(std::uint64_t serial);

private:
  // The load stage and which entry of the engine's playlist the load is, in one.
  enum class Load {
    NotLoaded,
    AwaitingAnswer,  // loading: the loadfile's answer names the entry
    AwaitingStart,   // loading: it named none, so the next entry the engine starts is the item's
    AwaitingItsNext, // loading: so is the next entry it starts of the playlist it opened itself
    Started,         // loading: the entry is known
    FileOpened,
    Loaded,
  };
  bool known() const { return load_ >= Load::Started; }
  bool ofItsOwn(std::int64_t id) const;
  void loadsAgain(Load load);
  void sendWanted();
  bool headedTo(double seconds) const;
  double placeWhileLoading() const;

  const bool silent_;
  const Engine engine_;
  Load load_ = Load::NotLoaded;
  std::int64_t entry_ = 0;       // the item's entry, once known
  std::int64_t started_ = 0;     // the entry the engine started last
  std::int64_t ownFirst_ = 0;    // the playlist the engine opened in the item's place:
  int ownCount_ = 0;             // its first entry's id and how many
  bool pictures_ = false;        // the item has a picture track (known once loaded)
  std::optional<double> wanted_; // asked for, not given to the engine yet
  double loadStart_ = 0;         // where the engine's load starts
  Course course_ = Course::None;
  double target_ = 0; // the place of the seek given to the engine
  std::uint64_t serial_ = 0;
};
