#pragma once
// The component model in one include.

#include "platform/classes/Collection.h"
#include "platform/classes/Component.h"
#include "platform/classes/Filer.h"
#include "platform/classes/Persistent.h"
#include "platform/classes/Sets.h"
#include "platform/classes/Streams.h"
#include "platform/classes/TypInfo.h"
