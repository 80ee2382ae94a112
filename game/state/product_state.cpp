/*
 * Saves and loads the part common to the store products and leaves the rest to the subclass
 * through WriteFields and ReadFields. Time stamps are held as text and parsed on each request, so
 * a damaged one shows up when it is asked for, not while loading.
 */
#include "game/state/product_state.h"

#include "engine/core/log.h"
#include "game/state/json_fields.h"

namespace Dravik::State
{
ProductState::DateTime ProductState::ReadStamp(std::string& text, const char* field)
{
    if (const auto parsed = Utils::DateTimeParser::TryParse(text))
    {
        return *parsed;
    }
    engine::Log::Warning(std::string("Store: unreadable time stamp ") + field + " \"" + text + "\", read as " +
                         ZeroDateTimeText);
    // The stored text is replaced as well, so the warning is not repeated on the next request and
    // the next save holds a readable stamp.
    text = ZeroDateTimeText;
    return ZeroDateTime();
}

ProductState::DateTime ProductState::TimeOfActivation() { return ReadStamp(_timeOfActivation, "_timeOfActivation"); }
void ProductState::SetTimeOfActivation(DateTime time)
{
    _timeOfActivation = Utils::DateTimeParser::GetDateTimeString(time);
}
ProductState::DateTime ProductState::LastTimeSpecialOfferActive()
{
    return ReadStamp(_lastTimeSpecialOfferActive, "_lastTimeSpecialOfferActive");
}
void ProductState::SetLastTimeSpecialOfferActive(DateTime time)
{
    _lastTimeSpecialOfferActive = Utils::DateTimeParser::GetDateTimeString(time);
}

ProductState::Json ProductState::ToJson()
{
    // Runs before the first field is copied, so that what a subclass changes in this hook still
    // reaches the JSON.
    OnBeforeSerialize();
    Json out = Json::object();
    // The pointer itself is never saved, and ReadJson does not look at this field.
    out["_product"] = nullptr;
    out["_isPurchased"] = _isPurchased;
    out["_isSpecialOfferPurchased"] = _isSpecialOfferPurchased;
    out["_timeOfActivation"] = _timeOfActivation;
    out["_lastTimeSpecialOfferActive"] = _lastTimeSpecialOfferActive;
    out["_specialOfferConfig"] = {{"_firstTriggerTime", _specialOfferConfig.FirstTriggerTime()},
                                  {"_intervalBetweenOffers", _specialOfferConfig.IntervalBetweenOffers()},
                                  {"_availableTime", _specialOfferConfig.AvailableTime()}};
    out["_hasPopupShown"] = _hasPopupShown;
    WriteFields(out);
    return out;
}

void ProductState::ReadJson(const Json& in)
{
    JsonFields::Read(in, "_isPurchased", _isPurchased);
    JsonFields::Read(in, "_isSpecialOfferPurchased", _isSpecialOfferPurchased);
    JsonFields::Read(in, "_timeOfActivation", _timeOfActivation);
    JsonFields::Read(in, "_lastTimeSpecialOfferActive", _lastTimeSpecialOfferActive);
    if (const Json* config = JsonFields::Object(in, "_specialOfferConfig"))
    {
        // The config is replaced as a whole: a part missing from the saved object becomes 0 and
        // does not keep its present value. Without the object the current config stays.
        int first = 0, interval = 0, available = 0;
        JsonFields::Read(*config, "_firstTriggerTime", first);
        JsonFields::Read(*config, "_intervalBetweenOffers", interval);
        JsonFields::Read(*config, "_availableTime", available);
        _specialOfferConfig = Data::Store::SpecialOfferConfig(first, interval, available);
    }
    JsonFields::Read(in, "_hasPopupShown", _hasPopupShown);
    ReadFields(in);
    // Comes last because restoring the product needs the reference that ReadFields has just read.
    OnAfterDeserialize();
}
} // namespace Dravik::State
