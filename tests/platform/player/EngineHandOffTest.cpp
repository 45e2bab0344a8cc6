// The player's hand-off from the engine, step by step: libmpv's events and
// answers in the orders they come, handed to a player on an engine of the
// test's own, and at each step the requests sent, whether the engine is asked
// where it plays, and the position read. Time moves only when a step says so.
#include "platform/player/EnginePort.h"
#include "platform/player/MediaPlayer.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <memory>
#include <vector>

namespace {

// An engine that keeps what it is asked and answers only when a step says so.
class ScriptedEngine : public EnginePort {
public:
  // userdata is the number the player gave the request. An answer must carry it back, as it is the
  // only link between the two.
  struct Request {
    std::uint64_t userdata;
    QString text;
  };

  // Returning 0 says only that the command was taken; its outcome comes later through answer. A
  // null ends mpv's argument arrays and is no word of the command. The request goes into both
  // lists: commands keeps it for answers in later steps, while sent is emptied before each step.
  int command(std::uint64_t userdata, std::initializer_list<const char *> args) override {
    QStringList words;
    for (const char *a : args) {
      if (a) {
        words << QString::fromUtf8(a);
      }
    }
    commands.push_back({userdata, words.join(' ')});
    sent << words.join(' ');
    return 0;
  }
  void get(std::uint64_t userdata, const char *name, mpv_format) override {
    // Looks are kept out of sent, so a step's expected requests don't list them; the test counts
    // them through asked instead.
    gets.push_back({userdata, QString::fromUtf8(name)});
  }
  void set(const char *name, mpv_format format, void *data) override {
    // Other properties are dropped, so a step's expected text has to name only commands and
    // pauses. A flag in mpv is an int, and it is read here at once because data belongs to the
    // caller.
    if (qstrcmp(name, "pause") == 0 && format == MPV_FORMAT_FLAG) {
      sent << (*static_cast<int *>(data) ? QStringLiteral("pause yes")
                                         : QStringLiteral("pause no"));
    }
  }
  void continueHook(std::uint64_t) override {}
  void handEventsTo(std::function<void(const mpv_event &)> take) override {
    // event calls this function unconditionally, so the player must have handed it over before the
    // first event of a step.
    take_ = std::move(take);
  }
  mpv_handle *handle() override { return nullptr; }
  double now() const override { return double(clockMs_) / 1000; }
  void after(int ms, std::function<void()> f) override {
    // Kept as a time on the scripted clock, so nothing runs until pass reaches it.
    timers_.push_back({clockMs_ + ms, std::move(f)});
  }

  // The clock moves on; what falls due meanwhile runs, in order.
  void pass(int ms) {
    const qint64 until = clockMs_ + ms;
    // One timer runs in each round and the list is searched afresh, because a callback may add
    // timers. One added with a time still within the span runs in this same pass: a timer that
    // sets itself again every 1000 ms would run four times in pass(4000).
    for (;;) {
      auto due = timers_.end();
      for (auto t = timers_.begin(); t != timers_.end(); ++t) {
        // The strict comparison keeps the timer added first when two fall due at the same time.
        if (t->at <= until && (due == timers_.end() || t->at < due->at)) {
          due = t;
        }
      }
      if (due == timers_.end()) {
        break;
      }
      // The clock stands at the due time while the callback runs, not at the end of the span. Both
      // now and the timers set in the callback count from there.
      clockMs_ = due->at;
      // Taken out of the list before the call: f may call after, which can move the vector's
      // storage and would leave due dangling.
      const std::function<void()> f = std::move(due->f);
      timers_.erase(due);
      f();
    }
    clockMs_ = until;
  }

  void event(mpv_event_id id, void *data = nullptr, std::uint64_t userdata = 0, int error = 0) {
    // The event and what data points to live only until take_ returns, so the player has to copy
    // whatever it wants to keep.
    mpv_event ev{};
    ev.event_id = id;
    ev.error = error;
    ev.reply_userdata = userdata;
    ev.data = data;
    take_(ev);
  }
  // The answer to a command: back 0 is the last one sent that begins so, 1 the one before.
  void answer(const QString &begins, size_t back, int error, mpv_node result = {}) {
    mpv_event_command reply{result};
    event(MPV_EVENT_COMMAND_REPLY, &reply, find(commands, begins, back), error);
  }
  // The answer to a property asked for: back 0 is the last one asked, 1 the one before.
  void answer(const QString &name, size_t back, mpv_format format, void *value) {
    // The name is left null, so the player can tell which property this is only from the userdata.
    mpv_event_property p{nullptr, format, value};
    event(MPV_EVENT_GET_PROPERTY_REPLY, &p, find(gets, name, back));
  }
  int asked(const QString &name) const {
    // Counts the whole list, which isn't emptied between steps; a caller compares the counts
    // before and after a step.
    return int(
        std::count_if(gets.begin(), gets.end(), [&](const Request &r) { return r.text == name; }));
  }

