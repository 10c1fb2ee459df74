// The one application object, made during static initialisation.
#include "app/nimbel2_app.h"

CNimbel2App theApp;
