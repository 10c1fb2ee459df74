// The ping control as an automation object: names, properties, refusals and its saved state.
#include <ocidl.h>
#include <olectl.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/wine/ping_control/dispatch_calls.h"
#include "tests/wine/ping_control/ping_control_fixture.h"

using Microsoft::WRL::ComPtr;

namespace {

struct NamedMember {
    const wchar_t* name;
    DISPID id;
};

// The lower-case "pingonce" is there to show that the lookup ignores case.
const NamedMember kMembers[] = {
    {L"ResponseTime", dispid::kResponseTime}, {L"Timeout", dispid::kTimeout}, {L"Attempts", dispid::kAttempts},
    {L"RemoteHost", dispid::kRemoteHost},     {L"PingOnce", dispid::kPingOnce}, {L"pingonce", dispid::kPingOnce},
};

class PingControlObject : public PingControlTest {};

TEST_F(PingControlObject, NamesMapToTheirDispatchIds) {
    for (const NamedMember& member : kMembers) {
        // GetIDsOfNames takes a non-const pointer, hence the cast.
        LPOLESTR name = const_cast<LPOLESTR>(member.name);
        DISPID id = 0;
        EXPECT_EQ(control->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id), S_OK);
        // Prints the first letter as its character code, since a wide name does not print as text
        // on a narrow stream: a name starting with T shows as 84.
        EXPECT_EQ(id, member.id) << "name " << static_cast<int>(member.name[0]);
    }
    // The start of a real member name, so a lookup that matched prefixes would wrongly find
    // PingOnce.
    LPOLESTR unknown = const_cast<LPOLESTR>(L"Ping");
    DISPID id = 0;
    EXPECT_EQ(control->GetIDsOfNames(IID_NULL, &unknown, 1, LOCALE_USER_DEFAULT, &id), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(id, DISPID_UNKNOWN);
}

TEST_F(PingControlObject, StartsWithItsDefaults) {
    // Starts at a value that is no default, as does `host` below, so a getter that succeeds
    // without writing its result is caught.
    long value = -1;
    EXPECT_EQ(GetLong(control.Get(), dispid::kResponseTime, value), S_OK);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(GetLong(control.Get(), dispid::kTimeout, value), S_OK);
    EXPECT_EQ(value, 5);
    EXPECT_EQ(GetLong(control.Get(), dispid::kAttempts, value), S_OK);
    EXPECT_EQ(value, 1);
    std::wstring host = L"x";
    EXPECT_EQ(GetText(control.Get(), dispid::kRemoteHost, host), S_OK);
    EXPECT_EQ(host, L"");
}

TEST_F(PingControlObject, TakesWhatThePageWrites) {
    EXPECT_EQ(PutText(control.Get(), dispid::kRemoteHost, L"127.0.0.1"), S_OK);
    EXPECT_EQ(PutLong(control.Get(), dispid::kTimeout, 5), S_OK);
    EXPECT_EQ(PutLong(control.Get(), dispid::kAttempts, 1), S_OK);
    std::wstring host;
    EXPECT_EQ(GetText(control.Get(), dispid::kRemoteHost, host), S_OK);
    EXPECT_EQ(host, L"127.0.0.1");
    // Automation clients may pass any type that converts.
    VARIANT text;
    V_VT(&text) = VT_BSTR;
    V_BSTR(&text) = SysAllocString(L"7");
    // The timeout was set to 5 above, so reading 7 back shows that the text was converted and
    // stored.
    EXPECT_EQ(PutProperty(control.Get(), dispid::kTimeout, text), S_OK);
    VariantClear(&text);
    long timeout = 0;
    EXPECT_EQ(GetLong(control.Get(), dispid::kTimeout, timeout), S_OK);
    EXPECT_EQ(timeout, 7);
}

struct Refusal {
    const char* name;
    DISPID id;
    long value;
};

// Timeout is refused at 0 and 61 and Attempts at 0 and 11, so the accepted values lie between
// those ends. The -5 catches a check that tests for zero alone.
const Refusal kRefusals[] = {
    {"timeout 0", dispid::kTimeout, 0},        {"timeout 61", dispid::kTimeout, 61},
    {"attempts 0", dispid::kAttempts, 0},      {"attempts 11", dispid::kAttempts, 11},
    {"negative timeout", dispid::kTimeout, -5},
};

TEST_F(PingControlObject, RefusesValuesOutOfRangeAndKeepsTheOldOne) {
    // Neither 3 nor 2 is a default, so a refusal that reset the property to 5 or 1 instead of
    // keeping its value would show.
    ASSERT_EQ(PutLong(control.Get(), dispid::kTimeout, 3), S_OK);
    ASSERT_EQ(PutLong(control.Get(), dispid::kAttempts, 2), S_OK);
    for (const Refusal& refusal : kRefusals) {
        long before = 0;
        long after = 0;
        ASSERT_EQ(GetLong(control.Get(), refusal.id, before), S_OK);
        EXPECT_EQ(PutLong(control.Get(), refusal.id, refusal.value), CTL_E_INVALIDPROPERTYVALUE) << refusal.name;
        ASSERT_EQ(GetLong(control.Get(), refusal.id, after), S_OK);
        EXPECT_EQ(after, before) << refusal.name;
    }
    // 256 characters are refused, and the same text less its first character, 255 long, is
    // accepted.
    const std::wstring tooLong(256, L'a');
    EXPECT_EQ(PutText(control.Get(), dispid::kRemoteHost, tooLong.c_str()), CTL_E_INVALIDPROPERTYVALUE);
    EXPECT_EQ(PutText(control.Get(), dispid::kRemoteHost, tooLong.substr(1).c_str()), S_OK);
}

TEST_F(PingControlObject, AnswersOnlyItsOwnMembers) {
    long value = 0;
    // A known but read-only property gives a different error from an id the control does not have,
    // such as 3, 4 and 8 below.
    EXPECT_EQ(PutLong(control.Get(), dispid::kResponseTime, 10), CTL_E_SETNOTSUPPORTED);
    EXPECT_EQ(GetLong(control.Get(), 3, value), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(GetLong(control.Get(), 4, value), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(PutLong(control.Get(), 8, 1), DISP_E_MEMBERNOTFOUND);
    VARIANT argument;
    V_VT(&argument) = VT_I4;
    V_I4(&argument) = 1;
    // One positional argument and no named ones; PingOnce takes none, so the count alone must be
    // refused.
    DISPPARAMS oneArgument{&argument, nullptr, 1, 0};
    EXPECT_EQ(control->Invoke(dispid::kPingOnce, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &oneArgument,
                              nullptr, nullptr, nullptr),
              DISP_E_BADPARAMCOUNT);
    VARIANT notANumber;
    V_VT(&notANumber) = VT_BSTR;
    // Text is accepted for a number only if it converts: "7" does in the test above, "five" does
    // not.
    V_BSTR(&notANumber) = SysAllocString(L"five");
    EXPECT_EQ(PutProperty(control.Get(), dispid::kTimeout, notANumber), DISP_E_TYPEMISMATCH);
    VariantClear(&notANumber);
}

// The template's saved state: no flags, version 1.0, 556 x 556 HIMETRIC, no property block.
const BYTE kTemplateState[] = {0, 0, 0, 0, 0, 0, 1, 0, 0x2c, 2, 0, 0, 0x2c, 2, 0, 0, 0, 0, 0, 0};

// Gives a memory stream holding the bytes and standing at its start, or null if any step fails.
// The stream owns its memory and frees it on the last release. A size of 0 makes an empty stream
// to save into.
ComPtr<IStream> StreamOf(const BYTE* bytes, size_t size) {
    ComPtr<IStream> stream;
    if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, &stream))) return nullptr;
    ULONG written = 0;
    if (FAILED(stream->Write(bytes, static_cast<ULONG>(size), &written))) return nullptr;
    const LARGE_INTEGER start{};
    // Writing moved the position to the end, where a Load would find nothing to read.
    if (FAILED(stream->Seek(start, STREAM_SEEK_SET, nullptr))) return nullptr;
    return stream;
}

