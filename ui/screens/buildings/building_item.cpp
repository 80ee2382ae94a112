/*
 * Fills one research card and keeps its look in step with the game state. Initialize binds the
 * node, writes texts and costs, and subscribes; UpdateVisuals works out whether the card is greyed
 * and applies it. The event handlers only set updateVisuals, so the redraw they ask for waits
 * until OnEnable. Research hands the purchase to ResearchTree and reports success through
 * onResearched. Before Initialize the node and game state are null and these methods do nothing
 * useful.
 */
#include "ui/screens/buildings/building_item.h"

#include "engine/core/node.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "framework/events/game_events.h"
#include "framework/services/service_locator.h"
#include "framework/sound/sound_system_bank_manager.h"
#include "framework/sound/ui_sound_type.h"
#include "game/data/ingredient_data.h"
#include "game/research/planetary.h"
#include "game/research/research_node.h"
#include "game/research/research_tree.h"
#include "game/state/game_state.h"
#include "game/state/i_resource_item.h"
#include "ui/screens/deposit/deposit_upgrade.h"
#include "ui/theme/theme.h"

#include <typeinfo>

namespace Dravik::UI
{
namespace
{
using Data::Research::Planetary;
using Data::Research::ResearchNode;

Corvane::Services::ServiceLocator& Services() { return Corvane::Services::ServiceLocator::Instance(); }

void Play(UISoundType sound)
{
    if (auto* player = Services().Resolve<SoundSystem::SoundSystemBankManager>())
    {
        player->PlayAudio(sound, false, true, std::nullopt);
    }
}

std::string ResearchText(const std::string& key)
{
    const auto* texts = Services().Resolve<engine::Localization>();
    return texts != nullptr ? texts->GetEntry("ResearchTexts", key) : key;
}

const engine::Color White{1.0f, 1.0f, 1.0f, 1.0f};
const engine::Color Short{1.0f, 0x52 / 255.0f, 0x52 / 255.0f, 1.0f};
} // namespace

void BuildingItem::Initialize(Data::Research::ResearchData* node)
{
    // A card can be initialized again with another node; dropping the old handlers first keeps
    // them from being subscribed twice.
    Unsubscribe();
    _research = node;
    _gameState = Services().Resolve<State::GameState>();
    const ResearchNode* research = ResearchNode::Of(node);
    if (research == nullptr)
    {
        return;
    }
    // Matched by exact class: a kind derived from Planetary is not planet travel.
    _planetary = typeid(*research) == typeid(Planetary);
    const std::string& name = research->Name();
    SetLabelText(_parts.title, ResearchText(name));
    // Names containing "Explorer" share one description: "Explorer 2" looks up "Explorer
    // Description", while "Mine" looks up "Mine Description".
    const std::string descriptionKey =
        (name.find("Explorer") != std::string::npos ? std::string("Explorer") : name) + " Description";
    SetLabelText(_parts.description, ResearchText(descriptionKey));

    // Rows from an earlier Initialize are destroyed and then forgotten, so no pointer to a
    // destroyed row is left in the list.
    for (engine::Node* view : _costViews)
    {
        engine::Destroy(*view);
    }
    _costViews.clear();
    if (_parts.costContainer != nullptr)
    {
        float y = 0.0f;
        for (const Data::IngredientQuantityData& cost : research->Cost())
        {
            engine::Node& row = _parts.costContainer->AddChild("Cost");
            engine::RectTransform& rect = engine::RequireRect(row);
            // Anchors and pivot sit on the container's top edge, so a negative y moves a row down.
            // Rows are 40 high and 44 apart: the first is at 0, the second at -44, the third at
            // -88.
            rect.SetAnchors(glm::vec2(0.0f, 1.0f), glm::vec2(1.0f, 1.0f));
            rect.SetPivot(glm::vec2(0.5f, 1.0f));
            rect.SetSizeDelta(glm::vec2(0.0f, 40.0f));
            rect.SetAnchoredPosition(glm::vec2(0.0f, y));
            y -= 44.0f;
            engine::Label& label = row.AddComponent<engine::Label>();
            label.SetFontSize(28.0f);
            Data::IngredientData* resource = cost.Ingredient();
            // There may be no stock item for the resource yet; that counts as owning 0.
            const State::IResourceItem* stock = resource != nullptr ? resource->GetResourceItem(false) : nullptr;
            const double have = stock != nullptr ? stock->Amount() : 0.0;
            const double need = static_cast<double>(cost.Quantity());
            std::string text = resource != nullptr ? resource->Name() : std::string();
            // Both amounts are cut to whole numbers for display, but the colour below compares the
            // full values: 49.9 of 50 reads 49/50 and is coloured as short.
            text +=
                " " + std::to_string(static_cast<long long>(have)) + "/" + std::to_string(static_cast<long long>(need));
            label.SetText(text);
            label.SetColor(have >= need ? White : Short);
            _costViews.push_back(&row);
        }
    }

    if (Events::GameEvents* hubs = Services().Resolve<Events::GameEvents>())
    {
        // Rank matters only to planet travel, so other cards do not listen for it.
        if (_planetary)
        {
            hubs->Tutorial.RankUp.Subscribe<&BuildingItem::OnRankUp>(this);
        }
        hubs->Research.Researched.Subscribe<&BuildingItem::OnResearched>(this);
        _listening = true;
    }
    // An inactive card keeps this flag and is drawn by OnEnable; an active one is drawn at once,
    // as OnEnable may not come again soon.
    updateVisuals = true;
    if (GetNode().IsActiveInHierarchy())
    {
        UpdateVisuals();
    }
}

int BuildingItem::GetSortingOrder() const
{
    const ResearchNode* research = ResearchNode::Of(_research);
    return research != nullptr ? research->SortingOrder() : 0;
}

void BuildingItem::UpdateVisuals()
{
    const ResearchNode* research = ResearchNode::Of(_research);
    if (research == nullptr || _gameState == nullptr)
    {
        return;
    }
    std::string rankText;
    if (_planetary)
    {
        // The cast rests on _planetary, which Initialize sets only for exactly this class.
        const auto& planetary = static_cast<const Planetary&>(*research);
        _greyed = !planetary.CanExecute(*_gameState);
        if (planetary.IsRankRequired(*_gameState))
        {
            rankText = " " + std::to_string(planetary.RequiredRank(*_gameState));
        }
    }
    else
    {
        _greyed = !research->PrerequisiteResearched(*_gameState);
    }
    if (_parts.background != nullptr)
    {
        _parts.background->SetColor(_greyed ? _parts.backgroundGreyed : _parts.backgroundNormal);
    }
    // With a glyph present the tint goes to the glyph alone and the image is left untouched.
    if (_parts.icon != nullptr)
    {
        _parts.icon->SetText(Theme::Default().IconGlyph(research->ImageBuildinMenu()));
        _parts.icon->SetColor(_greyed ? _parts.greyedColor : White);
    }
    else if (_parts.image != nullptr)
    {
        _parts.image->SetColor(_greyed ? _parts.greyedColor : White);
    }
    std::string requirement;
    if (_greyed)
    {
        // An empty key (nothing missing, for example a greyed card whose costs are short) is never looked up.
        const std::string key = research->GetPrequisiteString(*_gameState);
        const std::string first = key.empty() ? std::string() : ResearchText(key);
        // The line joins what is missing, the rank if one is required, and the word for
        // "Required". With a first text of "Rank" and a required rank of 5 it reads "Rank 5
        // Required".
        requirement = first + rankText + " " + ResearchText("Required");
    }
    // A card that is not greyed passes an empty string here, which clears a line left from before.
    SetLabelText(_parts.requirementDescription, requirement);
    if (_parts.costContainer != nullptr)
    {
        // Costs show only while the card is open for research; a greyed card shows the requirement
        // line instead.
        _parts.costContainer->SetActive(!_greyed);
    }
    if (_parts.reserachButton != nullptr)
    {
        _parts.reserachButton->SetInteractable(!_greyed);
    }
    // Cleared only after a full redraw: the early return above leaves the flag set, so the next
    // showing tries again.
    updateVisuals = false;
}

void BuildingItem::OnEnable()
{
    // The planetary card also depends on rank and stock, which change without an event it hears: it looks again
    // at every showing.
    if (updateVisuals || _planetary)
    {
        UpdateVisuals();
    }
}

// The finished node is ignored; what counts is whether this card's prerequisites are now complete.
// Once they are, further researches have nothing to add, so the card stops listening.
void BuildingItem::OnResearched(Data::Research::ResearchData*)
{
    const ResearchNode* research = ResearchNode::Of(_research);
    if (research != nullptr && _gameState != nullptr && research->PrerequisiteResearched(*_gameState))
    {
        updateVisuals = true;
        if (Events::GameEvents* hubs = Services().Resolve<Events::GameEvents>())
        {
            hubs->Research.Researched.Unsubscribe<&BuildingItem::OnResearched>(this);
        }
    }
}

// Keeps listening through rank-ups that are not enough, and stops at the first one after which the
// research can be executed.
void BuildingItem::OnRankUp(int)
{
    const ResearchNode* research = ResearchNode::Of(_research);
    if (research != nullptr && _gameState != nullptr && research->CanExecute(*_gameState))
    {
        updateVisuals = true;
        if (Events::GameEvents* hubs = Services().Resolve<Events::GameEvents>())
        {
            hubs->Tutorial.RankUp.Unsubscribe<&BuildingItem::OnRankUp>(this);
        }
    }
}

void BuildingItem::Research()
{
    if (_gameState == nullptr || _research == nullptr)
    {
        return;
    }
    // Unlock decides whether the research goes through; this method does not check _greyed itself.
    // A refusal changes nothing here and only plays the sound.
    if (Data::Research::ResearchTree::Unlock(*_gameState, _research))
    {
        // The research-completed analytics event belongs to the online services, which are not built yet.
        Play(UISoundType::GeneralButton);
        if (_parts.onResearched)
        {
            _parts.onResearched();
        }
    }
    else
    {
        Play(UISoundType::CannotPurchase);
    }
}

void BuildingItem::Unsubscribe()
{
    if (!_listening)
    {
        return;
    }
    // Both handlers are removed whatever the card's kind, even if OnRankUp was never subscribed or
    // a handler has already removed itself.
    if (Events::GameEvents* hubs = Services().Resolve<Events::GameEvents>())
    {
        hubs->Tutorial.RankUp.Unsubscribe<&BuildingItem::OnRankUp>(this);
        hubs->Research.Researched.Unsubscribe<&BuildingItem::OnResearched>(this);
    }
    _listening = false;
}

void BuildingItem::OnDestroy() { Unsubscribe(); }
} // namespace Dravik::UI
