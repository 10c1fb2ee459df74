/*
 * Runs a dialog window on behalf of a C++ object, modal or modeless. Creation passes `this` as the
 * init parameter; DialogProc stores it in the window's user data at WM_INITDIALOG and finds the
 * object there for later messages. Each of those is offered to the control, to OnMessage and to
 * the default OK and Cancel handling, in that order. PrepareTemplate leaves lists of ActiveX
 * controls and icons, which WM_INITDIALOG uses up once the children exist. Window and object may
 * end in either order, so both WM_NCDESTROY and the destructor clean up.
 */
#include "framework/window/dialog.h"

#include "framework/window/application.h"
#include "framework/activex/control_container.h"
#include "framework/window/display_scale.h"
#include "framework/window/message_map.h"
#include "framework/window/reflection.h"

namespace {

// Messages whose result a dialog procedure returns directly instead of through DWLP_MSGRESULT.
bool ReturnsResultDirectly(UINT message) {
    // The result of a colour message, for instance, is a brush handle, which the dialog manager
    // expects as the return value itself.
    switch (message) {
    case WM_CTLCOLORMSGBOX: case WM_CTLCOLOREDIT: case WM_CTLCOLORLISTBOX: case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG: case WM_CTLCOLORSCROLLBAR: case WM_CTLCOLORSTATIC:
    case WM_COMPAREITEM: case WM_VKEYTOITEM: case WM_CHARTOITEM: case WM_QUERYDRAGICON:
    case WM_INITDIALOG:
        return true;
    default:
        return false;
    }
}

}  // namespace

Dialog::Dialog(UINT dialogTemplateId, HWND parentWindow) : templateId(dialogTemplateId), parent(parentWindow) {}

Dialog::~Dialog() {
    // The window no longer reaches this object, so its controls go first.
    controls.reset();
    if (window && IsWindow(window)) {
        // DestroyWindow sends its messages at once; with the user data cleared, DialogProc ignores
        // them instead of calling into a half-destroyed object.
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        if (!modal) DestroyWindow(window);
    }
    DestroyLoadedIcons();
}

INT_PTR Dialog::DoModal() {
    // Set before the window exists, because OnInitDialog may already call EndDialog, which depends
    // on it.
    modal = true;
    // Owns the bytes that `copy` points into, so it has to live until the dialog call returns.
    SplitTemplate split;
    if (const DLGTEMPLATE* copy = PrepareTemplate(split))
        return DialogBoxIndirectParamA(Application::ResourceInstance(), copy, parent, DialogProc,
                                       reinterpret_cast<LPARAM>(this));
    return DialogBoxParamA(Application::ResourceInstance(), MAKEINTRESOURCEA(templateId), parent,
                           DialogProc, reinterpret_cast<LPARAM>(this));
}

bool Dialog::Create(HWND parentWindow) {
    modal = false;
    parent = parentWindow;
    SplitTemplate split;
    if (const DLGTEMPLATE* copy = PrepareTemplate(split))
        return CreateDialogIndirectParamA(Application::ResourceInstance(), copy, parent, DialogProc,
                                          reinterpret_cast<LPARAM>(this)) != nullptr;
    return CreateDialogParamA(Application::ResourceInstance(), MAKEINTRESOURCEA(templateId), parent,
                              DialogProc, reinterpret_cast<LPARAM>(this)) != nullptr;
}

// The copy without ActiveX controls when the template has any; they are made at WM_INITDIALOG.
const DLGTEMPLATE* Dialog::PrepareTemplate(SplitTemplate& split) {
    templateControls.clear();
    templateIcons.clear();
    if (!LoadSplitTemplate(Application::ResourceInstance(), templateId, split)) return nullptr;
    templateIcons = std::move(split.icons);
    // Null sends the caller to the original resource. The icons were stored first, as they may
    // need scaling in either case.
    if (split.controls.empty()) return nullptr;
    templateControls = std::move(split.controls);
    return reinterpret_cast<const DLGTEMPLATE*>(split.bytes.data());
}

void Dialog::CreateTemplateControls() {
    if (templateControls.empty()) return;
    Controls().CreateFromTemplate(window, Application::ResourceInstance(), templateId, templateControls);
    templateControls.clear();
}

// The dialog manager made the children in the template's order.
void Dialog::FindTemplateIcons() {
    icons.clear();
    size_t item = 0;
    auto wanted = templateIcons.begin();
    for (HWND child = GetWindow(window, GW_CHILD); child && wanted != templateIcons.end();
         child = GetWindow(child, GW_HWNDNEXT), ++item) {
        // Needs `templateIcons` in ascending item order: with icons at items 2 and 5, children 0
        // and 1 are passed over, child 2 is recorded, and the search goes on for 5.
        if (item != wanted->item) continue;
        icons.push_back({child, wanted->resourceId, nullptr});
        ++wanted;
    }
    templateIcons.clear();
}

