#pragma once
#include "framework/application.h"

class CNimbel2App : public Application {
protected:
    bool InitInstance() override;
    int ExitInstance() override;
};
