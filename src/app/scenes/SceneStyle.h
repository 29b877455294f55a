#pragma once

#include <memory>

#include "platform/graphics/Material.h"
#include "platform/graphics/Mesh.h"
#include "platform/math/Color.h"

namespace chipsmith {

class MeshRenderer;
class Node;
struct Palette;

// What the authored workspace scene fixes: physics layers, shared colours and meshes.
namespace scene_style {

// Physics layers of the workspace.
inline constexpr int kChipLayer = 8;
inline constexpr int kPinLayer = 9;
inline constexpr int kWireLayer = 10;
inline constexpr int kSignalLayer = 11;
inline constexpr int kBarLayer = 12;

inline constexpr Color kChipNameColour{1, 1, 1, 1};
inline constexpr Color kBackground{0.14f, 0.15f, 0.18f, 1};
inline constexpr Color kWorkArea{0.19f, 0.2f, 0.24f, 1};
inline constexpr Color kBarColour{0.1f, 0.11f, 0.13f, 1};
inline constexpr Color kEditBounds{0.45f, 0.47f, 0.52f, 1};

// The one palette shared by signals, buses, constants and wires.
std::shared_ptr<const Palette> SharedPalette();
// A disc of diameter 1 centred on the origin.
std::shared_ptr<const Mesh> DiscMesh();
std::shared_ptr<Material> MakeMaterial(Color c);
// A renderer of the unit quad or the disc, with a material of its own.
MeshRenderer* AddQuad(Node& node, Color colour);
MeshRenderer* AddDisc(Node& node, Color colour);

}  // namespace scene_style
}  // namespace chipsmith
