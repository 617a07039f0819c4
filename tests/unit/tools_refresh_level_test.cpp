// The level designer's refresh command (the tarnwick-refresh-level tool, run as the designer runs
// it): each item of a layout becomes its shadow variant, the old items stay switched off, and a
// missing shadow template leaves the layout untouched.

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void write(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

/// The tool is built beside the game, one folder above the test binary.
fs::path toolPath() {
  std::array<char, 4096> buf{};
  ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
  fs::path self = n > 0 ? fs::path(std::string(buf.data(), static_cast<size_t>(n))) : fs::path();
  return self.parent_path().parent_path() / "tarnwick-refresh-level";
}

struct ToolRun {
  int status = -1;
  std::string output;  // stdout and stderr
};

ToolRun runTool(const std::vector<std::string>& args) {
  std::string cmd = "'" + toolPath().string() + "'";
  for (const auto& a : args) cmd += " '" + a + "'";
  cmd += " 2>&1";
  ToolRun r;
  FILE* pipe = popen(cmd.c_str(), "r");
  if (!pipe) return r;
  std::array<char, 512> chunk{};
  while (size_t got = fread(chunk.data(), 1, chunk.size(), pipe))
    r.output.append(chunk.data(), got);
  int raw = pclose(pipe);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

class LevelsRefresh : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(toolPath())) << "build the refresh tool first: " << toolPath();
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    root = fs::temp_directory_path() / (std::string("tarnwick_refresh_") + info->name());
    fs::remove_all(root);
    fs::create_directories(root / "5_Levels");
    fs::copy(fs::path(TARNWICK_RESOURCES) / "3_Prefabs", root / "3_Prefabs",
             fs::copy_options::recursive);
  }
  void TearDown() override { fs::remove_all(root); }

  /// A layout with one item named `name` at (x, y).
  fs::path oneItemLayout(const std::string& name, double x = -0.75, double y = -2.25) {
    json item = {{"definition", "Gold_1"}, {"x", x}, {"y", y}, {"name", name}};
    auto file = root / "5_Levels" / "Level_1.json";
    write(file, json{{"time", 30}, {"items", json::array({item})}}.dump(2));
    return file;
  }

  fs::path root;
};

TEST_F(LevelsRefresh, RewritesTheFixtureInPlaceExactlyAsExpected) {
  const fs::path fixtures = fs::path(TARNWICK_FIXTURES) / "levels" / "refresh";
  auto file = root / "5_Levels" / "Level_1.json";
  fs::copy_file(fixtures / "Level_1.json", file);
  ToolRun r = runTool({file.string()});
  EXPECT_EQ(r.status, 0) << r.output;
  // The content root is found from the layout's place; the level's own fields are kept.
  EXPECT_EQ(slurp(file), slurp(fixtures / "Level_1.refreshed.json"));
}

