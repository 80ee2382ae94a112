// An image drawn only where a cut-out shape has not written the stencil: the shape's hole is cut out of it. The
// shape is an image drawn before it with CutoutMaskUI::WriteState. The stencil state is set once, when made.
#pragma once

#include "engine/render/render_types.h"
#include "engine/ui/ui_image.h"

#include <cstdint>

class CutoutMaskUI : public engine::Clonable<CutoutMaskUI, engine::UiImage>
{
public:
    // A value of its own, apart from the depths nested masks count with.
    static constexpr std::uint8_t StencilRef = 0x80;
    static engine::StencilState WriteState() { return engine::StencilState::Write(StencilRef, false); }
    static engine::StencilState DrawState() { return engine::StencilState::TestNot(StencilRef); }

    CutoutMaskUI() { SetStencilOverride(DrawState()); }
};
