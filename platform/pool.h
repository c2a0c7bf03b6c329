#pragma once
// Named object pools. Copies are named "<template>(Clone)001", "(Clone)002", ...
#include <string>
#include <string_view>

#include "platform/core.h"

namespace pf::pool {

// Declares a pool (optional: spawning from an unknown pool declares it).
void declare(std::string_view pool);
// An active copy of the template at a world position and rotation, reused from
// the pool when one is free. Enable hooks run on every spawn.
Ref<GameObject> spawn(std::string_view pool, std::string_view templateName, const Vec3& position,
                      const Vec3& euler = {});
// Deactivates the copy, ends its tweens, routines and delayed calls and parents
// it under the pool. Objects that did not come from the pool are destroyed.
void despawn(GameObject& obj);
bool isSpawned(const GameObject& obj);
int freeCount(std::string_view pool);
// Forgets every pool (resetWorld calls it).
void clear();

}  // namespace pf::pool
