// The editor helper components are registered so content that carries them loads; they do nothing.
#include "engine/assets/TypeRegistry.h"
#include "game/shell/develop/EditAngle.h"
#include "game/shell/develop/EditEnable.h"
#include "game/shell/develop/EditOffset.h"
#include "game/shell/develop/EditScale.h"
#include "game/shell/develop/EditSnap.h"
#include "game/shell/develop/MeshEditor.h"
#include "game/shell/develop/ShowInfo.h"
#include "game/shell/develop/ShowOutSafeArea.h"

FL_TYPE(Frostline::Develop::EditAngle)
FL_TYPE(Frostline::Develop::EditEnable)
FL_TYPE(Frostline::Develop::EditOffset)
FL_TYPE(Frostline::Develop::EditScale)
FL_TYPE(Frostline::Develop::EditSnap)
FL_TYPE(Frostline::Develop::MeshEditor)
FL_TYPE(Frostline::Develop::ShowInfo)
FL_TYPE(Frostline::Develop::ShowOutSafeArea)
