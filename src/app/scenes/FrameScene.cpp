/*
 * Sets up a camera and a framed area around the world's origin, both sized from the same constants
 * so that they stay in step.
 */
#include "app/scenes/FrameScene.h"

#include "editor/workspace/ComponentEditBounds.h"
#include "platform/graphics/Camera.h"
#include "platform/scene/Scene.h"

namespace chipsmith {

void FrameScene::Build(Scene& scene) {
    Node* cameraNode = scene.CreateRoot("Main Camera");
    cameraNode->tag = "MainCamera";
    cameraNode->SetLocalPosition({0, 0, -10});
    auto* camera = cameraNode->AddComponent<Camera>();
    // Half the visible height: 8 / 2 + 1.5 = 5.5. The smallest visible width below is a full one:
    // 14 + 2 * 1.5 = 17.
    camera->orthographicSize = kEditAreaHeight / 2 + kMargin;
    camera->minVisibleWidth = kEditAreaWidth + 2 * kMargin;
    camera->backgroundColor = kBackground;

    Node* area = scene.CreateRoot("Edit Area");
    area->SetLocalScale({kEditAreaWidth, kEditAreaHeight, 1});
    auto* bounds = area->AddComponent<ComponentEditBounds>();
    bounds->material = Material::Make(kFrame);
}

}  // namespace chipsmith
