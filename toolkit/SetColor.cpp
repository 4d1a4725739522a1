#include "toolkit/SetColor.h"

#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/render/Mesh.h"

void SetColor::Start() {
    auto* mesh = Owner().GetComponent<engine::MeshRenderer>();
    if (!mesh) return;
    // A mesh without a material gets one of its own, so the colour still shows.
    if (!mesh->material) mesh->material = std::make_shared<engine::Material>();
    mesh->material->color = color;
}
