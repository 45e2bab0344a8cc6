// An item's load and its seek without the engine: the engine's events in the
// orders they come, and at each step the seek sent (or none) and the position read.
#include "platform/player/LoadAndSeek.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// The engine's own place as the player knows it, once it has asked.
constexpr double Engine = 42;

// The steps a table row can name. Only Seek reads the row's arg; the others take what they need
// from counters and serials the Player below keeps, which is why their rows carry 0 there.
enum class Ev {
  Seek,               // a place asked for (arg)
  Stop,               // back to the start
  LoadStarts,         // the loadfile, whose answer names its entry: sends is its start=
  EngineEntry,        // the engine opens an entry of a playlist it opened in the item's place
  Unload,             // the item is let go, as a stream on a stop
  FileOpened,         // the item's entry started and its file is open
  Loaded,             // without pictures
  LoadedWithPictures, // with a picture track
  Taken,              // the answer to the last seek sent
  // Needs two seeks in the table before it. After seeks to 30 and 10 it answers the one to 30, so
  // the position must stay at 10 and nothing may settle on it.
  TakenOlder,         // the answer to the seek before it
  Refused,
  // Unlike the answers, this comes without a serial, so the type has to work out from the order of
  // events whose beginning it is. In TwoSeeksInARowTheSecondBack the first Begun comes before the
  // second seek is taken and so counts for the first seek; only the Begun after Taken counts for
  // the second.
  Begun,
  // Also without a serial. A restart that comes before the wanted seek has begun must not end the
  // wait for it: the position keeps reading the target and no look is sent.
  Restart,
  NotBegunInTime, // the time for the last seek to begin ran out
  Answer,         // the engine's place, answering the last look or a poll
};

// One row of a table, filled by position, so the order of the fields matters. {Seek, 20, none, 20}
// asks for 20, expects no seek to go out and expects 20 to be read; a fifth value of true expects
// a look at the engine's place as well.
struct Step {
  Ev ev;
  double arg;
  // An empty value and 0 are different expectations. A load from the beginning has a start of 0,
  // and a stop once the file is open sends a real seek to 0, while none means that nothing went
  // out.
  std::optional<double> sends; // the seek sent at this step (for LoadStarts, its start=)
  // Either a wanted place, which the type must report by itself, or Engine, which means that it
  // passes on the place it was handed.
  double reads;                // the position after it
  bool asks = false;           // it asks where the engine plays
};

struct Case {
  const char *name;
  bool silent;
  std::vector<Step> steps;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case.
// Without it a failing case would be printed as the raw bytes of the struct instead of its name.
void PrintTo(const Case &c, std::ostream *out) {
  *out << c.name;
}

constexpr std::nullopt_t none = std::nullopt;
using enum Ev;

// The player's part: what it hands the type, and what the type asks of the engine.
class Player {
public:
  // The callbacks stand in for the engine: they only record, and no answer comes back until a
  // later step gives it. They capture this, so a Player must stay where it was built; a copy's
  // callbacks would still write into the first one.
  explicit Player(bool silent)
      : place(silent, {[this](double s, std::uint64_t n) {
                         // Place and serial are pushed together, so the same index in both vectors
                         // means the same seek.
                         sent.push_back(s);
                         serials.push_back(n);
                       },
                       [this](std::uint64_t) { ++asked; }, [](std::int64_t) {}}) {}

