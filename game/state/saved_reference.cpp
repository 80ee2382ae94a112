/*
 * Looks the serializer up in the registry on each call instead of caching it, so one registered
 * later is found by the next call.
 */
#include "game/state/saved_reference.h"

#include "framework/services/service_locator.h"

namespace Dravik::State
{
Data::Serializer::ISerializer* SavedReference::Serializer()
{
    return Corvane::Services::ServiceLocator::Instance().Resolve<Data::Serializer::ISerializer>();
}
} // namespace Dravik::State
