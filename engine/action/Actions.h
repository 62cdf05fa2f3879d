#pragma once

// Every action in one include.
#include "engine/action/Composites.h"
#include "engine/action/Ease.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Tweens.h"
