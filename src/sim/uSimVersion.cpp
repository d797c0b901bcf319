#include "uSimVersion.h"
