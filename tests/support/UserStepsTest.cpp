// The user's steps (UserSteps) are taken in order, each once it is ready: a step still not
// ready when its time is up fails the list, and neither it nor any step after it is taken; a
// step ready late but in time is taken.
#include "support/UserSteps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Step = UserSteps::Step;

class UserStepsTaken : public ::testing::Test {
protected:
  std::function<void()> record(const std::string &name) {
    return [this, name] { taken.push_back(name); };
  }
  static std::function<::testing::AssertionResult()> always(bool ready) {
    return UserSteps::when([ready] { return ready; });
  }

  UserSteps user;
  std::vector<std::string> taken;
};

TEST_F(UserStepsTaken, AStepNeverReadyIsNotTakenNorAnyAfterIt) {
  const ::testing::AssertionResult result =
      user.take({{"the first window", always(true), record("first")},
                 {"a window that never shows", always(false), record("never")},
                 {"the last window", always(true), record("last")}},
                500);
  EXPECT_FALSE(result);
  EXPECT_NE(std::string(result.message()).find("waited in vain for a window that never shows"),
            std::string::npos)
      << result.message();
  EXPECT_EQ(taken, std::vector<std::string>{"first"});
}

TEST_F(UserStepsTaken, AStepReadyLateButInTimeIsTaken) {
  int looks = 0;
  const ::testing::AssertionResult result =
      user.take({{"a window that shows late", UserSteps::when([&looks] { return ++looks > 5; }),
                  record("late")},
                 {"the last window", always(true), record("last")}},
                10000);
  EXPECT_TRUE(result);
  EXPECT_EQ(taken, (std::vector<std::string>{"late", "last"}));
  EXPECT_EQ(looks, 6);
}

} // namespace
