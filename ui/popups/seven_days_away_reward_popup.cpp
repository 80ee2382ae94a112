/*
 * Builds the popup that offers a returning player a gift of relics and pays it out on acceptance.
 * Build lays out the text, the amount and two buttons, and hides the header's cross so that the
 * answer goes through one of those buttons. ButtonYes credits the wallet in the shared GameState,
 * ButtonNo credits nothing, and both end in Close, which removes the tint and asks the menu
 * manager to hide the popup. Config and state are resolved at the moment of use, so no pointer to
 * them is kept.
 */
#include "ui/popups/seven_days_away_reward_popup.h"

#include "engine/assets/prefab_registry.h"
#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "framework/menus/menu_manager.h"
#include "framework/services/service_locator.h"
#include "game/config/game_config.h"
#include "game/core/wallet.h"
#include "game/state/game_state.h"
#include "ui/popups/popup_texts.h"
#include "ui/shell/screen_frame.h"
#include "ui/theme/ui_kit.h"

#include <string>

namespace Dravik::UI::Popups
{
namespace
{
Corvane::Services::ServiceLocator& Registry() { return Corvane::Services::ServiceLocator::Instance(); }
} // namespace

void SevenDaysAwayRewardPopup::Register(engine::PrefabRegistry& prefabs) { prefabs.Register(PrefabName, &Build); }

engine::Node* SevenDaysAwayRewardPopup::Build(engine::Node& parent)
{
    engine::Node& root = Menus::ScreenFrame::PopupRoot(parent);
    auto& menu = root.AddComponent<SevenDaysAwayRewardPopup>();
    Menus::ScreenFrame::SetUpPopup(menu, "", "gift");
    // The header with its title and cross has to exist by now, because the lookups below are
    // dereferenced directly; keep these child names in step with the frame code.
    engine::Node& header = *root.FindChild("Header");
    PopupTexts::Bind(*header.FindChild("_titleText")->GetComponent<engine::Label>(), "Seven Days Title");
    header.FindChild("_closeButton")->SetActive(false); // no: the button below
    engine::Node& content = Menus::ScreenFrame::Content(menu);
    engine::Label& text = Kit::Text(content, "_rewardText", {0.0f, 0.66f}, {1.0f, 1.0f}, "body", "text");
    text.SetWrap(true);
    text.SetBestFit(true, 20.0f, text.FontSize());
    PopupTexts::Bind(text, "Seven Days Text");
    engine::Node& amount = Kit::Box(content, "Amount", {0.1f, 0.36f}, {0.9f, 0.64f});
    Kit::Icon(amount, "_relicsImage", {0.0f, 0.0f}, {0.3f, 1.0f}, "relics", "relics");
    engine::Label& value = Kit::Text(amount, "_rewardAmountText", {0.3f, 0.0f}, {0.7f, 1.0f}, "title", "text", true);
    const Data::GameConfig* config = Registry().Resolve<Data::GameConfig>();
    // This figure is written once, while the popup is built; ButtonYes reads the config again when
    // it pays. Without a config the label shows 0.
    value.SetText(std::to_string(config != nullptr ? config->SevenDaysAwayReward() : 0));
    engine::Label& caption = Kit::Text(amount, "_relicsText", {0.7f, 0.0f}, {1.0f, 1.0f}, "body", "relics", true);
    caption.SetBestFit(true, 18.0f, caption.FontSize());
    PopupTexts::Bind(caption, "Relics");
    PopupTexts::CaptionButton(content, "_noButton", {0.02f, 0.0f}, {0.48f, 0.3f}, "No Thanks", "bar")
        .OnClick()
        .AddListener(&menu, &SevenDaysAwayRewardPopup::ButtonNo);
    PopupTexts::CaptionButton(content, "_yesButton", {0.52f, 0.0f}, {0.98f, 0.3f}, "Claim")
        .OnClick()
        .AddListener(&menu, &SevenDaysAwayRewardPopup::ButtonYes);
    return &root;
}

void SevenDaysAwayRewardPopup::OnEnable() { PopupTexts::ShowTint(*this); }

void SevenDaysAwayRewardPopup::OnMenuHideStarted() { PopupTexts::HideTint(*this); }

void SevenDaysAwayRewardPopup::Close()
{
    // The tint is removed here as well as in OnMenuHideStarted, so it also goes when there is no
    // manager to start the hiding.
    PopupTexts::HideTint(*this);
    if (Manager() != nullptr)
    {
        Manager()->HideMenu(*this, true);
    }
}

void SevenDaysAwayRewardPopup::ButtonYes()
{
    const Data::GameConfig* config = Registry().Resolve<Data::GameConfig>();
    // Both services are needed for the payment. If either is missing nothing is credited, yet the
    // popup still closes.
    if (auto* state = Registry().Resolve<State::GameState>(); state != nullptr && config != nullptr)
    {
        Core::Wallet::GainHC(state->Wallet, static_cast<float>(config->SevenDaysAwayReward()));
    }
    PopupTexts::Play(UISoundType::ConfirmButtom);
    Close();
}

void SevenDaysAwayRewardPopup::ButtonNo()
{
    PopupTexts::Play(UISoundType::ConfirmButtom);
    Close();
}
} // namespace Dravik::UI::Popups
