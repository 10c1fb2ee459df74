/*
 * Makes the ActiveX controls of a dialog and owns them until DestroyAll. LoadSplitTemplate reads
 * the dialog resource and separates the controls from it; CreateFromTemplate then needs the dialog
 * window with its plain items already in place, and slots each control in among them through
 * Create. Events travel back through the one route, tagged with the control's id.
 */
#include "framework/activex/control_container.h"

#include <string>

namespace {

constexpr char kControlStateType[] = "CONTROLSTATE";

struct ResourceBytes {
    const uint8_t* data = nullptr;
    size_t size = 0;
};

// A resource that cannot be found or loaded gives null data and size zero. The bytes belong to the
// module, so nobody frees them.
ResourceBytes FindResourceBytes(HINSTANCE instance, UINT id, const char* type) {
    HRSRC found = FindResourceA(instance, MAKEINTRESOURCEA(id), type);
    HGLOBAL loaded = found ? LoadResource(instance, found) : nullptr;
    if (!loaded) return {};
    return {static_cast<const uint8_t*>(LockResource(loaded)), SizeofResource(instance, found)};
}

bool ClassIdOf(const std::string& text, CLSID& clsid) {
    const std::wstring wide(text.begin(), text.end());
    return SUCCEEDED(CLSIDFromString(wide.c_str(), &clsid));
}

// The dialog manager's children, in tab order, before any control of ours joins them.
std::vector<HWND> TemplateItems(HWND dialog) {
    std::vector<HWND> items;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        items.push_back(child);
    return items;
}

}  // namespace

void ControlContainer::CreateFromTemplate(HWND dialog, HINSTANCE instance, UINT templateId,
                                          const std::vector<TemplateControl>& templateControls) {
    const ResourceBytes states = FindResourceBytes(instance, templateId, kControlStateType);
    // Taken before the first control is made, because itemsBefore counts plain items only and new
    // controls would shift the live child list.
    const std::vector<HWND> items = TemplateItems(dialog);
    HWND lastCreated = nullptr;
    size_t lastPlace = 0;
    for (const TemplateControl& control : templateControls) {
        // Right after the item before it in the template, which may be a control of ours made just before.
        const size_t before = control.itemsBefore < items.size() ? control.itemsBefore : items.size();
        // With itemsBefore 2 the control follows items[1]; with 0 it goes to the front, and a
        // count past the end means after the last item.
        HWND previous = before == 0 ? HWND_TOP : items[before - 1];
        // Keeps template order among neighbours: for items A, B and controls X, Y both with one
        // item before them, the result is A, X, Y, B. Without this Y would land before X.
        if (lastCreated && lastPlace == control.itemsBefore) previous = lastCreated;
        CLSID clsid{};
        if (!ClassIdOf(control.classIdText, clsid)) continue;
        HostedControl::Placement placement;
        placement.dialog = dialog;
        placement.id = control.id;
        placement.style = control.style;
        placement.insertAfter = previous;
        // As the dialog manager does for its own items, the position and the size map each on their own.
        RECT units{control.x, control.y, control.width, control.height};
        MapDialogRect(dialog, &units);
        // After mapping, right and bottom still hold a width and a height. At two pixels per unit,
        // 10, 20, 50, 14 becomes 20, 40, 100, 28, hence the rectangle 20, 40, 120, 68.
        placement.area = {units.left, units.top, units.left + units.right, units.top + units.bottom};
        std::vector<uint8_t> state;
        const bool hasState = FindControlState(states.data, states.size, control.id, state);
        if (HostedControl* created = Create(clsid, placement, hasState ? &state : nullptr)) {
            if (!control.windowName.empty()) SetWindowTextA(created->Window(), control.windowName.c_str());
            lastCreated = created->Window();
            lastPlace = control.itemsBefore;
        }
    }
}

HostedControl* ControlContainer::Create(REFCLSID clsid, const HostedControl::Placement& placement,
                                        const std::vector<uint8_t>* state) {
    auto control = std::make_unique<HostedControl>();
    const UINT id = placement.id;
    // The callback holds the container's address, so it must not run once the container is gone;
    // an empty route leaves the event unhandled.
    const HRESULT hr = control->Create(clsid, placement, state, [this, id](DISPID event, DISPPARAMS& parameters) {
        return route && route(id, event, parameters);
    });
    if (FAILED(hr)) return nullptr;
    controls.push_back(std::move(control));
    // The pointer survives later growth of the list, since the list moves only the owning
    // pointers, and stays valid until DestroyAll.
    return controls.back().get();
}

HostedControl* ControlContainer::Find(UINT controlId) const {
    for (const auto& control : controls) {
        if (control->Id() == controlId) return control.get();
    }
    return nullptr;
}

void ControlContainer::DestroyAll() {
    // Closed before they go, so no event reaches a dialog half destroyed.
    for (const auto& control : controls) control->Destroy();
    controls.clear();
}

bool LoadSplitTemplate(HINSTANCE instance, UINT id, SplitTemplate& split) {
    const ResourceBytes dialog = FindResourceBytes(instance, id, RT_DIALOG);
    // Parsed into a local first, so on failure the caller's split keeps its old content.
    SplitTemplate found;
    if (!SplitActiveXControls(dialog.data, dialog.size, found)) return false;
    split = std::move(found);
    return true;
}
