#pragma once
// The engine as parts in a scene, built up to the state of one slide.

#include "tools/scene.h"
#include "tools/sequence.h"

namespace tovan::render {

Scene BuildEngine(const Assembly& assembly);

// The groups of parts; each adds to *scene the parts that `assembly` has reached.
namespace engine {
void AddPistons(const Assembly& assembly, Scene* scene);
void AddCrank(const Assembly& assembly, Scene* scene);
void AddHousing(const Assembly& assembly, Scene* scene);
}  // namespace engine

}  // namespace tovan::render