  // The seek sent, or the load's start.
  std::optional<double> step(const Step &s) {
    // The seek callback runs inside the calls below, so a longer list afterwards is the sign that
    // this very step sent something.
    const size_t before = sent.size();
    std::optional<double> start;
    switch (s.ev) {
    case Seek:
      place.seek(s.arg);
      break;
    case Stop:
      place.toStart();
      break;
    case LoadStarts:
      // The flag belongs to one entry. Left set from an earlier entry, it would tell loaded() that
      // the new one had already restarted.
      restartSeen = false;
      // The start is taken before the answer names the entry, in the order a real loadfile gives
      // them. Entries are numbered from 1 here, because the counter goes up before it is handed
      // over.
      start = place.loadStarts();
      place.answered(++entry);
      break;
    case EngineEntry:
      restartSeen = false;
      // Announces the coming entry by its number before it starts. After one load entry is 1, so
      // this passes 2, and the increment in the next call makes started() receive the same 2.
      // Swapping the two calls would announce 3.
      place.replacedBy(entry + 1, 2);
      place.started(++entry);
      break;
    case Unload:
      place.unload();
      break;
    case FileOpened:
      // The number must be that of the entry opened last. After an EngineEntry step this starts
      // the same entry a second time, now followed by its open file, and the wanted place is
      // expected to go out as a seek, since the start given to the loadfile did not apply to this
      // entry.
      place.started(entry);
      place.fileOpened();
      break;
    case Loaded:
    case LoadedWithPictures:
      // Restart and Loaded come in either order, and the flag tells the type which came first.
      // With the restart already seen, loading can settle the position and ask at once, as in
      // WantedBeforeTheLoadIsItsStart; without it a player still waiting for its place asks only
      // at the later Restart.
      place.loaded(s.ev == LoadedWithPictures, restartSeen);
      break;
    case Taken:
    case Refused:
      // The answer names its seek by serial, and the second argument is true for Taken and false
      // for Refused. The serial is looked up when the step runs, so a seek sent in between changes
      // which one is answered.
      place.taken(sentLast(0), s.ev == Taken);
      break;
    case TakenOlder:
      place.taken(sentLast(1), true);
      break;
    case Begun:
      place.begun();
      break;
    case Restart:
      restartSeen = true;
      place.restarted();
      break;
    case NotBegunInTime:
      // Names the seek whose time ran out. If that seek has begun meanwhile, the call must change
      // nothing, as ASeekBegunInTimeIsFollowed expects: still 20, and no look.
      place.notBegunInTime(sentLast(0));
      break;
    case Answer:
      // The serial is read now and not kept from the look, so the same step serves both for the
      // answer to a look and for a poll that no look came before.
      place.placeAnswered(place.serial());
      break;
    }
    // A load's start is returned first, since it goes out with the loadfile and not through the
    // seek callback. It is an optional so that a start of 0 still counts as one.
    if (start) {
      return start;
    }
    // Only the last seek of a step is reported, and a repeated place is still seen as sent because
    // the length is compared, not the value.
    return sent.size() > before ? std::optional(sent.back()) : std::nullopt;
  }

  // The serial of the seek sent last (back 0) or before; 0 for none.
  std::uint64_t sentLast(size_t back) const {
    // With two serials kept, back 0 gives index 1 and back 1 gives index 0. The size is checked
    // first because the subtraction is unsigned and would wrap around on a list that is too short.
    return serials.size() > back ? serials[serials.size() - 1 - back] : 0;
  }

  std::vector<double> sent;
  std::vector<std::uint64_t> serials;
  int asked = 0;
  bool restartSeen = false;
  std::int64_t entry = 0; // the item's entry in the engine's playlist
  // Declared last, so that the lists and counters its callbacks write to are built before it and
  // destroyed after it.
  LoadAndSeek place;
};

class LoadAndSeekSteps : public ::testing::TestWithParam<Case> {};

} // namespace

TEST_P(LoadAndSeekSteps, SendAndRead) {
  const Case &c = GetParam();
  Player p(c.silent);
  // Before any step the position is 0 and not the engine's place, although that is handed in:
  // nothing has been loaded that the engine could be playing.
  EXPECT_EQ(p.place.position(Engine), 0.0);
  for (size_t i = 0; i < c.steps.size(); ++i) {
    const Step &s = c.steps[i];
    // Counts from 1, so the number in a failure message matches the row as counted in the table.
    // The expectations below do not stop the test, so one wrong row may make later ones fail too;
    // the lowest step is the one to look at.
    SCOPED_TRACE(testing::Message() << "step " << i + 1);
    const int asked = p.asked;
    EXPECT_EQ(p.step(s), s.sends);
    // Read after the step has run. The tables use 0, 5, 10, 20 and 30 as places, so a reading of
    // 42 can only be the value passed in here.
    EXPECT_EQ(p.place.position(Engine), s.reads);
    // Checked on every row, so a look that is sent where the table does not expect it fails as
    // well as one that is missing.
    EXPECT_EQ(p.asked > asked, s.asks);
  }
}

