#include "framework/activex/template_controls.h"

#include <cstring>

namespace {

constexpr uint32_t kSetFont = 0x40;  // DS_SETFONT, also part of DS_SHELLFONT
constexpr size_t kClassIdLength = 38;
constexpr uint16_t kStaticClassAtom = 0x0082;
constexpr uint32_t kStaticTypeMask = 0x1F;  // SS_TYPEMASK
constexpr uint32_t kStaticIcon = 0x03;      // SS_ICON

class Reader {
public:
    Reader(const uint8_t* bytes, size_t byteCount) : data(bytes), size(byteCount) {}

    bool Failed() const { return failed; }
    size_t Offset() const { return offset; }

    uint16_t Word() { return static_cast<uint16_t>(Read(2)); }
    uint32_t Dword() { return Read(4); }
    void Skip(size_t count) {
        if (Need(count)) offset += count;
    }
    void Align(size_t unit) { Skip((unit - offset % unit) % unit); }

    // A "string or ordinal" array; `text` gets the string (non-ASCII characters as '?'), `ordinal` the
    // number, or 0 for a string.
    void StringOrOrdinal(std::string* text, uint16_t* ordinal = nullptr) {
        if (ordinal) *ordinal = 0;
        const uint16_t first = Word();
        if (first == 0xFFFF) {
            const uint16_t number = Word();
            if (ordinal) *ordinal = number;
            return;
        }
        for (uint16_t c = first; c != 0 && !failed; c = Word()) {
            if (text) *text += c < 0x80 ? static_cast<char>(c) : '?';
        }
    }
    void String() { StringOrOrdinal(nullptr); }

private:
    bool Need(size_t count) {
        if (failed || count > size - offset) failed = true;
        return !failed;
    }
    uint32_t Read(size_t bytes) {
        if (!Need(bytes)) return 0;
        uint32_t value = 0;
        for (size_t i = 0; i < bytes; ++i) value |= static_cast<uint32_t>(data[offset + i]) << (8 * i);
        offset += bytes;
        return value;
    }

    const uint8_t* data;
    size_t size;
    size_t offset = 0;
    bool failed = false;
};

bool IsClassIdText(const std::string& text) {
    return text.size() == kClassIdLength && text.front() == '{' && text.back() == '}';
}

void PutWord(std::vector<uint8_t>& bytes, size_t at, uint16_t value) {
    bytes[at] = static_cast<uint8_t>(value);
    bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}

int16_t Signed(uint16_t value) {
    int16_t result;
    std::memcpy(&result, &value, sizeof result);
    return result;
}

// The header, from the start to the first item. Returns the item count and where it is stored.
bool ReadHeader(Reader& reader, bool extended, size_t& count, size_t& countOffset) {
    uint32_t style = 0;
    if (extended) {
        reader.Skip(8);  // version, signature, help id
        reader.Dword();  // extended style
        style = reader.Dword();
    } else {
        style = reader.Dword();
        reader.Dword();  // extended style
    }
    countOffset = reader.Offset();
    count = reader.Word();
    reader.Skip(8);  // x, y, cx, cy
    reader.String();  // menu
    reader.String();  // class
    reader.String();  // title
    if (style & kSetFont) {
        reader.Word();  // point size
        if (extended) reader.Skip(4);  // weight, italic, character set
        reader.String();  // typeface
    }
    return !reader.Failed();
}

// One item from its aligned start; `control` gets its fields, `icon` the icon resource it shows (0 when
// it shows none).
bool ReadItem(Reader& reader, bool extended, TemplateControl& control, uint16_t& icon) {
    if (extended) {
        reader.Dword();  // help id
        control.extendedStyle = reader.Dword();
        control.style = reader.Dword();
    } else {
        control.style = reader.Dword();
        control.extendedStyle = reader.Dword();
    }
    control.x = Signed(reader.Word());
    control.y = Signed(reader.Word());
    control.width = Signed(reader.Word());
    control.height = Signed(reader.Word());
    control.id = extended ? reader.Dword() : reader.Word();
    uint16_t classAtom = 0;
    uint16_t titleNumber = 0;
    reader.StringOrOrdinal(&control.classIdText, &classAtom);
    reader.StringOrOrdinal(&control.windowName, &titleNumber);
    icon = classAtom == kStaticClassAtom && (control.style & kStaticTypeMask) == kStaticIcon ? titleNumber : 0;
    const uint16_t extra = reader.Word();
    // The classic template counts its size word among the creation data, the extended one does not.
    if (extended)
        reader.Skip(extra);
    else if (extra > 2)
        reader.Skip(extra - 2u);
    return !reader.Failed();
}

}  // namespace

bool SplitActiveXControls(const uint8_t* data, size_t size, SplitTemplate& split) {
    if (!data || size < 18) return false;
    // DLGTEMPLATEEX begins with version 1 and the signature 0xFFFF.
    const bool extended = data[0] == 1 && data[1] == 0 && data[2] == 0xFF && data[3] == 0xFF;
    Reader reader(data, size);
    size_t count = 0;
    size_t countOffset = 0;
    if (!ReadHeader(reader, extended, count, countOffset)) return false;

    SplitTemplate result;
    result.bytes.assign(data, data + reader.Offset());
    size_t kept = 0;
    for (size_t i = 0; i < count; ++i) {
        reader.Align(4);
        const size_t start = reader.Offset();
        TemplateControl control;
        uint16_t icon = 0;
        if (!ReadItem(reader, extended, control, icon)) return false;
        if (IsClassIdText(control.classIdText)) {
            control.itemsBefore = kept;
            result.controls.push_back(control);
            continue;
        }
        result.bytes.resize((result.bytes.size() + 3) / 4 * 4, 0);
        result.bytes.insert(result.bytes.end(), data + start, data + reader.Offset());
        if (icon) result.icons.push_back({kept, icon});
        ++kept;
    }
    PutWord(result.bytes, countOffset, static_cast<uint16_t>(kept));
    split = std::move(result);
    return true;
}

bool FindControlState(const uint8_t* data, size_t size, uint32_t id, std::vector<uint8_t>& state) {
    if (!data) return false;
    Reader reader(data, size);
    while (reader.Offset() + 8 <= size) {
        const uint32_t entryId = reader.Dword();
        const uint32_t length = reader.Dword();
        const size_t start = reader.Offset();
        reader.Skip(length);
        if (reader.Failed()) return false;
        if (entryId == id) {
            state.assign(data + start, data + start + length);
            return true;
        }
        reader.Align(4);
    }
    return false;
}
