/*
 * Fuzzes the application's window factory with damaged copies of every real window description. It
 * reads each description file from the source resources. It sets up what building windows at
 * start-up needs: a file system, a renderer over the null GPU, a resource manager registered as a
 * service, the resource list and the font list. It then feeds each damaged variant, parsed by
 * pugixml, to the factory. Only the number of windows built is checked. A crash, a bad read or a
 * leak is left for the sanitizers to report.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <pugixml.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "SERVICE/engine_globals.h"
#include "framework/G_FONT_LIST.h"
#include "framework/G_WINDOW.h"
#include "framework/resource_list.h"
#include "harness/paths.h"
#include "harness/test_globals.h"
#include "platform/KC_FILE_SYSTEM.h"
#include "render/KC_RENDER.h"
#include "render/gpu_null.h"
#include "resources/KC_RESOURCE_MANAGER.h"
#include "shell/window_factory.h"
#include "support/damaged_text.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> real_descriptions() {
  std::vector<std::string> texts;
  for (const auto& entry :
       fs::directory_iterator(test_support::source_path("Resources/xml/Windows"))) {
    // This file lists windows rather than describing one, so it is not a description for the
    // factory.
    if (entry.path().filename() == "all_windows.xml") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    texts.push_back(text.str());
  }
  return texts;
}

// Under the sanitizers: no damaged description may crash the factory, read
// out of bounds or leak the window it gives up on.
TEST(window_factory_fuzz, DamagedDescriptionsNeverCrashTheFactory) {
  test_support::TEST_GLOBALS globals;
  const std::vector<std::string> descriptions = real_descriptions();
  // The game's Resources behind a renderer on the recording device, as the
  // windows are built at start-up.
  ASSERT_EQ(chdir(test_support::runtime_dir().c_str()), 0);
  KOR::KC_FILE_SYSTEM file_system;  // enters "Resources"
  KOR::KC_RENDER render(std::make_unique<KOR::GPU_NULL>());
  render.init(nullptr, 0.1f, 0.0f);
  KOR::KC_RESOURCE_MANAGER manager;
  globals.service(&manager);
  manager.add_repository("", "");
  manager.add_repository("xml", "");
  ASSERT_TRUE(KOR_GF::resource_list_register("xml resource_list.xml"));
  KOR_GF::font_list_instance().load("xml fonts.xml");
  ASSERT_FALSE(descriptions.empty());
  // A fixed seed gives the same damaged variants on every run, so a failure can be repeated.
  std::mt19937 random(20261210);
  int built = 0;
  // The skip messages for broken descriptions are captured to keep them out of the test output,
  // then dropped.
  testing::internal::CaptureStderr();
  for (const std::string& text : descriptions) {
    for (const std::string& variant : test_support::damaged_variants(text, random)) {
      pugi::xml_document document;
      document.load_buffer(variant.data(), variant.size());
      // The unique_ptr frees each built window at the end of its iteration, so a leak shows up as
      // the factory's own.
      const std::unique_ptr<KOR_GF::G_WINDOW> window = game::window_factory(document);
      if (window) ++built;
    }
  }
  testing::internal::GetCapturedStderr();
  EXPECT_GT(built, 0) << "some damage leaves a window that can still be built";
  // The font list, the resource list and the service are undone so that later tests start without
  // them.
  KOR_GF::font_list_instance().clear();
  KOR_GF::resource_list_unregister();
  globals.service<KOR::KC_RESOURCE_MANAGER>(nullptr);
}

}  // namespace
