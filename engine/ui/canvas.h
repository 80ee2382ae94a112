// The root of a UI tree: scales a reference-sized layout (portrait 1080 x 1920) to the screen by matching its
// width, its height or a blend, and gives its node a RectTransform the size of the screen in canvas units.
// Canvases draw in tree order; a Canvas under another canvas is an ordinary child of it.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/rect_transform.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <optional>

namespace engine
{
class Input;

class Canvas : public Clonable<Canvas>
{
public:
    static constexpr glm::vec2 kDefaultReference{1080.0f, 1920.0f};

    glm::vec2 ReferenceResolution() const { return _reference; }
    // InvalidArgumentError unless both sides are positive.
    void SetReferenceResolution(glm::vec2 reference);
    // 0 matches the width, 1 the height; values between blend them logarithmically. Clamped to 0..1.
    float MatchWidthOrHeight() const { return _match; }
    void SetMatchWidthOrHeight(float match);

    // Screen pixels: the override when set, else the engine's Input screen size, else the reference size.
    glm::vec2 ScreenSize() const;
    void SetScreenSizeOverride(std::optional<glm::vec2> size) { _screenOverride = size; }
    // Screen pixels per canvas unit.
    float ScaleFactor() const;
    // The canvas rectangle's size in canvas units.
    glm::vec2 CanvasSize() const;
    // Frame of the canvas node's RectTransform (centred pivot).
    RectTransform::Frame RootFrame() const;

    // Whether no enabled canvas sits above this one.
    bool IsRootCanvas() const;

    // Runs the layout pass (groups, fitters, dimension notifications) of every canvas of the engine now.
    static void ForceUpdateCanvases(Engine& engine);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    glm::vec2 _reference = kDefaultReference;
    float _match = 0.0f;
    std::optional<glm::vec2> _screenOverride;
    // The canvas asks for the screen size at every rectangle it places.
    mutable const Input* _input = nullptr;
    mutable std::int64_t _inputFrame = -2;
    mutable float _scale = 1.0f;
    mutable glm::vec2 _scaledFor{-1.0f};
    mutable glm::vec2 _scaledReference{-1.0f};
    mutable float _scaledMatch = -1.0f;
};
} // namespace engine
