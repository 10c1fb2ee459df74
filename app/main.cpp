// The one application object and the automation class factory, made during static initialisation
// in this order and destroyed in the reverse one.
#include "app/nimbel2_app.h"
#include "app/nimbel2_dlg_auto_proxy.h"

CNimbel2App theApp;
// Never registered with the system: no client can obtain a proxy from a running program.
CNimbel2DlgAutoProxyFactory proxyFactory;
