#pragma once
// A marker some scenes carry on an object; it has no fields and does nothing.
#include "engine/core/Component.h"

class GravityController : public engine::Behaviour {};
