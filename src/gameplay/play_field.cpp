/*
 * Gives the static reference to the running level's field its storage.
 */
#include "gameplay/play_field.hpp"

namespace gameplay {

engine::Ref<PlayField> PlayField::Instance;

}  // namespace gameplay
