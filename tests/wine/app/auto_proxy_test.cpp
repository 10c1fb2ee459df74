// The automation proxy made through its class factory, as a client would get it: linked with the
// application's main window, unlinked from whichever side goes first, an empty dispatch interface.
#include "app/nimbel2_dlg_auto_proxy.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/automation_ids.h"
#include "app/nimbel2_dlg.h"
#include "framework/window/application.h"

namespace {

// Gives the tests an application whose main window and lock count they can set and read.
// InitInstance is overridden only to start nothing.
class TestApplication : public Application {
protected:
    bool InitInstance() override { return false; }
};

class AutoProxyTest : public testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<CNimbel2Dlg>();
        application.SetMainWindow(window.get());
    }

    // The caller owns the one reference it gets and must release it. A failure is only noted here,
    // because ASSERT macros cannot be used in a function that returns a value; callers check for
    // null themselves.
    IDispatch* NewProxy() {
        IDispatch* dispatch = nullptr;
        EXPECT_EQ(factory.CreateInstance(nullptr, IID_IDispatch, reinterpret_cast<void**>(&dispatch)), S_OK);
        return dispatch;
    }
    // A plain downcast without a check, valid only for pointers that came from this factory.
    static CNimbel2DlgAutoProxy* ProxyOf(IDispatch* dispatch) { return static_cast<CNimbel2DlgAutoProxy*>(dispatch); }

    // Declared first and so destroyed last: the window and the factory go while the application
    // still exists.
    TestApplication application;
    CNimbel2DlgAutoProxyFactory factory;
    std::unique_ptr<CNimbel2Dlg> window;
};

TEST_F(AutoProxyTest, TheFactorysIdentity) {
    EXPECT_TRUE(IsEqualCLSID(factory.ClassId(), ProxyClassId));
    EXPECT_STREQ(factory.ProgId(), "Nimbel2.Application");
    EXPECT_STREQ(factory.RuntimeClass(), "CNimbel2DlgAutoProxy");
    EXPECT_TRUE(factory.MultipleInstances());
    IUnknown* unknown = nullptr;
    EXPECT_EQ(factory.QueryInterface(IID_IClassFactory, reinterpret_cast<void**>(&unknown)), S_OK);
    EXPECT_EQ(unknown, static_cast<IUnknown*>(&factory));
}

TEST_F(AutoProxyTest, ProxyLinksToTheMainWindowAndUnlinksWhenReleased) {
    IDispatch* dispatch = NewProxy();
    ASSERT_NE(dispatch, nullptr);
    EXPECT_EQ(window->autoProxy, ProxyOf(dispatch));
    EXPECT_EQ(ProxyOf(dispatch)->window, window.get());
    EXPECT_EQ(application.AppLocks(), 1) << "a proxy keeps the application";
    // Zero shows that the test held the only reference. The window's link to the proxy is not
    // counted, so it cannot keep the proxy alive.
    EXPECT_EQ(dispatch->Release(), 0u);
    EXPECT_EQ(window->autoProxy, nullptr);
    EXPECT_EQ(application.AppLocks(), 0);
}

TEST_F(AutoProxyTest, TheWindowGoingFirstUnlinksTheProxy) {
    IDispatch* dispatch = NewProxy();
    ASSERT_NE(dispatch, nullptr);
    // The application is told to forget the window before it is destroyed, so it is not left
    // pointing at a dead one.
    application.SetMainWindow(nullptr);
    window.reset();
    // The client still holds its reference, so the proxy outlives the window and must have dropped
    // its pointer.
    EXPECT_EQ(ProxyOf(dispatch)->window, nullptr);
    EXPECT_EQ(dispatch->Release(), 0u);
    EXPECT_EQ(application.AppLocks(), 0);
}

// The window holds the newest proxy; an earlier one stands for no window, so none is left dangling.
TEST_F(AutoProxyTest, SeveralProxies) {
    IDispatch* first = NewProxy();
    IDispatch* second = NewProxy();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(window->autoProxy, ProxyOf(second));
    // The first proxy loses its window as soon as the second is made, not when either is released.
    EXPECT_EQ(ProxyOf(first)->window, nullptr);
    // The lock belongs to the proxy's life, not to its link: the unlinked one still counts.
    EXPECT_EQ(application.AppLocks(), 2);
    first->Release();
    // A proxy that goes may clear the window's link only if that link points to itself.
    EXPECT_EQ(window->autoProxy, ProxyOf(second)) << "the earlier proxy unlinked the newer one";
    window.reset();
    second->Release();
    EXPECT_EQ(application.AppLocks(), 0);
}

