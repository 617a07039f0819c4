#pragma once
// World drawing primitives as data: the backend draws them through the main camera.

#include <map>
#include <string>
#include <vector>

#include "engine/object.hpp"

namespace engine {

/// A picture at the object's world placement, drawn at its natural size (pixels / 128 per unit)
/// times the object's scale. `pivot` is where the placement sits in the picture (0..1, y down).
class Sprite : public Component {
 public:
  std::string picture;  // resource path; empty draws nothing
  Color color;
  int order = 0;  // sorting order: higher is drawn later (in front)
  Vec2 pivot{0.5f, 0.5f};
  bool flipX = false;
  /// Wears a light rim when the world asks for high contrast (World::highContrast): the
  /// things a player must tell from the ground.
  bool rim = false;
};

/// A two-point line in world units: the rope.
class Line : public Component {
 public:
  Vec3 points[2];
  float width = 0.05f;  // world units
  Color color{0.45f, 0.3f, 0.15f, 1};
  std::string picture;  // optional texture tiled along the line
  int order = 0;
  void setPosition(int index, Vec3 p) { points[index] = p; }
};

/// Holds an integer parameter and shows the frames of the state that matches its value on the
/// Sprite of the same object.
class Animator : public Component {
 public:
  struct State {
    std::vector<std::string> frames;
    float fps = 8;
    bool loop = true;
  };
  /// The state shown while `parameter` has `value`.
  void addState(int value, State state) { states_[value] = std::move(state); }
  void setInteger(const std::string& name, int value);
  int getInteger(const std::string& name) const;
  std::string parameter = "AnimationState";
  void onActivate() override;
  void onUpdate() override;

 private:
  std::map<std::string, int> values_;
  std::map<int, State> states_;
  float clock_ = 0;
  int shown_ = -1;
  void apply();
};

}  // namespace engine
