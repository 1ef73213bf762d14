// Content names of the pooled holder and its pooler.
#include "engine/assets/TypeRegistry.h"
#include "game/core/pooler/Holder.h"
#include "game/core/pooler/Pooler.h"

FL_TYPE(Frostline::App::Pooler::Holder)
FL_TYPE(Frostline::App::Pooler::Pooler)