// Each case gets a fresh Player and becomes a test named after its first field, so names must be
// unique and made of letters and digits. The silent cases show how pictures decide: loaded at 20
// with 5 wanted, nothing is sent when the file opens. Without pictures the position falls back to
// 20 and later seeks are ignored; with them 5 goes out at LoadedWithPictures. A seek given up
// after NotBegunInTime reads as Engine once answered, but a late Begun brings its target of 20
// back until the next restart.
INSTANTIATE_TEST_SUITE_P(
    Player, LoadAndSeekSteps,
    ::testing::Values(Case{"WantedBeforeTheLoadIsItsStart",
                           false,
                           {{Seek, 20, none, 20},
                            {LoadStarts, 0, 20, 20},
                            {FileOpened, 0, none, 20},
                            {Restart, 0, none, 20},
                            {Loaded, 0, none, 20, true},
                            {Answer, 0, none, Engine}}},
                      Case{"WantedAfterTheLoadfileIsSentOnceTheFileIsOpen",
                           false,
                           {{LoadStarts, 0, 0, 0},
                            {Seek, 20, none, 20},
                            {FileOpened, 0, 20, 20},
                            {Taken, 0, none, 20},
                            {Restart, 0, none, 20}, // from before the seek
                            {Begun, 0, none, 20},
                            {Loaded, 0, none, 20},
                            {Answer, 0, none, 20}, // a poll's: the engine is still on its way
                            {Restart, 0, none, 20, true},
                            {Answer, 0, none, Engine}}},
                      Case{"WantedOnceTheFileIsOpenIsSentAtOnce",
                           false,
                           {{LoadStarts, 0, 0, 0},
                            {FileOpened, 0, none, 0},
                            {Seek, 20, 20, 20},
                            {Loaded, 0, none, 20},
                            {Taken, 0, none, 20},
                            {Begun, 0, none, 20},
                            {Restart, 0, none, 20, true},
                            {Answer, 0, none, Engine}}},
                      Case{"WantedWhereTheLoadStartsIsNotSentAgain",
                           false,
                           {{Seek, 20, none, 20},
                            {LoadStarts, 0, 20, 20},
                            {Seek, 20, none, 20},
                            {FileOpened, 0, none, 20}}},
                      Case{"ASecondSeekBackWhileLoadingWins",
                           false,
                           {{Seek, 30, none, 30},
                            {LoadStarts, 0, 30, 30},
                            {Seek, 10, none, 10},
                            {FileOpened, 0, 10, 10},
                            {Loaded, 0, none, 10},
                            {Taken, 0, none, 10},
                            {Begun, 0, none, 10},
                            {Restart, 0, none, 10, true},
                            {Answer, 0, none, Engine}}},
                      Case{"TwoSeeksInARowTheSecondBack",
                           false,
                           {{LoadStarts, 0, 0, 0},
                            {FileOpened, 0, none, 0},
                            {Seek, 30, 30, 30},
                            {Seek, 10, 10, 10},
                            {Loaded, 0, none, 10},
                            {TakenOlder, 0, none, 10},
                            {Begun, 0, none, 10}, // not taken yet: the first one's
                            {Taken, 0, none, 10},
                            {Restart, 0, none, 10},
                            {Begun, 0, none, 10},
                            {Restart, 0, none, 10, true},
                            {Answer, 0, none, Engine},
                            {Seek, 30, 30, 30},
                            {Seek, 10, 10, 10}}},
                      Case{"AStopWhileLoadingGoesBackToTheStart",
                           false,
                           {{Seek, 20, none, 20},
                            {LoadStarts, 0, 20, 20},
                            {Stop, 0, none, 0},
                            {FileOpened, 0, 0, 0},
                            {Taken, 0, none, 0},
                            {Begun, 0, none, 0},
                            {Restart, 0, none, 0},
                            {Loaded, 0, none, 0, true},
                            {Answer, 0, none, Engine}}},
                      Case{"AStopOnceTheFileIsOpen",
                           false,
                           {{LoadStarts, 0, 0, 0},
                            {FileOpened, 0, none, 0},
                            {Seek, 20, 20, 20},
                            {Stop, 0, 0, 0},
                            {Loaded, 0, none, 0}}},
                      Case{"ASeekTakenAndNeverBegunReadsWhereTheEnginePlays",
                           false,
                           {{LoadStarts, 0, 0, 0},
                            {FileOpened, 0, none, 0},
                            {Restart, 0, none, 0},
                            {Loaded, 0, none, Engine},
                            {Seek, 20, 20, 20},
                            {Taken, 0, none, 20},
                            {NotBegunInTime, 0, none, 20, true},
                            {Answer, 0, none, Engine},
                            {Restart, 0, none, Engine},
                            {Answer, 0, none, Engine},
                            // Begun after all: the target again until the engine is there.
                            {Begun, 0, none, 20},
                            {Restart, 0, none, 20, true},
                            {Answer, 0, none, Engine}}},
                      Case{"ASeekBegunInTimeIsFollowed",
                           false,
                           {{LoadStarts, 0, 0, 0},
                            {FileOpened, 0, none, 0},
                            {Loaded, 0, none, Engine},
                            {Seek, 20, 20, 20},
                            {Taken, 0, none, 20},
                            {Begun, 0, none, 20},
                            {NotBegunInTime, 0, none, 20},
                            {Restart, 0, none, 20, true},
                            {Answer, 0, none, Engine}}},
                      // The engine tells where it plays after it has begun any seek it begins:
                      // a seek begun before that answer is followed.
                      Case{"ASeekBegunBeforeTheEngineTellsWhereItPlaysIsFollowed",
                           false,
                           {{LoadStarts, 0, 0, 0},
                            {FileOpened, 0, none, 0},
                            {Loaded, 0, none, Engine},
                            {Seek, 20, 20, 20},
                            {Taken, 0, none, 20},
                            {NotBegunInTime, 0, none, 20, true},
                            {Begun, 0, none, 20},
                            {Answer, 0, none, 20},
                            {Restart, 0, none, 20, true},
                            {Answer, 0, none, Engine}}},
                      Case{"ASeekNotBegunWhileTheFileOpensIsLookedAtOnceLoaded",
                           false,
                           {{LoadStarts, 0, 0, 0},
                            {FileOpened, 0, none, 0},
                            {Seek, 20, 20, 20},
                            {Taken, 0, none, 20},
                            {NotBegunInTime, 0, none, 20},
                            {Loaded, 0, none, 20, true},
                            {Answer, 0, none, Engine}}},
                      Case{"ARefusedSeekSettlesAtOnce",
                           false,
                           {{LoadStarts, 0, 0, 0},
                            {FileOpened, 0, none, 0},
                            {Loaded, 0, none, Engine},
                            {Seek, 20, 20, 20},
                            {Refused, 0, none, 20, true},
                            {Answer, 0, none, Engine}}},
                      Case{"ASeekRefusedWhileLoadingSettlesAtTheLoad",
                           false,
                           {{LoadStarts, 0, 0, 0},
                            {FileOpened, 0, none, 0},
                            {Seek, 20, 20, 20},
                            {Refused, 0, none, 20},
                            {Loaded, 0, none, 20, true},
                            {Answer, 0, none, Engine}}},
                      Case{"AStreamLetGoWhileLoadingStartsAgainWhereItWasWanted",
                           false,
                           {{LoadStarts, 0, 0, 0},
                            {FileOpened, 0, none, 0},
                            {Seek, 20, 20, 20},
                            {Unload, 0, none, 20},
                            {LoadStarts, 0, 20, 20}}},
                      Case{"AnEntryOfTheEnginesOwnPlaylistIsSoughtOnceOpen",
                           false,
                           {{Seek, 20, none, 20},
                            {LoadStarts, 0, 20, 20},
                            {EngineEntry, 0, none, 20},
                            {FileOpened, 0, 20, 20}}},
                      Case{"ASilentPlayerWithoutPicturesRestsWhereItsLoadStarted",
                           true,
                           {{Seek, 20, none, 20},
                            {LoadStarts, 0, 20, 20},
                            {Seek, 5, none, 5},
                            {FileOpened, 0, none, 5},
                            {Loaded, 0, none, 20},
                            {Restart, 0, none, 20, true},
                            {Answer, 0, none, Engine},
                            {Seek, 10, none, Engine}}},
                      Case{"ASilentPlayerWithPicturesFollowsOnceLoaded",
                           true,
                           {{Seek, 20, none, 20},
                            {LoadStarts, 0, 20, 20},
                            {Seek, 5, none, 5},
                            {FileOpened, 0, none, 5},
                            {Restart, 0, none, 5},
                            {LoadedWithPictures, 0, 5, 5},
                            {Taken, 0, none, 5},
                            {Begun, 0, none, 5},
                            {Restart, 0, none, 5, true},
                            {Answer, 0, none, Engine},
                            {Seek, 10, 10, 10}}},
                      Case{"ASilentPlayerWithPicturesWantedWhereItsLoadStarted",
                           true,
                           {{Seek, 20, none, 20},
                            {LoadStarts, 0, 20, 20},
                            {FileOpened, 0, none, 20},
                            {LoadedWithPictures, 0, none, 20},
                            {Restart, 0, none, 20, true},
                            {Answer, 0, none, Engine}}}),
    [](const ::testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });
