#include "core/screens.hpp"

namespace core {

engine::Ref<Screens> Screens::Instance;

}  // namespace core
