/*
 * Checks how the simulator's WMI objects answer IWbemClassObject calls: reading properties by
 * name, walking them in order, refusing other methods and turning fixture types into VARIANTs.
 * SetUp loads the simulator with the JSON in kObjects and connects; a test then fetches an object
 * through First and compares what it hands out. For the type cases Describe flattens a VARIANT to
 * one string, so type code, array bounds and payload are compared together. Interfaces obtained
 * here must be released before the base TearDown counts live objects.
 */
#include <sstream>

#include "tests/case_name.h"
#include "tests/wine/simulator/sim_harness.h"
#include "tests/wine/support/wait.h"

namespace {

// A raw string, so the JSON escapes reach the simulator untouched: root\\CIMV2 here is root\CIMV2
// once parsed. A property is a name, a type and a value. Win32_DeviceMemoryAddress has no "path"
// and carries __RELPATH among its props instead. Some numbers in Typed are deliberately too large
// for their type, to pin down how they are cut. The "VT" entries give a raw type code and, after
// the options, an optional payload.
constexpr char kObjects[] = R"({"namespaces": {"root\\CIMV2": {"objects": [
  {"class": "Win32_PnPEntity", "path": "Win32_PnPEntity.DeviceID=\"PCI\\\\VEN_10EC\"",
   "props": [["Caption", "BSTR", "Card"], ["ConfigManagerErrorCode", "I4", 22]]},
  {"class": "Win32_DeviceMemoryAddress",
   "props": [["StartingAddress", "BSTR", "4273991680"],
             ["__RELPATH", "BSTR", "Win32_DeviceMemoryAddress.StartingAddress=\"4273991680\""],
             ["Name", "BSTR", "0xFEBFF000-0xFEBFFFFF"]]},
  {"class": "Typed", "path": "Typed.Id=1", "props": [
    ["i2", "I2", 65535], ["i4", "I4", -5], ["ui1", "UI1", 300], ["r4", "R4", 1.5],
    ["r8", "R8", -2.25], ["yes", "BOOL", true], ["no", "BOOL", false], ["text", "BSTR", "Quenlar"],
    ["none", "EMPTY"], ["null", "NULL"],
    ["i2s", "I2[]", [1, -1]], ["i4s", "I4[]", [7, 8, 9]], ["r8s", "R8[]", [0.5]],
    ["texts", "BSTR[]", ["a", "b"]], ["flags", "BOOL[]", [true, false]], ["bytes", "UI1[]", [65, 256]],
    ["nothing", "BSTR[]", []], ["ui4", "VT", 19, {}, 7], ["cy", "VT", 6]]},
  {"class": "Counter", "path": "Counter.Id=1", "props": [
    ["packets", "I4", 1000, {"perSecond": 1000000}], ["bytes", "BSTR", "5000", {"perSecond": 1000000}]]}
]}}})";

class SimObject : public SimulatorTest {
protected:
    void SetUp() override {
        Start(kObjects);
        services = MustConnect(L"\\\\.\\root\\CIMV2");
    }
    // The connection has to go first: the base class expects a live object count of 0 and then
    // frees the DLL. Left to the member's destructor, the release would come after the unload and
    // call into code that is gone.
    void TearDown() override {
        services.Reset();
        SimulatorTest::TearDown();
    }

    // Returns the first result, or null after a recorded failure, which is why callers assert on
    // the pointer before using it. The timeout of 0 means the result must be ready at once.
    ComPtr<IWbemClassObject> First(const wchar_t* query) {
        HRESULT hr = E_FAIL;
        ComPtr<IEnumWbemClassObject> results = ExecQuery(services.Get(), query, &hr);
        EXPECT_EQ(hr, S_OK) << Utf8Of(query);
        ComPtr<IWbemClassObject> object;
        ULONG returned = 0;
        if (results) results->Next(0, 1, &object, &returned);
        EXPECT_EQ(returned, 1u) << Utf8Of(query);
        return object;
    }