TEST_F(LevelsRefresh, EachNameGetsTheShadowsOfTheNamesItContainsInTheFixedOrder) {
  struct Case {
    const char* name;
    std::vector<std::string> shadows;  // definitions of the shadows made, in order
  };
  const Case cases[] = {
      {"Rock_4", {"Rock_1"}},  // the fourth rock takes the first rock's template
      {"Rock_4 (3)", {"Rock_1"}},
      {"Diamond_3", {"Diamond_3"}},
      {"Bao", {"Bao"}},
      {"Skull (1)", {"Skull"}},
      {"Tnt", {"Tnt"}},
      {"Gold_3 Rock_2", {"Gold_3", "Rock_2"}},
      {"Rock_2 Gold_3", {"Gold_3", "Rock_2"}},  // the fixed order, not the order in the name
      {"Bone_Bao", {"Bao", "Bone"}},
      {"rock_1", {}},  // names are compared case by case
      {"Pebble", {}},
      {"Gold_", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto file = oneItemLayout(c.name);
    ToolRun r = runTool({"--resources", root.string(), "1"});
    ASSERT_EQ(r.status, 0) << r.output;
    auto items = json::parse(slurp(file))["items"];
    ASSERT_EQ(items.size(), 1 + c.shadows.size());
    // The old item stays first, switched off once it has been replaced.
    EXPECT_EQ(items[0]["name"], c.name);
    EXPECT_EQ(items[0].value("active", true), c.shadows.empty());
    for (size_t i = 0; i < c.shadows.size(); ++i) {
      const auto& made = items[1 + i];
      EXPECT_EQ(made["definition"], c.shadows[i]);
      EXPECT_EQ(made["name"], "Black_" + c.shadows[i]);
      EXPECT_EQ(made["x"], -0.75);
      EXPECT_EQ(made["y"], -2.25);
      EXPECT_EQ(made.value("active", true), true);
      std::string sprite = made["sprite"];
      EXPECT_EQ(sprite.rfind("1_Sprites/Items_shadow/Black_", 0), 0u) << sprite;
    }
  }
}

TEST_F(LevelsRefresh, AMissingTemplateLeavesTheLayoutUntouchedAndSaysWhich) {
  fs::remove(root / "3_Prefabs" / "Items_shadow" / "Black_Skull.json");
  auto file = root / "5_Levels" / "Level_1.json";
  const std::string before =
      "{\"time\": 30, \"items\": [{\"definition\": \"Gold_1\", \"x\": 0, \"y\": 0},\n"
      " {\"definition\": \"Skull\", \"x\": 1, \"y\": -1}]}\n";
  write(file, before);
  ToolRun r = runTool({file.string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(slurp(file), before);  // nothing attached, nothing switched off
  EXPECT_NE(r.output.find("Level_1.json"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("items[1]"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("3_Prefabs/Items_shadow/Black_Skull"), std::string::npos) << r.output;
}

TEST_F(LevelsRefresh, BrokenLayoutsAreRefusedWithTheFieldNamed) {
  struct Case {
    const char* text;
    const char* says;
  };
  const Case cases[] = {
      {"{\"time\": 30", "not valid JSON"},
      {"[1, 2]", "not a JSON object"},
      {"{\"time\": 30}", "'items'"},
      {"{\"items\": [{\"x\": 1, \"y\": 1}]}", "'items[0].definition'"},
      {"{\"items\": [{\"definition\": \"Gold_1\", \"y\": 1}]}", "'items[0].x'"},
  };
  auto file = root / "5_Levels" / "Level_1.json";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    write(file, c.text);
    ToolRun r = runTool({file.string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(slurp(file), c.text);
    EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
  }
  // One broken layout does not stop the others on the same command line.
  auto good = oneItemLayout("Gold_1");
  auto bad = root / "5_Levels" / "Level_2.json";
  write(bad, "{}");
  ToolRun r = runTool({bad.string(), good.string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(json::parse(slurp(good))["items"].size(), 2u);
}

TEST_F(LevelsRefresh, EveryShippedShadowTemplatePointsAtAnExistingShadowPicture) {
  const fs::path resources = TARNWICK_RESOURCES;
  for (const char* id :
       {"Bao", "Bone", "Gold_1", "Gold_2", "Gold_3", "Diamond_1", "Diamond_2", "Diamond_3",
        "Diamond_4", "Fish", "Rock_1", "Rock_2", "Rock_3", "Skull", "Tnt"}) {
    SCOPED_TRACE(id);
    auto path = resources / "3_Prefabs" / "Items_shadow" / (std::string("Black_") + id + ".json");
    ASSERT_TRUE(fs::exists(path));
    auto t = json::parse(slurp(path));
    EXPECT_EQ(t["definition"], id);
    EXPECT_TRUE(fs::exists(resources / "4_Items" / (std::string(id) + ".json")));
    std::string sprite = t["sprite"];
    EXPECT_TRUE(fs::exists(resources / (sprite + ".png"))) << sprite;
    // The shadow is the dark picture of the same kind of item.
    auto def = json::parse(slurp(resources / "4_Items" / (std::string(id) + ".json")));
    EXPECT_EQ(sprite, "1_Sprites/Items_shadow/Black_" + def["item"].get<std::string>());
  }
}

}  // namespace
