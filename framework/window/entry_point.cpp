// The program's entry point: hands over to the one application object.
#include "framework/window/application.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    Application* application = Application::Current();
    return application ? application->Run(instance) : 1;
}
