// World placement is kept between asks: it must still follow every change of the object or of
// any ancestor, and activity must follow every switch up the tree.

#include <gtest/gtest.h>

#include "engine/object.hpp"

namespace {

using engine::Object;
using engine::Vec3;

void expectNear(Vec3 got, Vec3 want) {
  EXPECT_NEAR(got.x, want.x, 1e-5f);
  EXPECT_NEAR(got.y, want.y, 1e-5f);
  EXPECT_NEAR(got.z, want.z, 1e-5f);
}

TEST(EnginePlacement, WorldPlacementFollowsEveryChangeUpTheTree) {
  auto root = Object::make("root");
  Object& mid = root->child("mid");
  Object& leaf = mid.child("leaf");
  leaf.position = {1, 0, 0};
  expectNear(leaf.worldPosition(), {1, 0, 0});
  root->position = {0, 2, 1};
  expectNear(leaf.worldPosition(), {1, 2, 1});
  root->euler.z = 90;  // turns everything below it
  expectNear(leaf.worldPosition(), {0, 3, 1});
  EXPECT_FLOAT_EQ(leaf.worldRotation(), 90);
  mid.scale = {2, 3, 1};
  expectNear(leaf.worldPosition(), {0, 4, 1});
  EXPECT_FLOAT_EQ(leaf.worldScale().x, 2);
  root->euler.z = 0;  // and back: the old answer again
  expectNear(leaf.worldPosition(), {2, 2, 1});
  expectNear(leaf.toWorld({0, 1, 0}), {2, 5, 1});
  leaf.setWorldPosition({4, 2, 0});
  expectNear(leaf.worldPosition(), {4, 2, 0});
  // Moved under another parent: placed from there.
  auto other = Object::make("other");
  other->position = {10, 0, 0};
  other->adopt(Object::make("moved")).position = {1, 1, 0};
  expectNear(other->find("moved")->worldPosition(), {11, 1, 0});
}

TEST(EnginePlacement, ActivityFollowsEverySwitchUpTheTree) {
  auto root = Object::make("root");
  Object& leaf = root->child("mid").child("leaf");
  EXPECT_TRUE(leaf.activeInScene());
  root->setActive(false);
  EXPECT_FALSE(leaf.activeInScene());
  root->setActive(true);
  root->find("mid")->setActive(false);
  EXPECT_FALSE(leaf.activeInScene());
  EXPECT_TRUE(root->activeInScene());
  auto off = Object::make("off");
  off->setActive(false);
  Object& joined = off->adopt(Object::make("joined"));
  EXPECT_FALSE(joined.activeInScene());
}

}  // namespace
