// A booted scene with one canvas on a half-reference screen (540 x 960: 0.5 pixels per canvas unit, so a
// forgotten scale shows), Input and an event system, plus small builders for UI nodes.
#pragma once

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/testing/driver.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/testing/ui_driver.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_system.h"

#include <gtest/gtest.h>
#include <string>

namespace ui_test
{
constexpr float ScreenWidth = 540.0f;
constexpr float ScreenHeight = 960.0f;

// A node under `parent` with a RectTransform: anchors both at `anchor`, centred pivot, at `position`, `size`.
inline engine::Node& Box(engine::Node& parent, std::string name, glm::vec2 position, glm::vec2 size,
                         glm::vec2 anchor = {0.5f, 0.5f})
{
    engine::Node& node = parent.AddChild(std::move(name));
    auto& rect = engine::RequireRect(node);
    rect.SetAnchors(anchor, anchor);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return node;
}

// Box with an image that takes raycasts.
inline engine::Node& Panel(engine::Node& parent, std::string name, glm::vec2 position, glm::vec2 size,
                           const engine::Color& color = engine::Color::White)
{
    engine::Node& node = Box(parent, std::move(name), position, size);
    node.AddComponent<engine::UiImage>().SetColor(color);
    return node;
}

class UiTest : public ::testing::Test
{
protected:
    UiTest()
    {
        engine::Input::Install(driver.GetEngine(), std::make_unique<engine::Input>(static_cast<int>(ScreenWidth),
                                                                                   static_cast<int>(ScreenHeight)));
        driver.Boot(
            [this](engine::Scene& scene)
            {
                canvasNode = &scene.CreateNode("Canvas");
                canvas = &canvasNode->AddComponent<engine::Canvas>();
                scene.CreateNode("EventSystem").AddComponent<engine::EventSystem>();
            });
    }

    engine::UiSystem& Ui() { return engine::UiSystem::For(driver.GetEngine()); }
    engine::EventSystem& Events() { return *engine::EventSystem::Current(driver.GetEngine()); }

public:
    // Screen pixels of a canvas point given from the canvas centre.
    static glm::vec2 Screen(glm::vec2 canvasPoint)
    {
        return glm::vec2(ScreenWidth, ScreenHeight) * 0.5f + canvasPoint * 0.5f;
    }

protected:
    engine::testing::Driver driver;
    engine::Node* canvasNode = nullptr;
    engine::Canvas* canvas = nullptr;
};
} // namespace ui_test
