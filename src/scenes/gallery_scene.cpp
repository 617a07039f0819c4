// The content gallery: every picture under 1_Sprites and 2_Background as a tile with its name,
// a page at a time (buPrev / buNext), and a button per sound effect and music track that plays
// it. A tool for artists and for checking content by eye, in a window or a headless screenshot.

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/audio.hpp"
#include "engine/log.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"
#include "scenes/scenes.hpp"

namespace {

using namespace engine;
namespace fs = std::filesystem;

// Layout, canvas pixels.
constexpr int kColumns = 5;
constexpr int kRows = 5;
constexpr float kCellW = 720.0f / kColumns;
constexpr float kCellH = 160;
constexpr float kGridTop = 96;
constexpr float kPictureBox = 112;  // the picture is fitted into a square this big
constexpr int kSoundColumns = 4;
constexpr float kSoundTop = 920;
constexpr float kSoundH = 46;

const Color kBackdrop{0.11f, 0.11f, 0.14f, 1};
const Color kTile{0.52f, 0.53f, 0.58f, 1};
const Color kSoundTile{0.16f, 0.42f, 0.47f, 1};
const Color kMusicTile{0.42f, 0.24f, 0.52f, 1};
const Color kLabel{0.92f, 0.92f, 0.92f, 1};

struct Content {
  std::vector<std::string> pictures;  // resource paths, sorted
  std::vector<std::string> sounds;
  std::vector<std::string> music;
};

/// Resource paths (no extension) of the files with `ext` under `root/folder`, at any depth.
void walk(const fs::path& root, const std::string& folder, const std::string& ext,
          std::set<std::string>& out) {
  std::error_code ec;
  if (!fs::is_directory(root / folder, ec)) return;
  for (auto it = fs::recursive_directory_iterator(root / folder, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (!it->is_regular_file(ec) || it->path().extension() != ext) continue;
    auto rel = fs::relative(it->path(), root, ec).replace_extension();
    out.insert(rel.generic_string());
  }
}

/// What the content manifest lists (next to the content generators), and what lies on disk.
Content findContent(const Resources& resources) {
  std::set<std::string> pictures, sounds, music;
  const fs::path& root = resources.contentRoot();
  std::ifstream manifest(root.parent_path() / "tools/content/manifest.txt");
  for (std::string line; std::getline(manifest, line);) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (line.rfind("1_Sprites/", 0) == 0 || line.rfind("2_Background/", 0) == 0)
      pictures.insert(line);
    else if (line.rfind("Sounds/", 0) == 0)
      sounds.insert(line);
    else if (line.rfind("Music/", 0) == 0)
      music.insert(line);
  }
  walk(root, "1_Sprites", ".png", pictures);
  walk(root, "2_Background", ".png", pictures);
  walk(root, "Sounds", ".wav", sounds);
  walk(root, "Music", ".ogg", music);
  walk(root, "Music", ".wav", music);
  return {{pictures.begin(), pictures.end()},
          {sounds.begin(), sounds.end()},
          {music.begin(), music.end()}};
}

/// Width and height of a PNG from its header; nothing if the file is not a PNG.
std::optional<std::pair<int, int>> pngSize(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::array<unsigned char, 24> h{};
  if (!in.read(reinterpret_cast<char*>(h.data()), h.size())) return {};
  static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (!std::equal(sig, sig + 8, h.begin())) return {};
  auto be = [&](int at) {
    return (h[at] << 24) | (h[at + 1] << 16) | (h[at + 2] << 8) | h[at + 3];
  };
  int w = be(16), ht = be(20);
  if (w <= 0 || ht <= 0) return {};
  return std::make_pair(w, ht);
}

std::string lastPart(const std::string& path) {
  auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

/// The folder under 1_Sprites or 2_Background a picture belongs to ("Items", "2_Background").
std::string groupOf(const std::string& path) {
  if (path.rfind("1_Sprites/", 0) != 0) return path.substr(0, path.find('/'));
  auto rest = path.substr(10);
  return rest.substr(0, rest.find('/'));
}

/// Shows one page of tiles at a time.
class GalleryPager : public Component {
 public:
  std::vector<Ref<Object>> pages;
  std::vector<std::string> captions;  // what each page holds
  Ref<Text> txtPage;
  Ref<Text> txtCaption;
  Ref<Button> buPrev;
  Ref<Button> buNext;

  void onStart() override {
    if (buPrev) buPrev->onClick([this] { show(page_ - 1); });
    if (buNext) buNext->onClick([this] { show(page_ + 1); });
    show(0);
  }

  /// Shows page `index`, wrapping around at either end.
  void show(int index) {
    int n = static_cast<int>(pages.size());
    if (n == 0) return;
    page_ = ((index % n) + n) % n;
    for (int i = 0; i < n; ++i)
      if (pages[i]) pages[i]->setActive(i == page_);
    if (txtPage) txtPage->text = fmt::format("{} / {}", page_ + 1, n);
    if (txtCaption && page_ < static_cast<int>(captions.size())) txtCaption->text = captions[page_];
  }
  int page() const { return page_; }

 private:
  int page_ = 0;
};

/// Plays its clip when its button is clicked: effects over each other, music as the one track.
class GallerySound : public Component {
 public:
  AudioClip clip;
  bool music = false;
  Ref<AudioSource> speaker;

  void onStart() override {
    if (auto* b = object().get<Button>()) b->onClick([this] { play(); });
  }
  void play() {
    if (!speaker) return;
    if (music) {
      speaker->clip = clip;
      speaker->loop = true;
      speaker->play();
    } else {
      speaker->playOneShot(clip);
    }
    log::info(fmt::format("gallery: playing {}", clip.path));
  }
};

Text& label(Object& parent, const char* name, const std::string& text, Vec3 at, Vec2 size,
            int fontSize, bool bold = false) {
  auto& o = parent.child(name);
  o.position = at;
  o.size = size;
  auto& t = o.add<Text>();
  t.text = text;
  t.fontSize = fontSize;
  t.bold = bold;
  t.color = kLabel;
  return t;
}

Image& rect(Object& parent, const char* name, Vec3 at, Vec2 size, Color color,
            std::string picture = {}) {
  auto& o = parent.child(name);
  o.position = at;
  o.size = size;
  auto& img = o.add<Image>();
  img.color = color;
  img.picture = std::move(picture);
  return img;
}

/// A picture tile: a grey cell, the picture fitted into it, its name underneath.
void pictureTile(Object& page, const Resources& resources, const std::string& path, int slot) {
  int col = slot % kColumns, row = slot / kColumns;
  Vec3 centre{-360 + kCellW * (col + 0.5f), -640 + kGridTop + kCellH * (row + 0.5f), 0};
  auto& tile = page.child(lastPart(path));
  tile.position = centre;
  tile.size = {kCellW - 8, kCellH - 6};
  tile.add<Image>().color = kTile;

  auto file = resources.find(path, {".png"});
  auto size = file ? pngSize(*file) : std::nullopt;
  if (size) {
    float fit = std::min({kPictureBox / size->first, kPictureBox / size->second, 2.0f});
    rect(tile, "picture", {0, -14, 0}, {size->first * fit, size->second * fit}, {1, 1, 1, 1}, path);
  } else {
    auto& t = label(tile, "missing", file ? "not a PNG" : "missing", {0, -14, 0}, {kCellW - 12, 40},
                    18, true);
    t.color = {1, 0.35f, 0.3f, 1};
  }
  // Long names get a smaller size so they stay on one line.
  std::string name = lastPart(path);
  label(tile, "name", name, {0, kCellH / 2 - 17, 0}, {kCellW - 10, 26}, name.size() > 15 ? 12 : 14);
}

void soundTile(Object& band, const std::string& path, bool music, int slot,
               Ref<AudioSource> speaker) {
  int col = slot % kSoundColumns, row = slot / kSoundColumns;
  float w = 720.0f / kSoundColumns;
  Vec3 centre{-360 + w * (col + 0.5f), -640 + kSoundTop + 34 + kSoundH * (row + 0.5f), 0};
  std::string name = (music ? "buMusic_" : "buSound_") + lastPart(path);
  auto& b = band.child(name);
  b.position = centre;
  b.size = {w - 8, kSoundH - 6};
  b.add<Image>().color = music ? kMusicTile : kSoundTile;
  b.add<Button>();
  auto& s = b.add<GallerySound>();
  s.clip = {path};
  s.music = music;
  s.speaker = speaker;
  label(b, "name", (music ? "\u266B " : "\u25B6 ") + lastPart(path), {0, 0, 0},
        {w - 14, kSoundH - 6}, 15);
}

void buildGallery(World& world) {
  Content content = findContent(world.resources());

  auto root = Object::make("Gallery");
  root->add<Canvas>();
  root->position = {360, 640, 0};
  root->size = {720, 1280};
  rect(*root, "backdrop", {0, 0, 0}, {720, 1280}, kBackdrop).catchesTaps = false;
  label(*root, "txtTitle", "Gallery", {-200, -640 + 30, 0}, {300, 50}, 34, true).align =
      Align::left;
  auto& pageNumber = label(*root, "txtPage", "", {250, -640 + 30, 0}, {180, 50}, 28, true);
  pageNumber.align = Align::right;
  auto& caption = label(*root, "txtCaption", "", {0, -640 + 70, 0}, {700, 30}, 18);

  auto& speakerObj = root->child("speaker");
  auto& speaker = speakerObj.add<AudioSource>();

  // Pictures, a page of kColumns × kRows tiles each, in folder order.
  auto& pager = root->add<GalleryPager>();
  const int perPage = kColumns * kRows;
  int pageCount = std::max(1, static_cast<int>((content.pictures.size() + perPage - 1) / perPage));
  for (int p = 0; p < pageCount; ++p) {
    auto& page = root->child(fmt::format("page_{}", p + 1));
    page.setActive(p == 0);
    std::vector<std::string> groups;
    for (int i = 0; i < perPage; ++i) {
      size_t index = static_cast<size_t>(p * perPage + i);
      if (index >= content.pictures.size()) break;
      const std::string& path = content.pictures[index];
      pictureTile(page, world.resources(), path, i);
      if (groups.empty() || groups.back() != groupOf(path)) groups.push_back(groupOf(path));
    }
    std::string text;
    for (auto& g : groups) text += (text.empty() ? "" : ", ") + g;
    pager.captions.push_back(text.empty() ? "no pictures found" : text);
  }

  // Sounds, the same on every page.
  auto& band = root->child("sounds");
  label(band, "txtSounds",
        fmt::format("Sounds ({}) and music ({}): click to play", content.sounds.size(),
                    content.music.size()),
        {0, -640 + kSoundTop + 12, 0}, {700, 30}, 18, true);
  int slot = 0;
  for (auto& s : content.sounds) soundTile(band, s, false, slot++, &speaker);
  for (auto& m : content.music) soundTile(band, m, true, slot++, &speaker);

  // Page buttons.
  auto navButton = [&](const char* name, const char* text, float x,
                       const char* picture) -> Button& {
    auto& b = root->child(name);
    b.position = {x, 640 - 48, 0};
    b.size = {210, 72};
    auto& img = b.add<Image>();
    if (world.resources().find(picture, {".png"}))
      img.picture = picture;
    else
      img.color = kSoundTile;
    label(b, "label", text, {0, -2, 0}, {200, 64}, 28, true).outline = true;
    return b.add<Button>();
  };
  auto& prev = navButton("buPrev", "PREV", -230, "1_Sprites/UI/button_blue");
  auto& next = navButton("buNext", "NEXT", 230, "1_Sprites/UI/button_green");

  Object& live = world.spawn(root);
  for (int p = 0; p < pageCount; ++p)
    pager.pages.emplace_back(live.find(fmt::format("page_{}", p + 1)));
  pager.txtPage = &pageNumber;
  pager.txtCaption = &caption;
  pager.buPrev = &prev;
  pager.buNext = &next;
  log::info(fmt::format("gallery: {} pictures on {} pages, {} sounds, {} music tracks",
                        content.pictures.size(), pageCount, content.sounds.size(),
                        content.music.size()));
}

}  // namespace

namespace scenes {
void registerGallery(World& world) {
  world.registerScene("Gallery", buildGallery);
}
}  // namespace scenes
