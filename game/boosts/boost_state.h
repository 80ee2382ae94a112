// The boost record lives with the rest of the saved state; kept so that code including it from here still builds.
#pragma once

#include "game/state/boost_state.h"
