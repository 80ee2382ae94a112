/*
 * Builds the heads-up display in code: a tree of nodes and widgets whose pointers are gathered
 * into the parts of one SharedMenu, added to the root at the end. Small helpers make one kind of
 * widget at a time and return the component the menu or its bars need, so the builder mainly
 * decides placement. Since the widgets exist before the menu, the counters and the rank-up button
 * reach it through a shared pointer slot that is filled last. The mission rows and bottom bars get
 * components of their own. A final function registers this prefab with the shell's other menus.
 */
#include "ui/hud/shared_menu_prefab.h"

#include "engine/assets/prefab_registry.h"
#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "ui/hud/bottom_bar.h"
#include "ui/hud/bottom_bar_button.h"
#include "ui/hud/bottom_bar_extended.h"
#include "ui/hud/mission_rows_fade.h"
#include "ui/hud/quest.h"
#include "ui/hud/rank_up_animation.h"
#include "ui/hud/rank_up_rewards.h"
#include "ui/hud/shared_menu.h"
#include "ui/popups/daily_reward_popup.h"
#include "ui/popups/rate_me_popup.h"
#include "ui/popups/settings_popup.h"
#include "ui/popups/seven_days_away_reward_popup.h"
#include "ui/popups/video_ad_popup.h"
#include "ui/popups/welcome_back_popup.h"
#include "ui/screens/astronauts/astronaut_menu.h"
#include "ui/screens/boosts/boosts_menu.h"
#include "ui/screens/crates/crates_menu.h"
#include "ui/screens/production/production_menu.h"
#include "ui/screens/research/research_menu.h"
#include "ui/screens/store/store_menu.h"
#include "ui/shell/shell_prefabs.h"
#include "ui/theme/theme.h"
#include "ui/theme/ui_kit.h"