TEST_F(AutoProxyTest, WithoutAMainWindowItStandsForNone) {
    application.SetMainWindow(nullptr);
    IDispatch* dispatch = NewProxy();
    ASSERT_NE(dispatch, nullptr);
    EXPECT_EQ(ProxyOf(dispatch)->window, nullptr);
    // The window object still exists, but a proxy finds it only through the application, so it
    // stays unlinked.
    EXPECT_EQ(window->autoProxy, nullptr);
    dispatch->Release();
}

TEST_F(AutoProxyTest, AnEmptyDispatchInterface) {
    IDispatch* dispatch = NewProxy();
    ASSERT_NE(dispatch, nullptr);
    // Starts at a value the call must not leave, so the zero below proves that it was written. The
    // odd pointers of 1 further down serve the same end.
    UINT count = 99;
    EXPECT_EQ(dispatch->GetTypeInfoCount(&count), S_OK);
    EXPECT_EQ(count, 0u);
    ITypeInfo* info = reinterpret_cast<ITypeInfo*>(1);
    EXPECT_TRUE(FAILED(dispatch->GetTypeInfo(0, 0, &info)));
    EXPECT_EQ(info, nullptr);
    // An array, not a literal, because LPOLESTR points to characters that may be written to.
    wchar_t name[] = L"Visible";
    LPOLESTR names[] = {name};
    DISPID id = 0;
    EXPECT_EQ(dispatch->GetIDsOfNames(IID_NULL, names, 1, 0, &id), DISP_E_UNKNOWNNAME);
    // The id must be set as well as the error returned, since a caller may look at either.
    EXPECT_EQ(id, DISPID_UNKNOWN);
    DISPPARAMS none{};
    EXPECT_EQ(dispatch->Invoke(1, IID_NULL, 0, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr),
              DISP_E_MEMBERNOTFOUND);
    dispatch->Release();
}

TEST_F(AutoProxyTest, ItsInterfaces) {
    IDispatch* dispatch = NewProxy();
    ASSERT_NE(dispatch, nullptr);
    void* own = nullptr;
    EXPECT_EQ(dispatch->QueryInterface(ProxyDispatchId, &own), S_OK);
    EXPECT_EQ(own, dispatch) << "the proxy's own dispatch interface is its dispatch part";
    // QueryInterface added a reference. Without this release the last one below would return 1
    // instead of 0.
    static_cast<IUnknown*>(own)->Release();
    void* other = reinterpret_cast<void*>(1);
    // A refused interface must also null the pointer, so the caller cannot use a stale one.
    EXPECT_EQ(dispatch->QueryInterface(IID_IPersist, &other), E_NOINTERFACE);
    EXPECT_EQ(other, nullptr);
    EXPECT_EQ(dispatch->Release(), 0u);
}

TEST_F(AutoProxyTest, NoAggregation) {
    // Any non-null outer object asks for aggregation; the factory merely serves as one at hand.
    IUnknown* outer = reinterpret_cast<IUnknown*>(&factory);
    void* object = reinterpret_cast<void*>(1);
    EXPECT_EQ(factory.CreateInstance(outer, IID_IUnknown, &object), CLASS_E_NOAGGREGATION);
    EXPECT_EQ(object, nullptr);
    // The refusal leaves no trace: no proxy was linked to the window.
    EXPECT_EQ(window->autoProxy, nullptr);
}

TEST_F(AutoProxyTest, ServerLocksHoldTheApplication) {
    // A server lock uses the same count as a living proxy, and each TRUE needs its own FALSE to
    // bring it back to zero.
    EXPECT_EQ(factory.LockServer(TRUE), S_OK);
    EXPECT_EQ(application.AppLocks(), 1);
    EXPECT_EQ(factory.LockServer(FALSE), S_OK);
    EXPECT_EQ(application.AppLocks(), 0);
}

}  // namespace
