/*
 * Checks how a dialog template is split into ordinary items and ActiveX controls, and how one
 * control's saved state is found in a CONTROLSTATE resource. TemplateWriter builds the input in
 * memory, in the classic or the extended layout, and the parameterised split tests run once per
 * layout. The same writer builds the expected result from the items that should stay, which makes
 * that comparison exact to the byte. The state tests read a small hand-written table. The refusal
 * tests put a marker in the output first, to show that a refused input leaves it alone.
 */
#include "framework/activex/template_controls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr char kPingClass[] = "{7CB4FB26-9736-11D1-B60A-0000F875C53C}";
constexpr uint32_t kSetFont = 0x40;

struct Item {
    uint32_t id;
    const char* className;  // nullptr: the predefined static class by ordinal
    const char* title;
    int16_t x, y, width, height;
    uint32_t style;
    std::vector<uint8_t> creationData;
    uint16_t titleOrdinal = 0;  // a resource number in place of the title
};

// Writes a dialog template the way a resource compiler lays it out.
class TemplateWriter {
public:
    explicit TemplateWriter(bool extendedFormat) : extended(extendedFormat) {}

    std::vector<uint8_t> Write(const std::vector<Item>& items, uint32_t style = kSetFont) {
        bytes.clear();
        // An extended template opens with version 1 and the mark 0xFFFF, while a classic one opens
        // with its style. The two forms also hold style and extended style in opposite order, here
        // and in the items below.
        if (extended) {
            Word(1);
            Word(0xFFFF);
            Dword(0);  // help id
            Dword(0);  // extended style
            Dword(style);
        } else {
            Dword(style);
            Dword(0);
        }
        Word(static_cast<uint16_t>(items.size()));
        for (int16_t v : {0, 0, 160, 90}) Word(static_cast<uint16_t>(v));
        Word(0);  // no menu
        Word(0);  // the dialog class
        Text("Host");
        // The font fields exist only when the style has this bit, so a reader must test it before
        // looking for the first item. The classic form has just size and face name; the extended
        // one adds weight, italic and character set between them.
        if (style & kSetFont) {
            Word(8);
            if (extended) {
                Word(400);
                bytes.push_back(0);
                bytes.push_back(1);
            }
            Text("MS Sans Serif");
        }
        for (const Item& item : items) {
            // Items start on a multiple of four, and the padding goes in before an item, so the
            // last one ends the template without any.
            starts.push_back(Align4());
            if (extended) {
                Dword(0);
                Dword(0);
                Dword(item.style);
            } else {
                Dword(item.style);
                Dword(0);
            }
            for (int16_t v : {item.x, item.y, item.width, item.height}) Word(static_cast<uint16_t>(v));
            if (extended)
                Dword(item.id);
            else
                Word(static_cast<uint16_t>(item.id));
            if (item.className) {
                Text(item.className);
            } else {
                // 0xFFFF where a string would begin says that a 16-bit number follows instead of
                // text; the title below uses the same mark.
                Word(0xFFFF);
                Word(0x0082);
            }
            if (item.titleOrdinal) {
                Word(0xFFFF);
                Word(item.titleOrdinal);
            } else {
                Text(item.title);
            }
            const size_t data = item.creationData.size();
            // The classic count includes its own two bytes and the extended one does not: three
            // bytes of data are written as 5 or as 3. Without data both hold 0.
            Word(static_cast<uint16_t>(data == 0 ? 0 : extended ? data : data + 2));
            bytes.insert(bytes.end(), item.creationData.begin(), item.creationData.end());
            ends.push_back(bytes.size());
        }
        return bytes;
    }
    // Where item `i` was written, from its aligned start to its end.
    std::vector<uint8_t> ItemBytes(size_t i) const {
        return std::vector<uint8_t>(bytes.begin() + starts[i], bytes.begin() + ends[i]);
    }

private:
    void Word(uint16_t v) {
        bytes.push_back(static_cast<uint8_t>(v));
        bytes.push_back(static_cast<uint8_t>(v >> 8));
    }
    void Dword(uint32_t v) {
        Word(static_cast<uint16_t>(v));
        Word(static_cast<uint16_t>(v >> 16));
    }
    void Text(const char* text) {
        for (const char* c = text; *c; ++c) Word(static_cast<uint8_t>(*c));
        Word(0);
    }
    size_t Align4() {
        while (bytes.size() % 4) bytes.push_back(0);
        return bytes.size();
    }