    // Runs one whole enumeration and returns the names in the order they came. The flags choose
    // whether system properties such as __CLASS take part.
    static std::vector<std::string> EnumeratedNames(IWbemClassObject* object, LONG flags) {
        std::vector<std::string> names;
        EXPECT_EQ(object->BeginEnumeration(flags), WBEM_S_NO_ERROR);
        BSTR name = nullptr;
        VARIANT value;
        HRESULT hr;
        // The end of the data is reported by WBEM_S_NO_MORE_DATA, itself a success code, so the
        // loop compares with WBEM_S_NO_ERROR; SUCCEEDED would never see the end. Name and value
        // belong to the caller and are freed on each round.
        while ((hr = object->Next(0, &name, &value, nullptr, nullptr)) == WBEM_S_NO_ERROR) {
            names.push_back(Utf8Of(name));
            SysFreeString(name);
            VariantClear(&value);
        }
        EXPECT_EQ(hr, WBEM_S_NO_MORE_DATA);
        EXPECT_EQ(object->EndEnumeration(), WBEM_S_NO_ERROR);
        return names;
    }

    ComPtr<IWbemServices> services;
};

// __NAMESPACE and __PATH do not stand in the fixture; the path is expected as
// \\host\namespace:relpath, with the host taken from GetComputerNameW. Reading "caption" finds
// "Caption", so names match without regard to case.
TEST_F(SimObject, AnswersSystemProperties) {
    ComPtr<IWbemClassObject> object = First(L"select * from Win32_PnPEntity");
    ASSERT_NE(object, nullptr);
    wchar_t host[MAX_COMPUTERNAME_LENGTH + 1];
    DWORD size = MAX_COMPUTERNAME_LENGTH + 1;
    ASSERT_TRUE(GetComputerNameW(host, &size));
    EXPECT_EQ(TextOf(object.Get(), L"__CLASS"), "Win32_PnPEntity");
    EXPECT_EQ(TextOf(object.Get(), L"__RELPATH"), "Win32_PnPEntity.DeviceID=\"PCI\\\\VEN_10EC\"");
    EXPECT_EQ(TextOf(object.Get(), L"__NAMESPACE"), "root\\CIMV2");
    EXPECT_EQ(TextOf(object.Get(), L"__PATH"),
              "\\\\" + Utf8Of(host) + "\\root\\CIMV2:Win32_PnPEntity.DeviceID=\"PCI\\\\VEN_10EC\"");
    EXPECT_EQ(TextOf(object.Get(), L"caption"), "Card");
}

// The code is WBEM_E_NOT_FOUND. The VARIANT must stay as VariantInit left it, so a caller that
// clears it anyway has nothing to free.
TEST_F(SimObject, GetOfAMissingPropertyIsNotFound) {
    ComPtr<IWbemClassObject> object = First(L"select * from Win32_PnPEntity");
    ASSERT_NE(object, nullptr);
    VARIANT value;
    VariantInit(&value);
    EXPECT_EQ(object->Get(L"ProductName", 0, &value, nullptr, nullptr),
              static_cast<HRESULT>(0x80041002));
    EXPECT_EQ(V_VT(&value), VT_EMPTY);
}

// __NAMESPACE and __PATH can be read by name but are not enumerated, and WBEM_FLAG_NONSYSTEM_ONLY
// drops the two system names that are.
TEST_F(SimObject, EnumeratesClassAndRelpathFirstThenPropsInOrder) {
    ComPtr<IWbemClassObject> object = First(L"select * from Win32_PnPEntity");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(
        EnumeratedNames(object.Get(), 0),
        (std::vector<std::string>{"__CLASS", "__RELPATH", "Caption", "ConfigManagerErrorCode"}));
    EXPECT_EQ(EnumeratedNames(object.Get(), WBEM_FLAG_NONSYSTEM_ONLY),
              (std::vector<std::string>{"Caption", "ConfigManagerErrorCode"}));
}

// With __RELPATH listed as a prop, it appears once, between its neighbours, rather than directly
// after __CLASS. It still counts as a system property and goes away under the nonsystem flag.
TEST_F(SimObject, ARelpathAmongThePropsTakesItsOwnPlace) {
    ComPtr<IWbemClassObject> object = First(L"select * from Win32_DeviceMemoryAddress");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(EnumeratedNames(object.Get(), 0),
              (std::vector<std::string>{"__CLASS", "StartingAddress", "__RELPATH", "Name"}));
    EXPECT_EQ(EnumeratedNames(object.Get(), WBEM_FLAG_NONSYSTEM_ONLY),
              (std::vector<std::string>{"StartingAddress", "Name"}));
    EXPECT_EQ(TextOf(object.Get(), L"__RELPATH"),
              "Win32_DeviceMemoryAddress.StartingAddress=\"4273991680\"");
}

