/*
 * Ties one crate model to its widgets in both directions. Clicks and updates are passed to the
 * crate, and Apply then reads its button state back and copies it onto the nodes. The view also
 * hands itself to the crate as card factory: Create builds and fills a card, and
 * SetDisplayPosition lays the whole grid out again. Initialize has to come before cards are made,
 * since it supplies the random source that Create passes on.
 */
#include "ui/screens/crates/crate_view.h"

#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/crates/crate.h"
#include "game/data/crates/crate_data.h"
#include "game/state/game_state.h"
#include "framework/services/service_locator.h"
#include "ui/screens/crates/astronaut_crate_card.h"
#include "ui/screens/crates/boost_crate_card.h"
#include "ui/screens/crates/cash_crate_card.h"
#include "ui/screens/crates/crate_card_prefab.h"
#include "ui/screens/crates/ores_crate_card.h"
#include "ui/screens/crates/relics_crate_card.h"
#include "ui/screens/crates/science_points_crate_card.h"

#include <algorithm>

namespace Dravik::UI::MenuElements
{
// Clicks, updates and Apply use the crate without a check, so it must not be null; each widget in
// the parts may be missing. The countdown button gets no listener.
CrateView::CrateView(std::unique_ptr<Crate> crate, const Parts& parts) : _crate(std::move(crate)), _parts(parts)
{
    if (_parts.openCrateButton != nullptr)
    {
        _parts.openCrateButton->OnClick().AddListener(this, &CrateView::OpenCrate);
    }
    if (_parts.freeCrateButton != nullptr)
    {
        _parts.freeCrateButton->OnClick().AddListener(this, &CrateView::OpenFreeCrate);
    }
    if (_parts.adReadyButton != nullptr)
    {
        _parts.adReadyButton->OnClick().AddListener(this, &CrateView::ShowAd);
    }
}

// Defined here and not in the header, where Crate is only declared: unique_ptr needs the complete
// type to delete it.
CrateView::~CrateView() = default;

void CrateView::Initialize(Data::Crates::CrateData& data, Corvane::Services::ServiceLocator& services,
                           engine::Random& random)
{
    // Stored before the crate starts up, so that cards it asks for through Create already get the
    // source. Only the pointer is kept, so the generator has to outlive this view.
    _random = &random;
    _crate->SetRandom(random);
    _crate->Initialize(*this, data, services);
    Apply();
}

void CrateView::ReInitialize()
{
    _crate->ReInitialize();
    Apply();
}

void CrateView::OpenCrate()
{
    _crate->OpenCrate();
    _crate->UpdateButtons(); // the price may no longer be affordable
    Apply();
}

void CrateView::OpenFreeCrate()
{
    _crate->OpenFreeCrate();
    _crate->UpdateButtons(); // the last free crate gives the relic button back
    Apply();
}

void CrateView::ShowAd()
{
    _crate->ShowAd();
    Apply();
}

void CrateView::Update()
{
    _crate->Update();
    Apply();
}

void CrateView::OnDestroy() { _crate->Dispose(); }

void CrateView::Apply()
{
    const CrateButtons& buttons = _crate->Buttons();
    // SetActive is called only on a real change, so the copy made on each update does not touch
    // nodes that are already right.
    auto show = [](engine::Button* button, bool visible)
    {
        if (button != nullptr && button->GetNode().IsActiveSelf() != visible)
        {
            button->GetNode().SetActive(visible);
        }
    };
    show(_parts.openCrateButton, buttons.openCrateVisible);
    if (_parts.openCrateButton != nullptr)
    {
        _parts.openCrateButton->SetInteractable(buttons.openCrateInteractable);
    }
    show(_parts.freeCrateButton, buttons.freeCrateVisible);
    if (_parts.watchAdContainer != nullptr && _parts.watchAdContainer->IsActiveSelf() != buttons.watchAdVisible)
    {
        _parts.watchAdContainer->SetActive(buttons.watchAdVisible);
    }
    show(_parts.adReadyButton, buttons.adReadyVisible);
    if (_parts.adReadyButton != nullptr)
    {
        _parts.adReadyButton->SetInteractable(buttons.adReadyInteractable);
    }
    show(_parts.adCountDownButton, buttons.adCountDownVisible);
    if (_parts.adCountdownText != nullptr)
    {
        _parts.adCountdownText->SetText(buttons.adCountdownText);
    }
    // With an empty cost text the label keeps what it last showed.
    if (_parts.relicsCostText != nullptr && !buttons.relicsCostText.empty())
    {
        _parts.relicsCostText->SetText(buttons.relicsCostText);
    }
    if (_parts.freeCountText != nullptr)
    {
        auto* state = Corvane::Services::ServiceLocator::Instance().Resolve<State::GameState>();
        int count = 0;
        if (state != nullptr)
        {
            // The concrete crate type picks the counter; a crate that is neither epic nor
            // legendary counts as common. Without a game state the count stays 0 and the label
            // reads "Open free (0)".
            count = dynamic_cast<EpicCrate*>(_crate.get()) != nullptr       ? state->FreeEpicCrates
                    : dynamic_cast<LegendaryCrate*>(_crate.get()) != nullptr ? state->FreeLegendaryCrates
                                                                             : state->FreeCommonCrates;
        }
        _parts.freeCountText->SetText("Open free (" + std::to_string(count) + ")");
    }
}

CrateCard* CrateView::Create(const CrateCardSetup& wanted)
{
    if (_parts.CratesContainer == nullptr)
    {
        return nullptr;
    }
    // Build must answer the view class that belongs to the kind, because the switch below uses
    // static_cast and nothing checks it at run time.
    CrateCardView& view = CrateCardPrefab::Build(*_parts.CratesContainer, wanted.kind);
    engine::RequireRect(view.GetNode()).SetLocalScale({CardScale, CardScale});
    view.SetRandom(_random);
    switch (wanted.kind)
    {
    case CrateCardKind::Astronaut:
        static_cast<AstronautCrateCard&>(view).Init(wanted.candidates != nullptr
                                                        ? *wanted.candidates
                                                        : std::vector<State::AstronautState*>{});
        break;
    case CrateCardKind::Relics:
        static_cast<RelicsCrateCard&>(view).Init(wanted.relics);
        break;
    case CrateCardKind::Ores:
    {
        auto& card = static_cast<OresCrateCard&>(view);
        // Ore cards are numbered 0, 1, 2 in the order they are made; the counter is not set back
        // during the view's life.
        card.SetDepth(_oreCards++);
        card.Init(wanted.ores, wanted.ore);
        break;
    }
    case CrateCardKind::SciencePoints:
    {
        auto& card = static_cast<SciencePointsCrateCard&>(view);
        wanted.highValue ? card.InitHighValue(wanted.sciencePoints) : card.InitLowValue(wanted.sciencePoints);
        break;
    }
    case CrateCardKind::Cash:
    {
        auto& card = static_cast<CashCrateCard&>(view);
        wanted.highValue ? card.InitHighValue(wanted.cash) : card.InitLowValue(wanted.cash);
        break;
    }
    case CrateCardKind::Boost:
        static_cast<BoostCrateCard&>(view).Init(wanted.boosts != nullptr
                                                    ? *wanted.boosts
                                                    : std::vector<Data::Crates::BoostsQuantities>{});
        break;
    }
    _cards.push_back(&view);
    // Rounds up to whole rows: 10 cards give 14 / 5 = 2, 11 cards give 15 / 5 = 3.
    // SetDisplayPosition centres the grid on this count, so positions worked out before the last
    // card is made can be off.
    _rows = std::max(1, (static_cast<int>(_cards.size()) + Columns - 1) / Columns);
    return &view;
}

void CrateView::SetDisplayPosition(CrateCard* card, int position)
{
    auto* view = dynamic_cast<CrateCardView*>(card);
    if (view == nullptr || _parts.CratesContainer == nullptr)
    {
        return;
    }
    // Moving one card shifts the others among the siblings; the grid follows the sibling order.
    view->GetNode().SetSiblingIndex(position);
    const float width = CrateCardPrefab::CardSize.x * CardScale + Spacing;
    const float height = CrateCardPrefab::CardSize.y * CardScale + Spacing;
    int index = 0;
    // Every child is counted, card or not, so a foreign node in the container would take up a
    // cell.
    for (engine::Node& child : _parts.CratesContainer->Children())
    {
        const int column = index % Columns;
        const int row = index / Columns;
        // Columns 0 to 4 lie at -2, -1, 0, 1 and 2 widths, so column 2 is in the middle. With two
        // rows, row 0 lies at +0.5 height and row 1 at -0.5.
        const float x = (static_cast<float>(column) - (Columns - 1) * 0.5f) * width;
        const float y = ((static_cast<float>(_rows) - 1.0f) * 0.5f - static_cast<float>(row)) * height;
        engine::RequireRect(child).SetAnchoredPosition({x, y});
        ++index;
    }
}
} // namespace Dravik::UI::MenuElements
