#pragma once
// ActiveX controls in dialog templates. In a template such a control is an item whose class is the
// text of its class id ("{7CB4FB26-...}"), which no dialog manager can create: these rules take
// those items out of a DLGTEMPLATE or DLGTEMPLATEEX, so the dialog is made from the copy and the
// controls afterwards, and read the controls' saved states. No Windows header: they work on bytes.
//
// Saved states travel in a resource of type "CONTROLSTATE" with the template's id: a sequence of
// entries, each a 32-bit little-endian control id, a 32-bit little-endian length and that many bytes,
// padded with zeros to a multiple of four. In a resource script:
//   107 CONTROLSTATE
//   BEGIN
//       1065L, 20L, 0L, 65536L, 556L, 556L, 0L
//   END
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct TemplateControl {
    std::string classIdText;
    std::string windowName;
    uint32_t id = 0;
    uint32_t style = 0;
    uint32_t extendedStyle = 0;
    int16_t x = 0, y = 0, width = 0, height = 0;
    // How many of the items that stay in the template came before this one: its place in tab order.
    size_t itemsBefore = 0;
};

// A static control that shows an icon resource (the ICON statement of a resource script).
struct TemplateIcon {
    // Its place among the items that stay in the template, which is also its window's place among the
    // dialog's children once the dialog manager has made them.
    size_t item = 0;
    uint16_t resourceId = 0;
};

struct SplitTemplate {
    // The template without the ActiveX items: an aligned copy the dialog manager can create.
    std::vector<uint8_t> bytes;
    std::vector<TemplateControl> controls;
    std::vector<TemplateIcon> icons;
};

// False for a template that does not parse; `split` is then unchanged.
bool SplitActiveXControls(const uint8_t* data, size_t size, SplitTemplate& split);

// The saved state of control `id` in a CONTROLSTATE resource; false when it has none or is malformed.
bool FindControlState(const uint8_t* data, size_t size, uint32_t id, std::vector<uint8_t>& state);
