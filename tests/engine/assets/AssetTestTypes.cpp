/*
 * Registers two behaviours, a data asset and an enum for the asset tests.
 */
#include "AssetTestTypes.h"

#include "engine/assets/TypeRegistry.h"

FL_TYPE(FrostlineTest::Assets::Probe)
FL_TYPE(FrostlineTest::Assets::DerivedProbe)
FL_TYPE(FrostlineTest::Assets::Tuning)
FL_ENUM(FrostlineTest::Assets::Pose, None, A, B, C, Max)
