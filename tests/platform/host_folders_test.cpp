#include "platform/host_folders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "harness/test_globals.h"

namespace {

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
    test_support::TEST_ENV env;
    env.set("HOME", c.home ? c.home->c_str() : nullptr);
    env.set("XDG_DATA_HOME", c.named ? c.named->c_str() : nullptr);
    env.set("XDG_CACHE_HOME", c.named ? c.named->c_str() : nullptr);
    EXPECT_EQ(KOR::host_user_data_root(), c.data);
    EXPECT_EQ(KOR::host_user_cache_root(), c.cache);
    EXPECT_EQ(KOR::host_user_data_root_missing_reason(), c.why);
  }
}

}  // namespace
