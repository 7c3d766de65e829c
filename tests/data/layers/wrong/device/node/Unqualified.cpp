// An include that does not name its folder hides where it reaches: refused.
#include "Node.h"