    bool extended;
    std::vector<uint8_t> bytes;
    std::vector<size_t> starts;
    std::vector<size_t> ends;
};

// Items as the NetCheck template orders them: the control last, after an icon-like static.
const std::vector<Item> kItems = {
    {1007, "Button", "Ping", 201, 56, 46, 12, 0x50010001, {}},
    {0xFFFF, nullptr, "", 7, 7, 20, 20, 0x50000003, {}},
    {1065, kPingClass, "", 7, 7, 14, 13, 0x50010000, {}},
    {1015, "Edit", "x", 57, 18, 96, 12, 0x50810080, {1, 2, 3}},
    {1066, kPingClass, "Second", 30, 7, 14, 13, 0x40000000, {}},
};

class SplitTest : public testing::TestWithParam<bool> {};

TEST_P(SplitTest, TakesOutTheActiveXItemsAndKeepsTheOthersAsTheyWere) {
    TemplateWriter writer(GetParam());
    const std::vector<uint8_t> bytes = writer.Write(kItems);
    SplitTemplate split;
    ASSERT_TRUE(SplitActiveXControls(bytes.data(), bytes.size(), split));

    ASSERT_EQ(split.controls.size(), 2u);
    const TemplateControl& first = split.controls[0];
    EXPECT_EQ(first.classIdText, kPingClass);
    EXPECT_EQ(first.id, 1065u);
    EXPECT_EQ(first.style, 0x50010000u);
    EXPECT_EQ(first.x, 7);
    EXPECT_EQ(first.y, 7);
    EXPECT_EQ(first.width, 14);
    EXPECT_EQ(first.height, 13);
    // Only items that stay are counted: the second control is at index 4 of kItems, yet has 3
    // before it, because the first control is taken out.
    EXPECT_EQ(first.itemsBefore, 2u);
    EXPECT_EQ(split.controls[1].id, 1066u);
    EXPECT_EQ(split.controls[1].windowName, "Second");
    EXPECT_EQ(split.controls[1].itemsBefore, 3u) << "after the edit, which stays";

    // The copy holds the three other items, byte for byte, and no ActiveX item any more.
    TemplateWriter kept(GetParam());
    // The edit's three bytes of creation data end the expected copy at an odd length. The padding
    // that aligned the removed control after it must therefore be gone too, and the item count
    // must read 3.
    const std::vector<uint8_t> expected = kept.Write({kItems[0], kItems[1], kItems[3]});
    EXPECT_EQ(split.bytes, expected);
    SplitTemplate again;
    ASSERT_TRUE(SplitActiveXControls(split.bytes.data(), split.bytes.size(), again));
    EXPECT_TRUE(again.controls.empty());
}

TEST_P(SplitTest, ATemplateWithoutFontOrControlsSplitsToItself) {
    TemplateWriter writer(GetParam());
    // Style 0 drops the font fields, so the items follow the title directly, apart from padding.
    const std::vector<uint8_t> bytes = writer.Write({kItems[0], kItems[3]}, 0);
    SplitTemplate split;
    ASSERT_TRUE(SplitActiveXControls(bytes.data(), bytes.size(), split));
    EXPECT_TRUE(split.controls.empty());
    EXPECT_EQ(split.bytes, bytes);
}

TEST_P(SplitTest, RefusesATruncatedTemplate) {
    TemplateWriter writer(GetParam());
    const std::vector<uint8_t> bytes = writer.Write(kItems);
    SplitTemplate split;
    split.bytes = {42};
    // Ten bytes end right after a classic template's item count and inside an extended one's
    // header. The last size cuts the final item's creation data count in half.
    for (size_t size : {size_t{0}, size_t{10}, bytes.size() / 2, bytes.size() - 1}) {
        EXPECT_FALSE(SplitActiveXControls(bytes.data(), size, split)) << size << " bytes";
    }
    EXPECT_EQ(split.bytes, std::vector<uint8_t>{42}) << "left as it was";
}