TEST_F(PingControlObject, LoadsTheTemplatesSavedStateAndSavesItAgain) {
    ComPtr<IPersistStreamInit> persist;
    ComPtr<IOleObject> object;
    ASSERT_EQ(control.As(&persist), S_OK);
    ASSERT_EQ(control.As(&object), S_OK);
    // An extent unlike the saved one makes the object dirty, so the checks after Load prove that
    // it both replaces the extent and clears the dirty mark.
    const SIZEL other{1000, 2000};
    ASSERT_EQ(object->SetExtent(DVASPECT_CONTENT, const_cast<SIZEL*>(&other)), S_OK);
    EXPECT_EQ(persist->IsDirty(), S_OK);

    ComPtr<IStream> stream = StreamOf(kTemplateState, sizeof kTemplateState);
    ASSERT_NE(stream, nullptr);
    ASSERT_EQ(persist->Load(stream.Get()), S_OK);
    EXPECT_EQ(persist->IsDirty(), S_FALSE);
    SIZEL extent{};
    EXPECT_EQ(object->GetExtent(DVASPECT_CONTENT, &extent), S_OK);
    // Stored low byte first: 0x2c, 2, 0, 0 is 0x22c, which is 2 * 256 + 44 = 556.
    EXPECT_EQ(extent.cx, 556);
    EXPECT_EQ(extent.cy, 556);

    ComPtr<IStream> saved = StreamOf(nullptr, 0);
    ASSERT_EQ(persist->Save(saved.Get(), TRUE), S_OK);
    // The handle still belongs to the stream, so it is locked and unlocked here but not freed.
    HGLOBAL memory = nullptr;
    ASSERT_EQ(GetHGlobalFromStream(saved.Get(), &memory), S_OK);
    ASSERT_EQ(GlobalSize(memory), sizeof kTemplateState);
    const void* bytes = GlobalLock(memory);
    EXPECT_EQ(memcmp(bytes, kTemplateState, sizeof kTemplateState), 0);
    GlobalUnlock(memory);
    ULARGE_INTEGER size{};
    EXPECT_EQ(persist->GetSizeMax(&size), S_OK);
    EXPECT_EQ(size.QuadPart, sizeof kTemplateState);
}