namespace Dravik::UI::Menus
{
namespace
{
using Kit::Box;
using Kit::Fixed;
using Kit::Icon;
using Kit::Panel;
using Kit::Text;

const Theme& Look() { return Theme::Default(); }

// A counter pill: icon, value, pressable (opens the store).
engine::Label* Counter(engine::Node& bar, const char* name, float x0, float x1, const char* glyph, const char* color,
                       SharedMenu** menu, void (SharedMenu::*open)())
{
    // The pill node takes the name with "Pill" added, while the value label inside it keeps the
    // plain name.
    engine::Node& pill = Box(bar, std::string(name) + "Pill", {x0, 0.5f}, {x1, 0.92f}, 6.0f);
    Panel(pill, "bar", "pill");
    Icon(pill, "_icon", {0.0f, 0.0f}, {0.3f, 1.0f}, glyph, color, "body");
    engine::Label& value = Text(pill, name, {0.28f, 0.0f}, {0.96f, 1.0f}, "counter", "text", true);
    value.SetAlignment(engine::HorizontalAlignment::Left, engine::VerticalAlignment::Middle);
    // The slot is read at the moment of the press, not now: it is still null while the HUD is
    // being built. The member pointer lets the three counters share this listener and still open
    // different store sections.
    Kit::Press(pill).OnClick().AddListener(
        [menu, open]
        {
            if (*menu != nullptr)
            {
                ((*menu)->*open)();
            }
        });
    return &value;
}

// Makes one button of the bottom bar in one of six equal slots, counted from 0 at the left, and
// starts it in its unselected look. The returned component is what BottomBar works with.
BottomBarButton* BarButton(engine::Node& bar, const char* name, int slot, const char* glyph, const char* caption)
{
    const float width = 1.0f / 6.0f;
    engine::Node& node =
        Box(bar, name, {width * static_cast<float>(slot), 0.0f}, {width * static_cast<float>(slot + 1), 1.0f}, 4.0f);
    // Both anchors move to the middle of the slot, so the width no longer follows the bar: slot 2
    // sits at 2.5 / 6, about 0.417 of the bar's width. The size set next then means 170 units
    // across, and the bar's height less 28, which is 162 in a bar of 190.
    engine::RequireRect(node).SetAnchors({width * (static_cast<float>(slot) + 0.5f), 0.0f},
                                         {width * (static_cast<float>(slot) + 0.5f), 1.0f});
    // Inset from the bar's edges, clear of a phone's home indicator below.
    engine::RequireRect(node).SetSizeDelta({170.0f, -28.0f});
    engine::RequireRect(node).SetAnchoredPosition({0.0f, 4.0f});
    BottomBarButton::Parts parts;
    parts.button = &Kit::Press(node);
    parts.backgroundImage = &Panel(node, "selectedBackground", "button");
    // Transparent rather than inactive, as is the caption below, so a selection can fade them in
    // through their alpha.
    parts.backgroundImage->SetAlpha(0.0f);
    engine::Node& icon = Fixed(node, "_menuIcon", {0.5f, 0.5f}, {120.0f, 80.0f}, {0.0f, 0.0f});
    // The icon is a text glyph. It is built by hand because it needs the unselected colour and a
    // font 8 larger than the theme's icon size.
    engine::Label& glyphLabel = icon.AddComponent<engine::Label>();
    glyphLabel.SetText(Look().Glyph(glyph));
    glyphLabel.SetFontSize(Look().FontSize("icon") + 8.0f);
    glyphLabel.SetColor(Look().Color("iconUnselected"));
    glyphLabel.SetAlignment(engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle);
    // The glyph must not catch the pointer, since the press belongs to the button node beneath it.
    glyphLabel.SetRaycastTarget(false);
    parts.menuIcon = &glyphLabel;
    parts.menuText = &Text(node, "_menuText", {0.0f, 0.02f}, {1.0f, 0.32f}, "small", "text", true);
    parts.menuText->SetText(caption);
    parts.menuText->SetAlpha(0.0f);
    // Shown while the button cannot be pressed (production before its buildings).
    engine::Node& locked = Fixed(node, "_lockedIcon", {0.5f, 0.5f}, {48.0f, 48.0f}, {44.0f, 30.0f});
    Icon(locked, "_glyph", {0, 0}, {1, 1}, "locked", "text", "small");
    locked.SetActive(false);
    parts.lockedIcon = &locked;
    return &node.AddComponent<BottomBarButton>(parts);
}

// Makes one mission row holding both of its states in the same place, running and completed, with
// the completed pieces inactive at first. The reward icon and amount do not go to the Quest: they
// are written into the caller's reward entry, which RankUpRewards receives later.
Quest* QuestRow(engine::Node& questBar, int index, Corvane::UI::RankUpRewards::RewardDisplay& reward)
{
    // Rows are stacked downwards from the top in thirds: index 0 covers 0.667 to 1 of the bar's
    // height, index 1 covers 0.333 to 0.667, and index 2 the rest.
    const float rowHeight = 1.0f / 3.0f;
    const float top = 1.0f - rowHeight * static_cast<float>(index);
    engine::Node& row = Box(questBar, "Quest" + std::to_string(index), {0.0f, top - rowHeight}, {1.0f, top}, 5.0f);
    Quest::Parts parts;
    engine::Node& running = Box(row, "_missionBackground", {0, 0}, {1, 1});
    Panel(running, "panel", "small");
    engine::Node& completed = Box(row, "_missionBackgroundCompleted", {0, 0}, {1, 1});
    Panel(completed, "completed", "small");
    completed.SetActive(false);
    parts.missionBackground = &running;
    parts.missionBackgroundCompleted = &completed;
    Icon(row, "_missionIcon", {0.0f, 0.0f}, {0.09f, 1.0f}, "missions", "accent", "body");
    parts.missionText = &Text(row, "_missionText", {0.09f, 0.46f}, {0.78f, 1.0f}, "small", "text", true);
    parts.missionText->SetAlignment(engine::HorizontalAlignment::Left, engine::VerticalAlignment::Middle);
    engine::Node& back = Box(row, "_progressBarBackground", {0.09f, 0.14f}, {0.54f, 0.36f});
    Panel(back, "progressBack", "small");
    parts.progressBarBackground = &back;
    engine::Node& fill = Box(back, "_progressBar", {0, 0}, {1, 1});
    parts.progressBar = &Panel(fill, "progressFill", "small");
    // Progress is shown by the fill amount, from 0 to 1, so the node keeps its full width and code
    // that reports progress should not resize it.
    parts.progressBar->SetType(engine::ImageType::Filled);
    parts.progressBar->SetFillMethod(engine::FillMethod::Horizontal);
    parts.progressBar->SetFillAmount(0.0f);
    parts.progress = &Text(row, "_progress", {0.55f, 0.0f}, {0.78f, 0.46f}, "small", "textSecondary");
    // Lies over the progress bar's strip, both running from 0.09 to 0.54 across the row, so
    // showing this text calls for hiding the bar.
    parts.missionTextCompleted =
        &Text(row, "_missionTextCompleted", {0.09f, 0.0f}, {0.54f, 0.46f}, "small", "cash", true);
    parts.missionTextCompleted->SetText(Look().Glyph("check") + " Completed");
    parts.missionTextCompleted->SetAlignment(engine::HorizontalAlignment::Left, engine::VerticalAlignment::Middle);
    parts.missionTextCompleted->GetNode().SetActive(false);
    reward.image = &Icon(row, "_rewardImage", {0.78f, 0.0f}, {0.87f, 1.0f}, "cash", "cash", "body");
    reward.amount = &Text(row, "_rewardAmount", {0.86f, 0.0f}, {0.99f, 1.0f}, "small", "text", true);
    auto& quest = row.AddComponent<Quest>(parts);
    return &quest;
}

// Makes a 120 by 120 pressable icon, placed by an offset from the given anchor of its parent. The
// caller adds any caption and may resize the node afterwards, as the settings button does.
engine::Button* RoundButton(engine::Node& parent, const char* name, glm::vec2 anchor, glm::vec2 offset,
                            const char* glyph, const char* color)
{
    engine::Node& node = Fixed(parent, name, anchor, {120.0f, 120.0f}, offset);
    Panel(node, "bar", "pill");
    Icon(node, "_glyph", {0, 0}, {1, 1}, glyph, color);
    return &Kit::Press(node);
}
} // namespace

void SharedMenuPrefab::Register(engine::PrefabRegistry& prefabs) { prefabs.Register("SharedMenu", &Build); }

// Makes the HUD under the parent and returns its root, which is still inactive, so showing it is
// left to the caller. The order matters in two places: the mission rows must fill the rewards
// before RankUpRewards takes them, and the parts must be complete before SharedMenu does.
engine::Node* SharedMenuPrefab::Build(engine::Node& parent)
{
    engine::Node& root = parent.AddChild("SharedMenu");
    engine::RequireRect(root).Stretch();
    root.SetActive(false);
    // The menu is made last (it takes its parts); the counters' presses reach it through this slot.
    auto* slot = new SharedMenu*(nullptr);
    // This pointer owns the slot, while the counters hold its bare address. Once this function
    // returns, the copy captured by the rank-up listener is what keeps the slot alive, so dropping
    // that listener or its capture would leave the counters with a dangling pointer.
    std::shared_ptr<SharedMenu*> menuSlot(slot);
    SharedMenu::Parts parts;

    // Top bar: rank, three counters, settings.
    engine::Node& top = Fixed(root, "TopBar", {0.5f, 1.0f}, {0.0f, 230.0f});
    // With the anchors spread from 0 to 1, the width of 0 given above means as wide as the root.
    engine::RequireRect(top).SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    // Covers the upper 58 percent of the bar, about 133 of its 230 units. The counters, from 0.5
    // to 0.92, lie within it, while the rank-up button is anchored to the uncovered bottom edge.
    engine::Node& topBack = Box(top, "_background", {0, 0.42f}, {1, 1});
    // Opaque: the world's tags must not show through the counters.
    Panel(topBack, "topBar", "");
    parts.topBar = &top;
    parts.softCurrency =
        Counter(top, "_softCurrency", 0.2f, 0.47f, "cash", "cash", slot, &SharedMenu::OpenStoreFromSoftCurrency);
    parts.hardCurrency =
        Counter(top, "_hardCurrency", 0.47f, 0.68f, "relics", "relics", slot, &SharedMenu::OpenStoreFromHardCurrency);
    parts.sciencePointsCurrency = Counter(top, "_sciencePointsCurrency", 0.68f, 0.88f, "science", "science", slot,
                                          &SharedMenu::OpenStoreFromSciencePointsCurrency);
    engine::Node& rank = Fixed(top, "Rank", {0.0f, 1.0f}, {190.0f, 190.0f}, {16.0f, -24.0f});
    Panel(rank, "panel", "pill");
    engine::Label& caption = Text(rank, "_rankUpText", {0.0f, 0.68f}, {1.0f, 0.92f}, "small", "textSecondary", true);
    engine::Label& number = Text(rank, "_rankLevel", {0.0f, 0.12f}, {1.0f, 0.7f}, "title", "text", true);
    // Shares the rank number's rectangle exactly and starts transparent, so the two can trade
    // places by alpha without any layout change.
    engine::Label& plus = Text(rank, "_rankUpPlusSign", {0.0f, 0.12f}, {1.0f, 0.7f}, "title", "accent", true);
    plus.SetText("+");
    plus.SetAlpha(0.0f);
    parts.rankLevel = &number;
    // Under the counters, right of the rank: the mission bar below stays clear.
    engine::Node& rankUp = Fixed(top, "_rankUpButton", {0.0f, 0.0f}, {250.0f, 76.0f}, {226.0f, 16.0f});
    Panel(rankUp, "accent", "pill");
    Text(rankUp, "_caption", {0, 0}, {1, 1}, "small", "spaceBottom", true).SetText("RANK UP");
    // Captures the shared pointer itself, not the bare address, and so shares ownership of the
    // slot.
    Kit::Press(rankUp).OnClick().AddListener(
        [menuSlot]
        {
            if (*menuSlot != nullptr)
            {
                (*menuSlot)->OnRankUp();
            }
        });
    // The animation sits on the rank node but also drives the button outside it, so both must have
    // been made by now.
    parts.rankUpScript = &rank.AddComponent<RankUpAnimation>(RankUpAnimation::Parts{&rankUp, &caption, &number, &plus});
    parts.settingsBtn = RoundButton(top, "_settingsBtn", {1.0f, 1.0f}, {-16.0f, -20.0f}, "settings", "textSecondary");
    engine::RequireRect(parts.settingsBtn->GetNode()).SetSizeDelta({100.0f, 100.0f});
    top.SetActive(false);

    // Mission bar.
    // Ends above the top of an open main screen.
    engine::Node& quests = Fixed(root, "QuestBar", {0.5f, 1.0f}, {0.0f, 270.0f}, {0.0f, -250.0f});
    engine::RequireRect(quests).SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    // The width is relative here: 64 units less than the root's. The height stays 270, which gives
    // each of the three rows 90.
    engine::RequireRect(quests).SetSizeDelta({-64.0f, 270.0f});
    parts.questBar = &quests;
    // Sized before the loop, so the reference handed to a row points at an existing entry and no
    // growth can move it.
    std::vector<Corvane::UI::RankUpRewards::RewardDisplay> rewards(3);
    for (int i = 0; i < 3; ++i)
    {
        parts.questsList.push_back(QuestRow(quests, i, rewards[static_cast<std::size_t>(i)]));
    }
    // Must follow the loop: before it, the entries have no images or amount labels. Entry i
    // belongs to mission row i.
    parts.rankUpRewards = &quests.AddComponent<Corvane::UI::RankUpRewards>(rewards);
    quests.AddComponent<MissionRowsFade>();
    quests.SetActive(false);

    // Offer column on the right.
    engine::Node& offers = Fixed(root, "Offers", {1.0f, 1.0f}, {130.0f, 900.0f}, {-20.0f, -540.0f});
    parts.offerColumn = &offers;
    parts.dailyRewardsBtn = RoundButton(offers, "_dailyRewardsBtn", {0.5f, 1.0f}, {0.0f, 0.0f}, "daily", "accent");
    // The relic and the cash video buttons are given the same place in the column, so they cover
    // each other if both are active.
    parts.rewardedAdRelicsBtn =
        RoundButton(offers, "_rewardedAdRelicsBtn", {0.5f, 1.0f}, {0.0f, -135.0f}, "video", "relics");
    parts.rewardedAdCurrencyBtn =
        RoundButton(offers, "_rewardedAdCurrencyBtn", {0.5f, 1.0f}, {0.0f, -135.0f}, "video", "cash");
    const char* offerGlyphs[] = {"gift", "crates", "astronauts", "offer", "relics"};
    for (int i = 0; i < 5; ++i)
    {
        // Buttons step down by 135 from -270: indices 0 to 3 land at -270, -405, -540 and -675.
        // The remainder sends index 4 back to -270, on top of index 0, so those two should not be
        // shown together.
        engine::Button* button = RoundButton(offers, ("_offerBtns" + std::to_string(i)).c_str(), {0.5f, 1.0f},
                                             {0.0f, -270.0f - 135.0f * static_cast<float>(i % 4)}, offerGlyphs[i],
                                             i == 0 || i == 4 ? "relics" : "accent");
        parts.offerBtns[static_cast<std::size_t>(i)] = button;
        // The caption hangs over the button's lower edge, from 30 units below it to 12 above, and
        // is wider than the button by a fifth on either side.
        parts.offerTexts[static_cast<std::size_t>(i)] =
            &Text(button->GetNode(), "_offerTexts", {-0.2f, -0.25f}, {1.2f, 0.1f}, "small", "text", true);
    }

    // Flying relic template and where it lands (the relic counter).
    engine::Node& flying = Box(root, "Flying", {0.0f, 1.0f}, {0.0f, 1.0f});
    engine::RequireRect(flying).SetPivot({0.0f, 1.0f});
    engine::Node& icon = Fixed(flying, "_spawnHCIcon", {0.0f, 1.0f}, {70.0f, 70.0f});
    Icon(icon, "_glyph", {0, 0}, {1, 1}, "relics", "relics");
    icon.SetActive(false);
    parts.spawnHCIcon = &icon;
    // A fixed offset, not tied to the counter, so moving the relic counter means changing this
    // too. On a canvas 1080 wide the counter's pill begins near 508 and its icon ends near 576,
    // which puts 560 on the icon.
    parts.relicsDestinationPosition =
        &Fixed(flying, "_relicsDestinationPosition", {0.0f, 1.0f}, {10.0f, 10.0f}, {560.0f, -80.0f});

    // Bottom bars.
    engine::Node& bottom = Fixed(root, "_bottomBar", {0.5f, 0.0f}, {0.0f, 190.0f});
    engine::RequireRect(bottom).SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    Panel(bottom, "bar", "");
    engine::Node& bottomEdge = Box(bottom, "_edge", {0, 1}, {1, 1});
    engine::RequireRect(bottomEdge).SetOffsetMin({0, -3});
    Panel(bottomEdge, "barEdge", "");
    parts.bottomBar = &bottom;
    // Eight buttons share six slots: the two resources buttons both take slot 0, and research and
    // buildings both take slot 2. A pair covers the same rectangle, so one of the two has to be
    // hidden.
    BottomBar::Parts bar;
    bar.resourcesButton = BarButton(bottom, "_resourcesButton", 0, "ships", "Resources");
    bar.resourcesButtonAlternate = BarButton(bottom, "_resourcesButtonAlternate", 0, "ships", "Resources");
    bar.productionButton = BarButton(bottom, "_productionButton", 1, "production", "Production");
    bar.researchButton = BarButton(bottom, "_researchButton", 2, "research", "Research");
    bar.buildingButton = BarButton(bottom, "_buildingButton", 2, "buildings", "Buildings");
    bar.astronautButton = BarButton(bottom, "_astronautButton", 3, "astronauts", "Astronauts");
    bar.boostsButton = BarButton(bottom, "_boostsButton", 4, "boosts", "Boosts");
    bar.storeButton = BarButton(bottom, "_storeButton", 5, "store", "Store");
    BottomBar::Look look;
    look.colorUnselected = Look().Color("iconUnselected");
    look.colorSelected = Look().Color("accent");
    look.elementSizeAnimation = Look().BottomBarCurve("elementSize");
    look.menuIconHeightPositionTransition = Look().BottomBarCurve("iconHeight");
    look.backgroundAlpha = Look().BottomBarCurve("backgroundAlpha");
    look.textAlpha = Look().BottomBarCurve("textAlpha");
    look.menuIconColorTransition = Look().BottomBarCurve("iconColor");
    bottom.AddComponent<BottomBar>(bar, look);
    bottom.SetActive(false);

    // On the store button's corner, over the bar: part of it, so it slides in and stays hidden with it.
    engine::Node& badge = Fixed(bottom, "_specialOffersIndicator", {1.0f, 0.0f}, {60.0f, 60.0f}, {-22.0f, 140.0f});
    Panel(badge, "badge", "pill");
    // The name "Text" is part of the contract with SharedMenu, whose parts expect the offer count
    // in a child so named.
    Text(badge, "Text", {0, 0}, {1, 1}, "small", "text", true);
    badge.SetActive(false);
    parts.specialOffersIndicator = &badge;

    // A child of the root, not of the bottom bar, so it can be shown separately. Its offset of 200
    // places it above the bar's 190 units.
    engine::Node& extended = Fixed(root, "_bottomBarExtended", {0.0f, 0.0f}, {150.0f, 150.0f}, {24.0f, 200.0f});
    Panel(extended, "bar", "pill");
    BottomBarButton::Parts crates;
    crates.button = &Kit::Press(extended);
    crates.menuIcon = &Icon(extended, "_menuIcon", {0.0f, 0.25f}, {1.0f, 0.95f}, "crates", "accent");
    crates.menuText = &Text(extended, "_menuText", {0.0f, 0.05f}, {1.0f, 0.35f}, "small", "text", true);
    crates.menuText->SetText("Crates");
    // The button component lives on an empty child, while the press, icon and caption it drives
    // belong to the parent. It gets no selected background or locked icon.
    auto& cratesButton = extended.AddChild("_cratesButton").AddComponent<BottomBarButton>(crates);
    extended.AddComponent<BottomBarExtended>(&cratesButton);
    extended.SetActive(false);
    parts.bottomBarExtended = &extended;

    // An empty, full-size holder that other code obtains through SharedMenu's
    // GetIntroductionSequence.
    engine::Node& intro = Box(root, "_introductionSequence", {0, 0}, {1, 1});
    intro.SetActive(false);
    parts.introductionSequence = &intro;

    // The parts are moved from here and must not be read afterwards. Until the next line fills the
    // slot, a press on a counter or on rank-up does nothing.
    auto& menu = root.AddComponent<SharedMenu>(std::move(parts));
    *menuSlot = &menu;
    menu.SetLayer("AlwaysFront");
    menu.SetGoBackEnabled(false);
    return &root;
}

// A menu of the shell that is left out of this list, and registered nowhere else, cannot be
// created through the registry.
void RegisterShellMenus(engine::PrefabRegistry& prefabs)
{
    ShellPrefabs::Register(prefabs);
    SharedMenuPrefab::Register(prefabs);
    ProductionMenu::Register(prefabs);
    ResearchMenu::Register(prefabs);
    CratesMenu::Register(prefabs);
    Corvane::UI::Menus::AstronautMenu::Register(prefabs);
    Corvane::UI::Menus::BoostsMenu::Register(prefabs);
    Corvane::UI::Menus::StoreMenu::Register(prefabs);
    Popups::SettingsPopup::Register(prefabs);
    Popups::DailyRewardPopup::Register(prefabs);
    Popups::VideoAdPopup::Register(prefabs);
    Popups::WelcomeBackPopup::Register(prefabs);
    Popups::SevenDaysAwayRewardPopup::Register(prefabs);
    Popups::RateMePopup::Register(prefabs);
}
} // namespace Dravik::UI::Menus
