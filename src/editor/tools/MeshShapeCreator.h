#pragma once

#include <memory>

#include "platform/graphics/Mesh.h"

namespace chipsmith {

class MeshShapeCreator {
public:
    // Fills `mesh` with a unit square centred on the origin (made first when null).
    static void CreateQuadMesh(std::shared_ptr<Mesh>& mesh);
    // Makes a mesh when `mesh` holds none, then empties it.
    static void InitMesh(std::shared_ptr<Mesh>& mesh);
    // The shared unit quad (made once).
    static std::shared_ptr<const Mesh> Quad();
};

}  // namespace chipsmith
