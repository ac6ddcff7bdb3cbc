#include "platform/host_folders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets a variable (or unsets it for nullopt) for the life of the object.
class VARIABLE {
 public:
  VARIABLE(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* before = std::getenv(name)) before_ = before;
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  ~VARIABLE() {
    if (before_) {
      setenv(name_, before_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  VARIABLE(const VARIABLE&) = delete;
  VARIABLE& operator=(const VARIABLE&) = delete;

 private:
  const char* name_;
  std::optional<std::string> before_;
};

struct ROOT_CASE {
  std::optional<std::string> named;  // the XDG variable's value; unset for nullopt
  std::optional<std::string> home;
  const char* data;  // the data and cache roots; empty where there is none
  const char* cache;
  const char* why;  // why there is no data root; empty where there is one
};

// Only an absolute folder counts; any other value means the folder below
// the home, as if the variable were unset. Where neither gives a folder,
// the reason names both.
TEST(host_folders, UserRootsFollowOnlyAbsoluteXdgFolders) {
  const ROOT_CASE cases[] = {
      {std::nullopt, "/home/ada", "/home/ada/.local/share", "/home/ada/.cache", ""},
      {"", "/home/ada", "/home/ada/.local/share", "/home/ada/.cache", ""},
      {"data", "/home/ada", "/home/ada/.local/share", "/home/ada/.cache", ""},
      {"./x/", "/home/ada/", "/home/ada/.local/share", "/home/ada/.cache", ""},
      {"/srv/ada//", "/home/ada", "/srv/ada", "/srv/ada", ""},
      {"/srv/ada", std::nullopt, "/srv/ada", "/srv/ada", ""},
      {"/", "/home/ada", "/", "/", ""},
      {"", "", "", "", "XDG_DATA_HOME is empty and HOME is empty"},
      {"", std::nullopt, "", "", "XDG_DATA_HOME is empty and HOME is not set"},
      {std::nullopt, std::nullopt, "", "", "XDG_DATA_HOME is not set and HOME is not set"},
      {"data", "home/ada", "", "",
       "XDG_DATA_HOME is \"data\", not an absolute path and HOME is \"home/ada\", not an "
       "absolute path"},
  };
  for (const ROOT_CASE& c : cases) {
    SCOPED_TRACE("XDG value " + c.named.value_or("(unset)") + ", HOME " +
                 c.home.value_or("(unset)"));
    const VARIABLE home("HOME", c.home);
    const VARIABLE data("XDG_DATA_HOME", c.named);
    const VARIABLE cache("XDG_CACHE_HOME", c.named);
    EXPECT_EQ(KOR::host_user_data_root(), c.data);
    EXPECT_EQ(KOR::host_user_cache_root(), c.cache);
    EXPECT_EQ(KOR::host_user_data_root_missing_reason(), c.why);
  }
}

}  // namespace