TEST_F(PingControlObject, RefusesAStateOfAnotherVersionOrTooShort) {
    ComPtr<IPersistStreamInit> persist;
    ASSERT_EQ(control.As(&persist), S_OK);
    BYTE version2[sizeof kTemplateState];
    memcpy(version2, kTemplateState, sizeof version2);
    // Byte 6 is the low byte of the major version, which follows the four bytes of flags and the
    // two of the minor version.
    version2[6] = 2;
    EXPECT_EQ(persist->Load(StreamOf(version2, sizeof version2).Get()), STG_E_INVALIDHEADER);
    // Twelve bytes end after the extent's width, so the read of its height runs short.
    EXPECT_EQ(persist->Load(StreamOf(kTemplateState, 12).Get()), STG_E_READFAULT);
}

TEST_F(PingControlObject, SkipsTheRestOfALaterMinorVersion) {
    ComPtr<IPersistStreamInit> persist;
    ASSERT_EQ(control.As(&persist), S_OK);
    BYTE later[sizeof kTemplateState + 8];
    memcpy(later, kTemplateState, sizeof kTemplateState);
    later[4] = 1;   // version 1.1
    later[16] = 4;  // four bytes of properties follow
    // Behind the 20 bytes of state come "abcd", the four bytes of properties announced above, and
    // "next", which belongs to whatever follows in the stream. The length of 8 leaves out the
    // literal's terminator.
    memcpy(later + sizeof kTemplateState, "abcdnext", 8);
    ComPtr<IStream> stream = StreamOf(later, sizeof later);
    ASSERT_EQ(persist->Load(stream.Get()), S_OK);
    char next[4] = {};
    ULONG read = 0;
    // Load must have consumed 20 + 4 bytes: stopping at 20 would read "abcd" here, and reading to
    // the end would leave nothing.
    ASSERT_EQ(stream->Read(next, 4, &read), S_OK);
    EXPECT_EQ(std::string(next, read), "next") << "the stream stands behind the control's data";
}

TEST_F(PingControlObject, IsFreeThreadedAndNamesItsClass) {
    ComPtr<IMarshal> marshal;
    EXPECT_EQ(control.As(&marshal), S_OK) << "aggregates the free-threaded marshaler";
    ComPtr<IPersistStreamInit> persist;
    ASSERT_EQ(control.As(&persist), S_OK);
    CLSID clsid{};
    EXPECT_EQ(persist->GetClassID(&clsid), S_OK);
    EXPECT_TRUE(IsEqualCLSID(clsid, kPingControlClass));
    ComPtr<IOleObject> object;
    ASSERT_EQ(control.As(&object), S_OK);
    DWORD status = 0;
    EXPECT_EQ(object->GetMiscStatus(DVASPECT_CONTENT, &status), S_OK);
    EXPECT_TRUE(status & OLEMISC_SETCLIENTSITEFIRST);
    EXPECT_TRUE(status & OLEMISC_ACTIVATEWHENVISIBLE);
}

TEST_F(PingControlObject, TheLibraryStaysLoadedWhileAnObjectLives) {
    EXPECT_EQ(library.CanUnloadNow(), S_FALSE);
    // Drops the last reference to the object, after which the library has nothing left to stay
    // loaded for.
    control.Reset();
    EXPECT_EQ(library.CanUnloadNow(), S_OK);
}

}  // namespace
