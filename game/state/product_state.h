// The saved state of one store product: purchase flags and special-offer times. Subclasses add the saved
// reference of their product ("KEY#n") and what their family needs.
#pragma once

#include "framework/format/date_time_parser.h"
#include "game/data/store/offer_config.h"

#include <nlohmann/json.hpp>
#include <string>

namespace Dravik::Data::Store
{
class StoreProductData;
} // namespace Dravik::Data::Store

namespace Dravik::State
{
class ProductState
{
public:
    using Json = nlohmann::ordered_json;
    using DateTime = Utils::DateTime;

    // The zero date-time ("DateTime 0") as the invariant text and as a value; the text reads back as the value.
    static constexpr const char* ZeroDateTimeText = "01/01/0001 00:00:00";
    static constexpr DateTime ZeroDateTime() { return Utils::ZeroDateTime; }

    virtual ~ProductState() = default;

    Data::Store::StoreProductData* ProductData() const { return _product; }
    void SetProductData(Data::Store::StoreProductData* product) { _product = product; }
    bool IsPurchased() const { return _isPurchased; }
    void SetIsPurchased(bool value) { _isPurchased = value; }
    bool IsSpecialOfferPurchased() const { return _isSpecialOfferPurchased; }
    void SetIsSpecialOfferPurchased(bool value) { _isSpecialOfferPurchased = value; }
    const Data::Store::SpecialOfferConfig& SpecialOfferConfig() const { return _specialOfferConfig; }
    void SetSpecialOfferConfig(const Data::Store::SpecialOfferConfig& config) { _specialOfferConfig = config; }
    bool HasPopupShown() const { return _hasPopupShown; }
    void SetHasPopupShown(bool value) { _hasPopupShown = value; }

    // An unreadable store stamp is logged and becomes the zero date-time (never now, which would open a window).
    static DateTime ReadStamp(std::string& text, const char* field);

    DateTime TimeOfActivation();
    void SetTimeOfActivation(DateTime time);
    DateTime LastTimeSpecialOfferActive();
    void SetLastTimeSpecialOfferActive(DateTime time);
    const std::string& TimeOfActivationText() const { return _timeOfActivation; }
    const std::string& LastTimeSpecialOfferActiveText() const { return _lastTimeSpecialOfferActive; }

    // The quantity the product grants for this state.
    virtual int Amount() = 0;
    virtual void OnBeforeSerialize() {}
    // Restores the product from the saved reference (non-empty only).
    virtual void OnAfterDeserialize() {}

    // Every saved field in order: the base's, then the subclass's.
    Json ToJson();
    void ReadJson(const Json& in);

protected:
    ProductState() = default;
    virtual void WriteFields(Json& out) const = 0;
    virtual void ReadFields(const Json& in) = 0;

    Data::Store::StoreProductData* _product = nullptr;

private:
    bool _isPurchased = false;
    bool _isSpecialOfferPurchased = false;
    std::string _timeOfActivation = ZeroDateTimeText;
    std::string _lastTimeSpecialOfferActive = ZeroDateTimeText;
    Data::Store::SpecialOfferConfig _specialOfferConfig;
    bool _hasPopupShown = true;
};
} // namespace Dravik::State
