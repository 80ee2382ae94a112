// One crate on the crates screen: owns the crate (its deck, buttons and openings), makes its cards from the card
// templates in a grid under its container, and copies the crate's button state onto its widgets each frame.
#pragma once

#include "engine/core/component.h"
#include "game/crates/i_crate_card_factory.h"

#include <memory>
#include <vector>

namespace engine
{
class Button;
class Label;
class Node;
class Random;
} // namespace engine
namespace Corvane::Services
{
class ServiceLocator;
} // namespace Corvane::Services
namespace Dravik::Data::Crates
{
class CrateData;
} // namespace Dravik::Data::Crates

class Crate;

namespace Dravik::UI::MenuElements
{
class CrateCardView;

class CrateView : public engine::Component, public ICrateCardFactory
{
public:
    static constexpr int Columns = 5;
    static constexpr float CardScale = 0.85f;
    static constexpr float Spacing = 10.0f;

    struct Parts
    {
        engine::Node* CratesContainer = nullptr;
        engine::Button* openCrateButton = nullptr;
        engine::Button* freeCrateButton = nullptr;
        engine::Node* watchAdContainer = nullptr;
        engine::Button* adReadyButton = nullptr;
        engine::Button* adCountDownButton = nullptr;
        engine::Label* adCountdownText = nullptr;
        engine::Label* relicsCostText = nullptr;
        engine::Label* freeCountText = nullptr;
    };

    CrateView(std::unique_ptr<Crate> crate, const Parts& parts);
    ~CrateView() override;

    Crate& Model() { return *_crate; }
    const Parts& GetParts() const { return _parts; }
    // The crates screen's start: the crate composes its deck from this screen's templates.
    void Initialize(Data::Crates::CrateData& data, Corvane::Services::ServiceLocator& services,
                    engine::Random& random);
    // The screen starts to show.
    void ReInitialize();
    // The crate's button state onto the widgets.
    void Apply();

    CrateCard* Create(const CrateCardSetup& wanted) override;
    void SetDisplayPosition(CrateCard* card, int position) override;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void OpenCrate();
    void OpenFreeCrate();
    void ShowAd();

    std::unique_ptr<Crate> _crate;
    Parts _parts;
    engine::Random* _random = nullptr;
    std::vector<CrateCardView*> _cards;
    int _oreCards = 0;
    int _rows = 2;
};
} // namespace Dravik::UI::MenuElements
