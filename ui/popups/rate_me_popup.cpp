/*
 * Builds the rating question and acts on its two answers. Both buttons go through Close, which
 * plays the sound and asks the manager to hide the popup; yes then also clears the game state's
 * flag and tries to open the store page. The backdrop follows the popup: it is shown on enabling
 * and hidden when hiding starts.
 */
#include "ui/popups/rate_me_popup.h"

#include "engine/assets/prefab_registry.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/device/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "framework/menus/menu_manager.h"
#include "framework/services/service_locator.h"
#include "game/state/game_state.h"
#include "ui/popups/i_link_opener.h"
#include "ui/popups/link_check.h"
#include "ui/popups/popup_texts.h"
#include "ui/shell/screen_frame.h"
#include "ui/theme/ui_kit.h"

namespace Dravik::UI::Popups
{
void RateMePopup::Register(engine::PrefabRegistry& prefabs) { prefabs.Register(PrefabName, &Build); }

engine::Node* RateMePopup::Build(engine::Node& parent)
{
    engine::Node& root = Menus::ScreenFrame::PopupRoot(parent);
    // The component is added before the frame is set up and the buttons are made, as both need it:
    // the frame takes the menu and the listeners keep its address.
    auto& menu = root.AddComponent<RateMePopup>();
    Menus::ScreenFrame::SetUpPopup(menu, "", "star");
    // The header's parts are found by name, so these names must match the ones the frame gives
    // them.
    engine::Node& header = *root.FindChild("Header");
    PopupTexts::Bind(*header.FindChild("_titleText")->GetComponent<engine::Label>(), "Rate Title");
    header.FindChild("_closeButton")->SetActive(false); // answered with the buttons below
    engine::Node& content = Menus::ScreenFrame::Content(menu);
    Kit::Icon(content, "_stars", {0.2f, 0.62f}, {0.8f, 1.0f}, "star", "accent", "title");
    engine::Label& text = Kit::Text(content, "_rateText", {0.0f, 0.34f}, {1.0f, 0.62f}, "body", "text");
    text.SetWrap(true);
    text.SetBestFit(true, 18.0f, text.FontSize());
    PopupTexts::Bind(text, "Rate Text");
    PopupTexts::CaptionButton(content, "_noButton", {0.02f, 0.0f}, {0.48f, 0.3f}, "Rate No", "bar")
        .OnClick()
        .AddListener(&menu, &RateMePopup::ButtonNo);
    PopupTexts::CaptionButton(content, "_yesButton", {0.52f, 0.0f}, {0.98f, 0.3f}, "Rate Yes")
        .OnClick()
        .AddListener(&menu, &RateMePopup::ButtonYes);
    return &root;
}

void RateMePopup::OnEnable() { PopupTexts::ShowTint(*this); }

void RateMePopup::OnMenuHideStarted() { PopupTexts::HideTint(*this); }

void RateMePopup::Close()
{
    PopupTexts::Play(UISoundType::ConfirmButtom);
    if (Manager() != nullptr)
    {
        Manager()->HideMenu(*this, true);
    }
}

// The popup closes and the flag is cleared before the link is checked, so neither depends on the
// page opening. The popup is still used after Close, so hiding must not delete it at once.
void RateMePopup::ButtonYes()
{
    Close();
    if (auto* state = Corvane::Services::ServiceLocator::Instance().Resolve<State::GameState>())
    {
        state->ShowRateMe = false;
    }
    engine::Engine* engine = GetEngine();
    // The default page stands in both for a missing engine or settings service and for a key that
    // was never stored.
    const engine::Settings* settings = engine != nullptr ? engine->Get<engine::Settings>() : nullptr;
    const std::string page = settings != nullptr ? settings->GetString(StorePageKey, DefaultStorePage)
                                                 : std::string(DefaultStorePage);
    ILinkOpener* opener = engine != nullptr ? engine->Get<ILinkOpener>() : nullptr;
    // The address can come from stored settings, so it is checked before it reaches the platform.
    // Without an opener nothing happens and nothing is logged.
    if (!IsOpenableLink(page))
    {
        engine::Log::Warning("The store page link is refused: only https addresses with a host are opened");
    }
    else if (opener != nullptr)
    {
        opener->Open(page);
    }
}

void RateMePopup::ButtonNo() { Close(); }
} // namespace Dravik::UI::Popups
