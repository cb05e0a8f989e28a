#include "platform/ui/Mask.h"

// The canvas applies masks while it draws (Canvas.cpp); the class only carries its settings.
