/*
 * Fills one scene group by group, pistons first, then crank, then housing.
 */
#include "tools/engine_model.h"

namespace tovan::render {

Scene BuildEngine(const Assembly& assembly) {
  Scene scene;
  engine::AddPistons(assembly, &scene);
  engine::AddCrank(assembly, &scene);
  engine::AddHousing(assembly, &scene);
  return scene;
}

}  // namespace tovan::render
