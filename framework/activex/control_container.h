#pragma once
// The ActiveX controls of one dialog: those of its template and those made by class id.
#include <windows.h>

#include <functional>
#include <memory>
#include <vector>

#include "framework/activex/hosted_control.h"
#include "framework/activex/template_controls.h"

class ControlContainer {
public:
    using EventRoute = std::function<bool(UINT controlId, DISPID event, DISPPARAMS& parameters)>;

    explicit ControlContainer(EventRoute eventRoute) : route(std::move(eventRoute)) {}
    ~ControlContainer() { DestroyAll(); }
    ControlContainer(const ControlContainer&) = delete;
    ControlContainer& operator=(const ControlContainer&) = delete;

    // The template's controls, each at its rectangle and in its place in the tab order, with its saved
    // state from the template's CONTROLSTATE resource. One that cannot be made is left out.
    void CreateFromTemplate(HWND dialog, HINSTANCE instance, UINT templateId,
                            const std::vector<TemplateControl>& controls);
    // One control; nullptr when it cannot be made (class not registered, library missing, ...).
    HostedControl* Create(REFCLSID clsid, const HostedControl::Placement& placement,
                          const std::vector<uint8_t>* state);

    HostedControl* Find(UINT controlId) const;
    void DestroyAll();

private:
    EventRoute route;
    std::vector<std::unique_ptr<HostedControl>> controls;
};

// Template `id` split into its ActiveX controls and the copy without them; false when it does not
// parse. Without ActiveX controls the copy is the template itself.
bool LoadSplitTemplate(HINSTANCE instance, UINT id, SplitTemplate& split);
