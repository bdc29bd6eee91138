// What a file of core/wire might include, for the test of the build's check of includes.
#pragma once

#include "core/client.h"
#include "core/wire/frames.h"
#include "engine/rooms.h"
#include "engine/value.h"
#include "utf8/utf8.h"

#include <arpa/inet.h>
#include <string>
