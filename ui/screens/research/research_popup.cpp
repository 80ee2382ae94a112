/*
 * Presents one research node and carries out its purchase. Initialize stores the node, fills the
 * texts and cost rows and picks the button to show; it has to run before the popup opens, since
 * opening writes the requirement line from the stored node. Research asks the research tree to
 * unlock that node and hides the popup on success. RemoveCosts is shared by refilling and closing,
 * so old rows do not pile up.
 */
#include "ui/screens/research/research_popup.h"

#include "engine/core/node.h"
#include "engine/text/localization.h"
#include "engine/ui/label.h"
#include "framework/menus/menu_manager.h"
#include "framework/services/service_locator.h"
#include "game/research/explorer.h"
#include "game/research/planetary.h"
#include "game/research/research_node.h"
#include "game/research/research_tree.h"
#include "game/state/game_state.h"
#include "ui/screens/deposit/screen_texts.h"
#include "ui/screens/production/production_ingredient_view.h"
#include "ui/screens/production/production_ui.h"
#include "ui/screens/research/i_research_analytics.h"
#include "ui/theme/theme.h"

#include <typeinfo>
#include <vector>

namespace Dravik::UI::Popups
{
namespace
{
using Data::Research::Planetary;
using Data::Research::ResearchNode;

Corvane::Services::ServiceLocator& Services() { return Corvane::Services::ServiceLocator::Instance(); }

// Without a localization service the key itself is shown, so a line is never lost for want of a
// table.
std::string Entry(const std::string& key)
{
    const auto* texts = Services().Resolve<engine::Localization>();
    return texts != nullptr ? texts->GetEntry(ResearchPopup::Table, key) : key;
}

// Compares the exact type, so a class derived from Planetary does not count. A null node gives
// false, which is what lets RequirementText cast without a further check.
bool IsPlanetary(const ResearchNode* node) { return node != nullptr && typeid(*node) == typeid(Planetary); }
} // namespace

// A node named "Drill" gives "Drill Description". Data with no node behind it gives an empty
// string.
std::string ResearchPopup::DescriptionKey(const Data::Research::ResearchData* research)
{
    const ResearchNode* node = ResearchNode::Of(research);
    if (node == nullptr)
    {
        return {};
    }
    // By the node's kind: a name that merely contains the word is not an explorer.
    const bool explorer = dynamic_cast<const Data::Research::Explorer*>(node) != nullptr;
    return (explorer ? std::string("Explorer") : node->Name()) + " Description";
}

// Only planetary nodes have this line; other nodes, or a missing game state, give an empty string.
// With the key "Rank", a required rank of 5 and no translations, the result is "Rank 5 Required".
std::string ResearchPopup::RequirementText(const Data::Research::ResearchData* research)
{
    const ResearchNode* node = ResearchNode::Of(research);
    const auto* state = Services().Resolve<State::GameState>();
    if (!IsPlanetary(node) || state == nullptr)
    {
        return {};
    }
    const auto& planetary = static_cast<const Planetary&>(*node);
    std::string rank;
    // The space belongs to the rank, so the line gets no double space when no rank is needed.
    if (planetary.IsRankRequired(*state))
    {
        rank = " " + std::to_string(planetary.RequiredRank(*state));
    }
    const std::string key = planetary.GetPrequisiteString(*state);
    return (key.empty() ? std::string() : Entry(key)) + rank + " " + Entry("Required");
}

// Safe to call again for another node: the old rows go before new ones are added. If the data has
// no node, picture, title and description stay as they were and no costs are listed.
void ResearchPopup::Initialize(Data::Research::ResearchData* research, bool researched)
{
    _research = research;
    const ResearchNode* node = ResearchNode::Of(research);
    if (_parts.image != nullptr && node != nullptr)
    {
        _parts.image->SetText(Theme::Default().IconGlyph(node->ImageBuildinMenu()));
    }
    if (node != nullptr)
    {
        if (_parts.title != nullptr)
        {
            ScreenTexts::Bind(*_parts.title, Table, node->Name(), node->Name());
        }
        if (_parts.description != nullptr)
        {
            const std::string key = DescriptionKey(research);
            ScreenTexts::Bind(*_parts.description, Table, key, key);
        }
    }
    RemoveCosts();
    if (!researched && node != nullptr && _parts.costContainer != nullptr && _parts.costTemplate)
    {
        for (const Data::IngredientQuantityData& cost : node->Cost())
        {
            engine::Node* row = _parts.costTemplate(*_parts.costContainer);
            // Only a row that carries an ingredient view is filled, remembered and switched on.
            if (auto* view = row != nullptr ? row->GetComponent<ProductionIngredientView>() : nullptr)
            {
                view->SetUpRecipeData(&cost, true);
                _costViews.push_back(view);
                row->SetActive(true);
            }
        }
    }
    if (_parts.costContainer != nullptr)
    {
        _parts.costContainer->SetActive(!researched);
    }
    if (_parts.researchButton != nullptr)
    {
        _parts.researchButton->SetActive(!researched);
    }
    if (_parts.researchedButton != nullptr)
    {
        _parts.researchedButton->SetActive(researched);
    }
    // A closed popup gets this line from OnMenuShowStarted instead; this covers a refill while it
    // is already open.
    if (IsActive())
    {
        SetRequirementsText();
    }
}

// The views are forgotten first because they live on the rows about to be destroyed. The rows are
// taken from the container rather than from the views, so a row without a view goes too.
void ResearchPopup::RemoveCosts()
{
    _costViews.clear();
    if (_parts.costContainer != nullptr)
    {
        // A copy of the child list, so destroying rows cannot disturb the walk.
        std::vector<engine::Node*> rows = _parts.costContainer->ChildList();
        for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        {
            (*row)->SetActive(false);
            engine::Destroy(**row);
        }
    }
    if (_parts.requirementDescription != nullptr)
    {
        _parts.requirementDescription->GetNode().SetActive(false);
    }
}

void ResearchPopup::OnMenuShowStarted()
{
    ProductionUi::ShowTint(Manager());
    SetRequirementsText();
}

void ResearchPopup::OnMenuHideStarted() { ProductionUi::HideTint(Manager()); }

// The table answers at once here, so the line is written while the popup shows this node and never after it
// closed.
void ResearchPopup::SetRequirementsText()
{
    if (_parts.requirementDescription == nullptr)
    {
        return;
    }
    const std::string text = RequirementText(_research);
    _parts.requirementDescription->SetText(text);
    // Empty text hides the whole node.
    _parts.requirementDescription->GetNode().SetActive(!text.empty() && IsActive());
}

// Unlock decides whether the purchase happens. On refusal the popup stays open and only the
// refusal sound plays.
void ResearchPopup::Research()
{
    auto* state = Services().Resolve<State::GameState>();
    if (state == nullptr || _research == nullptr)
    {
        return;
    }
    const ResearchNode* node = ResearchNode::Of(_research);
    const bool planetary = IsPlanetary(node);
    // Node, kind and data are all read before Unlock, so what follows does not depend on what the
    // popup holds afterwards.
    Data::Research::ResearchData* research = _research;
    if (Data::Research::ResearchTree::Unlock(*state, research))
    {
        ProductionUi::Play(UISoundType::GeneralButton);
        // ResearchScreens::ShowPlanetaryPopup may already have hidden this popup, so it is hidden
        // only while still active.
        if (IsActive() && Manager() != nullptr)
        {
            Manager()->HideMenu(*this, true);
        }
        // Planet travel is told once the player confirms it.
        auto* analytics = Services().Resolve<UI::IResearchAnalytics>();
        if (!planetary && analytics != nullptr && node != nullptr)
        {
            analytics->LogResearchCompleted(node->Name());
        }
        return;
    }
    ProductionUi::Play(UISoundType::CannotPurchase);
}

// The rows are cleared and the sound plays even without a menu manager.
void ResearchPopup::ClosePopup()
{
    if (Manager() != nullptr)
    {
        Manager()->HideMenu(*this, true);
    }
    RemoveCosts();
    ProductionUi::Play(UISoundType::Back);
}
} // namespace Dravik::UI::Popups
