#pragma once
// An editor helper component. Its work is done only in the editor; in the program it has no
// behaviour, and content may carry it.

#include "engine/core/Behaviour.h"

namespace Frostline::Develop {

class EditAngle : public Engine::Behaviour {};

}  // namespace Frostline::Develop