  // Kept for the whole case, since an answer may come many steps after its request.
  std::vector<Request> commands;
  std::vector<Request> gets;
  QStringList sent; // commands and pauses, in order

private:
  struct Timer {
    qint64 at;
    std::function<void()> f;
  };
  static std::uint64_t find(const std::vector<Request> &list, const QString &begins, size_t back) {
    for (auto r = list.rbegin(); r != list.rend(); ++r) {
      // back goes down only on a match, as the second test runs only when the first holds. After
      // "seek 30.000 absolute" and "seek 10.000 absolute", back 0 finds the seek to 10 and back 1
      // the seek to 30.
      if (r->text.startsWith(begins) && back-- == 0) {
        return r->userdata;
      }
    }
    // An answer to something the player never asked fails the test, so the steps that answer also
    // check that the question was put.
    ADD_FAILURE() << "nothing asked: " << begins.toStdString();
    return 0;
  }

  std::function<void(const mpv_event &)> take_;
  qint64 clockMs_ = 1'000'000;
  std::vector<Timer> timers_;
};

enum class Ev {
  // The user.
  Open, // setURL of the file (arg 1: the playlist file), which plays it
  Play,
  Pause,
  Stop,
  Seek, // to arg
  // The engine.
  LoadAnswer,  // the loadfile's answer, naming entry arg (0: naming none)
  Start,       // entry arg starts
  Hook,        // the engine waits before it opens the entry; asked, its address is a file's
  FileLoaded,  // the file started last is open
  Values,      // the answers about the item asked for at its open: 60 s, no pictures
  Restart,     // it plays on from the start or a seek
  SeekEvent,   // it begins the seeks it has taken
  SeekOk,      // the answer to the last seek sent
  SeekRefused, // ... refusing it
  SeekOkOlder, // the answer to the seek before the last
  Place,       // where it plays (arg), answering the last look
  PlaceOlder,  // ... answering the look before the last
  Output,      // the output it opened: a held item's answer
  Eof,         // entry arg has played to its end
  Redirect,    // entry arg is a playlist: entries arg + 1 and arg + 2 take its place
  Pass,        // arg milliseconds go by
};

// {Seek, 20, Seek20, 20} reads: the user seeks to 20, exactly that seek command goes out, the
// position then reads 20, and the engine isn't asked where it plays. An empty sends is a check as
// well: the step must send nothing.
struct Step {
  Ev ev;
  double arg;
  const char *sends;  // the requests sent at this step, "; " between them
  double reads;       // the position after it
  bool asks = false;  // it asks where the engine plays
  double length = -1; // the item's length after it; -1: not looked at
};

struct Case {
  // Becomes part of gtest's test name, so it may hold only letters, digits and underscores, and no
  // two cases may share one.
  const char *name;
  bool soundServer; // the item is held until its stream has the volume
  std::vector<Step> steps;
};

// gtest calls this to show a case in its messages and finds it through the namespace of Case.
// Without it the parameter would be printed as raw bytes.
void PrintTo(const Case &c, std::ostream *out) {
  *out << c.name;
}

using enum Ev;
// Compared as text, so the order counts: the pause goes out before the file is loaded.
constexpr const char *Load = "pause no; loadfile /media/a.mp3 replace demuxer-thread=no";
constexpr const char *Seek20 = "seek 20.000 absolute";

// The first list comes by value and is extended as a copy, so playing and ownPlaylistPlaying stay
// as they are for the cases that begin with them.
std::vector<Step> operator+(std::vector<Step> a, const std::vector<Step> &b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Loaded and playing from its start.
const std::vector<Step> playing = {{Open, 0, Load, 0}, {LoadAnswer, 1, "", 0},
                                   {Start, 1, "", 0},  {FileLoaded, 0, "", 0},
                                   {Values, 0, "", 0}, {Restart, 0, "", 0}};

// A playlist file the engine opened itself, its first entry (2) loaded and
// playing from its start.
const std::vector<Step> ownPlaylistPlaying = {
    {Open, 1, "pause no; loadfile /media/list.m3u replace demuxer-thread=no", 0},
    {LoadAnswer, 1, "", 0},
    {Start, 1, "", 0},
    {Redirect, 1, "", 0},
    {Start, 2, "", 0},
    {Hook, 0, "", 0},
    {FileLoaded, 0, "", 0},
    {Values, 0, "", 0},
    {Restart, 0, "", 0}};

// Turns a step into what really happens at that point: the user's steps go through the player's
// own controls, the engine's through the events libmpv would send. It checks nothing itself,
// except that an answer finds its request.
void run(ScriptedEngine &engine, MediaPlayer &player, const Step &s) {
  switch (s.ev) {
  case Open:
    player.setURL(s.arg == 1 ? QStringLiteral("/media/list.m3u") : QStringLiteral("/media/a.mp3"));
    break;
  case Play:
    player.controls()->play();
    break;
  case Pause:
    player.controls()->pause();
    break;
  case Stop:
    player.controls()->stop();
    break;
  case Seek:
    player.controls()->setCurrentPosition(s.arg);
    break;
  case LoadAnswer: {
    mpv_node id{};
    id.format = MPV_FORMAT_INT64;
    id.u.int64 = qint64(s.arg);
    char *key = const_cast<char *>("playlist_entry_id");
    // With arg 0 the map has no entries, so the answer succeeds but names no playlist entry. The
    // list, key and value are locals, which is enough because the answer is handled before this
    // block ends.
    mpv_node_list list{s.arg > 0 ? 1 : 0, &id, &key};
    mpv_node map{};
    map.format = MPV_FORMAT_NODE_MAP;
    map.u.list = &list;
    engine.answer(QStringLiteral("loadfile"), 0, 0, map);
    break;
  }
  case Start: {
    mpv_event_start_file start{qint64(s.arg)};
    engine.event(MPV_EVENT_START_FILE, &start);
    break;
  }
  case Hook: {
    mpv_event_hook hook{"on_load", 7};
    // The order matters: the player asks for the path while it handles the hook, and the answer
    // below needs that request to be there.
    engine.event(MPV_EVENT_HOOK, &hook);
    const char *path = "/media/b.mp3";
    engine.answer(QStringLiteral("path"), 0, MPV_FORMAT_STRING, &path);
    break;
  }
  case FileLoaded:
    engine.event(MPV_EVENT_FILE_LOADED);
    break;
  // Answers the four questions in one step. The empty track list and the empty tags are valid
  // answers, not failures, and both can share one list because it holds nothing.
  case Values: {
    double duration = 60;
    int64_t size = 960'000;
    mpv_node_list none{};
    mpv_node tracks{};
    tracks.format = MPV_FORMAT_NODE_ARRAY;
    tracks.u.list = &none;
    mpv_node tags{};
    tags.format = MPV_FORMAT_NODE_MAP;
    tags.u.list = &none;
    engine.answer(QStringLiteral("duration"), 0, MPV_FORMAT_DOUBLE, &duration);
    engine.answer(QStringLiteral("file-size"), 0, MPV_FORMAT_INT64, &size);
    engine.answer(QStringLiteral("track-list"), 0, MPV_FORMAT_NODE, &tracks);
    engine.answer(QStringLiteral("metadata"), 0, MPV_FORMAT_NODE, &tags);
    break;
  }
  case Restart:
    engine.event(MPV_EVENT_PLAYBACK_RESTART);
    break;
  case SeekEvent:
    engine.event(MPV_EVENT_SEEK);
    break;
  case SeekOk:
  case SeekRefused:
  case SeekOkOlder:
    // In AnAnswerToAnOlderSeekOrLookIsDropped the seeks go to 30 and then 10. SeekOkOlder answers
    // the one to 30 and changes nothing; SeekRefused answers the one to 10 and makes the player
    // ask for the place.
    engine.answer(QStringLiteral("seek"), s.ev == SeekOkOlder ? 1 : 0,
                  s.ev == SeekRefused ? MPV_ERROR_COMMAND : 0);
    break;
  case Place:
  case PlaceOlder: {
    double at = s.arg;
    // In the same case the first look was sent at 4 seconds and the second after the refusal. The
    // answer 4.1 to the first leaves the position at 10; the answer 4.2 to the second is taken.
    engine.answer(QStringLiteral("time-pos"), s.ev == PlaceOlder ? 1 : 0, MPV_FORMAT_DOUBLE, &at);
    break;
  }
  case Output: {
    // The name of the output is answered only on this step, so a case decides whether it comes
    // before or after the restart.
    const char *output = "alsa";
    engine.answer(QStringLiteral("current-ao"), 0, MPV_FORMAT_STRING, &output);
    break;
  }
  case Eof:
  case Redirect: {
    mpv_event_end_file end{};
    end.reason = s.ev == Eof ? MPV_END_FILE_REASON_EOF : MPV_END_FILE_REASON_REDIRECT;
    end.playlist_entry_id = qint64(s.arg);
    // Entry 1 gives way to entries 2 and 3, which are the numbers the later Start steps of
    // ownPlaylistPlaying and its cases use.
    if (s.ev == Redirect) {
      end.playlist_insert_id = qint64(s.arg) + 1;
      end.playlist_insert_num_entries = 2;
    }
    engine.event(MPV_EVENT_END_FILE, &end);
    break;
  }
  case Pass:
    engine.pass(int(s.arg));
    break;
  }
}

class EngineHandOff : public ::testing::TestWithParam<Case> {};

} // namespace

TEST_P(EngineHandOff, RequestsAndPosition) {
  const Case &c = GetParam();
  // The reference is taken before the pointer is moved: the move changes the owner, not the
  // engine's address. The player then owns the engine, so the reference holds as long as the
  // player does.
  auto owned = std::make_unique<ScriptedEngine>();
  ScriptedEngine &engine = *owned;
  MediaPlayer player(std::move(owned), MediaPlayer::Sound::Audible, c.soundServer);
  for (size_t i = 0; i < c.steps.size(); ++i) {
    const Step &s = c.steps[i];
    SCOPED_TRACE(testing::Message() << "step " << i + 1);
    // Emptied so that the comparison sees only this step's requests. The looks aren't emptied,
    // hence the count taken before the step.
    engine.sent.clear();
    const int looks = engine.asked(QStringLiteral("time-pos"));
    run(engine, player, s);
    EXPECT_EQ(engine.sent.join(QStringLiteral("; ")), QString::fromUtf8(s.sends));
    // A look must happen exactly where a step says so. After SeekOk the player waits for the seek
    // to begin: 599 ms bring no look, and one more does.
    EXPECT_EQ(engine.asked(QStringLiteral("time-pos")) > looks, s.asks);
    // The clock stands still between steps, so the position is exact up to rounding. After Place 3
    // and 600 ms it reads 3.6; after a place of 59.5 in an item of 60 seconds, another 1000 ms
    // reads 60, not 60.5.
    EXPECT_NEAR(player.controls()->currentPosition(), s.reads, 1e-6);
    // Only steps that give a length check it. For the second entry of a playlist it is 0 at its
    // start, so the first entry's 60 isn't carried over, and 60 once its own values are in.
    if (s.length >= 0) {
      EXPECT_EQ(player.currentMedia()->duration(), s.length);
    }
  }
}

// Most cases begin with playing or ownPlaylistPlaying and add the steps they are about; those
// concerned with loading spell out every step. While paused, 4000 ms neither move the position nor
// bring a look, whereas in play the same span does both. A seek made before the file is open sends
// nothing: it shows at once in the position and goes out at FileLoaded, or as start=20.000 when
// the file is loaded anew after its end.
INSTANTIATE_TEST_SUITE_P(
    Player, EngineHandOff,
    ::testing::Values(Case{"ARefusedSeekReadsWhereTheEnginePlays", false,
                           playing + std::vector<Step>{{Seek, 20, Seek20, 20},
                                                       {SeekRefused, 0, "", 20, true},
                                                       {Place, 3, "", 3},
                                                       {Pass, 600, "", 3.6}}},
                      Case{"ASeekIsFollowedFromItsEventToTheRestartAfterIt", false,
                           playing + std::vector<Step>{{Seek, 20, Seek20, 20},
                                                       {SeekOk, 0, "", 20},
                                                       {SeekEvent, 0, "", 20},
                                                       {Restart, 0, "", 20, true},
                                                       {Place, 20, "", 20},
                                                       {Pass, 600, "", 20.6}}},
                      Case{"ASeekTakenAndNotBegunInTimeReadsWhereTheEnginePlays", false,
                           playing + std::vector<Step>{{Seek, 20, Seek20, 20},
                                                       {SeekOk, 0, "", 20},
                                                       {Pass, 599, "", 20},
                                                       {Pass, 1, "", 20, true},
                                                       {Place, 0.6, "", 0.6},
                                                       {SeekEvent, 0, "", 20},
                                                       {Restart, 0, "", 20, true},
                                                       {Place, 20, "", 20}}},
                      Case{"ThePollAsksWithTheSerialOfTheLastSeek", false,
                           playing + std::vector<Step>{{Pass, 4000, "", 4, true},
                                                       {Place, 3.5, "", 3.5},
                                                       {Seek, 20, Seek20, 20},
                                                       {SeekOk, 0, "", 20},
                                                       {SeekEvent, 0, "", 20},
                                                       {Restart, 0, "", 20, true},
                                                       {Place, 20, "", 20},
                                                       {Pass, 4000, "", 24, true},
                                                       {Place, 23.5, "", 23.5}}},
                      Case{"AnAnswerToAnOlderSeekOrLookIsDropped", false,
                           playing + std::vector<Step>{{Pass, 4000, "", 4, true},
                                                       {Seek, 30, "seek 30.000 absolute", 30},
                                                       {Seek, 10, "seek 10.000 absolute", 10},
                                                       {SeekOkOlder, 0, "", 10},
                                                       {SeekRefused, 0, "", 10, true},
                                                       {PlaceOlder, 4.1, "", 10},
                                                       {Place, 4.2, "", 4.2}}},
                      Case{"APauseDuringASeekHoldsItsTarget", false,
                           playing + std::vector<Step>{{Pass, 4000, "", 4, true},
                                                       {Place, 4, "", 4},
                                                       {Seek, 30, "seek 30.000 absolute", 30},
                                                       {SeekOk, 0, "", 30},
                                                       {Pause, 0, "pause yes", 30},
                                                       {SeekEvent, 0, "", 30},
                                                       {Restart, 0, "", 30, true},
                                                       {Place, 30, "", 30},
                                                       {Pass, 4000, "", 30},
                                                       {Play, 0, "pause no", 30},
                                                       {Pass, 4000, "", 34, true}}},
                      Case{"APauseWhileTheFileOpensLetsItsSeekGoOn",
                           false,
                           {{Open, 0, Load, 0},
                            {LoadAnswer, 1, "", 0},
                            {Start, 1, "", 0},
                            {FileLoaded, 0, "", 0},
                            {Seek, 20, Seek20, 20},
                            {Pause, 0, "pause yes", 20},
                            {SeekOk, 0, "", 20},
                            {SeekEvent, 0, "", 20},
                            {Values, 0, "", 20},
                            {Restart, 0, "", 20, true},
                            {Place, 20, "", 20},
                            {Pass, 4000, "", 20},
                            {Play, 0, "pause no", 20}}},
                      Case{"AStopWhileLoadingStartsItAtItsBeginning",
                           false,
                           {{Open, 0, Load, 0},
                            {Seek, 20, "", 20},
                            {Stop, 0, "pause yes", 0},
                            {LoadAnswer, 1, "", 0},
                            {Start, 1, "", 0},
                            {FileLoaded, 0, "", 0},
                            {Values, 0, "", 0},
                            {Restart, 0, "", 0},
                            {Pass, 4000, "", 0},
                            {Play, 0, "pause no", 0}}},
                      Case{"AStopOnceLoadedSeeksTheBeginning", false,
                           playing +
                               std::vector<Step>{{Pass, 4000, "", 4, true},
                                                 {Place, 4, "", 4},
                                                 {Stop, 0, "pause yes; seek 0.000 absolute", 0},
                                                 {SeekOk, 0, "", 0},
                                                 {SeekEvent, 0, "", 0},
                                                 {Restart, 0, "", 0, true},
                                                 {Place, 0, "", 0},
                                                 {Pass, 4000, "", 0},
                                                 {Play, 0, "pause no", 0}}},
                      Case{"AStopAfterTheEndForgetsThePlaceWanted", false,
                           playing + std::vector<Step>{{Eof, 1, "", 0},
                                                       {Seek, 20, "", 20},
                                                       {Stop, 0, "", 0},
                                                       {Play, 0, Load, 0}}},
                      Case{"AfterTheEndTheNextPlayStartsWhereItWasWanted", false,
                           playing + std::vector<Step>{{Eof, 1, "", 0},
                                                       {Seek, 20, "", 20},
                                                       {Play, 0,
                                                        "pause no; loadfile /media/a.mp3 replace "
                                                        "demuxer-thread=no,start=20.000",
                                                        20}}},
                      Case{"EventsOfAReplacedItemAreNotTheNewOnes", false,
                           playing +
                               std::vector<Step>{{Open, 0,
                                                  "stop; pause no; loadfile /media/a.mp3 replace "
                                                  "demuxer-thread=no",
                                                  0},
                                                 {Seek, 20, "", 20},
                                                 {Eof, 1, "", 20},
                                                 {FileLoaded, 0, "", 20},
                                                 {LoadAnswer, 2, "", 20},
                                                 {FileLoaded, 0, "", 20},
                                                 {Start, 2, "", 20},
                                                 {FileLoaded, 0, Seek20, 20},
                                                 {Values, 0, "", 20}}},
                      Case{
                          "ANewItemStartsAtItsBeginning",
                          false,
                          {{Open, 0, Load, 0},
                           {Seek, 20, "", 20},
                           {Open, 0,
                            "stop; pause no; loadfile /media/a.mp3 replace demuxer-thread=no", 0}}},
                      Case{"AnAnswerNamingNoEntryMakesTheNextStartTheItems",
                           false,
                           {{Open, 0, Load, 0},
                            {Seek, 20, "", 20},
                            {LoadAnswer, 0, "", 20},
                            {FileLoaded, 0, "", 20},
                            {Start, 4, "", 20},
                            {FileLoaded, 0, Seek20, 20}}},
                      Case{"TheNextEntryOfTheEnginesOwnPlaylist", false,
                           ownPlaylistPlaying +
                               std::vector<Step>{
                                   {Seek, 5, "seek 5.000 absolute", 5},
                                   {SeekOk, 0, "", 5},
                                   {SeekEvent, 0, "", 5},
                                   {Restart, 0, "", 5, true},
                                   {Place, 5, "", 5},
                                   {Eof, 2, "", 0},
                                   {Seek, 12, "", 12},
                                   {Start, 3, "", 12},
                                   {Hook, 0, "", 12},
                                   {FileLoaded, 0, "seek 12.000 absolute", 12},
                                   {Values, 0, "", 12},
                                   {SeekOk, 0, "", 12},
                                   {SeekEvent, 0, "", 12},
                                   {Restart, 0, "", 12, true},
                                   {Place, 12, "", 12},
                                   {Eof, 3, "", 0},
                                   {Play, 0,
                                    "pause no; loadfile /media/list.m3u replace demuxer-thread=no",
                                    0}}},
                      Case{"TheNextEntryOfTheEnginesOwnPlaylistKeepsNothingOfTheOneBefore", false,
                           ownPlaylistPlaying + std::vector<Step>{{Pass, 4000, "", 4, true},
                                                                  {Place, 3.9, "", 3.9},
                                                                  {Eof, 2, "", 0},
                                                                  {Start, 3, "", 0, false, 0},
                                                                  {Hook, 0, "", 0},
                                                                  {FileLoaded, 0, "", 0},
                                                                  {Values, 0, "", 0, false, 60},
                                                                  {Pass, 500, "", 0},
                                                                  {Restart, 0, "", 0},
                                                                  {Pass, 1000, "", 1}}},
                      Case{"ThePositionStopsAtTheLength", false,
                           playing + std::vector<Step>{{Pass, 56000, "", 56, true},
                                                       {Place, 59.5, "", 59.5},
                                                       {Pass, 1000, "", 60},
                                                       {Pause, 0, "pause yes", 60}}},
                      Case{"AHeldItemPlaysOnAtTheRestartOnceItsOutputIsKnown",
                           true,
                           {{Open, 0, "pause yes; loadfile /media/a.mp3 replace demuxer-thread=no",
                             0},
                            {LoadAnswer, 1, "", 0},
                            {Start, 1, "", 0},
                            {FileLoaded, 0, "", 0},
                            {Values, 0, "", 0},
                            {Seek, 20, Seek20, 20},
                            {SeekOk, 0, "", 20},
                            {SeekEvent, 0, "", 20},
                            {Restart, 0, "", 20},
                            {Output, 0, "pause no", 20, true},
                            {Place, 20, "", 20},
                            {Pass, 4000, "", 24, true}}}),
    [](const ::testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });
