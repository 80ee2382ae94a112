// The popup of a research node: its picture, title and description, its costs with the player's stock, the
// requirement line while something is missing, and the research button (or the researched mark).
#pragma once

#include "engine/assets/prefab_registry.h"
#include "framework/menus/i_on_menu_hide_started.h"
#include "framework/menus/i_on_menu_show_started.h"
#include "framework/menus/menu.h"

#include <string>
#include <vector>

namespace engine
{
class Label;
class Node;
} // namespace engine

namespace Dravik::Data::Research
{
class ResearchData;
} // namespace Dravik::Data::Research

namespace Dravik::UI
{
class ProductionIngredientView;
} // namespace Dravik::UI

namespace Dravik::UI::Popups
{
class ResearchPopup : public Halbrook::UI::Menu,
                      public Halbrook::UI::IOnMenuShowStarted,
                      public Halbrook::UI::IOnMenuHideStarted
{
public:
    static constexpr const char* Table = "ResearchTexts";

    struct Parts
    {
        engine::Label* image = nullptr;
        engine::Label* title = nullptr;
        engine::Label* description = nullptr;
        engine::Label* requirementDescription = nullptr;
        engine::Node* costContainer = nullptr;
        engine::PrefabRegistry::Builder costTemplate;
        engine::Node* researchButton = nullptr;
        engine::Node* researchedButton = nullptr;
    };
    void SetParts(Parts parts) { _parts = std::move(parts); }

    void Initialize(Data::Research::ResearchData* research, bool researched);
    void RemoveCosts();
    // Bound to its buttons.
    void Research();
    void ClosePopup();

    void OnMenuShowStarted() override;
    void OnMenuHideStarted() override;

    Data::Research::ResearchData* Node() const { return _research; }
    const std::vector<ProductionIngredientView*>& CostViews() const { return _costViews; }
    // The description's key: every explorer node shares "Explorer Description".
    static std::string DescriptionKey(const Data::Research::ResearchData* research);
    // The requirement line for the node in the state as it is: empty while nothing is missing.
    static std::string RequirementText(const Data::Research::ResearchData* research);

private:
    void SetRequirementsText();

    Parts _parts;
    Data::Research::ResearchData* _research = nullptr;
    std::vector<ProductionIngredientView*> _costViews;
};
} // namespace Dravik::UI::Popups
