/*
 * Runs the screen that shows and upgrades one deposit at a time. A tap or a step to a neighbour
 * goes through UpdateDepositWindow, which sets _currentDeposit and then redraws cards, rows, title
 * and astronaut slot together. Purchases go to Core::Deposit and redraw their own card, while
 * Update keeps ore rows and affordability current. _currentDeposit is null until the first tap and
 * again after a tap that closes the screen, so the methods that read it check it first.
 * OnMenuLoaded has to run before the title, stepping and Update can work, because they need
 * _gameState.
 */
#include "ui/screens/deposit/deposit_menu.h"

#include "engine/core/node.h"
#include "engine/ui/label.h"
#include "engine/ui/localized_label.h"
#include "framework/events/game_events.h"
#include "framework/format/display_format.h"
#include "framework/menus/menu_manager.h"
#include "framework/services/service_locator.h"
#include "framework/sound/sound_system_bank_manager.h"
#include "framework/sound/ui_sound_type.h"
#include "game/core/deposit.h"
#include "game/data/deposit_data.h"
#include "game/state/astronaut_state.h"
#include "game/state/deposit_state.h"
#include "game/state/game_state.h"
#include "ui/screens/astronauts/astronaut_select_popup.h"
#include "ui/screens/astronauts/place_astronaut.h"
#include "ui/screens/astronauts/popup_tint.h"
#include "ui/screens/deposit/deposit_upgrade.h"
#include "ui/screens/deposit/ore_display.h"
#include "ui/shell/menu_service.h"

#include <algorithm>
#include <cstdio>