// From the image made for the new size; the static control sizes itself to it.
void Dialog::ScaleIcons(UINT dpi) {
    for (ShownIcon& icon : icons) {
        HICON scaled = LoadIconAt(Application::ResourceInstance(), icon.resourceId, IconSize::Large, dpi);
        if (!scaled) continue;
        SendMessageA(icon.control, STM_SETICON, reinterpret_cast<WPARAM>(scaled), 0);
        // The old icon goes only after the control has the new one, so the control is not left
        // with a destroyed handle.
        if (icon.loaded) DestroyIcon(icon.loaded);
        icon.loaded = scaled;
    }
}

void Dialog::DestroyLoadedIcons() {
    for (ShownIcon& icon : icons) {
        if (icon.loaded) DestroyIcon(icon.loaded);
    }
    // Emptying the list makes a second call harmless, as when the destructor follows WM_NCDESTROY.
    icons.clear();
}

bool Dialog::ControlCreated(UINT controlId) const {
    return controls && controls->Find(controlId);
}

ControlContainer& Dialog::Controls() {
    // Made on first use, so a dialog that needs no ActiveX controls has no container. The callback
    // holds `this`, which stays valid because the dialog owns the container.
    if (!controls)
        controls = std::make_unique<ControlContainer>([this](UINT controlId, DISPID event, DISPPARAMS& parameters) {
            return OnControlEvent(controlId, event, parameters);
        });
    return *controls;
}

void Dialog::EndDialog(INT_PTR result) {
    // A modal window must be left through the system's EndDialog, which ends its message loop; a
    // modeless one has no such loop, and `result` is dropped.
    if (modal)
        ::EndDialog(window, result);
    else
        DestroyWindow(window);
}

bool Dialog::UpdateData(bool saveAndValidate) {
    DataExchange exchange(window, saveAndValidate);
    DoDataExchange(exchange);
    return !exchange.Failed();
}

Dialog* Dialog::FromHandle(HWND window) {
    return reinterpret_cast<Dialog*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

bool Dialog::OnInitDialog() {
    UpdateData(false);
    return true;
}

// A dialog whose fields do not validate stays open.
void Dialog::OnOK() {
    if (!UpdateData(true)) return;
    EndDialog(IDOK);
}

void Dialog::OnCancel() {
    EndDialog(IDCANCEL);
}

INT_PTR CALLBACK Dialog::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Nothing may escape into Windows; a failed step ends that message only.
    try {
        if (message == WM_INITDIALOG) {
            auto* dialog = reinterpret_cast<Dialog*>(lParam);
            dialog->window = window;
            SetWindowLongPtrA(window, GWLP_USERDATA, lParam);
            // Icons are matched by child position, so this must run before the ActiveX controls
            // add further children.
            dialog->FindTemplateIcons();
            // The dialog manager loads icons at the session's scale, which another monitor may not have.
            if (const UINT dpi = WindowDpi(window); dpi != SystemDpi()) dialog->ScaleIcons(dpi);
            dialog->CreateTemplateControls();
            return dialog->OnInitDialog() ? TRUE : FALSE;
        }
        Dialog* dialog = FromHandle(window);
        // Messages such as WM_SETFONT arrive before WM_INITDIALOG has stored the object, and
        // others after the destructor has cleared it.
        if (!dialog) return FALSE;
        // A top-level dialog hears of a new scale first, its child dialogs after it.
        if (message == WM_DPICHANGED) dialog->ScaleIcons(LOWORD(wParam));
        if (message == kDpiChangedAfterParent) dialog->ScaleIcons(WindowDpi(window));
        const INT_PTR handled = dialog->HandleMessage(message, wParam, lParam);
        // Done after the handler, so OnMessage can still use the controls during WM_DESTROY.
        if (message == WM_DESTROY && dialog->controls) dialog->controls->DestroyAll();
        if (message == WM_NCDESTROY) {
            dialog->DestroyLoadedIcons();
            dialog->window = nullptr;
        }
        return handled;
    } catch (...) {
        return FALSE;
    }
}

INT_PTR Dialog::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    // The order matters: OnMessage can take IDOK or IDCANCEL before the default handling closes
    // the dialog.
    const bool taken = ReflectToControl(message, wParam, lParam, result) ||
                       OnMessage(message, wParam, lParam, result) ||
                       (message == WM_COMMAND && HandleDefaultCommand(wParam, lParam));
    if (!taken) return FALSE;
    if (ReturnsResultDirectly(message)) return static_cast<INT_PTR>(result);
    SetWindowLongPtrA(window, DWLP_MSGRESULT, result);
    return TRUE;
}

bool Dialog::HandleDefaultCommand(WPARAM wParam, LPARAM lParam) {
    if (!IsCommand(wParam, lParam)) return false;
    switch (LOWORD(wParam)) {
    case IDOK:
        OnOK();
        return true;
    case IDCANCEL:
        OnCancel();
        return true;
    default:
        return false;
    }
}
