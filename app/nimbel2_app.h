/*
 * Does the program's whole interactive run inside InitInstance, as one modal dialog.
 */
#pragma once
#include "framework/window/application.h"

class CNimbel2App : public Application {
public:
    CNimbel2App() : Application("Nimbel") {}

protected:
    bool InitInstance() override;
    int ExitInstance() override;
};
