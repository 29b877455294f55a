/*
 * Builds small physics scenes: a shorthand makes a node, adds one collider to it and sets its
 * shape, so a test gets back a collider ready for queries through the shared engine.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/headless/HeadlessPlatform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/Engine.h"

namespace chipsmith {

// A headless engine and shorthands for nodes carrying one collider each.
class PhysicsScene {
public:
    HeadlessPlatform platform;
    // Refers into platform, so platform must stay declared above it: members are initialised in
    // declaration order.
    Physics2D& physics = platform.engine.physics;

    // Without a parent the node becomes a root. The position is local, so under a parent it is an
    // offset from that parent.
    Node* NewNode(Vec3 position, Node* parent = nullptr, int layer = 0) {
        Node* n = parent ? parent->AddChild("Child") : platform.engine.scene.CreateRoot("Root");
        n->layer = layer;
        n->SetLocalPosition(position);
        return n;
    }

    BoxCollider2D* Box(Vec3 position, Vec2 size = {1, 1}, Node* parent = nullptr, int layer = 0) {
        auto* box = NewNode(position, parent, layer)->AddComponent<BoxCollider2D>();
        box->SetSize(size);
        return box;
    }

    EdgeCollider2D* Edge(std::vector<Vec2> points, float radius, Vec3 position = {}, Node* parent = nullptr) {
        auto* edge = NewNode(position, parent)->AddComponent<EdgeCollider2D>();
        edge->SetPoints(std::move(points));
        edge->SetEdgeRadius(radius);
        return edge;
    }
};

}  // namespace chipsmith