// Icon statics name their resource by number; a picture of another kind, an icon-styled control of
// another class and an icon static after an ActiveX item show where each counts.
TEST_P(SplitTest, ListsTheIconStaticsByTheirPlaceAmongTheItemsThatStay) {
    constexpr uint32_t kIcon = 0x50000003;
    constexpr uint32_t kBitmap = 0x5000000E;
    const std::vector<Item> items = {
        {0xFFFF, nullptr, "", 7, 7, 20, 20, kIcon, {}, 140},
        {1065, kPingClass, "", 7, 7, 14, 13, 0x50010000, {}},
        {0xFFFF, nullptr, "", 0, 0, 323, 17, kBitmap, {}, 143},
        {1007, "Button", "", 201, 56, 46, 12, kIcon, {}, 12},
        {3061, nullptr, "", 39, 29, 21, 20, kIcon, {}, 139},
        {0xFFFF, nullptr, "Text", 0, 0, 10, 8, kIcon, {}},
    };
    TemplateWriter writer(GetParam());
    const std::vector<uint8_t> bytes = writer.Write(items);
    SplitTemplate split;
    ASSERT_TRUE(SplitActiveXControls(bytes.data(), bytes.size(), split));
    // Of the five items that stay, the bitmap fails on style, the button on class and the last
    // static on its title, which is text. The icon at index 4 becomes item 3 once the control at
    // index 1 is gone.
    ASSERT_EQ(split.icons.size(), 2u);
    EXPECT_EQ(split.icons[0].item, 0u);
    EXPECT_EQ(split.icons[0].resourceId, 140);
    EXPECT_EQ(split.icons[1].item, 3u) << "the ActiveX item does not count";
    EXPECT_EQ(split.icons[1].resourceId, 139);
}

INSTANTIATE_TEST_SUITE_P(Formats, SplitTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& paramInfo) {
                             return std::string(paramInfo.param ? "Extended" : "Classic");
                         });

TEST(SplitTest, AClassNameThatIsNoClassIdStays) {
    TemplateWriter writer(true);
    const std::vector<uint8_t> bytes = writer.Write({{5, "{not a class id}", "", 0, 0, 1, 1, 0, {}}});
    SplitTemplate split;
    ASSERT_TRUE(SplitActiveXControls(bytes.data(), bytes.size(), split));
    EXPECT_TRUE(split.controls.empty());
}

// Entries of a CONTROLSTATE resource: id, length, bytes padded to four.
const std::vector<uint8_t> kStates = {
    0x29, 4, 0, 0, 3, 0, 0, 0, 'a', 'b', 'c', 0,       // 1065: "abc"
    0x2a, 4, 0, 0, 4, 0, 0, 0, 'w', 'x', 'y', 'z',     // 1066: "wxyz"
    0x2b, 4, 0, 0, 0, 0, 0, 0,                         // 1067: empty
};

// An entry of length 0 is found and gives an empty state, unlike a missing entry, where the result
// is false. The 1067 lookup also shows that "wxyz" from the call before is replaced.
TEST(ControlStateTest, FindsEachControlsEntry) {
    std::vector<uint8_t> state;
    ASSERT_TRUE(FindControlState(kStates.data(), kStates.size(), 1065, state));
    EXPECT_EQ(std::string(state.begin(), state.end()), "abc");
    ASSERT_TRUE(FindControlState(kStates.data(), kStates.size(), 1066, state));
    EXPECT_EQ(std::string(state.begin(), state.end()), "wxyz");
    ASSERT_TRUE(FindControlState(kStates.data(), kStates.size(), 1067, state));
    EXPECT_TRUE(state.empty());
    EXPECT_FALSE(FindControlState(kStates.data(), kStates.size(), 1068, state));
    EXPECT_FALSE(FindControlState(nullptr, 0, 1065, state));
}

// Ten bytes hold the first entry's 8-byte head and two of its three data bytes. In the second
// table the length is 0xFFFFFFFF: rounded up to four in 32 bits it would wrap to 0 and seem to
// fit, so it has to be compared with the bytes left.
TEST(ControlStateTest, RefusesAnEntryLongerThanTheResource) {
    std::vector<uint8_t> state = {9};
    EXPECT_FALSE(FindControlState(kStates.data(), 10, 1065, state));
    const std::vector<uint8_t> huge = {0x29, 4, 0, 0, 0xff, 0xff, 0xff, 0xff, 1, 2};
    EXPECT_FALSE(FindControlState(huge.data(), huge.size(), 1065, state));
    EXPECT_EQ(state, std::vector<uint8_t>{9});
}

}  // namespace
