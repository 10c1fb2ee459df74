#pragma once
// Calls on the ping control by dispatch id, as any automation client makes them.
#include <windows.h>
#include <oaidl.h>

#include <string>

HRESULT PutProperty(IDispatch* control, DISPID id, const VARIANT& value);
HRESULT PutLong(IDispatch* control, DISPID id, long value);
HRESULT PutText(IDispatch* control, DISPID id, const wchar_t* text);
HRESULT GetLong(IDispatch* control, DISPID id, long& value);
HRESULT GetText(IDispatch* control, DISPID id, std::wstring& value);
HRESULT CallPingOnce(IDispatch* control, short& answered);
