/*
 * Builds and runs a popup with two panels in the same place, a keypad and a grid of cheat buttons,
 * of which one is active at a time. Build creates the nodes and wires the clicks, Start picks the
 * panel to show, and the right code switches from the keypad to the grid. The buttons change the
 * game state through DebugCheats or the wallet, or raise debug events for the world view to
 * answer. The amounts for stock, cash and cards live in the popup and change from press to press,
 * so what a button does depends on the presses before it.
 */
#include "ui/debug/debug_popup.h"

#include "engine/assets/prefab_registry.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/device/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "framework/events/game_events.h"
#include "framework/menus/menu_loader.h"
#include "framework/menus/menu_manager.h"
#include "framework/services/service_locator.h"
#include "framework/sound/sound_system_bank_manager.h"
#include "framework/sound/ui_sound_type.h"
#include "game/config/game_config.h"
#include "game/core/wallet.h"
#include "game/research/planetary.h"
#include "game/state/astronaut_state.h"
#include "game/state/game_state.h"
#include "ui/debug/debug_cheats.h"
#include "ui/hud/shared_menu.h"
#include "ui/shell/screen_frame.h"
#include "ui/theme/ui_kit.h"

#include <charconv>
#include <typeinfo>

namespace Dravik::UI::Popups
{
namespace
{
using Debug::DebugCheats;

Corvane::Services::ServiceLocator& Services() { return Corvane::Services::ServiceLocator::Instance(); }

Events::GameEvents* Hubs() { return Services().Resolve<Events::GameEvents>(); }

// Whether the text still reads as a whole number that a double holds exactly enough to pay.
bool ParsesAsNumber(const std::string& text)
{
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

// Gives 0 for text that does not parse, and also for a number too large for a double, since
// from_chars then leaves the value untouched.
double Number(const std::string& text)
{
    double value = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Makes one labelled button inside the parent's anchors, from min at the lower left to max at the
// upper right, and returns it so the caller can attach the click.
engine::Button& Key(engine::Node& parent, std::string_view name, glm::vec2 min, glm::vec2 max, std::string_view text,
                    std::string_view color, std::string_view font = "small")
{
    engine::Node& box = Kit::Box(parent, name, min, max, 8.0f);
    Kit::Panel(box, color, "button");
    Kit::Text(box, "_label", {0.0f, 0.0f}, {1.0f, 1.0f}, font, "text", true).SetText(text);
    return Kit::Press(box);
}
} // namespace

// Static, so once the code has been entered, popups built later in the same run open straight on
// the buttons.
bool DebugPopup::isDebugMenuUnlocked = false;

void DebugPopup::Register(engine::PrefabRegistry& prefabs) { prefabs.Register(PrefabName, &Build); }

// Fills in the panel and label pointers that Start and PressDigit use without a null check, so a
// DebugPopup has to be made here.
engine::Node* DebugPopup::Build(engine::Node& parent)
{
    engine::Node& root = Menus::ScreenFrame::PopupRoot(parent);
    engine::RequireRect(root).SetAnchors({0.04f, 0.12f}, {0.96f, 0.7f});
    auto& menu = root.AddComponent<DebugPopup>();
    Menus::ScreenFrame::SetUpPopup(menu, "Debug", "settings");
    if (engine::Node* close = root.Find("Header/_closeButton"))
    {
        engine::Button* button = close->GetComponent<engine::Button>();
        // Listeners already on the close button are dropped first, so that a click runs ClosePopup
        // alone.
        button->OnClick().RemoveAllListeners();
        button->OnClick().AddListener(&menu, &DebugPopup::ClosePopup);
    }
    engine::Node& content = Menus::ScreenFrame::Content(menu);

    // The code panel: the digits typed so far over a keypad.
    engine::Node& pinPanel = Kit::Box(content, "pinPanel", {0.15f, 0.0f}, {0.85f, 1.0f});
    menu.pinPanel = &pinPanel;
    menu.pinText = &Kit::Text(pinPanel, "_pinText", {0.0f, 0.82f}, {1.0f, 1.0f}, "title", "text", true);
    for (int digit = 0; digit <= 9; ++digit)
    {
        // Cells count from the top left, three to a row. Digit 5 is cell 4, in the middle of the
        // second row; 0 is cell 10, in column 1 of row 3, whose lower edge is 0.8 - 4 * 0.2 = 0.
        const int cell = digit == 0 ? 10 : digit - 1; // 1-9 in rows, 0 under the 8
        const float column = static_cast<float>(cell % 3) / 3.0f;
        const float row = static_cast<float>(cell / 3);
        const glm::vec2 min{column, 0.8f - (row + 1.0f) * 0.2f};
        const std::string name = "_digit" + std::to_string(digit);
        const char key = static_cast<char>('0' + digit);
        // The key and the popup pointer are captured by value, because the listener is called long
        // after this loop has ended.
        Key(pinPanel, name, min, {min.x + 1.0f / 3.0f, min.y + 0.2f}, std::string(1, key), "bar", "title")
            .OnClick()
            .AddListener([target = &menu, key] { target->PressDigit(key); });
    }

    // The buttons, in three columns.
    engine::Node& mainPanel = Kit::Box(content, "mainPanel", {0.0f, 0.0f}, {1.0f, 1.0f});
    menu.mainPanel = &mainPanel;
    struct Entry
    {
        const char* name;
        const char* text;
        void (DebugPopup::*action)();
        const char* color;
    };
    // The order of the entries is their order in the grid, left to right and then down. A new
    // entry moves the relic buttons along, as they take the cells after the last one.
    static const Entry entries[] = {
        {"_addRank", "Rank up", &DebugPopup::AddRank, "accent"},
        {"_plusStuff", "+ All resources", &DebugPopup::PlusStuff, "accent"},
        {"_plusCash", "+ Cash", &DebugPopup::PlusOneBillion, "cash"},
        {"_minusCash", "- Cash", &DebugPopup::MinusOneBillion, "warning"},
        {"_addSciencePoints", "+100 Science", &DebugPopup::AddSciencePoints, "science"},
        {"_addAstronautCards", "+ Astronaut cards", &DebugPopup::AddAstronautCards, "accent"},
        {"_planetary", "Next planet", &DebugPopup::Planetary, "accent"},
        {"_togglePlanet", "Planet", &DebugPopup::TogglePlanet, "bar"},
        {"_togglePlanetPlane", "Planet plane", &DebugPopup::TogglePlanetPlane, "bar"},
        {"_toggleStationaryTrees", "Still trees", &DebugPopup::TogglePlanetStationaryTrees, "bar"},
        {"_toggleMovingTrees", "Moving trees", &DebugPopup::TogglePlanetMovingTrees, "bar"},
        {"_toggleShips", "Ships moving", &DebugPopup::ToggleTransportShipsMovement, "bar"},
        {"_toggleDeposits", "Deposits", &DebugPopup::ToggleDeposits, "bar"},
    };
    constexpr int Columns = 3;
    constexpr float RowHeight = 1.0f / 6.0f;
    int index = 0;
    // Turns a running index into anchors, with row 0 at the top. Index 13 is column 1 of row 4, so
    // it spans 1/3 to 2/3 across and has its top at 1 - 4/6 = 1/3. Six rows of three fit, which
    // makes 18 cells the limit.
    const auto cell = [&](int at)
    {
        const float column = static_cast<float>(at % Columns) / Columns;
        const float top = 1.0f - static_cast<float>(at / Columns) * RowHeight;
        return std::pair<glm::vec2, glm::vec2>{{column, top - RowHeight}, {column + 1.0f / Columns, top}};
    };
    for (const Entry& entry : entries)
    {
        const auto [min, max] = cell(index++);
        Key(mainPanel, entry.name, min, max, entry.text, entry.color).OnClick().AddListener(&menu, entry.action);
    }
    // These stand apart from the table because their action takes an amount, which the table's
    // plain method pointers cannot carry.
    for (int amount : {100, 1000})
    {
        const auto [min, max] = cell(index++);
        Key(mainPanel, "_addRelics" + std::to_string(amount), min, max, "+" + std::to_string(amount) + " Relics",
            "relics")
            .OnClick()
            .AddListener([target = &menu, amount] { target->AddRelics(amount); });
    }
    return &root;
}

// Reads the code from the settings, or keeps the default when there is no engine or no settings
// service. Panel visibility follows the static unlock flag.
void DebugPopup::Start()
{
    Menu::Start();
    if (const engine::Engine* engine = GetEngine())
    {
        if (const engine::Settings* settings = engine->Get<engine::Settings>())
        {
            pin = settings->GetString(PinKey, DefaultPin);
        }
    }
    pinPanel->SetActive(!isDebugMenuUnlocked);
    mainPanel->SetActive(isDebugMenuUnlocked);
    pinText->SetText("");
}

// Remembers the state once it is found; while none is registered, each call looks again.
State::GameState* DebugPopup::GameState()
{
    if (_gameState == nullptr)
    {
        _gameState = Services().Resolve<State::GameState>();
    }
    return _gameState;
}

void DebugPopup::PressDigit(char digit)
{
    // With a four-digit code, a wrong fourth digit leaves four stars on show, and the fifth press
    // clears them and becomes the first digit of a new entry.
    if (_entry.size() >= pin.size())
    {
        _entry.clear();
    }
    _entry += digit;
    pinText->SetText(std::string(_entry.size(), '*'));
    VerifyPin(_entry);
}

// An empty code never unlocks the panel, not even for an empty value. On a match the entry is
// cleared, the panels swap and the unlock is remembered for later popups.
void DebugPopup::VerifyPin(const std::string& value)
{
    if (pin.empty() || value != pin)
    {
        return;
    }
    _entry.clear();
    pinPanel->SetActive(false);
    mainPanel->SetActive(true);
    isDebugMenuUnlocked = true;
}

// The rank-up happens even without a menu manager; the manager is only needed to reach the loaded
// menus. Those that are a SharedMenu are told, so the HUD can follow a rank change made by a
// cheat.
void DebugPopup::AddRank()
{
    DebugCheats::RankUp();
    if (Manager() == nullptr)
    {
        return;
    }
    for (Halbrook::UI::Menu* menu : Manager()->Loader().GetLoadedMenus())
    {
        if (auto* hud = dynamic_cast<Menus::SharedMenu*>(menu))
        {
            hud->OnRankUpDebug();
        }
    }
}

// Pays first and grows afterwards: the first press adds 9999 of everything, the second 9999000.
void DebugPopup::PlusStuff()
{
    if (const std::optional<double> amount = DebugCheats::ParseAmount(nextAmountStuff))
    {
        DebugCheats::AddToAll(DebugCheats::Kind::Ores, *amount);
        DebugCheats::AddToAll(DebugCheats::Kind::Alloys, *amount);
        DebugCheats::AddToAll(DebugCheats::Kind::Items, *amount);
    }
    // Growth stops once three more zeros would pass the range of a double, so the stored text
    // stays one that ParseAmount accepts.
    if (ParsesAsNumber(nextAmountStuff + "000"))
    {
        nextAmountStuff += "000";
    }
}

// Grows first and pays afterwards, unlike PlusStuff: from the initial 9430000, the first press
// adds 943000000. At the limit of a double the text stays as it is and the same amount is paid
// again.
void DebugPopup::PlusOneBillion()
{
    if (ParsesAsNumber(nextAmount + "00"))
    {
        nextAmount += "00";
    }
    if (const std::optional<double> amount = DebugCheats::ParseAmount(nextAmount))
    {
        DebugCheats::AddMoney(*amount);
    }
}

// Shares nextAmount with the cash button, so it first tries to take back the sum last added. If
// the wallet cannot pay that, this press spends nothing and shortens the amount for the next one.
void DebugPopup::MinusOneBillion()
{
    State::GameState* state = GameState();
    if (state == nullptr)
    {
        return;
    }
    const double amount = Number(nextAmount);
    if (Core::Wallet::CanSpend(state->Wallet, amount))
    {
        Core::Wallet::Spend(state->Wallet, amount);
    }
    else if (nextAmount.size() > 3)
    {
        // Cutting three digits divides the amount by 1000, so 943000000 becomes 943000 and then
        // 943. The size check above keeps at least one digit.
        nextAmount.resize(nextAmount.size() - 3);
    }
}

void DebugPopup::AddSciencePoints()
{
    if (State::GameState* state = GameState())
    {
        Core::Wallet::GainSciencePoints(state->Wallet, 100);
    }
}

void DebugPopup::AddAstronautCards()
{
    if (State::GameState* state = GameState())
    {
        for (const auto& astronaut : state->Astronauts)
        {
            if (astronaut)
            {
                astronaut->GainCards(amountAstronautCards);
            }
        }
    }
    // Each press hands out one card more than the last: 1 to each astronaut, then 2, then 3. The
    // count also goes up when there is no game state.
    ++amountAstronautCards;
}

void DebugPopup::AddRelics(int amount) { DebugCheats::AddRelics(static_cast<float>(amount)); }

void DebugPopup::Planetary()
{
    State::GameState* state = GameState();
    auto* config = Services().Resolve<Data::GameConfig>();
    if (state == nullptr || config == nullptr)
    {
        return;
    }
    for (Data::Research::ResearchData* data : config->Research())
    {
        // The exact type is compared, so a class derived from Planetary would be skipped. This is
        // also what makes the static_cast below valid.
        if (data == nullptr || typeid(*data) != typeid(Data::Research::Planetary))
        {
            continue;
        }
        auto& node = static_cast<Data::Research::Planetary&>(*data);
        // The rank is put one below what the node requires, 4 for a node that needs 5, so that
        // AddRank makes the last step through the mission system and the HUD hears of it. The node
        // is executed only after that.
        state->Rank = node.RequiredRank(*state) - 1;
        AddRank();
        node.Execute(*state);
    }
}

// The popup keeps no on or off state for the world switches. It only raises the event, and without
// the event hubs the press does nothing.
void DebugPopup::TogglePlanet()
{
    if (auto* hubs = Hubs())
    {
        hubs->Debug.OnPlanetToogle();
    }
}

void DebugPopup::TogglePlanetPlane()
{
    if (auto* hubs = Hubs())
    {
        hubs->Debug.OnPlanetTooglePlane();
    }
}

void DebugPopup::TogglePlanetStationaryTrees()
{
    if (auto* hubs = Hubs())
    {
        hubs->Debug.OnPlanetToogleStationaryTrees();
    }
}

void DebugPopup::TogglePlanetMovingTrees()
{
    if (auto* hubs = Hubs())
    {
        hubs->Debug.OnPlanetToogleMovingTrees();
    }
}

void DebugPopup::ToggleTransportShipsMovement()
{
    if (auto* hubs = Hubs())
    {
        hubs->Debug.OnToggleTransportShips();
    }
}

void DebugPopup::ToggleDeposits()
{
    if (auto* hubs = Hubs())
    {
        hubs->Debug.OnToggleDeposits();
    }
}

// The sound is optional, and the popup closes without it. Hiding goes through the manager, so a
// popup that has none stays open.
void DebugPopup::ClosePopup()
{
    if (auto* sound = Services().Resolve<SoundSystem::SoundSystemBankManager>())
    {
        sound->PlayAudio(UISoundType::ConfirmButtom, false, true, std::nullopt);
    }
    if (Manager() != nullptr)
    {
        Manager()->HideMenu(*this, true);
    }
}
} // namespace Dravik::UI::Popups
