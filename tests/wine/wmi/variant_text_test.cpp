/*
 * Checks the text made from a VARIANT: a table runs VariantToText once per case, and a separate
 * test covers TakeValueText, which also empties the value. Each case fills a freshly initialised
 * VARIANT, and the test body compares the text, then frees both text and value. The table keeps
 * three outcomes apart: a proper text, the "<conversion error>" text, and a null pointer for no
 * text at all.
 */
#include "wmi/variant_text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "framework/system/text_conversion.h"

namespace {

struct Case {
    const char* name;
    // Sets vt and the matching member; a string or array it allocates belongs to the VARIANT, and
    // the test body's VariantClear frees it.
    std::function<void(VARIANT&)> make;
    const wchar_t* expected;  // null: no text
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// bytes of the struct.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// One dimension of two elements with lower bound 0. The caller owns the array until it is put into
// a VARIANT.
SAFEARRAY* Array(VARTYPE type) {
    SAFEARRAYBOUND bound{2, 0};
    return SafeArrayCreate(type, 1, &bound);
}

class VariantToTextTest : public testing::TestWithParam<Case> {};

TEST_P(VariantToTextTest, GivesTheTypesText) {
    VARIANT value;
    VariantInit(&value);
    GetParam().make(value);
    // A shallow copy that shares any string or array with value; clearing it as well would free
    // them twice.
    const VARIANT before = value;

    // Starting from a non-null pointer shows that VariantToText writes the output even when there
    // is no text.
    wchar_t* stored = reinterpret_cast<wchar_t*>(1);
    wchar_t* text = VariantToText(&value, &stored);

    EXPECT_EQ(text, stored);
    EXPECT_EQ(value.vt, before.vt) << "the value is left as it was";
    if (!GetParam().expected) {
        EXPECT_EQ(text, nullptr);
    } else {
        ASSERT_NE(text, nullptr);
        EXPECT_STREQ(text, GetParam().expected);
    }
    // The caller owns the text. std::free accepts null, so the cases without a text need no
    // branch.
    std::free(text);
    VariantClear(&value);
}

// I2 -1 is widened to 32 bits before the hex form, giving 0xFFFFFFFF and not 0xFFFF. Reals have
// four decimals and are padded to ten characters: 1.5 gets four blanks, while 123456789.0000 is
// longer and stays whole. A UI1 is also shown as a character from 32 on, so 31 and 32 test both
// sides of that limit. The names become test names, so they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(Types, VariantToTextTest, testing::Values(
    Case{"Empty", [](VARIANT&) {}, L"<conversion error>"},
    Case{"Null", [](VARIANT& v) { v.vt = VT_NULL; }, L"<null>"},
    Case{"I2MinusOne", [](VARIANT& v) { v.vt = VT_I2; v.iVal = -1; }, L"-1 (0xFFFFFFFF)"},
    Case{"I4Million", [](VARIANT& v) { v.vt = VT_I4; v.lVal = 1000000; }, L"1000000 (0xF4240)"},
    Case{"R4", [](VARIANT& v) { v.vt = VT_R4; v.fltVal = 1.5f; }, L"    1.5000"},
    Case{"R8Negative", [](VARIANT& v) { v.vt = VT_R8; v.dblVal = -12.125; }, L"  -12.1250"},
    Case{"R8Wide", [](VARIANT& v) { v.vt = VT_R8; v.dblVal = 123456789.0; }, L"123456789.0000"},
    Case{"Currency", [](VARIANT& v) { v.vt = VT_CY; v.cyVal.int64 = 10000; }, L"<conversion error>"},
    Case{"Date", [](VARIANT& v) { v.vt = VT_DATE; v.date = 1.0; }, L"<conversion error>"},
    Case{"Bstr", [](VARIANT& v) { v.vt = VT_BSTR; v.bstrVal = SysAllocString(L"Caption \u00e9"); }, L"Caption \u00e9"},
    Case{"EmptyBstr", [](VARIANT& v) { v.vt = VT_BSTR; v.bstrVal = SysAllocString(L""); }, L""},
    Case{"NullBstr", [](VARIANT& v) { v.vt = VT_BSTR; v.bstrVal = nullptr; }, L""},
    Case{"Dispatch", [](VARIANT& v) { v.vt = VT_DISPATCH; v.pdispVal = nullptr; }, nullptr},
    Case{"Error", [](VARIANT& v) { v.vt = VT_ERROR; v.scode = E_FAIL; }, L"<conversion error>"},
    Case{"BoolTrue", [](VARIANT& v) { v.vt = VT_BOOL; v.boolVal = VARIANT_TRUE; }, L"TRUE"},
    Case{"BoolFalse", [](VARIANT& v) { v.vt = VT_BOOL; v.boolVal = VARIANT_FALSE; }, L"FALSE"},
    Case{"I1", [](VARIANT& v) { v.vt = VT_I1; v.cVal = 5; }, L"<conversion error>"},
    Case{"UI1Below32", [](VARIANT& v) { v.vt = VT_UI1; v.bVal = 31; }, L"31 (0x1F)"},
    Case{"UI1Blank", [](VARIANT& v) { v.vt = VT_UI1; v.bVal = 32; }, L"' ' (32, 0x20)"},
    Case{"UI1Letter", [](VARIANT& v) { v.vt = VT_UI1; v.bVal = 65; }, L"'A' (65, 0x41)"},
    Case{"UI2", [](VARIANT& v) { v.vt = VT_UI2; v.uiVal = 7; }, L"<conversion error>"},
    Case{"UI4", [](VARIANT& v) { v.vt = VT_UI4; v.ulVal = 7; }, L"<conversion error>"},
    Case{"I8", [](VARIANT& v) { v.vt = VT_I8; v.llVal = 7; }, L"<conversion error>"},
    Case{"ArrayOfI4", [](VARIANT& v) { v.vt = VT_ARRAY | VT_I4; v.parray = Array(VT_I4); }, nullptr},
    Case{"ArrayOfBstr", [](VARIANT& v) { v.vt = VT_ARRAY | VT_BSTR; v.parray = Array(VT_BSTR); }, nullptr},
    Case{"ArrayOfUI1", [](VARIANT& v) { v.vt = VT_ARRAY | VT_UI1; v.parray = Array(VT_UI1); }, nullptr},
    Case{"ArrayOfDate", [](VARIANT& v) { v.vt = VT_ARRAY | VT_DATE; v.parray = Array(VT_DATE); }, L"<conversion error>"},
    Case{"ArrayOfVariant", [](VARIANT& v) { v.vt = VT_ARRAY | VT_VARIANT; v.parray = Array(VT_VARIANT); }, L"<conversion error>"}),
    [](const testing::TestParamInfo<Case>& paramInfo) { return std::string(paramInfo.param.name); });

TEST(TakeValueText, ConvertsFreesAndClears) {
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_BSTR;
    value.bstrVal = SysAllocString(L"Adapter");
    EXPECT_EQ(TakeValueText(value), "Adapter");
    EXPECT_EQ(value.vt, VT_EMPTY);

    // The value can be filled again without VariantInit because TakeValueText left it empty; for
    // the same reason the test ends without VariantClear.
    value.vt = VT_ARRAY | VT_I4;
    value.parray = Array(VT_I4);
    EXPECT_EQ(TakeValueText(value), "") << "no text becomes the empty text";
    EXPECT_EQ(value.vt, VT_EMPTY);
}

}  // namespace