// Next needs a BeginEnumeration before it; without one it must fail and leave the name pointer
// null.
TEST_F(SimObject, NextOutsideAnEnumerationIsUnexpected) {
    ComPtr<IWbemClassObject> object = First(L"select * from Win32_PnPEntity");
    ASSERT_NE(object, nullptr);
    BSTR name = nullptr;
    EXPECT_EQ(object->Next(0, &name, nullptr, nullptr, nullptr), WBEM_E_UNEXPECTED);
    EXPECT_EQ(name, nullptr);
}

// The refused calls must also leave their out pointers null, so that a caller never releases
// something it was not given.
TEST_F(SimObject, OtherMethodsAreNotSupported) {
    ComPtr<IWbemClassObject> object = First(L"select * from Win32_PnPEntity");
    ASSERT_NE(object, nullptr);
    ComPtr<IWbemClassObject> copy;
    BSTR text = nullptr;
    EXPECT_EQ(object->Clone(&copy), kNotSupported);
    EXPECT_EQ(copy, nullptr);
    EXPECT_EQ(object->GetObjectText(0, &text), kNotSupported);
    EXPECT_EQ(text, nullptr);
    VARIANT value;
    VariantInit(&value);
    EXPECT_EQ(object->Put(L"Caption", 0, &value, 0), kNotSupported);
}

// The value as a short text: type code, then the payload as the test reads it.
std::string Describe(const VARIANT& value) {
    std::ostringstream out;
    out << V_VT(&value) << ":";
    if (!(V_VT(&value) & VT_ARRAY)) {
        switch (V_VT(&value)) {
            case VT_I2:
                out << V_I2(&value);
                break;
            case VT_I4:
                out << V_I4(&value);
                break;
            case VT_UI1:
                // Widened to int because a byte streams as a character: 44 would come out as a
                // comma.
                out << static_cast<int>(V_UI1(&value));
                break;
            case VT_R4:
                out << V_R4(&value);
                break;
            case VT_R8:
                out << V_R8(&value);
                break;
            case VT_BOOL:
                // VARIANT_BOOL is a short, so true prints as -1 and false as 0.
                out << V_BOOL(&value);
                break;
            case VT_BSTR:
                out << Utf8Of(V_BSTR(&value));
                break;
            case VT_EMPTY:
            case VT_NULL:
                break;
            default:
                // Reads the full eight bytes of the payload, so "19:payload 7" also shows that
                // nothing is left in the upper ones.
                out << "payload " << value.llVal;
        }
        return out.str();
    }
    SAFEARRAY* array = V_ARRAY(&value);
    // An empty array has bounds 0 and -1, so the loop below adds no element and the text ends at
    // "[0..-1]".
    LONG lower = -1, upper = -1;
    SafeArrayGetLBound(array, 1, &lower);
    SafeArrayGetUBound(array, 1, &upper);
    out << "dims " << SafeArrayGetDim(array) << " [" << lower << ".." << upper << "]";
    for (LONG i = lower; i <= upper; ++i) {
        out << " ";
        // The mask removes VT_ARRAY and leaves the element type: 8194 is 8192 + 2, an array of
        // VT_I2.
        switch (V_VT(&value) & VT_TYPEMASK) {
            case VT_I2: {
                SHORT v;
                SafeArrayGetElement(array, &i, &v);
                out << v;
                break;
            }
            case VT_I4: {
                LONG v;
                SafeArrayGetElement(array, &i, &v);
                out << v;
                break;
            }
            case VT_UI1: {
                BYTE v;
                SafeArrayGetElement(array, &i, &v);
                out << static_cast<int>(v);
                break;
            }
            case VT_R8: {
                double v;
                SafeArrayGetElement(array, &i, &v);
                out << v;
                break;
            }
            case VT_BOOL: {
                VARIANT_BOOL v;
                SafeArrayGetElement(array, &i, &v);
                out << v;
                break;
            }
            case VT_BSTR: {
                BSTR v = nullptr;
                SafeArrayGetElement(array, &i, &v);
                out << Utf8Of(v);
                // SafeArrayGetElement hands out a copy of the string, which is ours to free.
                SysFreeString(v);
                break;
            }
        }
    }
    return out.str();
}

// One property of the Typed object with the CIM type and the Describe text expected for it.
struct TypeCase {
    const wchar_t* name;
    CIMTYPE cimType;
    const char* described;
};

// GoogleTest calls this to print a case, which would otherwise show up as raw bytes.
void PrintTo(const TypeCase& c, std::ostream* os) {
    *os << Label(c.name);
}