namespace Dravik::UI::Menus
{
namespace
{
Corvane::Services::ServiceLocator& Services() { return Corvane::Services::ServiceLocator::Instance(); }

void Play(UISoundType sound)
{
    // With no sound manager registered nothing is played, so callers need no check of their own.
    if (auto* player = Services().Resolve<SoundSystem::SoundSystemBankManager>())
    {
        player->PlayAudio(sound, false, true, std::nullopt);
    }
}

Events::GameEvents* Hubs() { return Services().Resolve<Events::GameEvents>(); }

std::string TwoDecimals(float value)
{
    // The longest float takes 39 digits, a point, two decimals and a sign, 43 characters, so 64
    // bytes hold any value with its terminator. 1.5 becomes "1.50".
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}
} // namespace

void DepositMenu::OnMenuLoaded()
{
    MenuWithCustomAnimation::OnMenuLoaded();
    _gameState = Services().Resolve<State::GameState>();
}

// A show that starts during a slide-out clears the flag, so IsOpen is true again while the menu is
// active.
void DepositMenu::OnMenuShowStarted() { _hiding = false; }

void DepositMenu::OnMenuHideStarted() { _hiding = true; }

bool DepositMenu::IsOpen() const { return IsActive() && !_hiding; }

void DepositMenu::OnEnable()
{
    // The flag stops a second enable from subscribing twice, which would run AstronautUpdated
    // twice for one event. If the events do not resolve, it stays false and the next enable tries
    // again.
    if (Events::GameEvents* hubs = Hubs(); hubs != nullptr && !_subscribed)
    {
        hubs->Astronaut.ChooseAstronaut.Subscribe<&DepositMenu::AstronautUpdated>(this);
        hubs->Astronaut.RemoveAstronaut.Subscribe<&DepositMenu::AstronautUpdated>(this);
        _subscribed = true;
    }
}

void DepositMenu::OnDisable()
{
    if (Events::GameEvents* hubs = Hubs(); hubs != nullptr && _subscribed)
    {
        hubs->Astronaut.ChooseAstronaut.Unsubscribe<&DepositMenu::AstronautUpdated>(this);
        hubs->Astronaut.RemoveAstronaut.Unsubscribe<&DepositMenu::AstronautUpdated>(this);
    }
    // Cleared even when the events no longer resolve, so the next enable subscribes afresh.
    _subscribed = false;
    Menu::OnDisable();
}

void DepositMenu::Toggle()
{
    // Main screens open and close only through the menu service, which keeps one of them open at a time.
    if (auto* service = Services().Resolve<UI::MenuService>())
    {
        service->ToggleMenu(*this);
    }
}

void DepositMenu::DepositTapped(State::DepositState* currentDeposit)
{
    if (currentDeposit == nullptr)
    {
        return;
    }
    // There are three outcomes for a tap. The shown deposit while open closes the screen; another
    // deposit while open changes the content in place; any deposit while closed or sliding out
    // fills the screen and opens it.
    if (currentDeposit == _currentDeposit && IsOpen())
    {
        // The close plays the menu service's close sound; a second sound on the same tap would double it.
        _currentDeposit = nullptr;
        // _currentDeposit is already null here, so Update and the screen's buttons do nothing
        // while it slides out.
        Toggle();
        return;
    }
    // Filled before the toggle, so the screen opens with this deposit's values and not those of
    // the one shown before.
    UpdateDepositWindow(currentDeposit);
    if (!IsOpen())
    {
        Toggle();
    }
    Play(UISoundType::GeneralButton);
}

void DepositMenu::UpdateDepositWindow(State::DepositState* deposit)
{
    // Set first, because every update below reads the deposit from this field.
    _currentDeposit = deposit;
    UpdateAllUpgradeLabels();
    // True rebuilds the rows, since another deposit can have other ores and another number of
    // them.
    UpdateDisplayList(true);
    UpdateTitle();
    if (auto* slot = _parts.placeAstronaut != nullptr
                         ? _parts.placeAstronaut->GetComponent<Corvane::UI::PlaceAstronaut>()
                         : nullptr)
    {
        slot->UpdateImage(deposit);
    }
    if (Events::GameEvents* hubs = Hubs())
    {
        // Raised for every change of deposit: the previous and next buttons end here too, so
        // listeners hear of a step just as they do of a tap.
        hubs->Deposit.OnTapped(deposit);
    }
}

void DepositMenu::UpdateTitle()
{
    if (_gameState == nullptr || _currentDeposit == nullptr)
    {
        return;
    }
    // The index counts from zero and the title from one: the deposit at index 2 is shown as 3.
    selectedDepositNumber = _gameState->IndexOf(_currentDeposit) + 1;
    if (_parts.localizedTitle != nullptr)
    {
        _parts.localizedTitle->SetArguments({std::to_string(selectedDepositNumber)});
    }
}

// Takes Mining, Speed or Cargo as a plain function pointer, so the three cards share one check.
// With no deposit, no game state or nobody deployed (-1) the factor is the neutral 1.0.
float DepositMenu::AstronautStrength(float (*strength)(const State::DepositState&, const State::GameState&)) const
{
    if (_currentDeposit == nullptr || _gameState == nullptr || _currentDeposit->DeployedAstronaut == -1)
    {
        return 1.0f;
    }
    return strength(*_currentDeposit, *_gameState);
}

namespace
{
const State::AstronautState* Deployed(const State::DepositState& d, const State::GameState& state)
{
    // A negative number turns into a huge index in this cast, so the sign is tested on the
    // original value below. An index past the end of the list also gives null, which the three
    // strength functions turn into 1.0.
    const auto index = static_cast<std::size_t>(d.DeployedAstronaut);
    if (d.DeployedAstronaut < 0 || index >= state.Astronauts.size())
    {
        return nullptr;
    }
    return state.Astronauts[index].get();
}
float Mining(const State::DepositState& d, const State::GameState& s)
{
    const State::AstronautState* a = Deployed(d, s);
    return a != nullptr ? a->MiningStrength() : 1.0f;
}
float Speed(const State::DepositState& d, const State::GameState& s)
{
    const State::AstronautState* a = Deployed(d, s);
    return a != nullptr ? a->SpeedStrength() : 1.0f;
}
float Cargo(const State::DepositState& d, const State::GameState& s)
{
    const State::AstronautState* a = Deployed(d, s);
    return a != nullptr ? a->CargoStrength() : 1.0f;
}
} // namespace

void DepositMenu::UpdateMininRateUpgradeLabels()
{
    if (_currentDeposit == nullptr || _parts.depositUpgradesList[0] == nullptr)
    {
        return;
    }
    const State::DepositState& d = *_currentDeposit;
    // The level, rate and cost are read from the deposit on each call, so calling this right after
    // a purchase shows the new level and the price of the next one.
    _parts.depositUpgradesList[0]->UpdateAllInformation(
        std::to_string(d.MineRateLevel), DisplayFormat::DisplayRate(Core::Deposit::GetMineRate(d)),
        DisplayFormat::DisplayCost(Core::Deposit::GetMineRateCost(d)), AstronautStrength(&Mining));
}

void DepositMenu::UpdateShipSpeedUpgradeLabels()
{
    if (_currentDeposit == nullptr || _parts.depositUpgradesList[1] == nullptr)
    {
        return;
    }
    const State::DepositState& d = *_currentDeposit;
    // Speed is a fraction and is shown with two decimals, while the cargo card prints its value
    // with to_string.
    _parts.depositUpgradesList[1]->UpdateAllInformation(
        std::to_string(d.ShipSpeedLevel), TwoDecimals(Core::Deposit::GetShipSpeed(d)),
        DisplayFormat::DisplayCost(Core::Deposit::GetShipSpeedCost(d)), AstronautStrength(&Speed));
}

void DepositMenu::UpdateCargoUpgradeLabels()
{
    if (_currentDeposit == nullptr || _parts.depositUpgradesList[2] == nullptr)
    {
        return;
    }
    const State::DepositState& d = *_currentDeposit;
    _parts.depositUpgradesList[2]->UpdateAllInformation(
        std::to_string(d.ShipCargoLevel), std::to_string(Core::Deposit::GetShipCargo(d)),
        DisplayFormat::DisplayCost(Core::Deposit::GetShipCargoCost(d)), AstronautStrength(&Cargo));
}

void DepositMenu::UpdateAllUpgradeLabels()
{
    UpdateMininRateUpgradeLabels();
    UpdateShipSpeedUpgradeLabels();
    UpdateCargoUpgradeLabels();
}

// One astronaut supplies the mining, speed and cargo strengths, so a change of astronaut touches
// all three cards.
void DepositMenu::AstronautUpdated() { UpdateAllUpgradeLabels(); }

namespace
{
// Takes the result of a Core::Deposit upgrade. The tutorial hears only of upgrades that went
// through; a refused one just plays the refusal sound.
void AfterUpgrade(bool upgraded)
{
    if (upgraded)
    {
        if (Events::GameEvents* hubs = Hubs())
        {
            hubs->Tutorial.OnUpgradeDeposit();
        }
        Play(UISoundType::UpgradeDeposit);
    }
    else
    {
        Play(UISoundType::CannotPurchase);
    }
}
} // namespace

void DepositMenu::MiningRatePurchase()
{
    if (_currentDeposit == nullptr)
    {
        return;
    }
    AfterUpgrade(Core::Deposit::UpgradeMineRate(*_currentDeposit));
    UpdateMininRateUpgradeLabels();
}

void DepositMenu::ShipSpeedPurchase()
{
    if (_currentDeposit == nullptr)
    {
        return;
    }
    AfterUpgrade(Core::Deposit::UpgradeShipSpeed(*_currentDeposit));
    UpdateShipSpeedUpgradeLabels();
}

void DepositMenu::CargoPurchase()
{
    if (_currentDeposit == nullptr)
    {
        return;
    }
    AfterUpgrade(Core::Deposit::UpgradeShipCargo(*_currentDeposit));
    UpdateCargoUpgradeLabels();
}

// Moves to the nearest active deposit in the given direction, 1 or -1, and wraps around at both
// ends of the list.
void DepositMenu::Step(int direction)
{
    if (_gameState == nullptr || _currentDeposit == nullptr || _gameState->Deposits.empty())
    {
        return;
    }
    const int count = static_cast<int>(_gameState->Deposits.size());
    int index = _gameState->IndexOf(_currentDeposit);
    if (index < 0)
    {
        return;
    }
    State::DepositState* found = nullptr;
    // At most count steps are taken, so the search ends even when no deposit is active; the last
    // step lands on the starting deposit again.
    for (int tries = 0; tries < count; ++tries)
    {
        // In C++ the remainder of a negative number is negative, so count is added first. With 5
        // deposits, a step of -1 from index 0 gives (0 - 1 + 5) % 5 = 4, and a step of 1 from
        // index 4 gives 10 % 5 = 0.
        index = (index + direction + count) % count;
        State::DepositState* candidate = _gameState->Deposits[static_cast<std::size_t>(index)].get();
        if (candidate != nullptr && candidate->Active)
        {
            found = candidate;
            break;
        }
    }
    // Coming back to the starting deposit means no other is active. Returning here avoids
    // rebuilding the same rows and raising OnTapped for no change.
    if (found == nullptr || found == _currentDeposit)
    {
        return;
    }
    UpdateDepositWindow(found);
}

void DepositMenu::NextPurchasedDeposit() { Step(1); }

void DepositMenu::PreviousPurchasedDeposit() { Step(-1); }

void DepositMenu::SelectAstronaut()
{
    auto* service = Corvane::Services::ServiceLocator::Instance().Resolve<MenuService>();
    // The popup is fetched only after the loader confirms it is loaded; until then a press on the
    // slot does nothing.
    if (service == nullptr || _currentDeposit == nullptr ||
        !service->Loader().IsMenuLoaded(typeid(Popups::AstronautSelectPopup)))
    {
        return;
    }
    auto& picker = service->GetMenu<Popups::AstronautSelectPopup>();
    // The tint goes up before the picker, which is then given the deposit it is to choose for.
    PopupTint::ShowBehind(*service, picker);
    service->ShowMenu(picker, true);
    picker.Init(_currentDeposit);
}

// With firstTime the rows are destroyed and built anew; without it only the values of the existing
// rows are written, which is what Update asks for.
void DepositMenu::UpdateDisplayList(bool firstTime)
{
    if (firstTime)
    {
        // The pointers are dropped before their nodes are destroyed, so a later refresh cannot
        // reach a row that is gone.
        _oreDisplayList.clear();
        if (_parts.oreDisplayContainer != nullptr)
        {
            // The loop runs over its own vector of pointers, so destroying a child cannot disturb
            // the iteration.
            std::vector<engine::Node*> children = _parts.oreDisplayContainer->ChildList();
            for (auto it = children.rbegin(); it != children.rend(); ++it)
            {
                engine::Destroy(**it);
            }
        }
    }
    // The old rows are already gone at this point, so a deposit without a type leaves the list
    // empty, without padding rows.
    if (_currentDeposit == nullptr || _currentDeposit->Type == nullptr)
    {
        return;
    }
    // Yields come from the data and stock from the save: after a data change they may differ in length, and only
    // the rows both describe are shown.
    const std::size_t rows = std::min(_currentDeposit->Type->Ores().size(), _currentDeposit->Mined.size());
    for (std::size_t i = 0; i < rows; ++i)
    {
        if (firstTime)
        {
            if (!_parts.oreDisplayTemplate || _parts.oreDisplayContainer == nullptr)
            {
                return;
            }
            engine::Node* row = _parts.oreDisplayTemplate(*_parts.oreDisplayContainer);
            OreDisplay* display = row != nullptr ? row->GetComponent<OreDisplay>() : nullptr;
            if (display == nullptr)
            {
                return;
            }
            _oreDisplayList.push_back(display);
        }
        // Rows are made only on the first pass. If the deposit has gained ores since then, the
        // extra ones have no display and are skipped until the next rebuild.
        if (i < _oreDisplayList.size())
        {
            _oreDisplayList[i]->UpdateDisplayValues(*_currentDeposit, static_cast<int>(i), firstTime);
        }
    }
    if (firstTime && _parts.oreDisplayTemplate && _parts.oreDisplayContainer != nullptr)
    {
        // Pads the list to the layout's minimum: with 2 ores and a minimum of 3, one empty row is
        // added at i = 2, and with a minimum of 0 none is. Empty rows stay out of _oreDisplayList,
        // so refreshes do not write to them.
        for (int i = static_cast<int>(rows); i < MinimumOreRows(); ++i)
        {
            engine::Node* row = _parts.oreDisplayTemplate(*_parts.oreDisplayContainer);
            if (OreDisplay* display = row != nullptr ? row->GetComponent<OreDisplay>() : nullptr)
            {
                display->CreateEmptySlot(true);
            }
        }
    }
}

void DepositMenu::Update()
{
    if (!IsActive() || _currentDeposit == nullptr || _gameState == nullptr)
    {
        return;
    }
    UpdateDisplayList(false);
    const double cash = _gameState->Wallet.SoftCurrency;
    // The order matches depositUpgradesList, since the loop below pairs each cost with a card by
    // index.
    const double costs[3] = {Core::Deposit::GetMineRateCost(*_currentDeposit),
                             Core::Deposit::GetShipSpeedCost(*_currentDeposit),
                             Core::Deposit::GetShipCargoCost(*_currentDeposit)};
    for (int i = 0; i < 3; ++i)
    {
        if (DepositUpgrade* card = _parts.depositUpgradesList[static_cast<std::size_t>(i)])
        {
            // Having exactly the price is enough: 100 in cash buys an upgrade that costs 100.
            card->SetPurchaseableState(cash >= costs[i]);
        }
    }
    // The flag is cleared as it is taken, so the labels are redrawn once for each time it is
    // raised and not on every update.
    if (_currentDeposit->overdriveEndTrigger)
    {
        _currentDeposit->overdriveEndTrigger = false;
        UpdateAllUpgradeLabels();
    }
}
} // namespace Dravik::UI::Menus
