// Builder of the tutorial overlay, registered as "TutorialMenu" on the "TutorialLayer", and of the introduction
// sequence it plays on the HUD. Every node is named after its field, so tests find it by path.
#pragma once

namespace engine
{
class Node;
class PrefabRegistry;
} // namespace engine

namespace Dravik::UI::Menus
{
class TutorialMenuPrefab
{
public:
    static void Register(engine::PrefabRegistry& prefabs);
    static engine::Node* Build(engine::Node& parent);
    // Fills the HUD's introduction-sequence object with "CutoutBG" (the hole, writing the stencil, and under it the
    // dark cut-out image), "Overlay", "IntroductionSequenceText" and "Fill", once; switched off.
    static void BuildIntroductionSequence(engine::Node& sequence);
};
} // namespace Dravik::UI::Menus