class SimObjectTypes : public SimObject, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(SimObjectTypes, MapToVariants) {
    ComPtr<IWbemClassObject> object = First(L"select * from Typed");
    ASSERT_NE(object, nullptr);
    VARIANT value;
    CIMTYPE type = -1;
    ASSERT_EQ(object->Get(GetParam().name, 0, &value, &type, nullptr), WBEM_S_NO_ERROR);
    EXPECT_EQ(Describe(value), GetParam().described) << Utf8Of(GetParam().name);
    EXPECT_EQ(type, GetParam().cimType) << Utf8Of(GetParam().name);
    // VariantClear rejects a malformed VARIANT, so S_OK also vouches for the type code and the
    // array behind it.
    EXPECT_EQ(VariantClear(&value), S_OK);
}

// Numbers are cut to the width of their type: 65535 as I2 gives -1, 300 as UI1 gives 300 - 256 =
// 44, and 256 in the byte array gives 0. EMPTY and NULL both report CIM_EMPTY but keep different
// type codes, 0 and 1. A "VT" entry passes its code through as the CIM type too, and without a
// payload it reads 0.
INSTANTIATE_TEST_SUITE_P(
    Fixture, SimObjectTypes,
    ::testing::Values(TypeCase{L"i2", CIM_SINT16, "2:-1"}, TypeCase{L"i4", CIM_SINT32, "3:-5"},
                      TypeCase{L"ui1", CIM_UINT8, "17:44"}, TypeCase{L"r4", CIM_REAL32, "4:1.5"},
                      TypeCase{L"r8", CIM_REAL64, "5:-2.25"},
                      TypeCase{L"yes", CIM_BOOLEAN, "11:-1"}, TypeCase{L"no", CIM_BOOLEAN, "11:0"},
                      TypeCase{L"text", CIM_STRING, "8:Quenlar"},
                      TypeCase{L"none", CIM_EMPTY, "0:"}, TypeCase{L"null", CIM_EMPTY, "1:"},
                      TypeCase{L"i2s", CIM_FLAG_ARRAY | CIM_SINT16, "8194:dims 1 [0..1] 1 -1"},
                      TypeCase{L"i4s", CIM_FLAG_ARRAY | CIM_SINT32, "8195:dims 1 [0..2] 7 8 9"},
                      TypeCase{L"r8s", CIM_FLAG_ARRAY | CIM_REAL64, "8197:dims 1 [0..0] 0.5"},
                      TypeCase{L"texts", CIM_FLAG_ARRAY | CIM_STRING, "8200:dims 1 [0..1] a b"},
                      TypeCase{L"flags", CIM_FLAG_ARRAY | CIM_BOOLEAN, "8203:dims 1 [0..1] -1 0"},
                      TypeCase{L"bytes", CIM_FLAG_ARRAY | CIM_UINT8, "8209:dims 1 [0..1] 65 0"},
                      TypeCase{L"nothing", CIM_FLAG_ARRAY | CIM_STRING, "8200:dims 1 [0..-1]"},
                      TypeCase{L"ui4", 19, "19:payload 7"}, TypeCase{L"cy", 6, "6:payload 0"}),
    CaseNameField());

// Both counters grow by 1000000 a second, about 1000 per millisecond, so even a short wait shows a
// change. The same object is read throughout, which proves that the value is worked out at Get and
// not frozen by the query.
TEST_F(SimObject, PerSecondCountersGrowWhileTheyAreRead) {
    ComPtr<IWbemClassObject> object = First(L"select * from Counter");
    ASSERT_NE(object, nullptr);
    auto read = [&](const wchar_t* name) {
        VARIANT value;
        VariantInit(&value);
        EXPECT_EQ(object->Get(name, 0, &value, nullptr, nullptr), WBEM_S_NO_ERROR);
        // The counters come in two forms, a number and a decimal text, and are brought to one type
        // so they can be compared alike.
        const long long number = V_VT(&value) == VT_BSTR ? _wtoi64(V_BSTR(&value)) : V_I4(&value);
        VariantClear(&value);
        return number;
    };
    const long long packets = read(L"packets");
    const long long bytes = read(L"bytes");
    // Not an equality, because time may already have passed since the counters started.
    EXPECT_GE(packets, 1000);
    EXPECT_GE(bytes, 5000);
    EXPECT_TRUE(WaitUntil([&] { return read(L"packets") > packets && read(L"bytes") > bytes; }, kPumpCeilingMs));
}

}  // namespace
